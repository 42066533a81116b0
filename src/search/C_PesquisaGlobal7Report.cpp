#include "C_PesquisaGlobal7Report.h"

#include "ChamadaProtegida.h"
#include "ExecucaoModal.h"
#include "ServicoMensagens.h"
#include "U_Global_Library.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using platform::data::Value;

namespace {
constexpr int kColunasDeDados = 9; // the grid's room besides the selection and active columns
}

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* owner)
    : TF_PesquisaBase(owner, true) {
    resize(526, 380);
    pnlAtivo = new QWidget(this);
    auto* linhaAtivo = new QHBoxLayout(pnlAtivo);
    linhaAtivo->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkAtivos->setChecked(true);
    linhaAtivo->addWidget(chkAtivos);
    linhaAtivo->addWidget(chkInativos);
    painelBusca()->addWidget(pnlAtivo, 2, 2);

    pnlMultiplasSelecao = new QWidget(this);
    auto* linhaSelecao = new QHBoxLayout(pnlMultiplasSelecao);
    linhaSelecao->setContentsMargins(4, 0, 4, 2);
    const auto botoes = criaBotoesSelecao(pnlMultiplasSelecao);
    btnSelecionarTodos = botoes[0];
    btnDesmarcarTodos = botoes[1];
    btnInverterSelecao = botoes[2];
    for (QToolButton* b : botoes) {
        linhaSelecao->addWidget(b);
    }
    linhaSelecao->addStretch();
    static_cast<QVBoxLayout*>(layout())->addWidget(pnlMultiplasSelecao);

    connect(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal7Report::cliqueSituacao);
    connect(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal7Report::cliqueSituacao);
    connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (!indice.isValid() || m_dados.isEmpty()) {
            return;
        }
        if (parametrosPesquisa.utilizaMultiplasSelecao) {
            m_dados.setValue(indice.row(), 0, Value::int32(1));
            modelo()->reset();
        }
        grade->setCurrentIndex(indice);
        ConfirmaOK();
    });
    LimpaParametros();
}

void TF_PesquisaGlobal7Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal7Report::MontaConsulta() {
    m_consulta.setConnection(&Global_Library->DBXConnection);
    m_consulta.setSql(QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                                  QStringLiteral(") T "), QStringLiteral("/* Clausula WHERE */"),
                                  QStringLiteral("/* Clausula ORDER BY */")});
    abreDados();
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

        // The search fields: every result column but the active flag (and SEL, below).
        preencheCampos(ativo.isEmpty() ? QStringList{} : QStringList{ativo});
        dadosAbertos();
        if (ComboBox1->count() - (multipla ? 1 : 0) > kColunasDeDados) {
            throw std::runtime_error("A consulta tem mais colunas do que a grade mostra.");
        }
        modelo()->setCheckColumn(multipla ? 0 : -1);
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
    pesquisaInicial();
    // A first search that finds one row has already confirmed: the dialog is not shown. Shown
    // anyway, it would confirm before the modal loop starts and leave a hidden modal window.
    if (result() != QDialog::Accepted) {
        ExecucaoModal::executa(this);
    }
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
            escolhidos->append(
                m_dados.value(std::max(0, grade->currentIndex().row()), coluna).toString());
        }
    }
    // Whatever way it closed, the next caller starts from the defaults.
    LimpaParametros();
    modelo()->setDataSet(nullptr);
    m_dados.close();
    return escolhidos;
}

void TF_PesquisaGlobal7Report::dadosAbertos() {
    // The active flag colours the rows but is not shown.
    const QString ativo = parametrosPesquisa.nomeCampoAtivo.toUpper();
    int colunaAtivo = -1;
    for (int c = 0; c < m_dados.fieldCount(); ++c) {
        const bool ehAtivo = !ativo.isEmpty() && m_dados.field(c).name.toUpper() == ativo;
        grade->setColumnHidden(c, ehAtivo);
        colunaAtivo = ehAtivo ? c : colunaAtivo;
    }
    defineColunaAtivo(colunaAtivo);
}

void TF_PesquisaGlobal7Report::pesquisaInicial() {
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    chamadaProtegida([this] { Localiza(); }, this);
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* evento) {
    TF_PesquisaBase::showEvent(evento);
    Word_Search->setFocus();
    Word_Search->selectAll();
}

void TF_PesquisaGlobal7Report::Localiza() {
    const bool filtraSituacao = pnlAtivo->isVisibleTo(this);
    if (filtraSituacao && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ServicoMensagens::informacao(
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), this);
        return;
    }
    MontaConsulta();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } restaura;
    QStringList situacao;
    if (filtraSituacao) {
        const QString& ativo = parametrosPesquisa.nomeCampoAtivo;
        if (chkAtivos->isChecked() && !chkInativos->isChecked()) {
            situacao << QStringLiteral(" AND %1 = 1 ").arg(ativo);
        } else if (!chkAtivos->isChecked() && chkInativos->isChecked()) {
            situacao << QStringLiteral(" AND %1 = 0 ").arg(ativo);
        } else {
            situacao << QString();
        }
    }
    aplicaCondicao(situacao);
    abreDados();
    if (!vAtualizandoCheck && !m_dados.isEmpty()) {
        grade->setCurrentIndex(modelo()->index(0, colunaResultado()));
        if (m_dados.recordCount() == 1) {
            ConfirmaOK();
        }
    }
}

void TF_PesquisaGlobal7Report::cliqueSituacao() {
    vAtualizandoCheck = true;
    chamadaProtegida([this] { Localiza(); }, this);
    vAtualizandoCheck = false;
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
