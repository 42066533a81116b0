#pragma once

#include "SqlTokenizer.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::data {

// A database routine that query texts call by its Oracle name ("KORVA.PKG_KORVA.GET_EMPRESA").
// A parameterless one is written without parentheses, as Oracle allows.
struct RoutineName {
    QString oracleName;
    bool parameterless = false;
};

// Query texts are written once, in Oracle SQL kept to a portable subset. A dialect rewrites
// the closed list of constructs that cannot be portable: the database's routines, SYSDATE,
// USER, "BEGIN <call>; END;" blocks, "SET ROLE ... IDENTIFIED BY ..." and the session's key
// lists KORVA.CLAUSULA_IN. Nothing else.
//
// So every query text must mean the same on every engine by itself. Among the rules (the full
// list is the portable subset of DESIGN.md): every division is exact. SQLite keeps a whole
// NUMBER value as an integer and divides two integers as integers, where Oracle divides
// exactly; a query text gives each division a decimal operand ("SUM(PESO) / (1.0 * COUNT(1))")
// and guards a divisor that can be zero with NULLIF. Not CAST(... AS REAL): on the server REAL
// is a four-byte float.
class Dialect {
public:
    enum class Engine { Oracle, Sqlite, Postgres };

    static std::unique_ptr<Dialect> create(Engine engine, std::vector<RoutineName> routines);
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;
    QString rewrite(const QString& sql) const;
    // A "BEGIN ... END;" block or a SET statement: a command, whatever an engine's rewrite of
    // it returns (the embedded engine calls a procedure through a SELECT).
    static bool isCommand(const std::vector<SqlToken>& tokens);
    std::vector<SqlToken> rewrite(std::vector<SqlToken> tokens) const;
    // Whether enabling a role checks its password on this engine. Where it does not (the
    // embedded file has no roles; a server that checks the login's membership instead), a
    // session enables the role without one: "SET ROLE <role>".
    virtual bool checksRolePassword() const { return false; }
    // Unique to this dialect object among all made in the process: what a statement's text
    // rewritten by it may be kept under (an address may be reused by a later connection's).
    std::uint64_t serial() const { return m_serial; }
    // The engine's placeholder for the index-th distinct parameter, counted from 1.
    virtual QString placeholder(int index) const = 0;
    // Text of a routine's call as this engine names it, without arguments.
    virtual QString routineName(const QString& oracleName) const = 0;

protected:
    explicit Dialect(std::vector<RoutineName> routines);

    virtual QString sysdate() const = 0;
    virtual QString user() const = 0;
    // A procedure call taken out of its BEGIN ... END block.
    virtual QString procedureCall(const QString& call) const = 0;
    // `password` is empty for "SET ROLE <role>" written without one.
    virtual QString setRole(const QString& role, const QString& password) const = 0;
    // Where the session's key lists are, for an engine that keeps them apart from the
    // database's schemas; empty leaves "KORVA.CLAUSULA_IN" as written.
    virtual QString keyListTable() const { return {}; }

private:
    const RoutineName* findRoutine(const QString& dottedName) const;
    bool rewriteWholeStatement(std::vector<SqlToken>& tokens) const;
    void rewriteNames(std::vector<SqlToken>& tokens) const;

    std::vector<RoutineName> m_routines;
    std::uint64_t m_serial;
};

} // namespace platform::data
