#pragma once

#include <QString>

// Settings of the database session that do not travel in the connection text.
namespace ConfiguracaoSessao {

// Where the role password is read from, in this order: the environment variable, then a
// file that only its owner may read.
inline constexpr const char* kVariavelSenhaPapel = "KORVA_ROLE_PASSWORD";
QString arquivoSenhaPapel(); // ~/.config/korva-relatorios/role-password
// The file is read only when it is a regular file of at most this many bytes.
inline constexpr int kTamanhoMaximoArquivoSenha = 4096;

// The password that enables the application's role. Throws std::runtime_error with a
// Portuguese message when it is not set, or when the file may be read by others or is no
// small regular file.
QString senhaPapel();

} // namespace ConfiguracaoSessao
