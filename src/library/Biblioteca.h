#pragma once

#include <QString>

class QWidget;

// The library's life: what its start-up creates, the application object its windows belong
// to, the connection of DBSyncXE and the release of LibExit.
namespace Biblioteca {

// Runs once when the library loads: the session data module and the default date format.
void inicia();

// The hidden main window that owns the report screens, made on first need; when the host has
// no Qt application object, the library's own is created first.
QWidget* janelaPrincipal();

void conecta(const QString& textoConexao);
void defineEmpresa(double empresa);

// Releases the session data module (closing the connection), the report screens and, when
// the library made it, the application object.
void finaliza();

} // namespace Biblioteca
