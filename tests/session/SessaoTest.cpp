#include "RotinasBanco.h"
#include "TempDatabase.h"
#include "U_Global_Library.h"
#include "platform/data/DatabaseError.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <gtest/gtest.h>

using platform::data::DatabaseError;
using platform::data::Value;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

QByteArray bitmap(int width, int height) {
    QImage imagem(width, height, QImage::Format_RGB32);
    imagem.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    return bytes;
}

// A product database with two companies (the first with a logo, the second with a text that
// is no image), the configuration row and a family, and Global_Library connected to it as a
// plant user with the given "DEFAULT COMPANY".
class Sessao : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        qputenv("KORVA_ROLE_PASSWORD", "SENHADETESTE123");
        db = std::make_unique<TempDatabase>(GetParam(), TempDatabase::Content::ProductSchema);
        db->exec({"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, 1234)",
                  "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF) VALUES (2, 56)",
                  "INSERT INTO KORVA.CONFIG_KORVA (ID, GERAR_ESTOQUE_ABATE) VALUES (1, 'P')",
                  "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO) VALUES "
                  "(1, 10, 'Traseiro')",
                  "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO) VALUES "
                  "(2, 20, NULL)"});
        platform::data::Query logo(&db->connection());
        logo.setSql(
            QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = :e"));
        logo.paramByName(QStringLiteral("l")).setValue(Value::blob(bitmap(8, 4)));
        logo.paramByName(QStringLiteral("e")).setAsInteger(1);
        logo.execSql();
        logo.paramByName(QStringLiteral("l")).setValue(Value::blob("isto não é um bitmap"));
        logo.paramByName(QStringLiteral("e")).setAsInteger(2);
        logo.execSql();
        db->openAnotherSession(QStringLiteral("operador")); // the plant user exists on the server
        Global_Library = new TGlobal_Library;
    }
    void TearDown() override {
        delete Global_Library;
        Global_Library = nullptr;
    }

    void conecta(const QString& empresaPadrao) {
        auto& conexao = Global_Library->DBXConnection;
        conexao.close();
        conexao.setDatabase(db->connectionText());
        conexao.setUserName(QStringLiteral("operador"));
        conexao.setParameter(QStringLiteral("DEFAULT COMPANY"), empresaPadrao);
        conexao.open();
    }

    std::unique_ptr<TempDatabase> db;
};

TEST_P(Sessao, TheDefaultCompanyIsACompanysCodeWithTheLocalesDecimalSeparator) {
    struct Caso {
        const char* texto;
        qint32 empresa;
    };
    for (const Caso& caso : {Caso{"2", 2}, Caso{"", 0}, Caso{"0", 0}, Caso{"2,0", 2}}) {
        SCOPED_TRACE(caso.texto);
        conecta(QString::fromUtf8(caso.texto));
        EXPECT_EQ(EmpresaAtual(), caso.empresa);
    }
    // No number, a fraction, a negative, more digits than a code has: refused, the connection
    // left closed.
    for (const char* texto : {"abc", "1.000", "1,5x", "1,5", "1.5", "-1", "1e10", "nan"}) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(conecta(QString::fromUtf8(texto)), std::runtime_error);
        EXPECT_FALSE(Global_Library->DBXConnection.isOpen());
    }
}

TEST_P(Sessao, AFailingSetUpStepLeavesTheConnectionClosedWithTheDriversMessage) {
    try {
        conecta(QStringLiteral("7")); // no such company
        FAIL() << "an unknown company was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ORA-20001")))
            << error.message().toStdString();
    }
    EXPECT_FALSE(Global_Library->DBXConnection.isOpen());
    conecta(QStringLiteral("1"));
    EXPECT_EQ(EmpresaAtual(), 1) << "the module stays usable for a new connection";
}

// Neither engine checks the role's password (the file has no roles, the server checks the
// login's membership): a session opens without one configured, and a setting that is there is
// neither read nor sent.
TEST_P(Sessao, NoRolePasswordIsAskedWhereTheEngineChecksNone) {
    for (const char* senha : {"", "X' OR '1'='1", "DUAS PALAVRAS"}) {
        qputenv("KORVA_ROLE_PASSWORD", senha);
        qputenv("HOME", "/nao-existe");
        EXPECT_NO_THROW(conecta(QStringLiteral("1"))) << senha;
        EXPECT_TRUE(Global_Library->DBXConnection.isOpen());
        EXPECT_EQ(EmpresaAtual(), 1);
    }
}

