#include "C_PesquisaGlobal7.h"

#include "ChamadaProtegida.h"
#include "ExecucaoModal.h"
#include "U_Global_Library.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using platform::data::Value;

namespace {

struct CursorDeEspera {
    CursorDeEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorDeEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget* owner)
    : TF_PesquisaBase(owner, true) {
    resize(506, 360);
    painelDeBusca = ComboBox1->parentWidget();
    grade->verticalHeader()->setVisible(true); // the row indicator
    grade->horizontalHeader()->setSectionsClickable(true);
    grade->horizontalHeader()->setHighlightSections(true);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { chamadaProtegida([this, coluna] { ordenaPor(coluna); }, this); });
    connect(grade, &QTableView::doubleClicked, this, [this] { ConfirmaOK(); });
}

void TF_PesquisaGlobal7::dadosAbertos() {
    for (int c = 0; c < m_dados.fieldCount(); ++c) {
        grade->setColumnHidden(
            c, m_dados.field(c).name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0);
    }
}

Value TF_PesquisaGlobal7::Open(const QString& sql, int ResultField, int DefaultField,
                               int DefaultOperator, pgStyle Style, const QString& OrderField) {
    m_estilo = Style;
    montaConsulta(sql, OrderField);
    abreDados();
    const bool porPalavra = Style == pgStyle::pgWordSearch;
    painelDeBusca->setVisible(porPalavra);
    B_Localiza->setVisible(porPalavra);
    Localizar1->setEnabled(porPalavra);
    if (porPalavra) {
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
        preencheCampos({});
        ComboBox1->setCurrentIndex(std::clamp(DefaultField - 1, 0, ComboBox1->count() - 1));
        // ROWID still counted for the preselection, then leaves the list.
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            if (ComboBox1->itemText(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) {
                ComboBox1->removeItem(i);
                m_campos.removeAt(i);
            }
        }
        ComboBox2->setCurrentIndex(std::clamp(DefaultOperator - 1, 0, ComboBox2->count() - 1));
    }
    setResult(QDialog::Rejected);
    ExecucaoModal::executa(this);
    Value escolhido;
    if (result() == QDialog::Accepted && !m_dados.isEmpty() && ResultField >= 1 &&
        ResultField <= m_dados.fieldCount()) {
        escolhido = m_dados.value(std::max(0, grade->currentIndex().row()), ResultField - 1);
    }
    modelo()->setDataSet(nullptr);
    m_dados.close();
    return escolhido;
}

void TF_PesquisaGlobal7::showEvent(QShowEvent* evento) {
    TF_PesquisaBase::showEvent(evento);
    if (m_estilo == pgStyle::pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        grade->setFocus();
    }
}

void TF_PesquisaGlobal7::Localiza() {
    const CursorDeEspera espera;
    aplicaCondicao();
    abreDados();
    if (m_dados.recordCount() == 1) {
        grade->setCurrentIndex(modelo()->index(0, 0));
        ConfirmaOK();
    } else if (m_dados.recordCount() > 1) {
        grade->setCurrentIndex(modelo()->index(0, 0));
    }
}

void TF_PesquisaGlobal7::ordenaPor(int coluna) {
    if (coluna < 0 || coluna >= m_dados.fieldCount()) {
        return;
    }
    const CursorDeEspera espera;
    QStringList linhas = m_consulta.sql();
    qsizetype ordem = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].contains(QLatin1String("/* Clausula ORDER BY */"))) {
            ordem = i;
        }
    }
    if (ordem >= 0) {
        linhas.erase(linhas.begin() + ordem, linhas.end());
    }
    linhas << QStringLiteral("/* Clausula ORDER BY */")
           << QStringLiteral("ORDER BY ") +
                  identificadorEntreAspas(m_dados.field(coluna).queryName);
    // The search's value stays bound: setting the text keeps the values of names that remain.
    m_consulta.setSql(linhas);
    abreDados();
}

namespace {
TF_PesquisaGlobal7* g_pesquisa = nullptr;
}

TF_PesquisaGlobal7* F_PesquisaGlobal7() {
    if (g_pesquisa == nullptr) {
        g_pesquisa = new TF_PesquisaGlobal7;
    }
    return g_pesquisa;
}

void liberaF_PesquisaGlobal7() {
    delete g_pesquisa;
    g_pesquisa = nullptr;
}
