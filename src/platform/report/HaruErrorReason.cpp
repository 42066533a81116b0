#include "HaruErrorReason.h"

#include <hpdf_error.h>

namespace platform::report {

QString haruErrorReason(unsigned long status, unsigned long detail) {
    switch (status) {
    case HPDF_FAILD_TO_ALLOC_MEM:
        return QStringLiteral("faltou memória para o documento");
    case HPDF_STRING_OUT_OF_RANGE:
    case HPDF_BINARY_LENGTH_ERR:
        return QStringLiteral("um texto passou de 65 535 bytes numa só operação da biblioteca de "
                              "PDF");
    case HPDF_PAGE_INVALID_SIZE:
        return QStringLiteral("o tamanho da página está fora do que um PDF admite");
    case HPDF_PAGE_INVALID_FONT_SIZE:
        return QStringLiteral("o tamanho da fonte está fora do que um PDF admite");
    case HPDF_FILE_IO_ERROR:
    case HPDF_FILE_OPEN_ERROR:
        return QStringLiteral("a leitura de um arquivo falhou (erro %1 do sistema)").arg(detail);
    default:
        return QStringLiteral("a biblioteca de PDF falhou (erro 0x%1, detalhe %2)")
            .arg(status, 4, 16, QLatin1Char('0'))
            .arg(detail);
    }
}

} // namespace platform::report
