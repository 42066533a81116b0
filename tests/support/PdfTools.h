#pragma once

// poppler-utils run on the PDFs the renderers write (what a reader of the file sees), and a
// device that refuses every write.
#include <QIODevice>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace pdftools {

struct ToolResult {
    int exitCode = -1;
    QString output;
};

inline std::optional<ToolResult> runTool(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return ToolResult{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

#define REQUIRE_TOOL(result, program)                                                              \
    if (!(result)) {                                                                               \
        GTEST_SKIP() << program << " não está instalado (poppler-utils)";                          \
    }

// pdfinfo's "Key: value" lines.
inline QString pdfInfoValue(const QString& info, const QString& key) {
    const QRegularExpression re(
        QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
        QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

inline int pageObjects(const QByteArray& pdf) {
    static const QRegularExpression re(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int count = 0;
    auto it = re.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

struct Word {
    QString text;
    QRectF pt;
};

// Words with their boxes in points, as pdftotext -bbox reads them from the PDF.
inline std::vector<Word> pdfWords(const QString& file) {
    std::vector<Word> words;
    const auto result =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!result) {
        return words;
    }
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = re.globalMatch(result->output);
    while (it.hasNext()) {
        const auto m = it.next();
        words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// A device that takes nothing and says why, as a full disk would.
class FullDevice : public QIODevice {
public:
    FullDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override {
        setErrorString(QStringLiteral("sem espaço no dispositivo"));
        return -1;
    }
};

} // namespace pdftools
