#include "U_Preview7.h"

#include "ChamadaProtegida.h"
#include "DialogoImpressao.h"
#include "ExecucaoModal.h"
#include "Icones.h"
#include "NumEdit.h"
#include "platform/report/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using platform::report::ReportViewer;

namespace {

QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica,
                   QStyle::StandardPixmap figura, bool grande) {
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setIcon(QApplication::style()->standardIcon(figura));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (grande) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(24, 24));
        // The design size, grown to what the icon and the caption under it need.
        b->setMinimumSize(60, 50);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    return b;
}

QWidget* grupo(QWidget* pai, const QString& titulo, QWidget* conteudo) {
    auto* painel = new QFrame(pai);
    painel->setFrameShape(QFrame::StyledPanel);
    painel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(painel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    auto* rotulo = new QLabel(titulo, painel);
    rotulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(rotulo);
    layout->addWidget(conteudo);
    return painel;
}

} // namespace

TCF_Preview7::TCF_Preview7(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Visualização"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setMinimumHeight(55);
    ToolBar1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* barra = new QHBoxLayout(ToolBar1);
    barra->setContentsMargins(2, 2, 2, 2);
    B_Sair = botao(ToolBar1, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                   QStyle::SP_DialogCloseButton, true);
    B_Sair->setIcon(Icones::sair());
    B_Imprime = botao(ToolBar1, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"),
                      QStyle::SP_DialogSaveButton, true);
    B_Imprime->setIcon(Icones::imprimir());
    auto* divisor = new QFrame(ToolBar1);
    divisor->setFrameShape(QFrame::VLine);
    barra->addWidget(B_Sair);
    barra->addWidget(B_Imprime);
    barra->addWidget(divisor);

    auto* paginacao = new QWidget(ToolBar1);
    auto* linhaPaginas = new QHBoxLayout(paginacao);
    linhaPaginas->setContentsMargins(0, 0, 0, 0);
    SpeedButton3 = botao(paginacao, QString(), QStringLiteral("Primeira página"),
                         QStyle::SP_MediaSkipBackward, false);
    SpeedButton4 = botao(paginacao, QString(), QStringLiteral("Página anterior"),
                         QStyle::SP_MediaSeekBackward, false);
    NumEdit1 = new TNumEdit(paginacao);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont fontePagina = NumEdit1->font();
    fontePagina.setBold(true);
    fontePagina.setPointSize(10);
    NumEdit1->setFont(fontePagina);
    NumEdit1->setFixedWidth(70);
    NumEdit1->setValue(1);
    SpeedButton5 = botao(paginacao, QString(), QStringLiteral("Próxima página"),
                         QStyle::SP_MediaSeekForward, false);
    SpeedButton6 = botao(paginacao, QString(), QStringLiteral("Última página"),
                         QStyle::SP_MediaSkipForward, false);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1,
                                                      SpeedButton5, SpeedButton6}) {
        linhaPaginas->addWidget(w);
    }
    AdrockComboBox1 = new QComboBox(ToolBar1);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"),
                               QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
                               QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                               QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    barra->addWidget(grupo(ToolBar1, QStringLiteral("Paginação"), paginacao));
    barra->addWidget(grupo(ToolBar1, QStringLiteral("Zoom"), AdrockComboBox1));
    barra->addStretch();
    layout->addWidget(ToolBar1);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    layout->addWidget(linha);

    ppViewer1 = new ReportViewer(this);
    layout->addWidget(ppViewer1, 1);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(15);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    QFont negrito = L_Status->font();
    negrito.setBold(true);
    L_Status->setFont(negrito);
    status->addWidget(L_Status);
    layout->addWidget(Panel1);

    // The pop-up menu belongs to the window: right click anywhere, and its shortcuts work
    // everywhere in it.
    PopupMenu1 = new QMenu(this);
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* acao : {Imprime1, Irparapgina1, Zoom1, Sair1}) {
        acao->setShortcutContext(Qt::WindowShortcut);
        addAction(acao);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu1->popup(mapToGlobal(ponto)); });

    connect(Imprime1, &QAction::triggered, this, [this] { B_ImprimeClick(); });
    connect(Irparapgina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(); });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_SairClick(); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connect(SpeedButton3, &QToolButton::clicked, ppViewer1, &ReportViewer::firstPage);
    connect(SpeedButton4, &QToolButton::clicked, ppViewer1, &ReportViewer::priorPage);
    connect(SpeedButton5, &QToolButton::clicked, ppViewer1, &ReportViewer::nextPage);
    connect(SpeedButton6, &QToolButton::clicked, ppViewer1, &ReportViewer::lastPage);
    connect(AdrockComboBox1, &QComboBox::activated, this, &TCF_Preview7::AdrockComboBox1Change);
    connect(ppViewer1, &ReportViewer::pageChanged, this,
            [this](int pagina) { NumEdit1->setValue(pagina); });
    connect(ppViewer1, &ReportViewer::statusChanged, L_Status, &QLabel::setText);
    connect(NumEdit1, &TNumEdit::entered, this, &TCF_Preview7::NumEdit1Enter);
    connect(NumEdit1, &TNumEdit::exited, this, &TCF_Preview7::NumEdit1Exit);
    NumEdit1->installEventFilter(this);
    setTabOrder(NumEdit1, AdrockComboBox1);
    NumEdit1->setFocus();
}

