#pragma once

#include <QString>

class QWidget;

// The library's life: what its start-up creates, the application object its windows belong
// to, the connection of DBSyncXE and the release of LibExit.
namespace Biblioteca {

// Runs once when the library loads: the session data module and the default date format.
void inicia();

// The library's hidden main window, made on first need; when the host has no Qt application
// object, the library's own is created first. The report screens are kept by adotaTela.
QWidget* janelaPrincipal();

// Every export but DBSyncXE and LibExit starts here: refuses after LibExit, and before
// DBSyncXE has connected (so that no window is made without the application object).
void exigeConectada();

// The screen becomes the library's: LibExit destroys it if it still exists, so that no window
// of the library outlives its code.
QWidget* adotaTela(QWidget* tela);

void conecta(const QString& textoConexao);
void defineEmpresa(double empresa);

// Releases the report screens, the shared dialogs, the session data module (closing the
// connection) and, when the library made it, the application object; refuses a second time.
void finaliza();

} // namespace Biblioteca
