#include "ExecutorRelatorio.h"

#include "ChamadaProtegida.h"
#include "ConferenciaSaidas.h"
#include "AjudaDoComando.h"
#include "BancoDaOpcao.h"
#include "Contagem.h"
#include "CsvRelatorio.h"
#include "CsvWriter.h"
#include "LeituraOpcoes.h"
#include "NadaARelatar.h"
#include "ServicoMensagens.h"
#include "SessionLogin.h"
#include "U_Global_Library.h"
#include "platform/data/postgres/ConninfoPassword.h"
#include "platform/output/Interruption.h"
#include "platform/output/OutputFile.h"
#include "platform/output/OutputFolder.h"
#include "platform/report/HaruPdfRenderer.h"
#include "platform/report/PageSinkThread.h"
#include "platform/report/PageModelJson.h"
#include "platform/report/ReportGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace cli {

void recusa(const QString& mensagem) {
    throw std::runtime_error(mensagem.toStdString());
}

void executa(const std::function<void()>& manipulador) {
    bool nada = false;
    const bool terminou = chamadaProtegida(
        [&] {
            try {
                manipulador();
            } catch (const NadaARelatar&) {
                nada = true;
                throw;
            }
        },
        nullptr);
    if (nada) {
        throw SemDadosParaRelatar{};
    }
    if (!terminou) {
        throw FiltroRecusado{};
    }
}