void TCF_Preview7::Execute(Gerador relatorio) {
    ppViewer1->setGenerator(std::move(relatorio));
    // Where no window manager applies the maximised state (a kiosk X session), the window
    // still fills the screen.
    // move() places the frame, so a window manager that does draw one keeps the title bar
    // on the screen when the user restores the window.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        move(tela->availableGeometry().topLeft());
        resize(tela->availableGeometry().size());
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    ExecucaoModal::executa(this);
}

void TCF_Preview7::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
    NumEdit1->setFocus();
}

void TCF_Preview7::FormShow() {
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
}

void TCF_Preview7::NumEdit1Enter() {
    if (Executed) {
        return;
    }
    // Generated once per showing; later visits of the field only move the focus.
    Executed = true;
    chamadaProtegida([this] { ppViewer1->generate(); }, this);
}

void TCF_Preview7::NumEdit1Exit() {
    ppViewer1->gotoPage(static_cast<int>(NumEdit1->Value()));
}

bool TCF_Preview7::NumEdit1KeyDown(int tecla, Qt::KeyboardModifiers modificadores) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    const bool soCtrl = modificadores == Qt::ControlModifier;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return false; // the field's own filter beeps at Enter
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_PageDown:
        if (vertical->value() >= vertical->maximum()) {
            ppViewer1->nextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        }
        return true;
    case Qt::Key_PageUp:
        if (vertical->value() <= 0) {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        } else {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        }
        return true;
    case Qt::Key_Home:
        soCtrl ? ppViewer1->firstPage() : vertical->setValue(0);
        return true;
    case Qt::Key_End:
        soCtrl ? ppViewer1->lastPage() : vertical->setValue(vertical->maximum());
        return true;
    default:
        return false;
    }
}

bool TCF_Preview7::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == NumEdit1 && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (NumEdit1KeyDown(tecla->key(), tecla->modifiers())) {
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TCF_Preview7::AdrockComboBox1Change(int item) {
    static const int percentuais[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};
    if (item == 0) {
        ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    } else if (item == 1) {
        ppViewer1->setZoomSetting(ReportViewer::ZoomSetting::WholePage);
    } else if (item > 1 && item < 9) {
        ppViewer1->setZoomPercentage(percentuais[item]);
    }
    NumEdit1->setFocus();
}

void TCF_Preview7::B_ImprimeClick() {
    chamadaProtegida(
        [this] {
            QPrinter impressora(QPrinter::HighResolution);
            impressora.setDocName(nomeDocumento);
            if (DialogoImpressao::executa(impressora, this)) {
                ppViewer1->print(impressora);
            }
        },
        this);
}

void TCF_Preview7::B_SairClick() {
    close();
}
