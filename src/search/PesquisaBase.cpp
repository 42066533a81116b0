#include "PesquisaBase.h"

#include "ChamadaProtegida.h"
#include "U_Global_Library.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using platform::data::Value;

namespace {

// Rows of inactive records in red when the dialog filters by an active flag; centred titles;
// no caption over the selection column.
class ModeloPesquisa : public platform::data::DataSetModel {
public:
    using DataSetModel::DataSetModel;
    int colunaAtivo = -1;

    QVariant data(const QModelIndex& indice, int papel) const override {
        if (papel == Qt::ForegroundRole && colunaAtivo >= 0 && dataSet() != nullptr) {
            const bool ativo =
                dataSet()->value(indice.row(), colunaAtivo).toString() == QLatin1String("1");
            return ativo ? QColor(Qt::black) : QColor(Qt::red);
        }
        return DataSetModel::data(indice, papel);
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        if (papel == Qt::TextAlignmentRole && orientacao == Qt::Horizontal) {
            return Qt::AlignCenter;
        }
        if (papel == Qt::DisplayRole && orientacao == Qt::Horizontal && secao == checkColumn()) {
            return QString();
        }
        return DataSetModel::headerData(secao, orientacao, papel);
    }
};

QToolButton* botao(QWidget* pai, const QString& texto, const QString& dica = {}) {
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(65);
    return b;
}

} // namespace

TF_PesquisaBase::TF_PesquisaBase(QWidget* owner, bool divisorNaBarra)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_barra = new QWidget(this);
    m_barra->setAutoFillBackground(true);
    QPalette branco = m_barra->palette();
    branco.setColor(QPalette::Window, Qt::white);
    m_barra->setPalette(branco);
    m_layoutBarra = new QHBoxLayout(m_barra);
    m_layoutBarra->setContentsMargins(4, 2, 4, 2);
    B_OK = botao(m_barra, QStringLiteral("&OK"));
    B_Cancela = botao(m_barra, QStringLiteral("&Cancela"));
    B_Localiza =
        botao(m_barra, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    m_layoutBarra->addWidget(B_OK);
    m_layoutBarra->addWidget(B_Cancela);
    if (divisorNaBarra) {
        auto* divisor = new QFrame(m_barra);
        divisor->setFrameShape(QFrame::VLine);
        m_layoutBarra->addWidget(divisor);
    }
    m_layoutBarra->addWidget(B_Localiza);
    m_layoutBarra->addStretch();
    layout->addWidget(m_barra);

    auto* painel = new QWidget(this);
    m_painelBusca = new QGridLayout(painel);
    m_painelBusca->setContentsMargins(4, 0, 4, 0);
    ComboBox1 = new QComboBox(painel);
    ComboBox2 = new QComboBox(painel);
    ComboBox2->addItems(operadoresPesquisa());
    Word_Search = new QLineEdit(painel);
    m_painelBusca->addWidget(new QLabel(QStringLiteral("Campo"), painel), 0, 0);
    m_painelBusca->addWidget(new QLabel(QStringLiteral("Operador"), painel), 0, 1);
    m_painelBusca->addWidget(new QLabel(QStringLiteral("Pesquisar"), painel), 0, 2);
    m_painelBusca->addWidget(ComboBox1, 1, 0);
    m_painelBusca->addWidget(ComboBox2, 1, 1);
    m_painelBusca->addWidget(Word_Search, 1, 2);
    auto* caixa = new QWidget(painel);
    auto* linhaCaixa = new QHBoxLayout(caixa);
    linhaCaixa->setContentsMargins(0, 0, 0, 0);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), caixa);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), caixa);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), caixa);
    RadioMaiuscula->setChecked(true);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        linhaCaixa->addWidget(r);
    }
    m_painelBusca->addWidget(caixa, 2, 0, 1, 2);
    layout->addWidget(painel);

    grade = new QTableView(this);
    m_modelo = new ModeloPesquisa(this);
    grade->setModel(m_modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setDefaultSectionSize(20);
    QPalette cores = grade->palette();
    cores.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    grade->setPalette(cores);
    grade->installEventFilter(this);
    layout->addWidget(grade, 1);

    auto* menu = new QMenu(this);
    Localizar1 = menu->addAction(QStringLiteral("&Localizar"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    Localizar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Localizar1);
    menu->addSeparator();
    menu->addAction(QStringLiteral("OK"), this, &TF_PesquisaBase::ConfirmaOK);
    menu->addAction(QStringLiteral("Cancela"), this, &TF_PesquisaBase::Cancela);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
    connect(Localizar1, &QAction::triggered, this,
            [this] { chamadaProtegida([this] { Localiza(); }, this); });
    connect(B_Localiza, &QToolButton::clicked, Localizar1, &QAction::trigger);
    connect(B_OK, &QToolButton::clicked, this, &TF_PesquisaBase::ConfirmaOK);
    connect(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaBase::Cancela);
    // The search text's own menu leads with "Localizar" (Enter), then the usual editing items.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu* menuTexto = Word_Search->createStandardContextMenu();
        menuTexto->setAttribute(Qt::WA_DeleteOnClose);
        QAction* localizar = new QAction(QStringLiteral("Localizar"), menuTexto);
        localizar->setShortcut(QKeySequence(Qt::Key_Return));
        connect(localizar, &QAction::triggered, this, &TF_PesquisaBase::localizaDoTexto);
        menuTexto->insertAction(menuTexto->actions().value(0), localizar);
        menuTexto->insertSeparator(menuTexto->actions().value(1));
        menuTexto->popup(Word_Search->mapToGlobal(p));
    });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    B_Localiza->setEnabled(false);
}