QDateTime momentoDaOpcao(const QCommandLineParser& opcoes, const QString& opcao, bool comHora) {
    const QString texto = opcoes.value(opcao);
    const QDate dia = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    // A day alone in a moment's option: the start of the day for a "de", its last second for
    // an "até" (the databases keep whole seconds).
    const QTime hora = comHora && opcao.endsWith(QLatin1String("-ate")) ? QTime(23, 59, 59)
                                                                        : QTime(0, 0);
    const QDateTime momento =
        comHora && !dia.isValid()
            ? QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"))
            : QDateTime(dia, hora);
    if (!momento.isValid()) {
        recusa(QStringLiteral("Data inválida em --%1: \"%2\" (use %3).")
                   .arg(opcao, texto,
                        comHora ? QStringLiteral("DD/MM/AAAA ou DD/MM/AAAA HH:MM:SS")
                                : QStringLiteral("DD/MM/AAAA")));
    }
    if (momento.date() < kPrimeiraData || momento.date() > kUltimaData) {
        recusa(QStringLiteral("Data fora do intervalo aceito em --%1: \"%2\" (de %3 a %4).")
                   .arg(opcao, texto, kPrimeiraData.toString(QStringLiteral("dd/MM/yyyy")),
                        kUltimaData.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    return momento;
}

namespace {

// Pages go to the PDF and to the JSON page model as the layout hands them on, so that a long
// report never stands whole in memory here. Times the writing apart, and on a terminal shows
// how far the layout got.
class PaginasParaSaidas : public platform::report::PageSink {
public:
    PaginasParaSaidas(platform::report::PageSink* pdf, platform::report::JsonPageSink* json,
                      platform::output::OutputFile* arquivoJson, QTextStream& err)
        : m_pdf(pdf)
        , m_json(json)
        , m_arquivoJson(arquivoJson)
        , m_err(err)
        , m_progresso(isatty(fileno(stderr)) != 0) {}
    void addPage(platform::report::Page pagina) override {
        ++m_recebidas;
        if (m_progresso && m_recebidas % 20 == 0) {
            m_err << QStringLiteral("\rpáginas: %1").arg(m_recebidas);
            m_err.flush();
        }
        if (m_json != nullptr) {
            QElapsedTimer relogio;
            relogio.start();
            gravaJson([&] { m_json->addPage(pagina); });
            tempoSaidaNs += relogio.nsecsElapsed();
        }
        if (m_pdf != nullptr) {
            QElapsedTimer relogio;
            relogio.start();
            m_pdf->addPage(std::move(pagina));
            tempoSaidaNs += relogio.nsecsElapsed();
        }
    }
    // The page model is written as the pages come, so it needs their counts filled in.
    bool fillsInPageCount() const override {
        return m_json == nullptr && m_pdf != nullptr && m_pdf->fillsInPageCount();
    }
    void pageCountKnown(int total) override {
        if (m_pdf != nullptr) {
            m_pdf->pageCountKnown(total);
        }
    }
    // The page model's writer names no file: a failed write is told with the file's name.
    void gravaJson(const std::function<void()>& gravacao) {
        try {
            gravacao();
        } catch (const std::runtime_error&) {
            m_arquivoJson->fail();
        }
    }
    void terminaProgresso() {
        if (m_progresso && m_recebidas >= 20) {
            m_err << "\r\033[K";
            m_err.flush();
        }
    }
    qint64 tempoSaidaNs = 0;

private:
    platform::report::PageSink* m_pdf;
    platform::report::JsonPageSink* m_json;
    platform::output::OutputFile* m_arquivoJson;
    QTextStream& m_err;
    bool m_progresso;
    int m_recebidas = 0;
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


std::vector<QCommandLineOption> opcoesComuns(const ComandoRelatorio& comando) {
    auto valor = [](const char* nome, const char* descricao, const char* marcador,
                    const char* padrao = nullptr) {
        return QCommandLineOption(QString::fromLatin1(nome), QString::fromUtf8(descricao),
                                  QString::fromUtf8(marcador),
                                  padrao ? QString::fromLatin1(padrao) : QString());
    };
    return {
        valor("db",
              "Obrigatória. Banco de dados: sqlite:ARQUIVO ou postgres:CONEXAO; um arquivo que "
              "existe, sem prefixo, é o banco embutido.",
              "banco"),
        valor("usuario",
              "Usuário da sessão (padrão: no SQLite, korva; no PostgreSQL, o da conexão).",
              "usuario"),
        QCommandLineOption(QStringLiteral("empresa"),
                           comando.descricaoEmpresa.isEmpty()
                               ? QStringLiteral("Empresa da sessão (padrão 1).")
                               : comando.descricaoEmpresa,
                           QStringLiteral("codigo"), QStringLiteral("1")),
        valor("pdf", "Grava o relatório em PDF.", "arquivo"),
        valor("json", "Grava o modelo das páginas em JSON.", "arquivo"),
        valor("csv", "Grava um CSV por conjunto de dados aberto.", "pasta"),
        QCommandLineOption(QStringLiteral("timing"),
                           QStringLiteral("Mostra tempos, páginas e memória de pico.")),
        QCommandLineOption(QStringLiteral("contar"),
                           QStringLiteral("Só conta: roda o relatório e diz quantas linhas e "
                                          "páginas teria, sem gravar arquivo (sem ela, informe "
                                          "--pdf, --json ou --csv).")),
        valor("linhas-em-memoria",
              "Linhas de um resultado mantidas em memória (padrão 4096); um resultado mais "
              "longo fica num arquivo temporário e é lido de volta aos blocos. 0 mantém todas "
              "em memória.",
              "n"),
        QCommandLineOption(QStringLiteral("sem-senha-na-conexao"),
                           QStringLiteral("Recusa uma conexão que traga a senha (o serviço "
                                          "agendado, cuja configuração outros podem ler).")),
    };
}

// The CSV files a run may write, known before it starts so that they are checked with the
// other outputs.
QStringList saidasPedidas(const QCommandLineParser& opcoes, const QStringList& nomesCsv,
                          const QStringList& proprias) {
    QStringList saidas;
    for (const QString& opcao : QStringList{QStringLiteral("pdf"), QStringLiteral("json")} + proprias) {
        if (opcoes.isSet(opcao)) {
            saidas << opcoes.value(opcao);
        }
    }
    if (opcoes.isSet(QStringLiteral("csv"))) {
        for (const QString& nome : nomesCsv) {
            saidas << QDir(opcoes.value(QStringLiteral("csv"))).filePath(nome);
        }
    }
    return saidas;
}

// The session reads any text that is not a number as company 0, and "1.5" by the locale;
// only a company's code, a whole number from 1, may reach it.
QString empresaDaOpcao(const QCommandLineParser& opcoes) {
    const QString texto = opcoes.value(QStringLiteral("empresa"));
    static const QRegularExpression codigo(QStringLiteral("^0*[1-9][0-9]{0,8}$"));
    if (!codigo.match(texto).hasMatch()) {
        throw ValorRecusado(QStringLiteral("Empresa inválida em --empresa: \"%1\" (use o código da "
                                           "empresa, um número inteiro a partir de 1).")
                                .arg(texto)
                                .toStdString());
    }
    return texto;
}

// The outputs a run asked for, each with its temporary made before the session opens: a place
// that cannot take its file ends the run before any query.
struct SaidasDaExecucao {
    std::unique_ptr<platform::output::OutputFolder>
        pastaCsv; // before the files in it: removed after them
    std::unique_ptr<platform::output::OutputFile> pdf;
    std::unique_ptr<platform::output::OutputFile> json;
    std::vector<std::pair<QString, std::unique_ptr<platform::output::OutputFile>>>
        csv; // by data set
    std::vector<std::pair<QString, std::unique_ptr<platform::output::OutputFile>>>
        proprias; // by option

    SaidasDaExecucao(const QCommandLineParser& opcoes, const QStringList& conjuntos,
                     const QStringList& opcoesProprias) {
        for (const QString& opcao : opcoesProprias) {
            if (opcoes.isSet(opcao)) {
                proprias.emplace_back(
                    opcao, std::make_unique<platform::output::OutputFile>(opcoes.value(opcao)));
            }
        }
        if (opcoes.isSet(QStringLiteral("pdf"))) {
            pdf =
                std::make_unique<platform::output::OutputFile>(opcoes.value(QStringLiteral("pdf")));
        }
        if (opcoes.isSet(QStringLiteral("json"))) {
            json = std::make_unique<platform::output::OutputFile>(
                opcoes.value(QStringLiteral("json")));
        }
        if (opcoes.isSet(QStringLiteral("csv"))) {
            const QString pasta = opcoes.value(QStringLiteral("csv"));
            pastaCsv = std::make_unique<platform::output::OutputFolder>(pasta);
            for (const QString& conjunto : conjuntos) {
                csv.emplace_back(conjunto,
                                 std::make_unique<platform::output::OutputFile>(
                                     QDir(pasta).filePath(conjunto + QStringLiteral(".csv"))));
            }
        }
    }
    platform::output::OutputFile& csvDe(const QString& conjunto) {
        for (auto& [nome, arquivo] : csv) {
            if (nome == conjunto) {
                return *arquivo;
            }
        }
        throw std::logic_error("data set not among the command's conjuntos: " +
                               conjunto.toStdString());
    }
};

int executaSessao(const ComandoRelatorio& comando, const QCommandLineParser& opcoes,
                  QTextStream& err) {
    QElapsedTimer relogio;
    relogio.start();
    auto& conexao = Global_Library->DBXConnection;
    const QString banco = bancoDaOpcao(opcoes.value(QStringLiteral("db")));
    // Outputs that would write over the database or each other are refused before any work,
    // and so is a place that cannot take its file.
    QStringList nomesCsv;
    for (const QString& conjunto : comando.conjuntos) {
        nomesCsv << conjunto + QStringLiteral(".csv");
    }
    const QString empresa = empresaDaOpcao(opcoes);
    // Decided as libpq reads the text (URIs, percent-escapes), not by its look.
    if (opcoes.isSet(QStringLiteral("sem-senha-na-conexao")) &&
        banco.startsWith(QLatin1String("postgres:")) &&
        platform::data::conninfoCarriesPassword(banco.mid(9))) {
        throw ValorRecusado("A conexão não pode trazer a senha; grave-a no ~/.pgpass do usuário "
                            "do serviço.");
    }
    confereSaidas(banco, saidasPedidas(opcoes, nomesCsv, comando.saidasProprias));
    SaidasDaExecucao saidas(opcoes, comando.conjuntos, comando.saidasProprias);

    if (opcoes.isSet(QStringLiteral("linhas-em-memoria"))) {
        const QString texto = opcoes.value(QStringLiteral("linhas-em-memoria"));
        bool ok = false;
        const qlonglong linhas = texto.toLongLong(&ok);
        if (!ok || linhas < 0) {
            throw ValorRecusado(
                QStringLiteral("--linhas-em-memoria: \"%1\" não é um número inteiro de 0 "
                               "para cima.")
                    .arg(texto)
                    .toStdString());
        }
        conexao.setRowsInMemory(linhas);
    }
    conexao.setDatabase(banco);
    conexao.setUserName(sessionLogin(banco, opcoes.value(QStringLiteral("usuario")),
                                     opcoes.isSet(QStringLiteral("usuario")),
                                     QStringLiteral("korva")));
    conexao.setParameter(QStringLiteral("DEFAULT COMPANY"), empresa);
    conexao.open();
    const platform::output::interruption::CancelOnSignal cancelamento(conexao.canceller());

    const std::unique_ptr<RelatorioSemTela> tela = comando.cria();
    tela->mostra();
    tela->aplicaFiltros(opcoes);
    relogio.restart();
    executa([&] { tela->prepara(); });
    const qint64 consulta = relogio.restart();
    executa([&] { tela->preparaResumo(); });
    const qint64 resumo = relogio.restart();

    std::unique_ptr<platform::report::HaruPdfRenderer> pdf;
    if (saidas.pdf) {
        pdf = std::make_unique<platform::report::HaruPdfRenderer>(saidas.pdf->device(),
                                                                  saidas.pdf->path());
        pdf->setTitle(tela->relatorio().documentName);
    }
    // The PDF is written on the other core while layout goes on.
    std::unique_ptr<platform::report::PageSinkThread> pdfAoLado;
    if (pdf) {
        pdfAoLado = std::make_unique<platform::report::PageSinkThread>(*pdf);
    }
    std::unique_ptr<platform::report::JsonPageSink> json;
    if (saidas.json) {
        json = std::make_unique<platform::report::JsonPageSink>(saidas.json->device(),
                                                                tela->jsonAntesDasPaginas());
    }
    PaginasParaSaidas paginas(pdfAoLado.get(), json.get(), saidas.json.get(), err);
    const int totalPaginas = platform::report::generateReport(tela->relatorio(), paginas);
    paginas.terminaProgresso();
    QElapsedTimer fim;
    fim.start();
    std::vector<platform::output::OutputFile*> prontas;
    if (pdf) {
        pdfAoLado->finish();
        pdf->finish();
        prontas.push_back(saidas.pdf.get());
    }
    if (json) {
        paginas.gravaJson([&] { json->finish(); });
        prontas.push_back(saidas.json.get());
    }
    for (auto& [opcao, arquivo] : saidas.proprias) {
        arquivo->write(tela->saidaPropria(opcao));
        prontas.push_back(arquivo.get());
    }
    paginas.tempoSaidaNs += fim.nsecsElapsed();
    const qint64 leiaute = relogio.restart() - paginas.tempoSaidaNs / 1000000;
    relogio.restart();
    if (saidas.pastaCsv) {
        for (const auto& conjunto : tela->conjuntosAbertos()) {
            platform::output::OutputFile& arquivo = saidas.csvDe(conjunto.nome);
            gravaCsv(*conjunto.dados,
                     [&arquivo](const QByteArray& pedaco) { arquivo.write(pedaco); });
            prontas.push_back(&arquivo);
        }
    }
    // All or none: a failure in any output leaves every previous one as it was.
    platform::output::placeAll(prontas);
    if (saidas.pastaCsv) {
        saidas.pastaCsv->keep();
    }
    const qint64 saida = relogio.elapsed() + paginas.tempoSaidaNs / 1000000;
    const QString paginasGeradas = contagem(totalPaginas, "página", "páginas");
    err << QStringLiteral("%1: %2, %3").arg(comando.codigo, tela->quantidade(), paginasGeradas);
    if (opcoes.isSet(QStringLiteral("pdf"))) {
        err << QStringLiteral(" em %1").arg(opcoes.value(QStringLiteral("pdf")));
    }
    err << '\n';
    if (opcoes.isSet(QStringLiteral("timing"))) {
        // Only the steps this report has: R20 reads no legend.
        QStringList passos{QStringLiteral("consulta %1 ms").arg(consulta)};
        if (const QString nome = tela->nomeDoResumo(); !nome.isEmpty()) {
            passos << QStringLiteral("%1 %2 ms").arg(nome).arg(resumo);
        }
        passos << QStringLiteral("leiaute %1 ms").arg(leiaute)
               << QStringLiteral("saída %1 ms").arg(saida);
        err << QStringLiteral("tempo: %1; %2; memória de pico %3 MB\n")
                   .arg(passos.join(QStringLiteral(", ")), paginasGeradas)
                   .arg(picoMemoriaMb(), 0, 'f', 1);
    }
    return 0;
}

} // namespace

LinhaDeComando linhaDeComando(const ComandoRelatorio& comando) {
    LinhaDeComando linha{comando.descricao, opcoesComuns(comando), {}};
    linha.opcoes.insert(linha.opcoes.end(), comando.opcoes.begin(), comando.opcoes.end());
    return linha;
}

int executaComandoRelatorio(const ComandoRelatorio& comando, const QStringList& argumentos) {
    QTextStream err(stderr);
    QCommandLineParser opcoes;
    declara(opcoes, linhaDeComando(comando));
    QTextStream out(stdout);
    if (const auto fim = leOpcoes(opcoes,
                                  QStringList{QStringLiteral("korva-relatorios ") + comando.nome} +
                                      argumentos.mid(1),
                                  0, ajudaDoComando(comando.nome, linhaDeComando(comando)), out,
                                  err)) {
        return *fim;
    }
    if (!opcoes.isSet(QStringLiteral("db"))) {
        err << "Informe o banco com --db (sqlite:ARQUIVO ou postgres:CONEXAO).\n";
        return kErroDeUso;
    }
    // A run that would write nothing is a mistake: the report was asked for somewhere.
    const QStringList saidasDoComando =
        QStringList{QStringLiteral("pdf"), QStringLiteral("json"), QStringLiteral("csv")} +
        comando.saidasProprias;
    if (std::none_of(saidasDoComando.begin(), saidasDoComando.end(),
                     [&opcoes](const QString& opcao) { return opcoes.isSet(opcao); }) &&
        !opcoes.isSet(QStringLiteral("contar"))) {
        QStringList formas;
        for (const QString& opcao : saidasDoComando) {
            formas << QStringLiteral("--") + opcao;
        }
        err << "Nenhuma saída pedida: informe " << formas.join(QStringLiteral(", "))
            << " (ou --contar, para só contar as linhas e as páginas).\n";
        return kErroDeUso;
    }
    // What the window would show in a message box goes to the terminal.
    ServicoMensagens::substitui(
        [&err](TipoMensagem, const QString& texto, QWidget*) { err << texto << '\n'; });
    const std::unique_ptr<TGlobal_Library> biblioteca(new TGlobal_Library);
    Global_Library = biblioteca.get();
    int resultado = 1;
    try {
        resultado = executaSessao(comando, opcoes, err);
    } catch (const SemDadosParaRelatar&) {
        // The window has said so; nothing was written.
        resultado = kNadaARelatar;
    } catch (const FiltroRecusado&) {
        resultado = 1;
    } catch (const ValorRecusado& erro) {
        err << QString::fromUtf8(erro.what()) << '\n';
        resultado = kErroDeUso;
    } catch (const std::exception& erro) {
        err << QString::fromUtf8(erro.what()) << '\n';
        resultado = 1;
    }
    err.flush();
    Global_Library = nullptr;
    ServicoMensagens::substitui({});
    return resultado;
}

} // namespace cli