TEST_P(Sessao, LookupsConfigurationClockAndCompany) {
    conecta(QStringLiteral("1"));
    auto busca = [](const char* condicao, const Value& chave) {
        return BuscaValorCampo(QStringLiteral("KORVA_PCP.FAMILIA"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_FAMILIA"), QString::fromUtf8(condicao),
                               chave);
    };
    EXPECT_EQ(busca("", Value::float64(10)).toString(), QStringLiteral("Traseiro"));
    const Value semDescricao = busca("", Value::int32(20));
    EXPECT_EQ(semDescricao.kind(), platform::data::ValueKind::Text)
        << "a null column is the empty text";
    EXPECT_TRUE(semDescricao.toString().isEmpty());
    EXPECT_TRUE(busca("", Value::int32(99)).isNull());
    EXPECT_TRUE(busca("ID_FAMILIA = 2", Value::int32(10)).isNull());
    EXPECT_THROW(busca("COLUNA_QUE_NAO_EXISTE = 1", Value::int32(10)), DatabaseError);

    EXPECT_EQ(LeConfiguracao(QStringLiteral("GERAR_ESTOQUE_ABATE")).toString(),
              QStringLiteral("P"));
    EXPECT_LT(std::abs(DataHoraServidor().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(EmpresaAtual(), 1);
}

// A date found reads as the screens write dates: the short date format, and the time after it
// only when the moment has one.
TEST_P(Sessao, ADateFoundReadsInTheShortDateFormat) {
    db->exec({"INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (1, "
              "TO_DATE('08/12/2026', 'DD/MM/YYYY'))",
              "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (2, "
              "TO_DATE('31/01/2027 14:30:05', 'DD/MM/YYYY HH24:MI:SS'))",
              "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (3, NULL)",
              "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (4, "
              "TO_DATE('01/02/2027 00:00:01', 'DD/MM/YYYY HH24:MI:SS'))"});
    conecta(QStringLiteral("1"));
    const std::pair<int, const char*> casos[] = {
        {1, "08/12/2026"}, {2, "31/01/2027 14:30:05"}, {3, ""}, {4, "01/02/2027 00:00:01"}};
    for (const auto& [romaneio, esperado] : casos) {
        SCOPED_TRACE(romaneio);
        const Value data = BuscaValorCampo(
            QStringLiteral("KORVA_VEN.Romaneio"), QStringLiteral("Data"),
            QStringLiteral("Sequencial_romaneio"), QString(), Value::int32(romaneio));
        EXPECT_EQ(data.kind(), platform::data::ValueKind::Text);
        EXPECT_EQ(data.toString().toStdString(), esperado);
    }
}

TEST_P(Sessao, TheLogoIsTheCompanysBitmapOrNone) {
    conecta(QStringLiteral("1"));
    const auto logo = CarregaLogotipoEmpresa();
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(8, 4));
    for (const char* empresa : {"2", "0"}) { // not an image; no company
        conecta(QString::fromUtf8(empresa));
        EXPECT_FALSE(CarregaLogotipoEmpresa().has_value()) << empresa;
    }
}

TEST_P(Sessao, KeyListsTakeTheKindsOfTheTableAndRefuseTheRest) {
    conecta(QStringLiteral("1"));
    LimpaClausulaIn(1);
    const Value aceitos[] = {Value::int16(1),
                             Value::int32(2),
                             Value::uint8(3),
                             Value::float32(4.5f),
                             Value::float64(5),
                             Value::currency(6.25),
                             Value::dateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
                             Value::text(QStringLiteral("MI"))};
    for (const Value& valor : aceitos) {
        EXPECT_NO_THROW(InsereClausulaIn(1, valor)) << valueKindName(valor.kind()).toStdString();
    }
    const Value recusados[] = {Value::null(),        Value::empty(),
                               Value::boolean(true), Value::int8(1),
                               Value::uint16(1),     Value::uint32(1),
                               Value::int64(1),      Value::decimal(QStringLiteral("1")),
                               Value::blob("x")};
    for (const Value& valor : recusados) {
        try {
            InsereClausulaIn(1, valor);
            ADD_FAILURE() << valueKindName(valor.kind()).toStdString() << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
        }
    }
    platform::data::Query lista(&Global_Library->DBXConnection);
    lista.setSql(
        QStringLiteral("SELECT COUNT(NUMERO), COUNT(DATA), COUNT(CARACTER) FROM KORVA.CLAUSULA_IN "
                       "WHERE CHAVE = 1"));
    lista.open();
    EXPECT_EQ(lista.result().value(0, 0).toInt64(), 6);
    EXPECT_EQ(lista.result().value(0, 1).toInt64(), 1);
    EXPECT_EQ(lista.result().value(0, 2).toInt64(), 1);
    LimpaClausulaIn(1);
    lista.open();
    EXPECT_EQ(lista.result().value(0, 0).toInt64(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Sessao, ::testing::ValuesIn(testsupport::allEngines()),
                         testsupport::engineName);

TEST(SubstituiTexto, ReplacesLeftToRightWithoutOverlapAndWithCase) {
    struct Caso {
        const char* texto;
        const char* antigo;
        const char* novo;
        const char* esperado;
    };
    const Caso casos[] = {{"aXbXc", "X", "YY", "aYYbYYc"}, {"aXbXc", "x", "YY", "aXbXc"},
                          {"aaa", "aa", "b", "ba"},        {"abc", "", "z", "abc"},
                          {"aaa", "a", "aa", "aaaaaa"},    {"", "a", "b", ""}};
    for (const Caso& c : casos) {
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo),
                                 QString::fromUtf8(c.novo)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " " << c.antigo;
    }
}

TEST(SubstituiTextoSQL, ReplacesAMarkerInEveryLineAndRebuildsTheParameters) {
    platform::data::Query consulta;
    consulta.setSql(
        QStringList{QStringLiteral("SELECT 1 FROM T WHERE 1 = 1"), QStringLiteral("/*FILTRO*/"),
                    QStringLiteral("UNION ALL SELECT 2 FROM T WHERE 1 = 1 /*FILTRO*/")});
    SubstituiTextoSQL(consulta, QStringLiteral("/*FILTRO*/"),
                      QStringLiteral("AND R.DATA_ABATE = :DATA"));
    EXPECT_EQ(consulta.sql().size(), 3);
    EXPECT_EQ(consulta.sql().at(1), QStringLiteral("AND R.DATA_ABATE = :DATA"));
    EXPECT_TRUE(consulta.sql().at(2).endsWith(QStringLiteral("AND R.DATA_ABATE = :DATA")));
    EXPECT_EQ(consulta.params().size(), 1);
}

} // namespace
