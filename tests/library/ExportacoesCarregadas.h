#pragma once

// The library as a host holds it: loaded with dlopen, reached only through its seven exports by
// name, unloaded with dlclose.
#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace testsupport {

class ExportacoesCarregadas {
public:
    using DBSyncXE_t = void (*)(void*, void*, const char*);
    using SetEmpresa_t = void (*)(double);
    using Relatorio_t = void (*)(void*, unsigned char);
    using LibExit_t = void (*)();

    ExportacoesCarregadas() {
        handle = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            throw std::runtime_error(dlerror());
        }
        dbSync = reinterpret_cast<DBSyncXE_t>(dlsym(handle, "DBSyncXE"));
        setEmpresa = reinterpret_cast<SetEmpresa_t>(dlsym(handle, "SetEmpresa"));
        r13 = reinterpret_cast<Relatorio_t>(dlsym(handle, "Ex_F_RMapeamentoDesossaV7"));
        r14 = reinterpret_cast<Relatorio_t>(dlsym(handle, "Ex_F_RMapeamentoExpedicaoQuartosV7"));
        r20 = reinterpret_cast<Relatorio_t>(dlsym(handle, "Ex_F_RRastreabilidadeSinteseDesossaV7"));
        rastreio = reinterpret_cast<Relatorio_t>(dlsym(handle, "Ex_F_RRastreioRecolhimento"));
        libExit = reinterpret_cast<LibExit_t>(dlsym(handle, "LibExit"));
    }
    ExportacoesCarregadas(const ExportacoesCarregadas&) = delete;
    ExportacoesCarregadas& operator=(const ExportacoesCarregadas&) = delete;

    // Whether the library's code is still mapped in the process.
    static bool carregada() {
        void* outra = dlopen(KORVA_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
        if (outra != nullptr) {
            dlclose(outra);
        }
        return outra != nullptr;
    }

    void* handle = nullptr;
    DBSyncXE_t dbSync = nullptr;
    SetEmpresa_t setEmpresa = nullptr;
    Relatorio_t r13 = nullptr, r14 = nullptr, r20 = nullptr, rastreio = nullptr;
    LibExit_t libExit = nullptr;
};

// What the host receives from a call: nothing, or the message of the exception.
template <typename F> std::string erroDe(F chamada) {
    try {
        chamada();
    } catch (const std::exception& erro) {
        return erro.what();
    }
    return {};
}

} // namespace testsupport
