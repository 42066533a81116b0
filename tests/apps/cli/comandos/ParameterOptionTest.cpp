#include "ParameterOption.h"

#include <gtest/gtest.h>

using cli::ParameterOption;
using platform::data::Parameter;
using platform::data::ParameterType;

namespace {

TEST(ParameterOption, ReadsEachTypeAndRefusesWhatIsNotOne) {
    struct Case {
        const char* option;
        ParameterType type;
        const char* value;
    };
    const Case good[] = {
        {"a=float:1.5", ParameterType::Float, "1.5"},
        {"a=float:1,5", ParameterType::Float, "1.5"},
        {"a=integer:-7", ParameterType::Integer, "-7"},
        {"a=date:2026-03-04", ParameterType::Date, "2026-03-04 00:00:00"},
        {"a=date:04/03/2026", ParameterType::Date, "2026-03-04 00:00:00"},
        {"a=datetime:2026-03-04 05:06:07", ParameterType::DateTime, "2026-03-04 05:06:07"},
        {"a=text:x=y:z", ParameterType::Text, "x=y:z"},
        {"a=null", ParameterType::Text, ""},
    };
    for (const Case& c : good) {
        Parameter p(QStringLiteral("a"));
        ParameterOption::parse(QString::fromUtf8(c.option)).applyTo(p);
        EXPECT_EQ(p.type(), c.type) << c.option;
        EXPECT_EQ(p.value().toString().toStdString(), c.value) << c.option;
    }
    for (const char* bad : {"a", "=float:1", "a=real:1", "a=integer:1.5", "a=date:31/02/2026",
                            "a=datetime:2026-03-04"}) {
        Parameter p(QStringLiteral("a"));
        EXPECT_THROW(ParameterOption::parse(QString::fromUtf8(bad)).applyTo(p),
                     std::invalid_argument)
            << bad;
    }
}

} // namespace