void TF_PesquisaBase::defineColunaAtivo(int coluna) {
    static_cast<ModeloPesquisa*>(m_modelo)->colunaAtivo = coluna;
}

QList<QToolButton*> TF_PesquisaBase::criaBotoesSelecao(QWidget* pai) {
    QList<QToolButton*> botoes = {
        botao(pai, QStringLiteral("Todos"), QStringLiteral("Selecionar Todos")),
        botao(pai, QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos")),
        botao(pai, QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"))};
    connect(botoes[0], &QToolButton::clicked, this, [this] { marca(Marca::Todos); });
    connect(botoes[1], &QToolButton::clicked, this, [this] { marca(Marca::Nenhum); });
    connect(botoes[2], &QToolButton::clicked, this, [this] { marca(Marca::Inverte); });
    return botoes;
}

RegraCaixa TF_PesquisaBase::regra() const {
    if (RadioMinuscula->isChecked()) {
        return RegraCaixa::Minusculas;
    }
    return RadioIdentico->isChecked() ? RegraCaixa::Identico : RegraCaixa::Maiusculas;
}

void TF_PesquisaBase::montaConsulta(const QString& sql, const QString& campoOrdem) {
    // The subquery gets a name: PostgreSQL wants one where Oracle does not.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"),
                       QStringLiteral("/* Clausula WHERE */"),
                       QStringLiteral("/* Clausula ORDER BY */")};
    if (!campoOrdem.trimmed().isEmpty()) {
        linhas << QStringLiteral("ORDER BY ") + identificadorEntreAspas(campoOrdem.trimmed());
    }
    m_consulta.setConnection(&Global_Library->DBXConnection);
    m_consulta.setSql(linhas);
}

void TF_PesquisaBase::abreDados() {
    m_modelo->setDataSet(nullptr);
    m_dados.close();
    m_consulta.open();
    m_dados = m_consulta.takeResult();
    m_modelo->setDataSet(&m_dados);
    dadosAbertos();
}

void TF_PesquisaBase::preencheCampos(const QStringList& fora) {
    ComboBox1->clear();
    m_campos.clear();
    for (int c = 0; c < m_dados.fieldCount(); ++c) {
        const auto& campo = m_dados.field(c);
        if (!fora.contains(campo.name.toUpper())) {
            ComboBox1->addItem(campo.name);
            m_campos << CampoPesquisa{campo.queryName, campo.type};
        }
    }
}

void TF_PesquisaBase::aplicaCondicao(QStringList linhasExtras) {
    QStringList linhas = m_consulta.sql();
    qsizetype onde = -1, ordem = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].contains(QLatin1String("/* Clausula WHERE */"))) {
            onde = i;
        }
        if (linhas[i].contains(QLatin1String("/* Clausula ORDER BY */"))) {
            ordem = i;
        }
    }
    const Comparacao comparacao =
        Predicado(ComboBox2->currentText(), valorNaCaixa(Word_Search->text(), regra()));
    const CampoPesquisa campo = m_campos.value(ComboBox1->currentIndex());
    if (onde >= 0 && ordem > onde && !campo.nome.isEmpty()) {
        linhas.erase(linhas.begin() + onde, linhas.begin() + ordem);
        linhas.insert(onde, QStringLiteral("/* Clausula WHERE */"));
        linhas.insert(
            onde + 1,
            QStringLiteral("WHERE %1 %2").arg(expressaoColuna(campo, regra()), comparacao.sql));
    }
    linhas << linhasExtras;
    m_consulta.setSql(linhas);
    if (auto* valor = m_consulta.params().find(QStringLiteral("valor"))) {
        valor->setAsString(comparacao.valor);
    }
}

void TF_PesquisaBase::marca(Marca como) {
    if (m_dados.isEmpty()) {
        return;
    }
    const QModelIndex atual = grade->currentIndex();
    for (qsizetype r = 0; r < m_dados.recordCount(); ++r) {
        const bool marcado = m_dados.value(r, 0).toInt64() == 1;
        const bool novo = como == Marca::Todos ? true : como == Marca::Nenhum ? false : !marcado;
        m_dados.setValue(r, 0, Value::int32(novo ? 1 : 0));
    }
    m_modelo->reset();
    grade->setCurrentIndex(atual);
}

void TF_PesquisaBase::ConfirmaOK() {
    done(QDialog::Accepted);
}

void TF_PesquisaBase::localizaDoTexto() {
    chamadaProtegida([this] { Localiza(); }, this);
    if (isVisible()) {
        grade->setFocus();
    }
}

void TF_PesquisaBase::Cancela() {
    done(QDialog::Rejected);
}

void TF_PesquisaBase::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (Word_Search->hasFocus()) {
            localizaDoTexto();
        } else {
            ConfirmaOK();
        }
        return;
    }
    QDialog::keyPressEvent(evento); // Esc cancels
}

bool TF_PesquisaBase::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ConfirmaOK();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
