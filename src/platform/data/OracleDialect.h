#pragma once

#include "Dialect.h"

namespace platform::data {

// The texts are Oracle's own: nothing to rewrite.
class OracleDialect final : public Dialect {
public:
    explicit OracleDialect(std::vector<RoutineName> routines)
        : Dialect(std::move(routines)) {}

    Engine engine() const override { return Engine::Oracle; }
    QString placeholder(int index) const override { return QStringLiteral(":p%1").arg(index); }
    QString routineName(const QString& oracleName) const override { return oracleName; }
    bool checksRolePassword() const override { return true; }

protected:
    QString sysdate() const override { return QStringLiteral("SYSDATE"); }
    QString user() const override { return QStringLiteral("USER"); }
    QString procedureCall(const QString& call) const override {
        return QStringLiteral("BEGIN %1; END;").arg(call);
    }
    QString setRole(const QString& role, const QString& password) const override {
        return password.isEmpty()
                   ? QStringLiteral("SET ROLE %1").arg(role)
                   : QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(role, password);
    }
};

} // namespace platform::data
