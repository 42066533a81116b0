#include "TempDatabase.h"

#include "platform/productdb/ProductDatabase.h"

#include <QCoreApplication>
#include <QThread>
#include <stdexcept>
#include <atomic>

namespace testsupport {

namespace {

using platform::data::Connection;

std::unique_ptr<Connection> adminConnection(const QString& database = QStringLiteral("postgres")) {
    auto admin = std::make_unique<Connection>();
    admin->setDatabase(
        QStringLiteral("postgres:%1 dbname=%2").arg(postgresAdminConninfo(), database));
    admin->open();
    return admin;
}

void run(Connection& connection, const QString& sql) {
    platform::data::Query query(&connection);
    query.setSql(sql);
    query.execSql();
}

// The product schema is made once per test program and copied for each test; the model is
// dropped when the program ends, so a shared server keeps nothing of the run.
class ProductTemplate {
public:
    ProductTemplate()
        : m_name(QStringLiteral("korva_modelo_%1").arg(QCoreApplication::applicationPid())) {
        auto admin = adminConnection();
        run(*admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        run(*admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(m_name));
        auto owner = adminConnection(m_name);
        platform::productdb::createProductSchema(*owner);
    }
    ~ProductTemplate() {
        try {
            run(*adminConnection(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
        } catch (const std::exception&) {
            // The server may be gone already; its cluster goes with it.
        }
    }
    ProductTemplate(const ProductTemplate&) = delete;
    ProductTemplate& operator=(const ProductTemplate&) = delete;
    const QString& name() const { return m_name; }

private:
    QString m_name;
};

QString productTemplate() {
    static const ProductTemplate model;
    return model.name();
}

} // namespace

TempDatabase::TempDatabase(Content content, TestEngine engine)
    : m_engine(engine)
    , m_content(content) {
    if (m_engine == TestEngine::Postgres) {
        static std::atomic<int> counter{0};
        m_serverDatabase = QStringLiteral("korva_teste_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(++counter);
        const QString model =
            content == Content::ProductSchema ? productTemplate() : QStringLiteral("template0");
        auto admin = adminConnection();
        run(*admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_serverDatabase, model));
        if (content == Content::Empty) {
            // Oracle's built-ins are part of what the data layer expects of a server.
            run(*adminConnection(m_serverDatabase), QStringLiteral("CREATE EXTENSION orafce"));
        }
        m_connection = connect(QString());
        return;
    }
    m_connection = connect(QStringLiteral("OPERADOR"));
    if (content == Content::ProductSchema) {
        platform::productdb::createProductSchema(*m_connection);
    }
}

TempDatabase::~TempDatabase() {
    m_connection.reset();
    if (!m_serverDatabase.isEmpty()) {
        try {
            auto admin = adminConnection();
            run(*admin,
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase));
        } catch (...) {
            // A database left behind goes with the test cluster.
        }
    }
}

QString TempDatabase::connectionText() const {
    if (m_engine == TestEngine::Postgres) {
        return QStringLiteral("postgres:%1 dbname=%2")
            .arg(postgresAdminConninfo(), m_serverDatabase);
    }
    return QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("test.db"));
}

QString TempDatabase::replicaConnectionText() const {
    if (m_engine != TestEngine::Postgres || postgresReplicaConninfo().isEmpty()) {
        return {};
    }
    auto primary = adminConnection();
    platform::data::Query posicao(primary.get());
    posicao.setSql(QStringLiteral("SELECT pg_current_wal_lsn()::text"));
    posicao.open();
    const QString escrito = posicao.result().value(0, 0).toString();
    Connection replica;
    replica.setDatabase(
        QStringLiteral("postgres:%1 dbname=postgres").arg(postgresReplicaConninfo()));
    replica.open();
    platform::data::Query alcancou(&replica);
    alcancou.setSql(QStringLiteral("SELECT CASE WHEN pg_last_wal_replay_lsn() >= :p::pg_lsn "
                                   "THEN 1 ELSE 0 END"));
    // Replay on a private socket takes milliseconds; a minute means the replica is stuck.
    for (int tentativa = 0; tentativa < 600; ++tentativa) {
        alcancou.paramByName(QStringLiteral("p")).setAsString(escrito);
        alcancou.open();
        if (alcancou.result().value(0, 0).toInt64() == 1) {
            return QStringLiteral("postgres:%1 dbname=%2")
                .arg(postgresReplicaConninfo(), m_serverDatabase);
        }
        QThread::msleep(100);
    }
    throw std::runtime_error("a réplica não alcançou o primário em um minuto");
}

std::unique_ptr<Connection> TempDatabase::connect(const QString& userName) const {
    auto connection = std::make_unique<Connection>();
    connection->setDatabase(connectionText());
    connection->setUserName(userName);
    connection->setCreateIfMissing(true);
    platform::productdb::useProductDatabase(*connection);
    connection->open();
    return connection;
}

std::unique_ptr<Connection> TempDatabase::openAnotherSession(const QString& userName) const {
    if (m_engine == TestEngine::Sqlite) {
        return connect(userName);
    }
    const QString role = userName.toLower();
    {
        auto admin = adminConnection();
        // Roles belong to the cluster: a test running beside this one may make the same role
        // between the check and the create.
        run(*admin, QStringLiteral(
                        "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                        "THEN BEGIN CREATE ROLE %1 LOGIN; "
                        "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END; "
                        "END IF; END $$")
                        .arg(role));
        if (m_content == Content::ProductSchema) {
            run(*admin, QStringLiteral("GRANT korva_user TO %1").arg(role));
        }
    }
    auto session = connect(role);
    if (m_content == Content::ProductSchema) {
        run(*session, QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY TESTE"));
    }
    return session;
}

void TempDatabase::exec(const QStringList& statements) {
    for (const QString& sql : statements) {
        run(*m_connection, sql);
    }
}

void TempDatabase::exec(std::initializer_list<const char*> statements) {
    for (const char* sql : statements) {
        run(*m_connection, QString::fromUtf8(sql));
    }
}

platform::data::DataSet TempDatabase::select(const QString& sql) {
    platform::data::Query query(m_connection.get());
    query.setSql(sql);
    query.open();
    return query.takeResult();
}

} // namespace testsupport
