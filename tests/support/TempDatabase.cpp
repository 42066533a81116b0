#include "TempDatabase.h"

#include "platform/productdb/ProductDatabase.h"

namespace testsupport {

TempDatabase::TempDatabase(Content content, const QString& userName) {
    m_connection = openAnotherSession(userName);
    if (content == Content::ProductSchema) {
        platform::productdb::createProductSchema(*m_connection);
    }
}

std::unique_ptr<platform::data::Connection>
TempDatabase::openAnotherSession(const QString& userName) const {
    auto connection = std::make_unique<platform::data::Connection>();
    connection->setDatabase(connectionText());
    connection->setUserName(userName);
    connection->setCreateIfMissing(true);
    platform::productdb::useProductDatabase(*connection);
    connection->open();
    return connection;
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
