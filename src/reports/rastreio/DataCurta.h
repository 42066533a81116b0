#pragma once

#include <QDate>
#include <QString>

// The trace keeps its dates as the page prints them, "DD/MM/AAAA", and reads and writes them tens
// of thousands of times a run: these do it directly, without Qt's format parser (the same text
// as QDate's "dd/MM/yyyy").
QString dataCurta(const QDate& data);    // empty for an invalid date
QDate leDataCurta(const QString& texto); // invalid unless exactly DD/MM/AAAA
