#pragma once

#include "platform/data/Query.h"

#include <QString>

// A report query whose text is a template: every run starts again from the clean text, so
// that the conditions a run inserts never pile up from run to run. Closes the query and
// rebuilds its parameters from the template.
void restauraModelo(platform::data::Query& consulta, const QString& modelo);
