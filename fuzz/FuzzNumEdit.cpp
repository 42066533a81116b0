// The numeric edit reads whatever the user typed or pasted into it.
#include "NumEdit.h"

#include <QApplication>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TNumEdit campo;
    campo.setDecimals(static_cast<quint8>(size % 5));
    campo.setText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    const double valor = campo.Value();
    campo.setValue(std::isfinite(valor) ? valor : 0);
    (void)campo.Value();
    return 0;
}
