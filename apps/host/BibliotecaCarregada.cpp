#include "BibliotecaCarregada.h"

#include <dlfcn.h>
#include <stdexcept>

namespace {

template <typename F> void resolve(void* handle, const char* nome, F& funcao) {
    funcao = reinterpret_cast<F>(dlsym(handle, nome));
    if (funcao == nullptr) {
        throw std::runtime_error(std::string("A biblioteca não exporta ") + nome + ".");
    }
}

} // namespace

BibliotecaCarregada::BibliotecaCarregada(const QString& caminho) {
    m_handle = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        throw std::runtime_error(std::string("Não foi possível carregar a biblioteca: ") +
                                 dlerror());
    }
    resolve(m_handle, "DBSyncXE", m_dbSync);
    resolve(m_handle, "SetEmpresa", m_setEmpresa);
    resolve(m_handle, "Ex_F_RMapeamentoDesossaV7", m_r13);
    resolve(m_handle, "Ex_F_RMapeamentoExpedicaoQuartosV7", m_r14);
    resolve(m_handle, "Ex_F_RRastreabilidadeSinteseDesossaV7", m_r20);
    resolve(m_handle, "Ex_F_RRastreioRecolhimento", m_rastreio);
    resolve(m_handle, "LibExit", m_libExit);
}

BibliotecaCarregada::~BibliotecaCarregada() {
    try {
        m_libExit();
    } catch (...) {
        // Leaving anyway.
    }
    dlclose(m_handle);
}

void BibliotecaCarregada::conecta(const QString& textoConexao) {
    m_dbSync(nullptr, nullptr, textoConexao.toLocal8Bit().constData());
}

void BibliotecaCarregada::defineEmpresa(double empresa) {
    m_setEmpresa(empresa);
}
void BibliotecaCarregada::abreR13(bool modal) {
    m_r13(nullptr, modal ? 1 : 0);
}
void BibliotecaCarregada::abreR14(bool modal) {
    m_r14(nullptr, modal ? 1 : 0);
}
void BibliotecaCarregada::abreR20(bool modal) {
    m_r20(nullptr, modal ? 1 : 0);
}
void BibliotecaCarregada::abreRastreio(bool modal) {
    m_rastreio(nullptr, modal ? 1 : 0);
}
