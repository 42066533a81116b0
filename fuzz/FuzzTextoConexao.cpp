// The connection text a host hands to DBSyncXE: any bytes, any line ends.
#include "TextoConexao.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto =
        QString::fromLocal8Bit(reinterpret_cast<const char*>(data), qsizetype(size));
    const TextoConexao conexao(texto);
    for (const char* nome : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
        const QString valor = conexao.valor(QString::fromLatin1(nome));
        if (valor.size() > texto.size()) {
            __builtin_trap(); // a value is always a piece of the text
        }
    }
    return 0;
}
