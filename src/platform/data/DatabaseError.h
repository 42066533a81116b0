#pragma once

#include <QString>
#include <stdexcept>

namespace platform::data {

// Every failure of the data layer: the driver's own message, or ours for what never reached
// the driver (a parameter left without a value, a connection text we cannot read).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform::data
