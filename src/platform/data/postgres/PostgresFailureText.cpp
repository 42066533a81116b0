#include "PostgresFailureText.h"

#include <QStringList>
#include <utility>

namespace platform::data {

QString postgresConnectReason(const QString& engineText) {
    // libpq's texts, in the order a failure is best explained by: the first found wins.
    static const std::pair<const char*, const char*> reasons[] = {
        {"password authentication failed", "a senha do usuário foi recusada"},
        {"no password supplied",
         "o servidor pede uma senha, e nenhuma foi dada (grave-a no ~/.pgpass ou em PGPASSWORD)"},
        {"could not translate host name", "o nome do servidor não foi encontrado"},
        {"timeout expired", "o servidor não respondeu dentro do prazo"},
        {"Connection refused",
         "o servidor não aceita conexões nesse endereço (está parado, ou o endereço ou a porta "
         "estão errados)"},
        {"No such file or directory",
         "o servidor não aceita conexões nesse endereço (está parado, ou o endereço ou a porta "
         "estão errados)"},
        {"invalid connection option", "o texto de conexão tem uma opção que não existe"},
        {"missing \"=\"", "o texto de conexão está malformado (escreva nome=valor)"},
        {"invalid URI", "o texto de conexão está malformado"},
        {"pg_hba.conf", "o servidor não permite a conexão desse computador ou usuário "
                        "(pg_hba.conf)"},
        {"too many clients", "o servidor já tem conexões demais"},
        {"the database system is starting up", "o servidor ainda está iniciando"},
        {"the database system is shutting down", "o servidor está sendo desligado"},
    };
    QString reason;
    if (engineText.contains(QLatin1String("database \"")) &&
        engineText.contains(QLatin1String("does not exist"))) {
        reason = QStringLiteral("o banco não existe nesse servidor");
    } else if (engineText.contains(QLatin1String("role \"")) &&
               engineText.contains(QLatin1String("does not exist"))) {
        reason = QStringLiteral("o usuário não existe nesse servidor");
    } else {
        for (const auto& [english, portuguese] : reasons) {
            if (engineText.contains(QLatin1String(english))) {
                reason = QString::fromUtf8(portuguese);
                break;
            }
        }
    }
    if (reason.isEmpty()) {
        reason = QStringLiteral("o servidor recusou a conexão");
    }
    // libpq's text spans lines ("...failed: ...\n\tIs the server running..."): one line here.
    const QString engine = engineText.simplified();
    return engine.isEmpty() ? reason : QStringLiteral("%1 (PostgreSQL: %2)").arg(reason, engine);
}

QString postgresServerPlace(const QString& host, const QString& port, const QString& database,
                            const QString& user) {
    QStringList parts;
    QString server = host.isEmpty() ? QStringLiteral("o soquete local") : host;
    if (!port.isEmpty()) {
        server += QLatin1Char(':') + port;
    }
    parts << server;
    if (!database.isEmpty()) {
        parts << QStringLiteral("banco %1").arg(database);
    }
    if (!user.isEmpty()) {
        parts << QStringLiteral("usuário %1").arg(user);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace platform::data
