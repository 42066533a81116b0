#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/ReportModel.h"

#include <vector>

// The page model's invariants, asserted on every report a test lays out: every item inside its
// page's printable area; no two bands over each other; no group heading (nor a table's title)
// as the last thing on a page; no one-line text wider than its box; "Pág. N de M" saying the
// page's place and the report's count. A fault in the page rules then fails every test whose
// report it touches, not only the one written for it.
namespace testsupport {

// Checks pages as they come (for sinks that do not keep them), then the count at the end.
class ConferenteDePaginas {
public:
    void confere(const platform::report::Page& pagina);
    // After the last page: the "de M" of every page against the count.
    void termina(int totalDePaginas);

private:
    int m_paginas = 0;
    std::vector<int> m_totaisDitos; // the M each page printed
    // The previous page's last body band, when it was a table's title (its sub-report's name):
    // the next page repeating that title means it stood alone.
    QString m_tituloNoPe;
    bool m_haTituloNoPe = false;
};

// Asserts the invariants of a whole laid-out report.
void conferePaginas(const std::vector<platform::report::Page>& paginas);

// Lays the report out, asserts its invariants and gives its pages.
std::vector<platform::report::Page> geraPaginas(platform::report::Report& relatorio);
// The same into a collector the test keeps; gives the page count.
int geraPaginas(platform::report::Report& relatorio, platform::report::PageCollector& paginas);

// Keeps only the last page, so that a report of thousands of pages need not be held; checks
// every page as it passes (call termina with the count).
struct UltimaPaginaConferida : platform::report::PageSink {
    void addPage(platform::report::Page pagina) override {
        conferente.confere(pagina);
        ultima = std::move(pagina);
    }
    platform::report::Page ultima;
    ConferenteDePaginas conferente;
};

} // namespace testsupport
