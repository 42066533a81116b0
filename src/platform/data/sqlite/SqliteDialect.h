#pragma once

#include "platform/data/Dialect.h"

namespace platform::data {

// SQLite has no schemas of routines and no roles: routines become application functions
// named after their Oracle path, and the Oracle built-ins come from the engine's functions.
// The key lists live in the connection's own temp schema: written under the file's schema,
// they would take the file's write lock, which a read-only or busy file refuses.
class SqliteDialect final : public Dialect {
public:
    explicit SqliteDialect(std::vector<RoutineName> routines)
        : Dialect(std::move(routines)) {}

    Engine engine() const override { return Engine::Sqlite; }
    QString placeholder(int index) const override { return QStringLiteral("?%1").arg(index); }
    // KORVA.PKG_KORVA.GET_EMPRESA -> korva_pkg_korva_get_empresa
    QString routineName(const QString& oracleName) const override {
        return oracleName.toLower().replace(QLatin1Char('.'), QLatin1Char('_'));
    }

protected:
    QString sysdate() const override { return QStringLiteral("oracle_sysdate()"); }
    QString user() const override { return QStringLiteral("oracle_user()"); }
    QString procedureCall(const QString& call) const override {
        return QStringLiteral("SELECT %1").arg(call);
    }
    QString setRole(const QString& role, const QString& password) const override {
        return QStringLiteral("SELECT oracle_set_role(%1, %2)").arg(quoted(role), quoted(password));
    }
    QString keyListTable() const override { return QStringLiteral("temp.CLAUSULA_IN"); }

private:
    static QString quoted(QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) +
               QLatin1Char('\'');
    }
};

} // namespace platform::data
