#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A new embedded database file in a temporary folder, with an open connection to it that
// speaks to the product database (its routines and key lists installed).
class TempDatabase {
public:
    enum class Content { Empty, ProductSchema };

    explicit TempDatabase(Content content = Content::Empty,
                          const QString& userName = QStringLiteral("OPERADOR"));

    QString path() const { return m_dir.filePath(QStringLiteral("test.db")); }
    QString connectionText() const { return QStringLiteral("sqlite:") + path(); }
    platform::data::Connection& connection() { return *m_connection; }

    // Another session on the same file, as a second user of the plant would have.
    std::unique_ptr<platform::data::Connection>
    openAnotherSession(const QString& userName = QStringLiteral("OPERADOR")) const;

    // Runs statements that return nothing, one per list item.
    void exec(const QStringList& statements);
    // Opens a query and returns its result.
    platform::data::DataSet select(const QString& sql);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::data::Connection> m_connection;
};

} // namespace testsupport
