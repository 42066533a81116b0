#include "R13Command.h"

#include "ChamadaProtegida.h"
#include "ServicoMensagens.h"
#include "U_Global_Library.h"
#include "U_RMapeamentoDesossaV7.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/ReportGenerator.h"

#include <QCheckBox>
#include <QCommandLineParser>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextStream>
#include <exception>
#include <memory>

namespace cli {

namespace {

QDate dataDe(const QString& texto, const char* opcao) {
    const QDate data = QDate::fromString(texto, Qt::ISODate);
    if (!data.isValid()) {
        throw std::runtime_error(QStringLiteral("Data inválida em --%1: \"%2\" (use AAAA-MM-DD).")
                                     .arg(QLatin1String(opcao), texto)
                                     .toStdString());
    }
    return data;
}

void aplicaFiltros(const QCommandLineParser& opcoes, TF_RMapeamentoDesossaV7& tela) {
    if (opcoes.isSet(QStringLiteral("linha"))) {
        const int indice =
            tela.DBLookupComboBoxLinha->findData(opcoes.value(QStringLiteral("linha")).toDouble());
        if (indice < 0) {
            throw std::runtime_error(
                QStringLiteral("Linha de produção %1 não encontrada entre as linhas permitidas.")
                    .arg(opcoes.value(QStringLiteral("linha")))
                    .toStdString());
        }
        tela.DBLookupComboBoxLinha->setCurrentIndex(indice);
    }
    if (opcoes.isSet(QStringLiteral("abate-inicial"))) {
        tela.cxDateEditDataAbate->setDate(
            dataDe(opcoes.value(QStringLiteral("abate-inicial")), "abate-inicial"));
    }
    if (opcoes.isSet(QStringLiteral("abate-final"))) {
        tela.cxDateEditDataAbateFinal->setDate(
            dataDe(opcoes.value(QStringLiteral("abate-final")), "abate-final"));
    }
    if (opcoes.isSet(QStringLiteral("ordens"))) {
        tela.edtOrdemProducao->setPlainText(
            opcoes.value(QStringLiteral("ordens")).split(QLatin1Char(',')).join(QLatin1Char('\n')));
    }
    tela.ckbExibePeso->setChecked(!opcoes.isSet(QStringLiteral("sem-peso")));
    tela.ckbExibeHorario->setChecked(!opcoes.isSet(QStringLiteral("sem-horario")));
    tela.chkExebirCamara->setChecked(!opcoes.isSet(QStringLiteral("sem-camara")));
    tela.CkB_ExibirLegenda->setChecked(!opcoes.isSet(QStringLiteral("sem-legenda")));
    tela.edtObservacao->setPlainText(opcoes.value(QStringLiteral("observacao")));
    if (opcoes.isSet(QStringLiteral("por-horario"))) {
        tela.rgOrdenacaoHorario->setChecked(true);
    }
}

} // namespace

int runR13Command(const QStringList& arguments) {
    QTextStream err(stderr);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral(
        "Gera o R13 - Mapeamento de Quartos Desossados em PDF, com os filtros da tela."));
    opcoes.addHelpOption();
    opcoes.addOptions({
        {QStringLiteral("db"), QStringLiteral("Banco de dados: sqlite:ARQUIVO ou postgres:CONEXAO."),
         QStringLiteral("banco")},
        {QStringLiteral("usuario"), QStringLiteral("Usuário da sessão (padrão korva)."),
         QStringLiteral("usuario"), QStringLiteral("korva")},
        {QStringLiteral("empresa"), QStringLiteral("Empresa da sessão (padrão 1)."),
         QStringLiteral("codigo"), QStringLiteral("1")},
        {QStringLiteral("pdf"), QStringLiteral("Arquivo PDF a gravar."), QStringLiteral("arquivo")},
        {QStringLiteral("linha"), QStringLiteral("Linha de produção (padrão: a primeira da lista)."),
         QStringLiteral("id")},
        {QStringLiteral("abate-inicial"), QStringLiteral("Data inicial do abate."),
         QStringLiteral("AAAA-MM-DD")},
        {QStringLiteral("abate-final"), QStringLiteral("Data final do abate."),
         QStringLiteral("AAAA-MM-DD")},
        {QStringLiteral("ordens"), QStringLiteral("Ordens de produção, separadas por vírgula."),
         QStringLiteral("lista")},
        {QStringLiteral("observacao"), QStringLiteral("Texto da observação."),
         QStringLiteral("texto")},
        {QStringLiteral("sem-peso"), QStringLiteral("Oculta o peso.")},
        {QStringLiteral("sem-horario"), QStringLiteral("Oculta o horário da desossa.")},
        {QStringLiteral("sem-camara"), QStringLiteral("Oculta a câmara.")},
        {QStringLiteral("sem-legenda"), QStringLiteral("Não imprime o quadro legenda.")},
        {QStringLiteral("por-horario"), QStringLiteral("Ordena pelo horário da desossa.")},
        {QStringLiteral("timing"), QStringLiteral("Mostra o tempo de cada etapa.")},
    });
    opcoes.process(QStringList{QStringLiteral("korva-relatorios r13")} + arguments.mid(1));
    if (!opcoes.isSet(QStringLiteral("db")) || !opcoes.isSet(QStringLiteral("pdf"))) {
        err << "Informe o banco com --db e o arquivo de saída com --pdf.\n";
        return 2;
    }
    // Messages the window would show go to the terminal.
    ServicoMensagens::substitui(
        [&err](TipoMensagem, const QString& texto, QWidget*) { err << texto << '\n'; });
    try {
        QElapsedTimer relogio;
        relogio.start();
        Global_Library = new TGlobal_Library;
        const std::unique_ptr<TGlobal_Library> biblioteca(Global_Library);
        Global_Library->DBXConnection.setDatabase(opcoes.value(QStringLiteral("db")));
        Global_Library->DBXConnection.setUserName(opcoes.value(QStringLiteral("usuario")));
        Global_Library->DBXConnection.setParameter(QStringLiteral("DEFAULT COMPANY"),
                                                   opcoes.value(QStringLiteral("empresa")));
        Global_Library->DBXConnection.open();
        TF_RMapeamentoDesossaV7 tela;
        tela.FormShow();
        aplicaFiltros(opcoes, tela);
        const qint64 abertura = relogio.restart();
        bool ok = chamadaProtegida([&tela] { tela.PreparaRelatorio(); }, nullptr);
        const qint64 dados = relogio.restart();
        int paginas = 0;
        if (ok) {
            ok = chamadaProtegida(
                [&] {
                    platform::report::PdfRenderer pdf(opcoes.value(QStringLiteral("pdf")));
                    paginas = platform::report::generateReport(tela.ppRelatorio, pdf);
                    pdf.finish();
                },
                nullptr);
        }
        const qint64 leiaute = relogio.elapsed();
        Global_Library = nullptr;
        ServicoMensagens::substitui({});
        if (!ok) {
            return 1;
        }
        err << QStringLiteral("R13: %1 quartos, %2 páginas em %3\n")
                   .arg(tela.cds_Relatorio.recordCount())
                   .arg(paginas)
                   .arg(opcoes.value(QStringLiteral("pdf")));
        if (opcoes.isSet(QStringLiteral("timing"))) {
            err << QStringLiteral("tempo: conexão e tela %1 ms, dados %2 ms, leiaute e PDF %3 ms\n")
                       .arg(abertura)
                       .arg(dados)
                       .arg(leiaute);
        }
        return 0;
    } catch (const std::exception& erro) {
        Global_Library = nullptr;
        ServicoMensagens::substitui({});
        err << QString::fromUtf8(erro.what()) << '\n';
        return 1;
    }
}

} // namespace cli
