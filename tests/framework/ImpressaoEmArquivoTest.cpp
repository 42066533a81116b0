// Print to file, from a report window and from the preview, through a real QPrinter: the file is
// a regular file or nothing, written beside its place and renamed in when complete, and a
// failure is said in the window's message box, naming the file, with nothing left behind.
#include "ChamadaProtegida.h"
#include "DialogoImpressao.h"
#include "ExecucaoModal.h"
#include "NosDoTeste.h"
#include "PdfTools.h"
#include "SaidaRelatorio.h"
#include "ServicoMensagens.h"
#include "U_Preview7.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace nosdoteste;
using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;
using platform::report::Report;
using platform::report::ReportItem;

namespace {

enum class Rota { Janela, Previa };

// Three rows, a page each, each printing "Linha N" and, at its foot, "Página N de 3": the count
// is the report's, whatever range is printed.
class ImpressaoEmArquivo : public ::testing::Test {
protected:
    ImpressaoEmArquivo()
        : linhas({{QStringLiteral("N"), FieldType::Text}},
                 {Value::text(QStringLiteral("Linha 1")), Value::text(QStringLiteral("Linha 2")),
                  Value::text(QStringLiteral("Linha 3"))}) {
        relatorio.pipeline = &linhas;
        relatorio.documentName = QStringLiteral("Mapa de teste");
        relatorio.detail.heightMm = 250;
        ReportItem texto;
        texto.kind = ReportItem::Kind::DataText;
        texto.field = QStringLiteral("N");
        texto.box = {10, 10, 60, 6};
        relatorio.detail.items.push_back(texto);
        relatorio.pageFooter.heightMm = 6;
        ReportItem contagem;
        contagem.kind = ReportItem::Kind::SystemVariable;
        contagem.variable = platform::report::SystemVariable::PageNofM;
        contagem.box = {10, 0, 60, 6};
        relatorio.pageFooter.items.push_back(contagem);
        ServicoMensagens::substitui(
            [this](TipoMensagem, const QString& mensagem, QWidget*) { mensagens << mensagem; });
    }
    ~ImpressaoEmArquivo() override {
        ServicoMensagens::substitui({});
        DialogoImpressao::substitui({});
        ExecucaoModal::substitui({});
    }

    // The dialog as a user leaves it after choosing print to file: the real printer object
    // carries the file's name and the page range.
    void escolheArquivo(const QString& arquivo, int de = 0, int ate = 0) {
        DialogoImpressao::substitui([=](QPrinter& impressora, QWidget*) {
            impressora.setOutputFileName(arquivo);
            impressora.setFromTo(de, ate);
            return true;
        });
    }

    // Prints as the user does: the window's Imprime button, or the preview's.
    void imprime(Rota rota) {
        if (rota == Rota::Janela) {
            chamadaProtegida([this] { SaidaRelatorio::imprime(relatorio, nullptr); }, nullptr);
            return;
        }
        ExecucaoModal::substitui([](QWidget* janela) {
            janela->show();
            QApplication::setActiveWindow(janela);
            ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
            auto* previa = static_cast<TCF_Preview7*>(janela);
            ASSERT_EQ(previa->ppViewer1->pageCount(), 3);
            previa->B_ImprimeClick();
        });
        SaidaRelatorio::visualiza(relatorio, nullptr);
    }

