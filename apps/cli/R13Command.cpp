#include "R13Command.h"

#include "ChamadaProtegida.h"
#include "CsvWriter.h"
#include "NumEdit.h"
#include "ServicoMensagens.h"
#include "SessionLogin.h"
#include "U_Global_Library.h"
#include "U_RMapeamentoDesossaV7.h"
#include "platform/report/PageModelJson.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/ReportGenerator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextStream>
#include <exception>
#include <memory>
#include <stdexcept>

namespace cli {

namespace {

// A filter the window refused: it has already said why.
struct FiltroRecusado {};

[[noreturn]] void recusa(const QString& mensagem) {
    throw std::runtime_error(mensagem.toStdString());
}

QDateTime momentoDe(const QCommandLineParser& opcoes, const QString& opcao, bool comHora) {
    const QString texto = opcoes.value(opcao);
    const QDateTime momento =
        comHora ? QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                : QDateTime(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    if (!momento.isValid()) {
        recusa(QStringLiteral("Data inválida em --%1: \"%2\" (use %3).")
                   .arg(opcao, texto,
                        comHora ? QStringLiteral("DD/MM/AAAA HH:MM:SS")
                                : QStringLiteral("DD/MM/AAAA")));
    }
    return momento;
}

// Runs one of the window's handlers as the window would; a refusal ends the run.
void executa(const std::function<void()>& manipulador) {
    if (!chamadaProtegida(manipulador, nullptr)) {
        throw FiltroRecusado{};
    }
}

// A code typed into one of the window's numeric fields and left: the window checks it.
void digitaCodigo(TNumEdit* campo, const QString& texto, const std::function<void()>& sair) {
    bool ok = false;
    const double codigo = texto.toDouble(&ok);
    if (!ok) {
        recusa(QStringLiteral("Código inválido: \"%1\".").arg(texto));
    }
    campo->setValue(codigo);
    executa(sair);
    if (campo->Value() != codigo) {
        throw FiltroRecusado{}; // unknown: the window warned and cleared it
    }
}

void aplicaFiltros(const QCommandLineParser& opcoes, TF_RMapeamentoDesossaV7& tela) {
    auto marcado = [&](const char* nome) {
        return opcoes.isSet(QString::fromLatin1(nome));
    };
    if (marcado("linha")) {
        const int indice =
            tela.DBLookupComboBoxLinha->findData(opcoes.value(QStringLiteral("linha")).toDouble());
        if (indice < 0) {
            recusa(QStringLiteral("Linha de produção %1 não encontrada entre as linhas permitidas.")
                       .arg(opcoes.value(QStringLiteral("linha"))));
        }
        tela.DBLookupComboBoxLinha->setCurrentIndex(indice);
    }
    if (marcado("familia")) {
        digitaCodigo(tela.edtFamilia, opcoes.value(QStringLiteral("familia")),
                     [&tela] { tela.edtFamiliaExit(); });
    }
    if (marcado("habilitacao")) {
        digitaCodigo(tela.edtHabilitacao, opcoes.value(QStringLiteral("habilitacao")),
                     [&tela] { tela.edtHabilitacaoExit(); });
    }
    if (marcado("sem-data-abate") || marcado("abate-de") || marcado("abate-ate")) {
        tela.cbFiltrarDataAbate->setChecked(!marcado("sem-data-abate"));
        executa([&tela] { tela.cbFiltrarDataAbateClick(); });
    }
    if (marcado("abate-de")) {
        tela.cxDateEditDataAbate->setDate(
            momentoDe(opcoes, QStringLiteral("abate-de"), false).date());
    }
    if (marcado("abate-ate")) {
        tela.cxDateEditDataAbateFinal->setDate(
            momentoDe(opcoes, QStringLiteral("abate-ate"), false).date());
    }
    if (marcado("desossa-de") || marcado("desossa-ate")) {
        tela.cbFiltrarDataDesossa->setChecked(true);
        executa([&tela] { tela.cbFiltrarDataDesossaClick(); });
    }
    if (marcado("desossa-de")) {
        tela.cxDateEditDataDesossaInicial->setDateTime(
            momentoDe(opcoes, QStringLiteral("desossa-de"), true));
    }
    if (marcado("desossa-ate")) {
        tela.cxDateEditDataDesossaFinal->setDateTime(
            momentoDe(opcoes, QStringLiteral("desossa-ate"), true));
    }
    if (marcado("ops")) {
        tela.edtOrdemProducao->setPlainText(
            opcoes.value(QStringLiteral("ops")).split(QLatin1Char(',')).join(QLatin1Char('\n')));
    }
    if (marcado("ordenacao")) {
        const QString ordem = opcoes.value(QStringLiteral("ordenacao"));
        if (ordem != QLatin1String("sequencia") && ordem != QLatin1String("horario")) {
            recusa(QStringLiteral("Ordenação inválida: \"%1\" (sequencia ou horario).").arg(ordem));
        }
        (ordem == QLatin1String("horario") ? tela.rgOrdenacaoHorario : tela.rgOrdenacaoSequencia)
            ->setChecked(true);
    }
    if (marcado("sem-sequestro")) {
        tela.cbCamarasSequestro->setChecked(false);
    }
    tela.ckbExibePeso->setChecked(!marcado("sem-peso"));
    tela.ckbExibeHorario->setChecked(!marcado("sem-horario"));
    tela.chkExebirCamara->setChecked(!marcado("sem-camara"));
    tela.CkB_ExibirLegenda->setChecked(!marcado("sem-legenda"));
    tela.edtObservacao->setPlainText(opcoes.value(QStringLiteral("observacao")));
}

void gravaCsv(const QString& pasta, const QString& nome, const platform::data::DataSet& dados) {
    QDir().mkpath(pasta);
    QFile arquivo(QDir(pasta).filePath(nome));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        recusa(QStringLiteral("Não foi possível gravar %1: %2")
                   .arg(arquivo.fileName(), arquivo.errorString()));
    }
    QTextStream saida(&arquivo);
    writeCsv(dados, saida);
}

void gravaJson(const QString& caminho, const std::vector<platform::report::Page>& paginas) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        recusa(
            QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    }
    arquivo.write(QJsonDocument(platform::report::pageModelToJson(paginas)).toJson());
}

// Pages go to the PDF as the layout finishes them, so that a long report never stands whole
// in memory; only the page model asked for in JSON is kept. Times the writing apart.
class PaginasParaArquivos : public platform::report::PageSink {
public:
    PaginasParaArquivos(platform::report::PdfRenderer* pdf, bool guardar)
        : m_pdf(pdf)
        , m_guardar(guardar) {}
    void addPage(platform::report::Page pagina) override {
        if (m_guardar) {
            guardadas.push_back(pagina);
        }
        if (m_pdf != nullptr) {
            QElapsedTimer relogio;
            relogio.start();
            m_pdf->addPage(std::move(pagina));
            tempoSaidaNs += relogio.nsecsElapsed();
        }
    }
    std::vector<platform::report::Page> guardadas;
    qint64 tempoSaidaNs = 0;

private:
    platform::report::PdfRenderer* m_pdf;
    bool m_guardar;
};

// The process's peak resident memory, in megabytes.
double picoMemoriaMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linha : status.readAll().split('\n')) {
            if (linha.startsWith("VmHWM:")) {
                return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
            }
        }
    }
    return 0;
}

} // namespace

