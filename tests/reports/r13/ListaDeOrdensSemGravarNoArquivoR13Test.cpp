// R13 fills key list 1 with the orders to report before its query. The list is the session's
// scratch: filling it must not write to the embedded file, so the report runs on a file opened
// read-only and on a file another program is writing.
#include "ExecutaConsultasR13.h"
#include "PassosExecucao.h"
#include "PlantaMinimaR13.h"
#include "QtPrinters.h"
#include "SessaoDeTeste.h"
#include "U_Global_Library.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using testsupport::TempDatabase;

namespace {

enum class Arquivo { SomenteLeitura, OutroGravando };

struct Caso {
    const char* nome;
    Arquivo arquivo;
    // The file declares CLAUSULA_IN in its own schema, as files of older versions do.
    bool declaracaoAntiga;
};

QStringList pesos(const platform::data::DataSet& dados) {
    QStringList resultado;
    const int peso = dados.requireField(QStringLiteral("PESO"));
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        resultado << dados.value(r, peso).toString();
    }
    return resultado;
}

TEST(ListaDeOrdensSemGravarNoArquivoR13, TheReportRunsOnAReadOnlyOrBusyFile) {
    const Caso casos[] = {
        {"read-only file", Arquivo::SomenteLeitura, false},
        {"file another connection is writing", Arquivo::OutroGravando, false},
        {"read-only file of an older version", Arquivo::SomenteLeitura, true},
        {"busy file of an older version", Arquivo::OutroGravando, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TempDatabase db(TempDatabase::Content::ProductSchema);
        testesr13::criaPlantaMinima(db);
        testesr13::defineDesclassificacaoBanda(db, 0);
        if (caso.declaracaoAntiga) {
            // Written past the dialect, which would send the name to the connection's own table.
            db.connection().engine().executeScript(
                QStringLiteral("CREATE VIRTUAL TABLE main.CLAUSULA_IN USING korva_clausula_in"));
        }
        SessaoDeTeste sessao(db, QStringLiteral("OPERADOR"));
        auto& conexao = Global_Library->DBXConnection;
        const QString caminho = db.connectionText().mid(QStringLiteral("sqlite:").size());
        sqlite3* outroPrograma = nullptr;
        if (caso.arquivo == Arquivo::SomenteLeitura) {
            conexao.close();
            conexao.setDatabase(QStringLiteral("sqlite:file:%1?mode=ro").arg(caminho));
            conexao.open();
        } else {
            // A plain connection: one of ours attaches the file under every schema's name, and
            // its own attachments would refuse each other the write lock.
            ASSERT_EQ(sqlite3_open(caminho.toUtf8().constData(), &outroPrograma), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(outroPrograma, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> fechaOutro(outroPrograma,
                                                                            sqlite3_close);
        // A wait for the file's write lock fails at once instead of after the usual timeout.
        conexao.engine().executeScript(QStringLiteral("PRAGMA busy_timeout = 0"));
        platform::data::Query gravacao(&conexao);
        gravacao.setSql(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET GERAR_ESTOQUE_ABATE = 'S'"));
        ASSERT_THROW(gravacao.execSql(), platform::data::DatabaseError)
            << "the file itself must refuse this session's writes";

        testesr13::FiltrosR13 filtros;
        filtros.filtrarOP = true;
        EXPECT_NO_THROW(InsereListaInteiros(1, QStringLiteral("100\n102"), QString()));
        EXPECT_EQ(pesos(testesr13::abreRelatorio(conexao, filtros)),
                  (QStringList{"50.5", "48.25", "33", "20"}));
        EXPECT_NO_THROW(InsereListaInteiros(1, QStringLiteral("101"), QString()));
        EXPECT_EQ(pesos(testesr13::abreRelatorio(conexao, filtros)), (QStringList{"70.125", "60"}))
            << "filling the list again replaces its orders";
    }
}

} // namespace