    DataSet linhas;
    Report relatorio;
    QStringList mensagens;
};

QStringList paginasDoPdf(const QString& arquivo) {
    const auto texto =
        pdftools::runTool(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    if (!texto || texto->exitCode != 0) {
        return {QStringLiteral("pdftotext falhou")};
    }
    QStringList paginas = texto->output.split(QLatin1Char('\f'));
    paginas.removeIf([](const QString& pagina) { return pagina.trimmed().isEmpty(); });
    for (QString& pagina : paginas) {
        pagina = pagina.simplified();
    }
    return paginas;
}

// What the PDF's pages from `de` to `ate` say.
QStringList folhas(int de, int ate) {
    QStringList esperadas;
    for (int n = de; n <= ate; ++n) {
        esperadas << QStringLiteral("Linha %1 Página %1 de 3").arg(n);
    }
    return esperadas;
}

void escreve(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(arquivo.write(conteudo), conteudo.size());
}

struct Caso {
    const char* nome;
    // What stands at the place (and beside it) before printing.
    std::function<void(const QString& pasta, const QString& destino)> prepara;
    int de = 0;
    int ate = 0;
    QStringList paginas; // the pages of the PDF written; empty: the print must fail
    QString motivo;      // part of the message of a failure
};

TEST_F(ImpressaoEmArquivo, TheFileIsARegularFileOrNothingAndAFailureIsSaidInTheWindow) {
    const auto nada = [](const QString&, const QString&) {
    };
    const std::vector<Caso> casos = {
        {"new file", nada, 0, 0, folhas(1, 3), {}},
        {"old file replaced whole",
         [](const QString&, const QString& destino) { escreve(destino, "o de ontem"); },
         0,
         0,
         folhas(1, 3),
         {}},
        {"page range", nada, 2, 3, folhas(2, 3), {}},
        {"a range past the last page prints nothing and says so",
         [](const QString&, const QString& destino) { escreve(destino, "o de ontem"); },
         5,
         9,
         {},
         QStringLiteral("nenhuma no intervalo escolhido (páginas 5 a 9)")},
        {"link to a file elsewhere",
         [](const QString& pasta, const QString& destino) {
             QDir(pasta).mkdir(QStringLiteral("outra"));
             escreve(pasta + QStringLiteral("/outra/alheio.pdf"), "de outro sistema");
             ASSERT_TRUE(QFile::link(pasta + QStringLiteral("/outra/alheio.pdf"), destino));
         },
         0,
         0,
         {},
         QStringLiteral("link simbólico")},
        {"FIFO",
         [](const QString&, const QString& destino) { criaFila(destino); },
         0,
         0,
         {},
         QStringLiteral("não é um arquivo comum")},
        {"folder",
         [](const QString&, const QString& destino) { QDir().mkpath(destino); },
         0,
         0,
         {},
         QStringLiteral("é uma pasta")},
    };
    for (const Rota rota : {Rota::Janela, Rota::Previa}) {
        for (const Caso& c : casos) {
            const std::string nome =
                std::string(rota == Rota::Janela ? "window: " : "preview: ") + c.nome;
            QTemporaryDir pasta;
            const QString destino = pasta.filePath(QStringLiteral("mapa.pdf"));
            c.prepara(pasta.path(), destino);
            const auto antes = retrato(pasta.path());
            mensagens.clear();
            escolheArquivo(destino, c.de, c.ate);
            imprime(rota);
            if (c.paginas.isEmpty()) {
                if (mensagens.size() != 1) {
                    ADD_FAILURE() << nome << ": one message, not " << mensagens.size();
                    continue;
                }
                EXPECT_TRUE(mensagens.front().contains(c.motivo))
                    << nome << ": " << mensagens.front().toStdString();
                if (!c.motivo.contains(QStringLiteral("intervalo"))) {
                    EXPECT_TRUE(mensagens.front().contains(destino)) << nome;
                }
                EXPECT_EQ(retrato(pasta.path()), antes) << nome << ": nothing replaced or left";
                continue;
            }
            EXPECT_TRUE(mensagens.isEmpty()) << nome << ": " << mensagens.join('|').toStdString();
            EXPECT_EQ(tipoDe(destino), "arquivo") << nome;
            EXPECT_EQ(QDir(pasta.path())
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("mapa.pdf")})
                << nome << ": no temporary left beside";
            const QStringList paginas = paginasDoPdf(destino);
            EXPECT_EQ(paginas, c.paginas) << nome;
        }
    }
}

// A disk that fills up mid-write (here a file-size limit, in this process as in the host's): the
// message names the file and the system's reason; the old file is whole and nothing is beside it.
TEST_F(ImpressaoEmArquivo, AWriteThatFailsLeavesTheOldFileWhole) {
    for (const Rota rota : {Rota::Janela, Rota::Previa}) {
        QTemporaryDir pasta;
        const QString destino = pasta.filePath(QStringLiteral("mapa.pdf"));
        escreve(destino, "o de ontem");
        const auto antes = retrato(pasta.path());
        mensagens.clear();
        escolheArquivo(destino);
        rlimit limiteAntes{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limiteAntes), 0);
        const auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = limiteAntes;
        limite.rlim_cur = 2048;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        imprime(rota);
        setrlimit(RLIMIT_FSIZE, &limiteAntes);
        std::signal(SIGXFSZ, sinalAntes);
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.front().contains(destino)) << mensagens.front().toStdString();
        EXPECT_TRUE(mensagens.front().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << "the system's reason: " << mensagens.front().toStdString();
        EXPECT_EQ(retrato(pasta.path()), antes);
    }
}

// The real print dialog, in its real modal loop: the user picks print to file, types the name
// and presses Print; the file is our PDF.
TEST_F(ImpressaoEmArquivo, TheRealDialogsPrintToFileWritesThePdf) {
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("escolhido.pdf"));
    bool viuDialogo = false;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialogo == nullptr || !dialogo->isVisible()) {
            return;
        }
        usuario.stop();
        viuDialogo = true;
        auto* impressoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* botoes = dialogo->findChild<QDialogButtonBox*>();
        if (impressoras == nullptr || nome == nullptr || botoes == nullptr) {
            ADD_FAILURE() << "the dialog's printer list, file name or buttons not found";
            dialogo->reject();
            return;
        }
        impressoras->setCurrentIndex(impressoras->count() - 1); // "Print to File (PDF)"
        nome->setText(destino);
        QTest::mouseClick(botoes->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    usuario.start(50);
    imprime(Rota::Janela);
    EXPECT_TRUE(viuDialogo);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(paginasDoPdf(destino), folhas(1, 3));
}

} // namespace
