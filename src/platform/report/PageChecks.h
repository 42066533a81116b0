#pragma once

#include "PageModel.h"

#include <QString>

// What every laid-out page must be, whatever the data: each item inside the printable area and
// no two bands over each other. Layout checks every page it finishes, so that a fault in the
// page rules stops the run instead of writing a document with rows off the page.
namespace platform::report {

// The first fault of the page, in words for the user (naming the band), or empty when sound.
QString pageLayoutFault(const Page& page);

// A band as the user reads it in a message: "o cabeçalho de página", "o detalhe da seção X"...
QString bandDescription(const BandSpan& band);

} // namespace platform::report
