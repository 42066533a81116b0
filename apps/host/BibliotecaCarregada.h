#pragma once

#include <QString>

// The report library as the host holds it: loaded with dlopen, reached through its seven
// exported functions, released with LibExit before it is unloaded.
class BibliotecaCarregada {
public:
    explicit BibliotecaCarregada(const QString& caminho); // throws std::runtime_error
    ~BibliotecaCarregada();
    BibliotecaCarregada(const BibliotecaCarregada&) = delete;
    BibliotecaCarregada& operator=(const BibliotecaCarregada&) = delete;

    // Each throws what the export threw (std::exception with the message for the user).
    void conecta(const QString& textoConexao);
    void defineEmpresa(double empresa);
    void abreR13(bool modal);
    void abreR14(bool modal);
    void abreR20(bool modal);
    void abreRastreio(bool modal);

private:
    void* m_handle = nullptr;
    void (*m_dbSync)(void*, void*, const char*) = nullptr;
    void (*m_setEmpresa)(double) = nullptr;
    void (*m_r13)(void*, unsigned char) = nullptr;
    void (*m_r14)(void*, unsigned char) = nullptr;
    void (*m_r20)(void*, unsigned char) = nullptr;
    void (*m_rastreio)(void*, unsigned char) = nullptr;
    void (*m_libExit)() = nullptr;
};
