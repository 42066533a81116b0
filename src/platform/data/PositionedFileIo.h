#pragma once

#include <QString>
#include <QtGlobal>

// Whole reads and writes at an offset of an open descriptor (a temporary file that rows or
// pages spill to): every byte accounted for, so that a full disk or a file-size limit is told
// with the system's reason instead of being left to a buffer that would fail later without
// one.
namespace platform::data {

// Empty when every byte was written; otherwise the system's reason.
QString writeAllAt(int descriptor, const char* data, qint64 size, qint64 offset);
// Empty when every byte was read; otherwise the system's reason, or that the file ended first.
QString readAllAt(int descriptor, char* data, qint64 size, qint64 offset);

} // namespace platform::data
