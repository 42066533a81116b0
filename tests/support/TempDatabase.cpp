#include "TempDatabase.h"

#include "platform/productdb/ProductRoutines.h"

namespace testsupport {

TempDatabase::TempDatabase()
    : m_connection(std::make_unique<platform::data::Connection>()) {
    m_connection->setDatabase(connectionText());
    m_connection->setUserName(QStringLiteral("operador"));
    m_connection->setCreateIfMissing(true);
    m_connection->setRoutines(platform::productdb::productRoutines());
    m_connection->open();
}

void TempDatabase::exec(const QStringList& statements) {
    for (const QString& sql : statements) {
        platform::data::Query query(m_connection.get());
        query.setSql(sql);
        query.execSql();
    }
}

platform::data::DataSet TempDatabase::select(const QString& sql) {
    platform::data::Query query(m_connection.get());
    query.setSql(sql);
    query.open();
    return query.takeResult();
}

} // namespace testsupport
