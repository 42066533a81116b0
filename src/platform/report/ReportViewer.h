#pragma once

#include "PageModel.h"

#include <QScrollArea>
#include <functional>

class QLabel;
class QPrinter;

// Shows a generated report's pages one at a time, zoomed, with grey around the page and
// scroll bars; generates on request and prints what it shows.
namespace platform::report {

class ReportViewer : public QScrollArea {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);

    // What generating the report means: it writes every page to the sink given.
    void setGenerator(std::function<void(PageSink&)> generator) {
        m_generator = std::move(generator);
    }
    // Runs the generator and shows the first page. Exceptions of the generator travel on.
    void generate();

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int absolutePageNo() const { return m_current + 1; }
    void gotoPage(int number); // out of range: clamped to the first or last page
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const;
    void setZoomPercentage(int percentage);

    QString status() const { return m_status; }
    const std::vector<Page>& pages() const { return m_pages; }
    // Prints the generated pages (or writes them to the file the dialog chose; see
    // PrinterOutput); from/to page of the printer choose a range.
    void print(QPrinter& printer);

signals:
    void pageChanged(int absolutePage);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double zoomFactor() const; // 1.0 = 96 dpi
    void refresh();
    void setStatus(const QString& status);

    std::function<void(PageSink&)> m_generator;
    std::vector<Page> m_pages;
    int m_current = 0;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_percentage = 100;
    QLabel* m_canvas;
    QString m_status;
};

} // namespace platform::report
