#include "R14Command.h"

#include "ExecutorRelatorio.h"
#include "MapaDeQuartosSemTela.h"
#include "NumEdit.h"
#include "OpcoesDaTela.h"
#include "U_RMapeamentoExpedicaoQuartosV7.h"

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
        {"pedido", "Sequencial do pedido.", "N",
         [](const QCommandLineParser& o, Tela& t) {
             digitaCodigo(t.edtPedido, o, "pedido", [&t] { t.edtPedidoExit(); });
         },
         ValorDaOpcao::Codigo},
        {"sif", "SIF de origem (0: todos).", "texto",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "sif")) {
                 t.EdtSIF->setText(valor(o, "sif"));
                 executa([&t] { t.NumEditSIFExit(); });
             }
         }},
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
        {"carregamento-de", "Início do carregamento.", "DD/MM/AAAA HH:MM:SS",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "carregamento-de")) {
                 t.cxDtCarregamentoInicial->setDateTime(
                     momentoDaOpcao(o, QStringLiteral("carregamento-de"), true));
             }
         }},
        {"carregamento-ate", "Fim do carregamento.", "DD/MM/AAAA HH:MM:SS",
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
