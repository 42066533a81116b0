#pragma once

#include "PageModel.h"

#include <QJsonObject>
#include <vector>

class QIODevice;

// The page model as JSON, for tests, diffs between versions and debugging a layout:
// {"pages":[{"number":1,"width":210,"height":297,"items":[{"kind":"text",...}]}]}.
// Lengths are millimetres rounded to 0.01; colours are "#rrggbb"; images give only their
// pixel size.
namespace platform::report {

QJsonObject pageToJson(const Page& page);
QJsonObject pageModelToJson(const std::vector<Page>& pages);

// Streams the same document to a device one page per line as pages arrive, keeping none.
// finish() closes the document; the destructor does it if nobody did.
class JsonPageSink : public PageSink {
public:
    // The device must be open for writing and outlive the sink. Members of `leading` are
    // written before "pages", each on a line of its own (a report's data another tool reads).
    explicit JsonPageSink(QIODevice& device, QJsonObject leading = {});
    ~JsonPageSink() override;

    JsonPageSink(const JsonPageSink&) = delete;
    JsonPageSink& operator=(const JsonPageSink&) = delete;

    // Both throw std::runtime_error when the device refuses the data.
    void addPage(Page page) override;
    void finish();

private:
    void write(const QByteArray& data);
    QByteArray opening() const;

    QIODevice& m_device;
    QJsonObject m_leading;
    int m_pageCount = 0;
    bool m_finished = false;
};

} // namespace platform::report
