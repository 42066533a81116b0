#include "R14Command.h"

#include "ExecutorRelatorio.h"
#include "MapaDeQuartosSemTela.h"
#include "NumEdit.h"
#include "OpcoesDaTela.h"
#include "U_Global_Library.h"
#include "U_RMapeamentoExpedicaoQuartosV7.h"
#include "platform/data/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace cli {

namespace {

using Tela = TF_RMapeamentoExpedicaoQuartosV7;

// A period's switch and fields: a date option also ticks its filter box; --sem-… unticks it.
void periodo(const QCommandLineParser& o, QCheckBox* filtrar, const char* sem, const char* de,
             const char* ate, const std::function<void()>& clique) {
    if (dada(o, sem) || dada(o, de) || dada(o, ate)) {
        filtrar->setChecked(!dada(o, sem));
        executa(clique);
    }
}

// The order --pedido names: its sequence (what the window's field takes), or the number printed on
// every page when one order alone has it. A number that is the sequence of one order and the
// printed number of another, or the printed number of several, is refused rather than guessed.
double sequenciaDoPedido(double pedido) {
    const auto sequencias = [pedido](const char* coluna) {
        platform::data::Query consulta(&Global_Library->DBXConnection);
        consulta.setSql(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE %1 = "
                                       ":pedido ORDER BY SEQUENCIAL_PEDIDO")
                            .arg(QLatin1String(coluna)));
        consulta.paramByName(QStringLiteral("pedido")).setAsFloat(pedido);
        consulta.open();
        QList<double> achadas;
        for (qsizetype r = 0; r < consulta.result().recordCount(); ++r) {
            achadas << consulta.result().value(r, 0).toDouble();
        }
        return achadas;
    };
    const bool sequencia = !sequencias("SEQUENCIAL_PEDIDO").isEmpty();
    const QList<double> numeradas = sequencias("NUMERO_PEDIDO");
    const auto lista = [&numeradas] {
        QStringList textos;
        for (const double s : numeradas) {
            textos << QString::number(s, 'f', 0);
        }
        return textos.join(QStringLiteral(", "));
    };
    const QString texto = QString::number(pedido, 'f', 0);
    if (sequencia && !numeradas.isEmpty() && numeradas != QList<double>{pedido}) {
        recusa(QStringLiteral("--pedido %1 é a sequência de um pedido e o número impresso de outro "
                              "(sequência %2); informe a sequência do pedido que quer.")
                   .arg(texto, lista()));
    }
    if (sequencia || numeradas.isEmpty()) {
        return pedido; // unknown: the window says so
    }
    if (numeradas.size() > 1) {
        recusa(QStringLiteral("O número de pedido %1 é de %2 pedidos (sequências %3); informe a "
                              "sequência do pedido que quer.")
                   .arg(texto)
                   .arg(numeradas.size())
                   .arg(lista()));
    }
    return numeradas.first();
}

