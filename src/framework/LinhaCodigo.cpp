#include "LinhaCodigo.h"

#include "ChamadaProtegida.h"
#include "NumEdit.h"
#include "RotinasBanco.h"
#include "SilentAbort.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

QLabel* criaRotuloStatus(QWidget* pai, const QString& texto) {
    auto* rotulo = new QLabel(texto, pai);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    rotulo->setPalette(paleta);
    return rotulo;
}

QToolButton* criaBotaoPesquisa(QWidget* pai) {
    auto* botao = new QToolButton(pai);
    botao->setText(QStringLiteral("..."));
    botao->setAutoRaise(true);
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

LinhaCodigo::LinhaCodigo(QWidget* pai, RegraBuscaCodigo regra, int larguraCampo,
                         TNumEdit* campoProprio)
    : QObject(pai)
    , m_regra(std::move(regra)) {
    campo = campoProprio != nullptr ? campoProprio : new TNumEdit(pai);
    campo->setDecimals(0);
    // A code reads as typed: a thousands separator would make 2001 read like a decimal.
    campo->setShowSeparator(false);
    campo->setFixedWidth(larguraCampo);
    botao = criaBotaoPesquisa(pai);
    status = criaRotuloStatus(pai, m_regra.textoTodos);
    conectaSaida(campo, [this] { confere(); });
    connect(botao, &QToolButton::clicked, this, [this] {
        if (aoPesquisar) {
            chamadaProtegida(aoPesquisar, campo->window());
        }
    });
    campo->installEventFilter(this);
}

bool LinhaCodigo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == campo && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3) {
        botao->click();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void LinhaCodigo::confere() {
    if (campo->Value() == 0 || (m_regra.negativoETodos && campo->Value() < 0)) {
        status->setText(m_regra.textoTodos);
        return;
    }
    const platform::data::Value chave =
        m_regra.chaveTexto ? platform::data::Value::text(QString::number(campo->Value(), 'f', 0))
                           : platform::data::Value::float64(campo->Value());
    const platform::data::Value descricao = BuscaValorCampo(m_regra.tabela, m_regra.colunaDescricao,
                                                            m_regra.colunaChave, QString(), chave);
    if (descricao.isNull()) {
        ServicoMensagens::mostra(m_regra.tipoMensagem, m_regra.mensagemNaoEncontrado,
                                 campo->window());
        if (!m_regra.mantemCodigoDesconhecido) {
            campo->setValue(0);
            status->setText(m_regra.textoTodos);
        }
        if (m_regra.interrompe) {
            throw SilentAbort();
        }
        return;
    }
    status->setText(descricao.toString());
}
