#include "C_PesquisaGlobal7Report.h"

#include "ChamadaProtegida.h"
#include "ExecucaoModal.h"
#include "ServicoMensagens.h"
#include "SilentAbort.h"
#include "U_Global_Library.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using platform::data::DataSet;
using platform::data::Value;

namespace {

constexpr int kColunasDeDados = 9; // the grid's room besides the selection and active columns

// Rows of inactive records in red when the dialog filters by the active flag.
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
        if (papel == Qt::TextAlignmentRole && indice.column() != checkColumn()) {
            return DataSetModel::data(indice, papel);
        }
        return DataSetModel::data(indice, papel);
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override {
        if (papel == Qt::TextAlignmentRole && orientacao == Qt::Horizontal) {
            return Qt::AlignCenter;
        }
        if (papel == Qt::DisplayRole && orientacao == Qt::Horizontal && secao == checkColumn()) {
            return QString(); // the selection column has no caption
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

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(526, 380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* barra = new QWidget(this);
    barra->setAutoFillBackground(true);
    QPalette branco = barra->palette();
    branco.setColor(QPalette::Window, Qt::white);
    barra->setPalette(branco);
    auto* linhaBarra = new QHBoxLayout(barra);
    linhaBarra->setContentsMargins(4, 2, 4, 2);
    B_OK = botao(barra, QStringLiteral("&OK"));
    B_Cancela = botao(barra, QStringLiteral("&Cancela"));
    B_Localiza = botao(barra, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    auto* divisor = new QFrame(barra);
    divisor->setFrameShape(QFrame::VLine);
    linhaBarra->addWidget(B_OK);
    linhaBarra->addWidget(B_Cancela);
    linhaBarra->addWidget(divisor);
    linhaBarra->addWidget(B_Localiza);
    linhaBarra->addStretch();
    layout->addWidget(barra);

    auto* painel = new QWidget(this);
    auto* busca = new QGridLayout(painel);
    busca->setContentsMargins(4, 0, 4, 0);
    ComboBox1 = new QComboBox(painel);
    ComboBox2 = new QComboBox(painel);
    ComboBox2->addItems(operadoresPesquisa());
    Word_Search = new QLineEdit(painel);
    busca->addWidget(new QLabel(QStringLiteral("Campo"), painel), 0, 0);
    busca->addWidget(new QLabel(QStringLiteral("Operador"), painel), 0, 1);
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar"), painel), 0, 2);
    busca->addWidget(ComboBox1, 1, 0);
    busca->addWidget(ComboBox2, 1, 1);
    busca->addWidget(Word_Search, 1, 2);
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
    busca->addWidget(caixa, 2, 0, 1, 2);
    pnlAtivo = new QWidget(painel);
    auto* linhaAtivo = new QHBoxLayout(pnlAtivo);
    linhaAtivo->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkAtivos->setChecked(true);
    linhaAtivo->addWidget(chkAtivos);
    linhaAtivo->addWidget(chkInativos);
    busca->addWidget(pnlAtivo, 2, 2);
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

    pnlMultiplasSelecao = new QWidget(this);
    auto* linhaSelecao = new QHBoxLayout(pnlMultiplasSelecao);
    linhaSelecao->setContentsMargins(4, 0, 4, 2);
    btnSelecionarTodos =
        botao(pnlMultiplasSelecao, QStringLiteral("Todos"), QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos =
        botao(pnlMultiplasSelecao, QStringLiteral("Nenhum"), QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao =
        botao(pnlMultiplasSelecao, QStringLiteral("Inverter"), QStringLiteral("Inverter Seleção"));
    for (QToolButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) {
        linhaSelecao->addWidget(b);
    }
    linhaSelecao->addStretch();
    layout->addWidget(pnlMultiplasSelecao);

    auto* menu = new QMenu(this);
    Localizar1 = menu->addAction(QStringLiteral("&Localizar"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    Localizar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Localizar1);
    menu->addSeparator();
    menu->addAction(QStringLiteral("OK"), this, &TF_PesquisaGlobal7Report::ConfirmaOK);
    menu->addAction(QStringLiteral("Cancela"), this, &TF_PesquisaGlobal7Report::Cancela);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });

    connect(Localizar1, &QAction::triggered, this,
            [this] { chamadaProtegida([this] { Localiza(); }, this); });
    connect(B_Localiza, &QToolButton::clicked, Localizar1, &QAction::trigger);
    connect(B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal7Report::ConfirmaOK);
    connect(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal7Report::Cancela);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    connect(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal7Report::cliqueSituacao);
    connect(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal7Report::cliqueSituacao);
    connect(btnSelecionarTodos, &QToolButton::clicked, this, [this] { marca(Marca::Todos); });
    connect(btnDesmarcarTodos, &QToolButton::clicked, this, [this] { marca(Marca::Nenhum); });
    connect(btnInverterSelecao, &QToolButton::clicked, this, [this] { marca(Marca::Inverte); });
    connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (!indice.isValid() || m_dados.isEmpty()) {
            return;
        }
        if (parametrosPesquisa.utilizaMultiplasSelecao) {
            m_dados.setValue(indice.row(), 0, Value::int32(1));
            m_modelo->reset();
        }
        grade->setCurrentIndex(indice);
        ConfirmaOK();
    });
    B_Localiza->setEnabled(false);
    LimpaParametros();
}

void TF_PesquisaGlobal7Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

RegraCaixa TF_PesquisaGlobal7Report::regra() const {
    if (RadioMinuscula->isChecked()) {
        return RegraCaixa::Minusculas;
    }
    return RadioIdentico->isChecked() ? RegraCaixa::Identico : RegraCaixa::Maiusculas;
}

void TF_PesquisaGlobal7Report::abreDados() {
    m_modelo->setDataSet(nullptr);
    m_consulta.open();
    m_dados = m_consulta.takeResult();
    m_modelo->setDataSet(&m_dados);
}

void TF_PesquisaGlobal7Report::MontaConsulta() {
    m_consulta.setConnection(&Global_Library->DBXConnection);
    m_consulta.setSql(QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                                  QStringLiteral(") T "), QStringLiteral("/* Clausula WHERE */"),
                                  QStringLiteral("/* Clausula ORDER BY */")});
    abreDados();
}

int TF_PesquisaGlobal7Report::colunaResultado() const {
    return parametrosPesquisa.utilizaMultiplasSelecao ? 1 : 0;
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open() {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    try {
        pnlMultiplasSelecao->setVisible(multipla);
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
            parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO"))) {
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        }
        const QString ativo = parametrosPesquisa.nomeCampoAtivo.toUpper();
        pnlAtivo->setVisible(!ativo.isEmpty());
        MontaConsulta();
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
        Localizar1->setEnabled(true);

        // The search fields: every result column but the selection and the active flag.
        ComboBox1->clear();
        m_campos.clear();
        auto* modelo = static_cast<ModeloPesquisa*>(m_modelo);
        modelo->colunaAtivo = -1;
        int dadosVisiveis = 0;
        for (int c = 0; c < m_dados.fieldCount(); ++c) {
            const auto& campo = m_dados.field(c);
            const bool ehAtivo = !ativo.isEmpty() && campo.name.toUpper() == ativo;
            const bool ehSel = multipla && campo.name.toUpper() == QLatin1String("SEL");
            grade->setColumnHidden(c, ehAtivo || (ehSel && !multipla));
            if (ehAtivo) {
                modelo->colunaAtivo = c;
                continue;
            }
            ComboBox1->addItem(campo.name);
            m_campos << campo.queryName;
            if (!ehSel) {
                ++dadosVisiveis;
            }
        }
        if (dadosVisiveis > kColunasDeDados) {
            throw std::runtime_error("A consulta tem mais colunas do que a grade mostra.");
        }
        m_modelo->setCheckColumn(multipla ? 0 : -1);
        if (ComboBox1->count() > 3) {
            grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
            grade->resizeColumnsToContents();
        } else {
            grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        }
        if (multipla) {
            ComboBox1->removeItem(0);
            m_campos.removeFirst();
        }
        ComboBox1->setCurrentIndex(
            std::clamp(parametrosPesquisa.DefaultField.toInt() - 1, 0, ComboBox1->count() - 1));
        ComboBox2->setCurrentIndex(
            std::clamp(parametrosPesquisa.DefaultOperator.toInt() - 1, 0, ComboBox2->count() - 1));
    } catch (const std::exception&) {
        // The caller's query could not be used: no window, no list.
        LimpaParametros();
        m_dados.close();
        return std::nullopt;
    }

    setResult(QDialog::Rejected);
    ExecucaoModal::executa(this);
    std::optional<QStringList> escolhidos;
    if (result() == QDialog::Accepted) {
        const int coluna = colunaResultado();
        escolhidos = QStringList{};
        if (multipla) {
            for (qsizetype r = 0; r < m_dados.recordCount(); ++r) {
                if (m_dados.recordCount() == 1 || m_dados.value(r, 0).toInt64() == 1) {
                    escolhidos->append(m_dados.value(r, coluna).toString());
                }
            }
        } else if (!m_dados.isEmpty()) {
            const int linha = std::max(0, grade->currentIndex().row());
            escolhidos->append(m_dados.value(linha, coluna).toString());
        }
    }
    // Whatever way it closed, the next caller starts from the defaults.
    LimpaParametros();
    m_modelo->setDataSet(nullptr);
    m_dados.close();
    return escolhidos;
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    Word_Search->setFocus();
    Word_Search->selectAll();
    chamadaProtegida([this] { Localiza(); }, this);
}

void TF_PesquisaGlobal7Report::Localiza() {
    const QString ativo = parametrosPesquisa.nomeCampoAtivo;
    if (pnlAtivo->isVisibleTo(this) && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ServicoMensagens::informacao(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), this);
        return;
    }
    if (m_campos.isEmpty()) {
        return;
    }
    MontaConsulta();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } restaura;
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
    const QString campo = m_campos.value(ComboBox1->currentIndex());
    if (onde >= 0 && ordem > onde) {
        linhas.erase(linhas.begin() + onde, linhas.begin() + ordem);
        linhas.insert(onde, QStringLiteral("/* Clausula WHERE */"));
        linhas.insert(
            onde + 1,
            QStringLiteral("WHERE %1 %2").arg(expressaoColuna(campo, regra()), comparacao.sql));
    }
    if (pnlAtivo->isVisibleTo(this)) {
        if (chkAtivos->isChecked() && !chkInativos->isChecked()) {
            linhas << QStringLiteral(" AND %1 = 1 ").arg(ativo);
        } else if (!chkAtivos->isChecked() && chkInativos->isChecked()) {
            linhas << QStringLiteral(" AND %1 = 0 ").arg(ativo);
        } else {
            linhas << QString();
        }
    }
    m_consulta.setSql(linhas);
    m_consulta.paramByName(QStringLiteral("valor")).setAsString(comparacao.valor);
    abreDados();
    if (!vAtualizandoCheck) {
        if (m_dados.recordCount() == 1) {
            grade->setCurrentIndex(m_modelo->index(0, colunaResultado()));
            ConfirmaOK();
        } else if (m_dados.recordCount() > 1) {
            grade->setCurrentIndex(m_modelo->index(0, colunaResultado()));
        }
    }
}