const std::vector<OpcaoDaTela<Tela>>& opcoesR14() {
    static const std::vector<OpcaoDaTela<Tela>> tabela{
        {"linha", "Linha de produção (padrão: a primeira da lista).", "id",
         [](const QCommandLineParser& o, Tela& t) {
             if (t.DBLookupComboBoxLinha->count() == 0) {
                 recusa(QStringLiteral("O usuário da sessão não tem permissão em nenhuma "
                                       "empresa com linha de abate ativa; não há o que "
                                       "relatar."));
             }
             if (!dada(o, "linha")) {
                 return;
             }
             const int indice =
                 t.DBLookupComboBoxLinha->findData(codigoDaOpcao(o, QStringLiteral("linha")));
             if (indice < 0) {
                 recusa(QStringLiteral(
                            "Linha de produção %1 não encontrada entre as linhas permitidas.")
                            .arg(valor(o, "linha")));
             }
             t.DBLookupComboBoxLinha->setCurrentIndex(indice);
         },
         ValorDaOpcao::Codigo},
        {"familia", "Código da família.", "codigo",
         [](const QCommandLineParser& o, Tela& t) {
             digitaCodigo(t.edtFamilia, o, "familia", [&t] { t.edtFamiliaExit(); });
         },
         ValorDaOpcao::Codigo},
        {"habilitacao", "Código da habilitação.", "id",
         [](const QCommandLineParser& o, Tela& t) {
             digitaCodigo(t.edtHabilitacao, o, "habilitacao", [&t] { t.edtHabilitacaoExit(); });
         },
         ValorDaOpcao::Codigo},
        {"romaneio", "Número do romaneio.", "N",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "romaneio")) {
                 t.edRomaneio->setValue(codigoDaOpcao(o, QStringLiteral("romaneio")));
                 executa([&t] { t.edRomaneioExit(); });
             }
         },
         ValorDaOpcao::Codigo},
        {"pedido",
         "Pedido: a sequência do pedido, ou o número do pedido impresso nas páginas quando só "
         "um pedido o tem.",
         "N",
         [](const QCommandLineParser& o, Tela& t) {
             if (!dada(o, "pedido")) {
                 return;
             }
             const double sequencia =
                 sequenciaDoPedido(codigoDaOpcao(o, QStringLiteral("pedido")));
             t.edtPedido->setValue(sequencia);
             executa([&t] { t.edtPedidoExit(); });
             if (t.edtPedido->Value() != sequencia) {
                 throw FiltroRecusado{};
             }
         },
         ValorDaOpcao::Codigo},
        {"sif", "SIF de origem, um número (0: todos).", "N",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "sif")) {
                 digitaTexto(t.EdtSIF, o, "sif");
                 executa([&t] { t.NumEditSIFExit(); });
             }
         },
         ValorDaOpcao::Codigo},
        {"sem-data-abate", "Não filtra pela data do abate.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             periodo(o, t.cbFiltrarDataAbate, "sem-data-abate", "abate-de", "abate-ate",
                     [&t] { t.cbFiltrarDataAbateClick(); });
         }},
        {"abate-de", "Data inicial do abate.", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "abate-de")) {
                 t.cxDateEditDataAbate->setDate(
                     momentoDaOpcao(o, QStringLiteral("abate-de"), false).date());
             }
         }},
        {"abate-ate", "Data final do abate.", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "abate-ate")) {
                 t.cxDateEditDataAbateFinal->setDate(
                     momentoDaOpcao(o, QStringLiteral("abate-ate"), false).date());
             }
         }},
        {"sem-data-carregamento", "Não filtra pela data do carregamento.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             periodo(o, t.cbFiltrarDataCarregamento, "sem-data-carregamento", "carregamento-de",
                     "carregamento-ate", [&t] { t.cbFiltrarDataCarregamentoClick(); });
         }},
        {"carregamento-de", "Início do carregamento (uma data só: desde 00:00:00).", "DD/MM/AAAA [HH:MM:SS]",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "carregamento-de")) {
                 t.cxDtCarregamentoInicial->setDateTime(
                     momentoDaOpcao(o, QStringLiteral("carregamento-de"), true));
             }
         }},
        {"carregamento-ate", "Fim do carregamento (uma data só: até 23:59:59).", "DD/MM/AAAA [HH:MM:SS]",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "carregamento-ate")) {
                 t.cxDtCarregamentoFinal->setDateTime(
                     momentoDaOpcao(o, QStringLiteral("carregamento-ate"), true));
             }
         }},
        {"sem-horario", "Mostra só as datas do carregamento no cabeçalho.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.ckbExibirHorarioDesessa->setChecked(!dada(o, "sem-horario"));
         }},
        {"sem-legenda", "Não imprime o quadro legenda.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.CkB_ExibirLegenda->setChecked(!dada(o, "sem-legenda"));
         }},
    };
    return tabela;
}

ComandoRelatorio comandoR14() {
    ComandoRelatorio comando;
    comando.codigo = QStringLiteral("R14");
    comando.nome = QStringLiteral("r14");
    comando.descricao = QStringLiteral(
        "Gera o R14 - Mapeamento Expedição Quartos pela mesma tela, sem mostrá-la. Opções não "
        "informadas ficam com os valores iniciais da tela.");
    comando.opcoes = opcoesDoComando(opcoesR14());
    comando.cria = [] {
        return std::make_unique<MapaDeQuartosSemTela<Tela, opcoesR14>>();
    };
    comando.conjuntos = MapaDeQuartosSemTela<Tela, opcoesR14>::conjuntos();
    return comando;
}

} // namespace

LinhaDeComando linhaDeComandoR14() {
    return linhaDeComando(comandoR14());
}

int runR14Command(const QStringList& arguments) {
    return executaComandoRelatorio(comandoR14(), arguments);
}

} // namespace cli
