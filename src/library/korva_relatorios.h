/* The traceability report module: the seven functions a host calls.
 *
 * Call order: load the library; DBSyncXE once; SetEmpresa whenever the company changes; the
 * report functions any number of times; LibExit once, after the last report screen closed;
 * unload. Every call comes from the thread that loaded the library, the host's user-interface
 * thread. The library shows its windows through the host's Qt application object when it
 * has one (a QApplication), and creates one of its own otherwise; windows shown without a
 * modal flag need the host to run that application's event loop.
 *
 * Errors: an export that fails leaves by throwing a C++ exception derived from
 * std::exception, whose what() is the message for the user in UTF-8 (the database driver's
 * own message for a database failure). The library shows no message of its own for it. The
 * host catches std::exception around each call; the library stays usable after a failed
 * DBSyncXE, which may then be called again. A call out of order fails the same way: a report
 * or SetEmpresa before DBSyncXE has connected, or any call after LibExit.
 *
 * LibExit destroys every screen the library opened, shown or closed by the user, so the
 * library can be unloaded while the host's application goes on.
 *
 * The connection text of DBSyncXE is lines NAME=VALUE separated by CR, LF or CR LF, in the
 * system's 8-bit encoding: "SERVER NAME" (sqlite:PATH, postgres:CONNINFO, or an Oracle
 * connect identifier), "USER NAME", "PASSWORD" and "DEFAULT COMPANY" (a company's code as
 * SetEmpresa takes it, written with the system's decimal separator; empty for none). The
 * password of the database role is not part of it: where the server checks one (Oracle), the
 * library reads it from the environment variable KORVA_ROLE_PASSWORD, or from the file
 * ~/.config/korva-relatorios/role-password readable only by its owner; the embedded file and
 * PostgreSQL need none.
 */
#ifndef KORVA_RELATORIOS_H
#define KORVA_RELATORIOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Connects to the database. The first two arguments are accepted and never read. */
void DBSyncXE(void* ignorado1, void* ignorado2, const char* textoConexao);

/* Makes a company the session's current one: a company's code, a whole number from 1 to
 * 999999999, or 0 for none. Any other value (NaN, an infinity, a fraction, a negative) fails
 * as described above, before the database is asked. */
void SetEmpresa(double empresa);

/* Open the report screens R13, R14 and R20. The first argument is never read; a nonzero
 * modal flag shows the screen modally (after checking that the database server's clock is
 * within three hours of the computer's) and returns when it closes. */
void Ex_F_RMapeamentoDesossaV7(void* ignorado, unsigned char modal);
void Ex_F_RMapeamentoExpedicaoQuartosV7(void* ignorado, unsigned char modal);
void Ex_F_RRastreabilidadeSinteseDesossaV7(void* ignorado, unsigned char modal);

/* Opens the recall trace screen (our own report), with the same arguments as the three above. */
void Ex_F_RRastreioRecolhimento(void* ignorado, unsigned char modal);

/* Releases what the library holds: the connection, its dialogs and windows. */
void LibExit(void);

#ifdef __cplusplus
}
#endif

#endif
