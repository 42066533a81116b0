#include "C_PesquisaMultiplaSelecao7.h"

#include "ExecucaoModal.h"
#include "Predicado.h"
#include "U_Global_Library.h"
#include "platform/data/DatabaseError.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using platform::data::Value;

TF_PesquisaMultiplaSelecao7::TF_PesquisaMultiplaSelecao7(QWidget* owner)
    : TF_PesquisaBase(owner, false) {
    resize(516, 368);
    // The light blue strip above the toolbar.
    auto* faixa = new QWidget(this);
    faixa->setFixedHeight(4);
    faixa->setAutoFillBackground(true);
    QPalette azul = faixa->palette();
    azul.setColor(QPalette::Window, QColor(0x9D, 0x9D, 0xFF));
    faixa->setPalette(azul);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, faixa);

    auto* botoes = new QWidget(this);
    auto* linha = new QHBoxLayout(botoes);
    linha->setContentsMargins(0, 0, 0, 0);
    const auto selecao = criaBotoesSelecao(botoes);
    btnSelecionarTodos = selecao[0];
    btnDesmarcarTodos = selecao[1];
    btnInverterSelecao = selecao[2];
    for (QToolButton* b : selecao) {
        linha->addWidget(b);
    }
    painelBusca()->addWidget(botoes, 2, 2);
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao7::Open(const QString& sql, int ResultField,
                                                             int DefaultField, int DefaultOperator,
                                                             const QString& OrderField) {
    montaConsulta(sql, OrderField);
    abreDados();
    if (m_dados.fieldCount() > 10) {
        throw platform::data::DatabaseError(
            QStringLiteral("A consulta tem %1 colunas; a grade mostra no máximo dez.")
                .arg(m_dados.fieldCount()));
    }
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    Localizar1->setEnabled(true);
    preencheCampos({});
    modelo()->setCheckColumn(0);
    grade->resizeColumnsToContents();
    ComboBox1->setCurrentIndex(std::clamp(DefaultField, 0, ComboBox1->count() - 1));
    ComboBox1->removeItem(0); // SEL; the preselected field stays chosen
    m_campos.removeFirst();
    ComboBox2->setCurrentIndex(std::clamp(DefaultOperator - 1, 0, ComboBox2->count() - 1));

    setResult(QDialog::Rejected);
    ExecucaoModal::executa(this);
    std::optional<QStringList> escolhidos;
    if (result() == QDialog::Accepted) {
        escolhidos = QStringList{};
        for (qsizetype r = 0; r < m_dados.recordCount(); ++r) {
            if (m_dados.value(r, 0).toInt64() == 1) {
                escolhidos->append(m_dados.value(r, ResultField).toString());
            }
        }
    }
    modelo()->setDataSet(nullptr);
    m_dados.close();
    return escolhidos;
}

void TF_PesquisaMultiplaSelecao7::showEvent(QShowEvent* evento) {
    TF_PesquisaBase::showEvent(evento);
    Word_Search->setFocus();
    Word_Search->selectAll();
}

void TF_PesquisaMultiplaSelecao7::Localiza() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } restaura;
    aplicaCondicao();
    abreDados();
    if (m_dados.recordCount() == 1) {
        marca(Marca::Todos);
        ConfirmaOK();
    } else if (m_dados.recordCount() > 1) {
        grade->setCurrentIndex(modelo()->index(0, 1));
    }
}
