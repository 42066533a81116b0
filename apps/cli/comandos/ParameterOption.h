#pragma once

#include "platform/data/Parameter.h"

namespace cli {

// Applies "NAME=TYPE:VALUE" to a query's parameter. TYPE is float, integer, date
// (YYYY-MM-DD or DD/MM/YYYY), datetime (YYYY-MM-DD HH:MM:SS), text or null (no value).
// Throws std::invalid_argument with a message for the user.
struct ParameterOption {
    QString name;
    QString type;
    QString value;

    static ParameterOption parse(const QString& option);
    void applyTo(platform::data::Parameter& parameter) const;
};

} // namespace cli
