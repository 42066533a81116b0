#include "C_Global_Form7.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(8);
    setFont(fonte);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette branco = Panel_ToolBar->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(branco);
    auto* layoutPainel = new QVBoxLayout(Panel_ToolBar);
    layoutPainel->setContentsMargins(0, 0, 0, 0);
    layoutPainel->setSpacing(0);
    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    m_layoutToolBar = new QHBoxLayout(ToolBar1);
    m_layoutToolBar->setContentsMargins(0, 0, 0, 0);
    m_layoutToolBar->setSpacing(0);
    Template_Separator1 = new QWidget(ToolBar1);
    Template_Separator1->setFixedWidth(4);
    Panel_Separator_1 = new QWidget(ToolBar1);
    Panel_Separator_1->setFixedWidth(1);
    m_layoutToolBar->addWidget(Template_Separator1);
    m_layoutToolBar->addWidget(Panel_Separator_1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    layoutPainel->addWidget(Panel_TopToolBar);
    layoutPainel->addWidget(ToolBar1);
    layoutPainel->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    m_areaCliente = new QWidget(this);
    m_areaCliente->setObjectName(QStringLiteral("areaCliente"));
    layout->addWidget(m_areaCliente, 1);

    qApp->installEventFilter(this);
}

TCF_Global_Form7::~TCF_Global_Form7() {
    qApp->removeEventFilter(this);
}

void TCF_Global_Form7::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!m_posicionada) {
        // Fixed size at what the screen's controls ask for, centred on the screen.
        adjustSize();
        setFixedSize(size());
        if (const QScreen* tela = screen()) {
            move(tela->availableGeometry().center() - rect().center());
        }
        m_posicionada = true;
    }
}

bool TCF_Global_Form7::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* alvo = qobject_cast<QWidget*>(objeto);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && alvo != nullptr &&
            alvo->window() == this && alvo == QApplication::focusWidget()) {
            return FormKeyPress(alvo);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool TCF_Global_Form7::FormKeyPress(QWidget* focado) {
    // A data grid moves to the next column, wrapping from the last to the first.
    QWidget* grade = focado;
    while (grade != nullptr && qobject_cast<QAbstractItemView*>(grade) == nullptr &&
           grade != this) {
        grade = grade->parentWidget();
    }
    if (auto* visao = qobject_cast<QAbstractItemView*>(grade);
        visao != nullptr && visao->model() != nullptr) {
        const QModelIndex atual = visao->currentIndex();
        const int colunas = visao->model()->columnCount(atual.parent());
        if (atual.isValid() && colunas > 0) {
            visao->setCurrentIndex(atual.siblingAtColumn((atual.column() + 1) % colunas));
        }
        return true;
    }
    // Every other control, multi-line text included: Enter never reaches it.
    focusNextChild();
    return true;
}
