#include "C_Global_Form7.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

// Sees the keys of the control it is installed on before the control does.
class PreviaTeclado : public QObject {
public:
    using Trata = std::function<bool(QWidget* focado, const QKeyEvent& tecla)>;

    PreviaTeclado(QObject* janela, Trata trata)
        : QObject(janela)
        , m_trata(std::move(trata)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* alvo = qobject_cast<QWidget*>(objeto);
            if (alvo != nullptr && alvo == QApplication::focusWidget()) {
                return m_trata(alvo, *static_cast<QKeyEvent*>(evento));
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    Trata m_trata;
};

// A line break typed into the focused control when it is a memo of that kind.
template <typename Memo> bool quebraLinha(QWidget* focado) {
    auto* memo = qobject_cast<Memo*>(focado);
    if (memo == nullptr) {
        return false;
    }
    if (!memo->isReadOnly()) {
        memo->insertPlainText(QStringLiteral("\n"));
    }
    return true;
}

} // namespace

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

    // The strip is as tall as its buttons ask for (their captions under the icons, whole), at
    // least its design height.
    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setMinimumHeight(37);
    Panel_ToolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
    ToolBar1->setMinimumHeight(30);
    ToolBar1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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

    // The preview follows the focus inside this window instead of watching the whole
    // application: a filter on the application would outlive a window left open when the
    // library's code is unloaded.
    m_previaTeclado = new PreviaTeclado(this, [this](QWidget* focado, const QKeyEvent& tecla) {
        return FormKeyPress(focado, tecla);
    });
    connect(qApp, &QApplication::focusChanged, m_previaTeclado,
            [this, previa = m_previaTeclado](QWidget* antes, QWidget* agora) {
                if (antes != nullptr) {
                    antes->removeEventFilter(previa);
                }
                if (agora != nullptr && agora->window() == this) {
                    agora->installEventFilter(previa);
                }
            });
}

TCF_Global_Form7::~TCF_Global_Form7() {
    // Before the controls go: each of them leaving the focus must not reach this window.
    delete m_previaTeclado;
}

void TCF_Global_Form7::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Tab leaves every memo of the screen, as it leaves every other field: a memo that kept it
    // would put tabs into codes and texts that nobody sees.
    for (auto* memo : findChildren<QPlainTextEdit*>()) {
        memo->setTabChangesFocus(true);
    }
    for (auto* memo : findChildren<QTextEdit*>()) {
        memo->setTabChangesFocus(true);
    }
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

bool TCF_Global_Form7::FormKeyPress(QWidget* focado, const QKeyEvent& tecla) {
    if (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter) {
        return false;
    }
    // Ctrl+Enter breaks the line in a memo, which otherwise could hold one line only.
    if (tecla.modifiers().testFlag(Qt::ControlModifier) &&
        (quebraLinha<QPlainTextEdit>(focado) || quebraLinha<QTextEdit>(focado))) {
        return true;
    }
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
