#pragma once

#include "ParametrosPesquisa.h"
#include "Predicado.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/Query.h"

#include <QDialog>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

// The report screens' lookup dialog: lists the caller's query, narrows it with a search on one
// column (and by an active flag when the query has one), and returns the first data column of
// the chosen row, or of every ticked row in multiple-selection mode.
class TF_PesquisaGlobal7Report : public QDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values, or none when the user cancels or the caller's query cannot be used.
    std::optional<QStringList> Open();
    void LimpaParametros();

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QTableView* grade;
    QWidget* pnlMultiplasSelecao;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QAction* Localizar1;
    bool vAtualizandoCheck = false;

    // The data the grid shows (an in-memory copy; ticking edits only it).
    const platform::data::DataSet& dados() const { return m_dados; }

    void Localiza();
    void MontaConsulta();
    void ConfirmaOK();
    void Cancela();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void abreDados();
    void marca(Marca como);
    void cliqueSituacao();
    RegraCaixa regra() const;
    int colunaResultado() const;

    platform::data::Query m_consulta;
    platform::data::DataSet m_dados;
    platform::data::DataSetModel* m_modelo;
    QStringList m_campos; // the search field list, by the engine's column names
};

// The shared instance, made on first use (its window needs the application object) and
// released by LibExit.
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report();
void liberaF_PesquisaGlobal7Report();
