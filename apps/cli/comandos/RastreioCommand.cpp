#include "RastreioCommand.h"

#include "Contagem.h"
#include "ExecutorRelatorio.h"
#include "NumEdit.h"
#include "OpcoesDaTela.h"
#include "EpcisRastreio.h"
#include "U_RRastreioRecolhimento.h"
#include "platform/data/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QJsonDocument>
#include <QLineEdit>

namespace cli {

namespace {

using Tela = TF_RRastreioRecolhimento;

void escolhe(Tela& t, InicioRastreio::Tipo tipo) {
    for (int i = 0; i < t.cbInicio->count(); ++i) {
        if (Tela::tipoDoIndice(i) == tipo) {
            t.cbInicio->setCurrentIndex(i);
        }
    }
}

void numero(const QCommandLineParser& o, const char* nome, Tela& t, InicioRastreio::Tipo tipo) {
    if (dada(o, nome)) {
        escolhe(t, tipo);
        t.edtNumero->setValue(codigoDaOpcao(o, QString::fromLatin1(nome)));
    }
}

void data(const QCommandLineParser& o, const char* nome, Tela& t) {
    if (dada(o, nome)) {
        t.dtData->setDate(momentoDaOpcao(o, QString::fromLatin1(nome), false).date());
    }
}

const std::vector<OpcaoDaTela<Tela>>& opcoesRastreio() {
    static const std::vector<OpcaoDaTela<Tela>> tabela{
        {"brinco", "Começa pelo animal de brinco ou número SISBOV (--abate-data o distingue).",
         "numero",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "brinco")) {
                 escolhe(t, InicioRastreio::Tipo::Brinco);
                 digitaTexto(t.edtBrinco, o, "brinco");
                 t.cbFiltrarData->setChecked(dada(o, "abate-data"));
             }
         }},
        {"abate-sequencia", "Começa pelo animal desta sequência do abate de --abate-data.", "N",
         [](const QCommandLineParser& o, Tela& t) {
             numero(o, "abate-sequencia", t, InicioRastreio::Tipo::Abate);
         },
         ValorDaOpcao::Codigo},
        {"abate-data", "Data do abate (com --abate-sequencia, ou para distinguir um brinco).",
         "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) { data(o, "abate-data", t); }},
        {"op", "Começa pelo lote de produção desta ordem de produção, na data --producao.", "N",
         [](const QCommandLineParser& o, Tela& t) {
             numero(o, "op", t, InicioRastreio::Tipo::LoteProducao);
         },
         ValorDaOpcao::Codigo},
        {"producao", "Data de produção do lote de --op.", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) { data(o, "producao", t); }},
        {"lote", "Começa pelo código de rastreabilidade impresso (SSSS-DD/MM/AAAA-EE).", "codigo",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "lote")) {
                 escolhe(t, InicioRastreio::Tipo::Rastreabilidade);
                 digitaTexto(t.edtCodigo, o, "lote");
             }
         }},
        {"pedido", "Começa pelo pedido de cliente deste número.", "N",
         [](const QCommandLineParser& o, Tela& t) {
             numero(o, "pedido", t, InicioRastreio::Tipo::Pedido);
         },
         ValorDaOpcao::Codigo},
        {"nota", "Começa pela nota fiscal deste número.", "N",
         [](const QCommandLineParser& o, Tela& t) {
             numero(o, "nota", t, InicioRastreio::Tipo::Nota);
         },
         ValorDaOpcao::Codigo},
        {"epcis", "Grava o rastreio como eventos GS1 EPCIS 2.0 (JSON-LD).", "arquivo",
         [](const QCommandLineParser&, Tela&) {}},
        {"recolhido",
         "Caixas ou lotes já recolhidos ou destruídos (números de caixa ou de lote, separados "
         "por vírgula): fecham o que nomeiam no seu cliente; o relatório mostra o que segue em "
         "aberto.",
         "LOTE[,LOTE...]",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "recolhido")) {
                 t.edtRecolhidos->setText(valor(o, "recolhido"));
             }
         }},
    };
    return tabela;
}

// Exactly one start, with its parts: anything else is a wrong command line.
void confereInicio(const QCommandLineParser& o) {
    const bool brinco = dada(o, "brinco");
    int inicios = 0;
    inicios += brinco ? 1 : 0;
    inicios += dada(o, "abate-sequencia") || (dada(o, "abate-data") && !brinco) ? 1 : 0;
    inicios += dada(o, "op") || dada(o, "producao") ? 1 : 0;
    for (const char* nome : {"lote", "pedido", "nota"}) {
        inicios += dada(o, nome) ? 1 : 0;
    }
    const char* pares[][2] = {{"abate-sequencia", "abate-data"}, {"op", "producao"}};
    if (inicios == 1 && !brinco) {
        for (const auto& par : pares) {
            if (dada(o, par[0]) != dada(o, par[1])) {
                throw ValorRecusado(QStringLiteral("--%1 e --%2 vão juntos: informe os dois.")
                                        .arg(QLatin1String(par[0]), QLatin1String(par[1]))
                                        .toStdString());
            }
        }
    }
    if (inicios != 1) {
        throw ValorRecusado(
            "Informe um início, e só um: --brinco [--abate-data], --abate-data com "
            "--abate-sequencia, --op com --producao, --lote, --pedido ou --nota.");
    }
}

