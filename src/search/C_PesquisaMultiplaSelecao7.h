#pragma once

#include "PesquisaBase.h"

#include <optional>

// The always-multiple lookup dialog: the user ticks rows of the caller's query and gets back
// one column of every ticked row. Made by the caller for one use.
class TF_PesquisaMultiplaSelecao7 : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaMultiplaSelecao7(QWidget* owner = nullptr);

    // ResultField and DefaultField count SEL as position 0; DefaultOperator counts from 1.
    // None when the user cancels; errors of the query travel to the caller.
    std::optional<QStringList> Open(const QString& sql, int ResultField, int DefaultField,
                                    int DefaultOperator, const QString& OrderField = {});
    void Localiza() override;

    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;

protected:
    void showEvent(QShowEvent* evento) override;
};
