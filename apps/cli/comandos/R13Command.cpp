#include "R13Command.h"

#include "ExecutorRelatorio.h"
#include "MapaDeQuartosSemTela.h"
#include "NumEdit.h"
#include "OpcoesDaTela.h"
#include "U_RMapeamentoDesossaV7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace cli {

namespace {

using Tela = TF_RMapeamentoDesossaV7;

const std::vector<OpcaoDaTela<Tela>>& opcoesR13() {
    static const std::vector<OpcaoDaTela<Tela>> tabela{
        {"linha", "Linha de produção (padrão: a primeira da lista).", "id",
         [](const QCommandLineParser& o, Tela& t) {
             // The window would run for line 0 and print an empty report.
             if (t.DBLookupComboBoxLinha->count() == 0) {
                 recusa(QStringLiteral("O usuário da sessão não tem permissão em nenhuma "
                                       "empresa com linha de produção ativa; não há o que "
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
             if (dada(o, "familia")) {
                 digitaCodigo(t.edtFamilia, o, "familia", [&t] { t.edtFamiliaExit(); });
             }
         },
         ValorDaOpcao::Codigo},
        {"habilitacao", "Código da habilitação.", "id",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "habilitacao")) {
                 digitaCodigo(t.edtHabilitacao, o, "habilitacao", [&t] { t.edtHabilitacaoExit(); });
             }
         },
         ValorDaOpcao::Codigo},
        {"sem-data-abate", "Não filtra pela data do abate.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             // A date option also ticks its filter box.
             if (dada(o, "sem-data-abate") || dada(o, "abate-de") || dada(o, "abate-ate")) {
                 t.cbFiltrarDataAbate->setChecked(!dada(o, "sem-data-abate"));
                 executa([&t] { t.cbFiltrarDataAbateClick(); });
             }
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
        {"desossa-de", "Início da entrada na desossa.", "DD/MM/AAAA HH:MM:SS",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "desossa-de") || dada(o, "desossa-ate")) {
                 t.cbFiltrarDataDesossa->setChecked(true);
                 executa([&t] { t.cbFiltrarDataDesossaClick(); });
             }
             if (dada(o, "desossa-de")) {
                 t.cxDateEditDataDesossaInicial->setDateTime(
                     momentoDaOpcao(o, QStringLiteral("desossa-de"), true));
             }
         }},
        {"desossa-ate", "Fim da entrada na desossa.", "DD/MM/AAAA HH:MM:SS",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "desossa-ate")) {
                 t.cxDateEditDataDesossaFinal->setDateTime(
                     momentoDaOpcao(o, QStringLiteral("desossa-ate"), true));
             }
         }},
        {"ops", "Ordens de produção, separadas por vírgula.", "N,N",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "ops")) {
                 t.edtOrdemProducao->setPlainText(
                     codigosDaOpcao(o, QStringLiteral("ops")).join(QLatin1Char('\n')));
             }
         },
         ValorDaOpcao::Codigos},
        {"ordenacao", "sequencia ou horario.", "ordem",
         [](const QCommandLineParser& o, Tela& t) {
             if (!dada(o, "ordenacao")) {
                 return;
             }
             const QString ordem = valor(o, "ordenacao");
             if (ordem != QLatin1String("sequencia") && ordem != QLatin1String("horario")) {
                 recusa(QStringLiteral("Ordenação inválida: \"%1\" (sequencia ou horario).")
                            .arg(ordem));
             }
             (ordem == QLatin1String("horario") ? t.rgOrdenacaoHorario : t.rgOrdenacaoSequencia)
                 ->setChecked(true);
         }},
        {"sem-sequestro", "Deixa de fora as câmaras de sequestro.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "sem-sequestro")) {
                 t.cbCamarasSequestro->setChecked(false);
             }
         }},
        {"sem-peso", "Oculta o peso.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.ckbExibePeso->setChecked(!dada(o, "sem-peso"));
         }},
        {"sem-horario", "Oculta o horário da desossa.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.ckbExibeHorario->setChecked(!dada(o, "sem-horario"));
         }},
        {"sem-legenda", "Não imprime o quadro legenda.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.CkB_ExibirLegenda->setChecked(!dada(o, "sem-legenda"));
         }},
        {"sem-camara", "Oculta a câmara.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.chkExebirCamara->setChecked(!dada(o, "sem-camara"));
         }},
        {"observacao", "Texto da observação.", "texto",
         [](const QCommandLineParser& o, Tela& t) {
             t.edtObservacao->setPlainText(valor(o, "observacao"));
         }},
    };
    return tabela;
}

ComandoRelatorio comandoR13() {
    ComandoRelatorio comando;
    comando.codigo = QStringLiteral("R13");
    comando.nome = QStringLiteral("r13");
    comando.descricao = QStringLiteral(
        "Gera o R13 - Mapeamento de Quartos Desossados pela mesma tela, sem mostrá-la. Opções "
        "não informadas ficam com os valores iniciais da tela.");
    comando.opcoes = opcoesDoComando(opcoesR13());
    comando.cria = [] {
        return std::make_unique<MapaDeQuartosSemTela<Tela, opcoesR13>>();
    };
    comando.conjuntos = MapaDeQuartosSemTela<Tela, opcoesR13>::conjuntos();
    return comando;
}

} // namespace

LinhaDeComando linhaDeComandoR13() {
    return linhaDeComando(comandoR13());
}

int runR13Command(const QStringList& arguments) {
    return executaComandoRelatorio(comandoR13(), arguments);
}

} // namespace cli