void TF_PesquisaGlobal7Report::cliqueSituacao() {
    vAtualizandoCheck = true;
    chamadaProtegida([this] { Localiza(); }, this);
    vAtualizandoCheck = false;
}

void TF_PesquisaGlobal7Report::marca(Marca como) {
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

void TF_PesquisaGlobal7Report::ConfirmaOK() {
    done(QDialog::Accepted);
}

void TF_PesquisaGlobal7Report::Cancela() {
    done(QDialog::Rejected);
}

void TF_PesquisaGlobal7Report::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (Word_Search->hasFocus()) {
            chamadaProtegida([this] { Localiza(); }, this);
            if (isVisible()) {
                grade->setFocus();
            }
        } else {
            ConfirmaOK();
        }
        return;
    }
    QDialog::keyPressEvent(evento); // Esc cancels
}

bool TF_PesquisaGlobal7Report::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ConfirmaOK();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

namespace {
TF_PesquisaGlobal7Report* g_pesquisaRelatorio = nullptr;
}

TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report() {
    if (g_pesquisaRelatorio == nullptr) {
        g_pesquisaRelatorio = new TF_PesquisaGlobal7Report;
    }
    return g_pesquisaRelatorio;
}

void liberaF_PesquisaGlobal7Report() {
    delete g_pesquisaRelatorio;
    g_pesquisaRelatorio = nullptr;
}
