#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A new embedded database file in a temporary folder, with an open connection to it.
class TempDatabase {
public:
    TempDatabase();

    QString path() const { return m_dir.filePath(QStringLiteral("test.db")); }
    QString connectionText() const { return QStringLiteral("sqlite:") + path(); }
    platform::data::Connection& connection() { return *m_connection; }

    // Runs statements that return nothing, one per list item.
    void exec(const QStringList& statements);
    // Opens a query and returns its result.
    platform::data::DataSet select(const QString& sql);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::data::Connection> m_connection;
};

} // namespace testsupport
