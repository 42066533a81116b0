#pragma once

#include "ServicoMensagens.h"

#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QToolButton;
class TNumEdit;

// How a code field finds its description, and what it says for 0 and for an unknown code.
struct RegraBuscaCodigo {
    QString tabela;
    QString colunaDescricao;
    QString colunaChave;
    QString textoTodos; // shown for 0: "<Todas>", "<Todos>"
    QString mensagemNaoEncontrado;
    TipoMensagem tipoMensagem = TipoMensagem::Aviso;
    // After the message the field goes back to 0; when set, the focus change that triggered the
    // check stops there too (a silent abort).
    bool interrompe = true;
    // The key column holds text (a code of digits kept as text): the code is bound as text.
    bool chaveTexto = false;
    // An unknown code stays in the field and the status label keeps its text.
    bool mantemCodigoDesconhecido = false;
    // A value below 0 is no code either: the text for 0, without a lookup.
    bool negativoETodos = false;
};

// A filter row of a report screen: a whole-number code field, a flat search button beside it
// and a navy status label with the code's description. F3 in the field presses the button;
// leaving the field for another control checks the code through the window's guard.
class LinhaCodigo : public QObject {
    Q_OBJECT

public:
    // `campoProprio`: a field of another numeric kind to use (the row takes it over); by
    // default a plain numeric edit.
    LinhaCodigo(QWidget* pai, RegraBuscaCodigo regra, int larguraCampo,
                TNumEdit* campoProprio = nullptr);

    TNumEdit* campo;
    QToolButton* botao;
    QLabel* status;
    // What the search button (and F3) does; its errors and aborts end only it.
    std::function<void()> aoPesquisar;

    // The leave check: the description of the code into the status label, the text for 0 (and,
    // by the rule, below it), or the rule's message for an unknown code.
    void confere();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    RegraBuscaCodigo m_regra;
};

// The navy, bold status label of a filter row, starting with `texto`.
QLabel* criaRotuloStatus(QWidget* pai, const QString& texto);
// The flat "..." search button of a filter row, which never takes the focus from the field.
QToolButton* criaBotaoPesquisa(QWidget* pai);