class RastreioSemTela : public RelatorioSemTela {
public:
    void mostra() override { m_tela.FormShow(); }
    void aplicaFiltros(const QCommandLineParser& opcoes) override {
        confereInicio(opcoes);
        aplicaOpcoes(opcoesRastreio(), opcoes, m_tela);
        // The session's company is --empresa's too; only a company given narrows the start.
        m_tela.edtEmpresa->setValue(
            dada(opcoes, "empresa") ? valor(opcoes, "empresa").toDouble() : 0);
    }
    void prepara() override { m_tela.PreparaRelatorio(); }
    platform::report::Report& relatorio() override { return m_tela.ppRelatorio; }
    static QStringList conjuntos() {
        return {QStringLiteral("cds_Clientes"),      QStringLiteral("cds_Expedicoes"),
                QStringLiteral("cds_LotesProduto"),  QStringLiteral("cds_LotesProducao"),
                QStringLiteral("cds_Quartos"),       QStringLiteral("cds_Animais"),
                QStringLiteral("cds_Recolhimento"),  QStringLiteral("cds_EmEstoque"),
                QStringLiteral("cds_Balanco")};
    }
    std::vector<Conjunto> conjuntosAbertos() const override {
        const SecoesRastreio& s = m_tela.secoes;
        const QStringList nomes = conjuntos();
        return {{nomes[0], &s.clientes},      {nomes[1], &s.expedicoes},
                {nomes[2], &s.lotesProduto},  {nomes[3], &s.lotesProducao},
                {nomes[4], &s.quartos},       {nomes[5], &s.animais},
                {nomes[6], &s.recolhimento},  {nomes[7], &s.emEstoque},
                {nomes[8], &s.balanco}};
    }
    QJsonObject jsonAntesDasPaginas() const override {
        QJsonObject rastreio = m_tela.rastreio->grafo.json();
        rastreio[QStringLiteral("start")] = m_tela.rastreio->inicio.descricao();
        return QJsonObject{{QStringLiteral("trace"), rastreio}};
    }
    QByteArray saidaPropria(const QString& opcao) const override {
        if (opcao != QLatin1String("epcis")) {
            return {};
        }
        return QJsonDocument(documentoEpcis(*m_tela.rastreio, platform::data::Clock::computerNow()))
            .toJson(QJsonDocument::Indented);
    }
    QString quantidade() const override {
        const GrafoRastreio& g = m_tela.rastreio->grafo;
        qint64 suspeitos = 0;
        for (const NoRastreio* animal : g.doTipo(QStringLiteral("animal"))) {
            suspeitos += animal->seguido ? 1 : 0;
        }
        return QStringLiteral("%1, %2")
            .arg(contagem(suspeitos, "animal suspeito", "animais suspeitos"),
                 contagem(static_cast<qint64>(g.doTipo(QStringLiteral("cliente")).size()),
                          "cliente", "clientes"));
    }

private:
    TF_RRastreioRecolhimento m_tela;
};

ComandoRelatorio comandoRastreio() {
    ComandoRelatorio comando;
    comando.codigo = QStringLiteral("Rastreio");
    comando.nome = QStringLiteral("rastreio");
    comando.descricao = QStringLiteral(
        "Gera o Rastreio de Recolhimento pela mesma tela, sem mostrá-la: de um início (brinco, "
        "abate, lote de produção, código de rastreabilidade, pedido ou nota) até os animais "
        "suspeitos e, deles, a tudo o que foi feito deles e a quem foi entregue.");
    comando.descricaoEmpresa = QStringLiteral(
        "Empresa da sessão; sem esta opção, a sessão fica na empresa 1 e o início é procurado "
        "em todas as empresas. Dada, ela também escolhe, entre registros de várias empresas com "
        "o mesmo brinco, sequência, pedido ou nota, os seus.");
    comando.opcoes = opcoesDoComando(opcoesRastreio());
    comando.cria = [] {
        return std::make_unique<RastreioSemTela>();
    };
    comando.conjuntos = RastreioSemTela::conjuntos();
    comando.saidasProprias = {QStringLiteral("epcis")};
    return comando;
}

} // namespace

LinhaDeComando linhaDeComandoRastreio() {
    return linhaDeComando(comandoRastreio());
}

int runRastreioCommand(const QStringList& arguments) {
    return executaComandoRelatorio(comandoRastreio(), arguments);
}

} // namespace cli
