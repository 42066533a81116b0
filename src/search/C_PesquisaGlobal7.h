#pragma once

#include "ParametrosPesquisa.h"
#include "PesquisaBase.h"

// The single-selection lookup dialog: lists the caller's query, searches it, sorts it by a
// column title, and returns one column of the chosen row in that column's own type.
class TF_PesquisaGlobal7 : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7(QWidget* owner = nullptr);

    // ResultField and DefaultField count from 1 over every result column; null when the user
    // cancels or confirms an empty grid. Errors of the query travel to the caller.
    platform::data::Value Open(const QString& sql, int ResultField, int DefaultField,
                               int DefaultOperator, pgStyle Style, const QString& OrderField = {});
    void Localiza() override;
    // Orders the rows by a column, ascending, keeping the search.
    void ordenaPor(int coluna);

    QWidget* painelDeBusca;

protected:
    void showEvent(QShowEvent* evento) override;
    // ROWID is hidden each time the data opens.
    void dadosAbertos() override;

private:
    pgStyle m_estilo = pgStyle::pgWordSearch;
};

// The shared instance, made on first use and released by LibExit.
TF_PesquisaGlobal7* F_PesquisaGlobal7();
void liberaF_PesquisaGlobal7();
