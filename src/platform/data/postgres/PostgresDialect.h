#pragma once

#include "platform/data/Dialect.h"

namespace platform::data {

// PostgreSQL keeps the schemas; a package becomes a prefix of the function's name, since
// PostgreSQL has no packages.
class PostgresDialect final : public Dialect {
public:
    explicit PostgresDialect(std::vector<RoutineName> routines)
        : Dialect(std::move(routines)) {}

    Engine engine() const override { return Engine::Postgres; }
    QString placeholder(int index) const override { return QStringLiteral("$%1").arg(index); }
    // KORVA.PKG_KORVA.GET_EMPRESA -> korva.pkg_korva_get_empresa
    QString routineName(const QString& oracleName) const override {
        QString lower = oracleName.toLower();
        const qsizetype schemaEnd = lower.indexOf(QLatin1Char('.'));
        if (schemaEnd < 0) {
            return lower;
        }
        return lower.left(schemaEnd + 1) +
               lower.mid(schemaEnd + 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    }

protected:
    QString sysdate() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString user() const override { return QStringLiteral("UPPER(SESSION_USER)"); }
    QString procedureCall(const QString& call) const override {
        return QStringLiteral("SELECT %1").arg(call);
    }
    // Membership of the login in the role is the server's own check.
    QString setRole(const QString& role, const QString& /*password*/) const override {
        return QStringLiteral("SET ROLE %1").arg(role.toLower());
    }
};

} // namespace platform::data