int runR13Command(const QStringList& arguments) {
    QTextStream err(stderr);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral(
        "Gera o R13 - Mapeamento de Quartos Desossados pela mesma tela, sem mostrá-la. Opções "
        "não informadas ficam com os valores iniciais da tela."));
    opcoes.addHelpOption();
    auto valor = [](const char* nome, const char* descricao, const char* marcador,
                    const char* padrao = nullptr) {
        return QCommandLineOption(QString::fromLatin1(nome), QString::fromUtf8(descricao),
                                  QString::fromUtf8(marcador),
                                  padrao ? QString::fromLatin1(padrao) : QString());
    };
    auto chave = [](const char* nome, const char* descricao) {
        return QCommandLineOption(QString::fromLatin1(nome), QString::fromUtf8(descricao));
    };
    opcoes.addOptions({
        valor("db", "Banco de dados: sqlite:ARQUIVO ou postgres:CONEXAO.", "banco"),
        valor("usuario",
              "Usuário da sessão (padrão: no SQLite, korva; no PostgreSQL, o da conexão).",
              "usuario"),
        valor("empresa", "Empresa da sessão (padrão 1).", "codigo", "1"),
        valor("linha", "Linha de produção (padrão: a primeira da lista).", "id"),
        valor("familia", "Código da família.", "codigo"),
        valor("habilitacao", "Código da habilitação.", "id"),
        valor("abate-de", "Data inicial do abate.", "DD/MM/AAAA"),
        valor("abate-ate", "Data final do abate.", "DD/MM/AAAA"),
        chave("sem-data-abate", "Não filtra pela data do abate."),
        valor("desossa-de", "Início da entrada na desossa.", "DD/MM/AAAA HH:MM:SS"),
        valor("desossa-ate", "Fim da entrada na desossa.", "DD/MM/AAAA HH:MM:SS"),
        valor("ops", "Ordens de produção, separadas por vírgula.", "N,N"),
        valor("ordenacao", "sequencia ou horario.", "ordem"),
        chave("sem-sequestro", "Deixa de fora as câmaras de sequestro."),
        chave("sem-peso", "Oculta o peso."),
        chave("sem-horario", "Oculta o horário da desossa."),
        chave("sem-legenda", "Não imprime o quadro legenda."),
        chave("sem-camara", "Oculta a câmara."),
        valor("observacao", "Texto da observação.", "texto"),
        valor("pdf", "Grava o relatório em PDF.", "arquivo"),
        valor("json", "Grava o modelo das páginas em JSON.", "arquivo"),
        valor("csv", "Grava um CSV por conjunto de dados aberto.", "pasta"),
        chave("timing", "Mostra tempos, páginas e memória de pico."),
    });
    opcoes.process(QStringList{QStringLiteral("korva-relatorios r13")} + arguments.mid(1));
    if (!opcoes.isSet(QStringLiteral("db"))) {
        err << "Informe o banco com --db (sqlite:ARQUIVO ou postgres:CONEXAO).\n";
        return 2;
    }
    // What the window would show in a message box goes to the terminal.
    ServicoMensagens::substitui(
        [&err](TipoMensagem, const QString& texto, QWidget*) { err << texto << '\n'; });
    const std::unique_ptr<TGlobal_Library> biblioteca(new TGlobal_Library);
    Global_Library = biblioteca.get();
    int resultado = 0;
    try {
        QElapsedTimer relogio;
        relogio.start();
        Global_Library->DBXConnection.setDatabase(opcoes.value(QStringLiteral("db")));
        Global_Library->DBXConnection.setUserName(sessionLogin(
            opcoes.value(QStringLiteral("db")), opcoes.value(QStringLiteral("usuario")),
            opcoes.isSet(QStringLiteral("usuario")), QStringLiteral("korva")));
        Global_Library->DBXConnection.setParameter(QStringLiteral("DEFAULT COMPANY"),
                                                   opcoes.value(QStringLiteral("empresa")));
        Global_Library->DBXConnection.open();
        TF_RMapeamentoDesossaV7 tela;
        tela.FormShow();
        aplicaFiltros(opcoes, tela);
        relogio.restart();
        executa([&tela] { tela.PreparaRelatorio(); });
        const qint64 consulta = relogio.restart();
        // The legend the summary would read, read here so that its time shows apart.
        executa([&tela] { tela.ppSummaryBand1BeforePrint(); });
        const qint64 legenda = relogio.restart();
        std::unique_ptr<platform::report::PdfRenderer> pdf;
        if (opcoes.isSet(QStringLiteral("pdf"))) {
            pdf = std::make_unique<platform::report::PdfRenderer>(
                opcoes.value(QStringLiteral("pdf")));
            pdf->setTitle(tela.ppRelatorio.documentName);
        }
        PaginasParaArquivos paginas(pdf.get(), opcoes.isSet(QStringLiteral("json")));
        const int totalPaginas = platform::report::generateReport(tela.ppRelatorio, paginas);
        if (pdf) {
            QElapsedTimer fim;
            fim.start();
            pdf->finish();
            paginas.tempoSaidaNs += fim.nsecsElapsed();
        }
        const qint64 leiaute = relogio.restart() - paginas.tempoSaidaNs / 1000000;
        relogio.restart();
        if (opcoes.isSet(QStringLiteral("json"))) {
            gravaJson(opcoes.value(QStringLiteral("json")), paginas.guardadas);
        }
        if (opcoes.isSet(QStringLiteral("csv"))) {
            gravaCsv(opcoes.value(QStringLiteral("csv")), QStringLiteral("cds_Relatorio.csv"),
                     tela.cds_Relatorio);
            if (tela.cdsLegenda.isActive()) {
                gravaCsv(opcoes.value(QStringLiteral("csv")), QStringLiteral("cdsLegenda.csv"),
                         tela.cdsLegenda);
            }
        }
        const qint64 saida = relogio.elapsed() + paginas.tempoSaidaNs / 1000000;
        err << QStringLiteral("R13: %1 quartos, %2 páginas")
                   .arg(tela.cds_Relatorio.recordCount())
                   .arg(totalPaginas);
        if (opcoes.isSet(QStringLiteral("pdf"))) {
            err << QStringLiteral(" em %1").arg(opcoes.value(QStringLiteral("pdf")));
        }
        err << '\n';
        if (opcoes.isSet(QStringLiteral("timing"))) {
            err << QStringLiteral(
                       "tempo: consulta %1 ms, legenda %2 ms, leiaute %3 ms, saída %4 ms; "
                       "%5 páginas; memória de pico %6 MB\n")
                       .arg(consulta)
                       .arg(legenda)
                       .arg(leiaute)
                       .arg(saida)
                       .arg(totalPaginas)
                       .arg(picoMemoriaMb(), 0, 'f', 1);
        }
    } catch (const FiltroRecusado&) {
        resultado = 1;
    } catch (const std::exception& erro) {
        err << QString::fromUtf8(erro.what()) << '\n';
        resultado = 1;
    }
    Global_Library = nullptr;
    ServicoMensagens::substitui({});
    return resultado;
}

} // namespace cli
