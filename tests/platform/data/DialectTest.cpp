#include "platform/data/Dialect.h"

#include "platform/productdb/ProductRoutines.h"

#include <gtest/gtest.h>

using platform::data::Dialect;

namespace {

struct RewriteCase {
    Dialect::Engine engine;
    const char* oracle;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const RewriteCase& c) {
    return os << c.oracle;
}

class DialectRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(DialectRewrite, RewritesOnlyTheClosedList) {
    const auto dialect = Dialect::create(GetParam().engine, platform::productdb::productRoutines());
    EXPECT_EQ(dialect->rewrite(QString::fromUtf8(GetParam().oracle)).toStdString(),
              GetParam().expected);
}

constexpr auto S = Dialect::Engine::Sqlite;
constexpr auto P = Dialect::Engine::Postgres;
constexpr auto O = Dialect::Engine::Oracle;

INSTANTIATE_TEST_SUITE_P(
    Routines, DialectRewrite,
    ::testing::Values(
        RewriteCase{S, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual",
                    "select korva_pkg_korva_get_empresa() EMPRESA from dual"},
        RewriteCase{S, "WHERE C = KORVA.PKG_KORVA.GET_EMPRESA",
                    "WHERE C = korva_pkg_korva_get_empresa()"},
        RewriteCase{S, "decode(l.codigo_empresa, KORVA.PKG_KORVA.Get_Empresa, 1, 2)",
                    "decode(l.codigo_empresa, korva_pkg_korva_get_empresa(), 1, 2)"},
        RewriteCase{S, "KORVA.PERMISSAO_EMPRESA( e.codigo_empresa) = 1",
                    "korva_permissao_empresa( e.codigo_empresa) = 1"},
        RewriteCase{
            S, "SUBSTR(KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID, 'A', LE.ID),1,100)",
            "SUBSTR(korva_pec_pkg_destino_abate_concatena_destino(R.ID, 'A', LE.ID),1,100)"},
        RewriteCase{S, "korva_ven.notas_pedido(p.sequencial_pedido)",
                    "korva_ven_notas_pedido(p.sequencial_pedido)"},
        RewriteCase{S, "KORVA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(a, b, c)",
                    "korva_pcp_pkg_parametros_formata_cod_rastreabilidade(a, b, c)"},
        RewriteCase{S, "KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(a, b)",
                    "korva_pcp_pkg_parametros_reformata_cod_rastreabilidade(a, b)"},
        RewriteCase{P, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual",
                    "select korva.pkg_korva_get_empresa() EMPRESA from dual"},
        RewriteCase{P, "KORVA.PERMISSAO_EMPRESA(x)", "korva.permissao_empresa(x)"},
        RewriteCase{P, "KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(a, b)",
                    "korva_pcp.pkg_parametros_reformata_cod_rastreabilidade(a, b)"},
        RewriteCase{O, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual",
                    "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"}));

INSTANTIATE_TEST_SUITE_P(
    ClockAndUser, DialectRewrite,
    ::testing::Values(RewriteCase{S, "SELECT SYSDATE \"Data\" FROM DUAL",
                                  "SELECT oracle_sysdate() \"Data\" FROM DUAL"},
                      RewriteCase{S, "SELECT TRIM(USER) USUARIO FROM DUAL",
                                  "SELECT TRIM(oracle_user()) USUARIO FROM DUAL"},
                      RewriteCase{S, "SELECT sysdate - 1, user FROM DUAL",
                                  "SELECT oracle_sysdate() - 1, oracle_user() FROM DUAL"},
                      RewriteCase{P, "SELECT SYSDATE \"Data\" FROM DUAL",
                                  "SELECT LOCALTIMESTAMP(0) \"Data\" FROM DUAL"},
                      RewriteCase{P, "SELECT TRIM(USER) FROM DUAL",
                                  "SELECT TRIM(UPPER(SESSION_USER)) FROM DUAL"},
                      RewriteCase{O, "SELECT SYSDATE FROM DUAL", "SELECT SYSDATE FROM DUAL"}));

INSTANTIATE_TEST_SUITE_P(
    LeftAlone, DialectRewrite,
    ::testing::Values(
        RewriteCase{S, "SELECT 'SYSDATE', \"USER\", e.user, x.sysdate FROM T -- USER\n",
                    "SELECT 'SYSDATE', \"USER\", e.user, x.sysdate FROM T -- USER\n"},
        RewriteCase{S, "SELECT NOME_USUARIO, SYSDATE_X FROM T",
                    "SELECT NOME_USUARIO, SYSDATE_X FROM T"},
        RewriteCase{S, "SELECT KORVA.OUTRA_COISA(1) /* KORVA.PKG_KORVA.GET_EMPRESA */ FROM DUAL",
                    "SELECT KORVA.OUTRA_COISA(1) /* KORVA.PKG_KORVA.GET_EMPRESA */ FROM DUAL"},
        RewriteCase{S, "SELECT NVL(a, 0), DECODE(b, 1, 2) FROM T",
                    "SELECT NVL(a, 0), DECODE(b, 1, 2) FROM T"}));

INSTANTIATE_TEST_SUITE_P(
    Blocks, DialectRewrite,
    ::testing::Values(
        RewriteCase{S, "BEGIN KORVA.SET_NLS_PARAMETERS; END;", "SELECT korva_set_nls_parameters()"},
        RewriteCase{S, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                    "SELECT korva_pkg_korva_set_empresa(:empresa)"},
        RewriteCase{S, "begin\n  korva.pkg_korva.set_empresa(:empresa);\nend;",
                    "SELECT korva_pkg_korva_set_empresa(:empresa)"},
        RewriteCase{S, "BEGIN A; B; END;", "BEGIN A; B; END;"},
        RewriteCase{P, "BEGIN KORVA.SET_NLS_PARAMETERS; END;", "SELECT korva.set_nls_parameters()"},
        RewriteCase{P, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                    "SELECT korva.pkg_korva_set_empresa(:empresa)"},
        RewriteCase{O, "BEGIN KORVA.SET_NLS_PARAMETERS; END;",
                    "BEGIN KORVA.SET_NLS_PARAMETERS; END;"}));

INSTANTIATE_TEST_SUITE_P(
    Roles, DialectRewrite,
    ::testing::Values(RewriteCase{S, "SET ROLE KORVA_USER IDENTIFIED BY ABC123",
                                  "SELECT oracle_set_role('KORVA_USER', 'ABC123')"},
                      RewriteCase{S, "set role korva_user identified by \"a'b\"",
                                  "SELECT oracle_set_role('korva_user', 'a''b')"},
                      RewriteCase{P, "SET ROLE KORVA_USER IDENTIFIED BY ABC123",
                                  "SET ROLE korva_user"},
                      RewriteCase{O, "SET ROLE KORVA_USER IDENTIFIED BY ABC123",
                                  "SET ROLE KORVA_USER IDENTIFIED BY ABC123"},
                      // Where the engine checks no role password, none is asked for or sent.
                      RewriteCase{S, "SET ROLE KORVA_USER",
                                  "SELECT oracle_set_role('KORVA_USER', '')"},
                      RewriteCase{P, "SET ROLE KORVA_USER", "SET ROLE korva_user"},
                      RewriteCase{O, "SET ROLE KORVA_USER", "SET ROLE KORVA_USER"}));

// On SQLite the session's key lists live in the connection's temp schema, never in the file.
INSTANTIATE_TEST_SUITE_P(
    KeyLists, DialectRewrite,
    ::testing::Values(
        RewriteCase{S, "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave",
                    "DELETE FROM temp.CLAUSULA_IN WHERE CHAVE = :Chave"},
        RewriteCase{S, "x IN (select numero from korva.clausula_in where chave = 1)",
                    "x IN (select numero from temp.CLAUSULA_IN where chave = 1)"},
        RewriteCase{S, "SELECT KORVA.CLAUSULA_IN.NUMERO FROM KORVA.CLAUSULA_IN",
                    "SELECT temp.CLAUSULA_IN.NUMERO FROM temp.CLAUSULA_IN"},
        RewriteCase{
            S, "SELECT 'KORVA.CLAUSULA_IN', KORVA.CLAUSULA_IN_2 FROM T -- KORVA.CLAUSULA_IN\n",
            "SELECT 'KORVA.CLAUSULA_IN', KORVA.CLAUSULA_IN_2 FROM T -- KORVA.CLAUSULA_IN\n"},
        RewriteCase{P, "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1",
                    "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"},
        RewriteCase{O, "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1",
                    "DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"}));

TEST(DialectPlaceholders, EachEngineNumbersFromOne) {
    const auto routines = platform::productdb::productRoutines();
    EXPECT_EQ(Dialect::create(S, routines)->placeholder(3), QStringLiteral("?3"));
    EXPECT_EQ(Dialect::create(P, routines)->placeholder(3), QStringLiteral("$3"));
}

} // namespace
