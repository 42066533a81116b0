#pragma once

#include "platform/report/PageModel.h"

#include <QString>
#include <vector>

// Finding what a generated report printed, for tests that read the page model.
namespace testsupport {

// Every text item that reads exactly `texto`, page by page.
std::vector<const platform::report::PageItem*>
textosIguais(const std::vector<platform::report::Page>& paginas, const QString& texto);
// The items point into the pages: pages that die at the end of the call would leave them dangling.
std::vector<const platform::report::PageItem*>
textosIguais(std::vector<platform::report::Page>&& paginas, const QString& texto) = delete;
// The first text item of a page that starts with `inicio`, or null.
const platform::report::PageItem* textoQueComeca(const platform::report::Page& pagina,
                                                 const QString& inicio);
const platform::report::PageItem* textoQueComeca(platform::report::Page&& pagina,
                                                 const QString& inicio) = delete;

// The text printed to the right of a caption on the same line (a header's filter value), the
// nearest one; null when the caption or its value is missing.
const platform::report::PageItem* textoAoLadoDe(const platform::report::Page& pagina,
                                                const QString& rotulo);
const platform::report::PageItem* textoAoLadoDe(platform::report::Page&& pagina,
                                                const QString& rotulo) = delete;

// Keeps only the last page, so that a report of thousands of pages need not be held.
struct UltimaPagina : platform::report::PageSink {
    void addPage(platform::report::Page pagina) override { ultima = std::move(pagina); }
    platform::report::Page ultima;
};

} // namespace testsupport
