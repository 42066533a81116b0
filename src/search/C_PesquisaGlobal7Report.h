#pragma once

#include "ParametrosPesquisa.h"
#include "PesquisaBase.h"

#include <optional>

class QCheckBox;

// The report screens' lookup dialog: lists the caller's query, narrows it with a search on one
// column (and by an active flag when the query has one), and returns the first data column of
// the chosen row, or of every ticked row in multiple-selection mode.
class TF_PesquisaGlobal7Report : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7Report(QWidget* owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values, or none when the user cancels or the caller's query cannot be used.
    std::optional<QStringList> Open();
    void LimpaParametros();
    void MontaConsulta();
    void Localiza() override;

    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    bool vAtualizandoCheck = false;

protected:
    void showEvent(QShowEvent* evento) override;
    void dadosAbertos() override;

private:
    // The search every opening starts with, on the boxes' defaults and the kept search text;
    // it runs before the window is shown.
    void pesquisaInicial();
    void cliqueSituacao();
    int colunaResultado() const { return parametrosPesquisa.utilizaMultiplasSelecao ? 1 : 0; }
};

// The shared instance, made on first use (its window needs the application object) and
// released by LibExit.
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report();
void liberaF_PesquisaGlobal7Report();
