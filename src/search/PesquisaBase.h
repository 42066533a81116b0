#pragma once

#include "Predicado.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

// What the three search dialogs share: the toolbar (OK, Cancela, Localizar), the search panel
// (field, operator, text, case rule), the grid over an in-memory copy of the caller's query,
// the search condition with the user's text bound, the selection buttons, and the keys: F3
// searches, Enter searches from the search text and confirms elsewhere, Esc cancels.
class TF_PesquisaBase : public QDialog {
    Q_OBJECT

public:
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QTableView* grade;
    QAction* Localizar1;

    // The data the grid shows; ticking edits only this copy.
    const platform::data::DataSet& dados() const { return m_dados; }

    virtual void Localiza() = 0;
    void ConfirmaOK();
    void Cancela();
    // Enter in the search text and its menu's "Localizar": search, then on to the grid.
    void localizaDoTexto();

    enum class Marca { Todos, Nenhum, Inverte };
    // The selection buttons: every row ticked, unticked or flipped; the current row stays.
    void marca(Marca como);

protected:
    TF_PesquisaBase(QWidget* owner, bool divisorNaBarra);

    QWidget* barra() const { return m_barra; }
    QHBoxLayout* layoutBarra() const { return m_layoutBarra; }
    QGridLayout* painelBusca() const { return m_painelBusca; }
    platform::data::DataSetModel* modelo() const { return m_modelo; }
    // Red rows for the inactive records, by the column holding the flag (-1: none).
    void defineColunaAtivo(int coluna);
    // Three buttons with the selection hints, for a derived dialog to place.
    QList<QToolButton*> criaBotoesSelecao(QWidget* pai);

    // The caller's query inside the markers a search and a sort rewrite, ordered by a column
    // when one is named.
    void montaConsulta(const QString& sql, const QString& campoOrdem);
    void abreDados();
    // Runs after each (re)opening of the data: the grid forgets hidden columns on a reset.
    virtual void dadosAbertos() {}
    // Replaces the condition between the query's markers with the search condition, binding
    // the user's text; the query text is m_consulta's.
    void aplicaCondicao(QStringList linhasExtras = {});
    // Fills the field list from the result's columns except those named in `fora`.
    void preencheCampos(const QStringList& fora);
    RegraCaixa regra() const;

    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    platform::data::Query m_consulta;
    platform::data::DataSet m_dados;
    // The search fields, typed by the full result they were listed from: on the embedded
    // engine an expression's column shows its type only in its values, so an empty search
    // result would make it text.
    QList<CampoPesquisa> m_campos;

private:
    QWidget* m_barra;
    QHBoxLayout* m_layoutBarra;
    QGridLayout* m_painelBusca;
    platform::data::DataSetModel* m_modelo;
};
