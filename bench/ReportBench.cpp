// How fast the report engine lays out and writes a long report: 100 000 rows in two group
// levels with totals, a page header and a "page N of M" footer; the PDF through Qt's paint
// engine and through libharu. Run it with /usr/bin/time -v
// for the peak memory; the PDF size is printed as a counter.
#include "platform/report/HaruPdfRenderer.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/ReportGenerator.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using platform::data::DataSet;
using platform::data::FieldType;
using platform::data::Value;
using namespace platform::report;

DataSet weighings(int rows) {
    std::vector<Value> cells;
    cells.reserve(static_cast<std::size_t>(rows) * 4);
    const QDateTime start(QDate(2026, 1, 5), QTime(6, 0));
    for (int i = 0; i < rows; ++i) {
        cells.push_back(Value::int32(i / 20000)); // line
        cells.push_back(Value::int32(i / 400));   // production order
        cells.push_back(Value::float64(40.0 + (i % 700) / 10.0));
        cells.push_back(Value::dateTime(start.addSecs(i * 30)));
    }
    return DataSet({{QStringLiteral("LINHA"), FieldType::Int32},
                    {QStringLiteral("OP"), FieldType::Int32},
                    {QStringLiteral("PESO"), FieldType::Float64},
                    {QStringLiteral("DATA_MOVIMENTO"), FieldType::DateTime}},
                   std::move(cells));
}

ReportItem text(ReportItem::Kind kind, const QString& what, double x, const QString& format = {}) {
    ReportItem item;
    item.kind = kind;
    (kind == ReportItem::Kind::Label ? item.text : item.field) = what;
    item.displayFormat = format;
    item.box = {x, 0.5, 35, 4};
    return item;
}

Report weighingsReport(DataSet& data) {
    Report report;
    report.pipeline = &data;
    report.pageHeader.heightMm = 12;
    report.pageHeader.items = {
        text(ReportItem::Kind::Label, QStringLiteral("Pesagens de desossa"), 0)};
    ReportItem pages;
    pages.kind = ReportItem::Kind::SystemVariable;
    pages.variable = SystemVariable::PageNofM;
    pages.box = {150, 0, 40, 4};
    report.pageFooter.heightMm = 6;
    report.pageFooter.items = {pages};
    report.detail.heightMm = 4.5;
    report.detail.items = {text(ReportItem::Kind::DataText, QStringLiteral("OP"), 0),
                           text(ReportItem::Kind::DataText, QStringLiteral("DATA_MOVIMENTO"), 40,
                                QStringLiteral("dd/mm/yyyy hh:nn:ss")),
                           text(ReportItem::Kind::DataText, QStringLiteral("PESO"), 90,
                                QStringLiteral("#,0.000;-#,0.000"))};
    for (const char* field : {"LINHA", "OP"}) {
        Group group;
        group.breakField = QString::fromLatin1(field);
        group.header.heightMm = 5;
        group.header.items = {text(ReportItem::Kind::DataText, group.breakField, 0)};
        ReportItem total = text(ReportItem::Kind::Calc, QStringLiteral("PESO"), 90,
                                QStringLiteral("#,0.000;-#,0.000"));
        total.resetGroup = static_cast<int>(report.groups.size());
        group.footer.heightMm = 5;
        group.footer.items = {text(ReportItem::Kind::Label, QStringLiteral("Total"), 0), total};
        report.groups.push_back(group);
    }
    return report;
}

class DiscardPages : public PageSink {
public:
    void addPage(Page) override {}
};

void layoutOnly(benchmark::State& state) {
    DataSet data = weighings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Report report = weighingsReport(data);
        DiscardPages sink;
        benchmark::DoNotOptimize(generateReport(report, sink));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void layoutAndPdf(benchmark::State& state) {
    DataSet data = weighings(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("relatorio.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Report report = weighingsReport(data);
        PdfRenderer pdf(file);
        pages = generateReport(report, pdf);
        pdf.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(file).size()) / 1048576.0;
}

void layoutAndHaruPdf(benchmark::State& state) {
    DataSet data = weighings(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("relatorio.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Report report = weighingsReport(data);
        HaruPdfRenderer pdf(file);
        pages = generateReport(report, pdf);
        pdf.finish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(file).size()) / 1048576.0;
}

BENCHMARK(layoutOnly)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(layoutAndPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(layoutAndHaruPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
