#include "C_Print_Form7.h"

#include "ChamadaProtegida.h"
#include "Icones.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica, const QIcon& figura) {
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setIcon(figura);
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // The design size, grown to what the icon and the caption under it need.
    b->setMinimumSize(65, 30);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont fonte = b->font();
    fonte.setBold(true);
    b->setFont(fonte);
    QPalette paleta = b->palette();
    paleta.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(paleta);
    return b;
}

} // namespace

TCF_Print_Form7::TCF_Print_Form7(QWidget* owner)
    : TCF_Global_Form7(owner) {
    setWindowTitle(QStringLiteral("Relatorio"));
    B_Visualiza = botao(ToolBar1, QStringLiteral("&Visualiza"),
                        QStringLiteral("Exibir o relatório em vídeo"), Icones::visualizar());
    B_Imprime = botao(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                      Icones::imprimir());
    Template_Separator2 = new QWidget(ToolBar1);
    Template_Separator2->setFixedWidth(8);
    B_Sair =
        botao(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), Icones::sair());
    layoutToolBar()->addWidget(B_Visualiza);
    layoutToolBar()->addWidget(B_Imprime);
    layoutToolBar()->addWidget(Template_Separator2);
    layoutToolBar()->addWidget(B_Sair);
    layoutToolBar()->addStretch();
    for (QToolButton* b : {B_Visualiza, B_Imprime, B_Sair}) {
        b->setFocusPolicy(Qt::NoFocus); // a click must not take the focus from the field first
    }
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    FormCreate();
}

void TCF_Print_Form7::FormCreate() {
    QCoreApplication::processEvents();
    if (!EventoVisualizaFilho) {
        EventoVisualizaFilho = [this](QObject* sender) {
            B_VisualizaClick(sender);
        };
    }
    if (!EventoImprimeFilho) {
        EventoImprimeFilho = [this](QObject* sender) {
            B_ImprimeClick(sender);
        };
    }
    connect(B_Visualiza, &QToolButton::clicked, this,
            [this] { cliqueProtegido(B_Visualiza, EventoVisualizaFilho); });
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { cliqueProtegido(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;
}

void TCF_Print_Form7::B_VisualizaClick(QObject*) {}
void TCF_Print_Form7::B_ImprimeClick(QObject*) {}

void TCF_Print_Form7::B_SairClick(QObject*) {
    close();
}

void TCF_Print_Form7::cliqueProtegido(QObject* botao,
                                      const std::function<void(QObject*)>& manipulador) {
    // The field being left runs its leave handler first (its errors and aborts end only it),
    // and the report is made with the value that handler left.
    if (QWidget* focado = QApplication::focusWidget();
        focado != nullptr && focado->window() == this) {
        focado->clearFocus();
    }
    if (BotaoClicado) {
        return; // a report is already being produced
    }
    BotaoClicado = true;
    chamadaProtegida(
        [&] {
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{BotaoClicado};
            manipulador(botao);
        },
        this);
}
