#pragma once

#include <QString>
#include <sys/types.h>

namespace cli {

// A file built under a temporary name beside its place and put there in one rename, only when
// complete. The place takes a regular file or nothing: a link (its target would be replaced), a
// device, a FIFO, a socket or a folder is refused when the temporary is made and again just
// before the rename; the temporary's own descriptor is checked to be a regular file. The folder
// is opened once, so the rename lands where the check looked. The temporary's name
// (FILE.criando-PID-XXXXXXXX) carries the process's id: making one first removes those that
// runs no longer alive left beside the same place, and an interrupted run removes its own.
// Every refusal names the place and the reason.
class TemporarioAoLado {
public:
    // `modo`: the permissions of a new file (less the umask); a replaced file keeps its own.
    explicit TemporarioAoLado(const QString& destino, mode_t modo = 0666);
    // Removes the temporary, and the journal files a database keeps beside it, unless placed.
    ~TemporarioAoLado();
    TemporarioAoLado(const TemporarioAoLado&) = delete;
    TemporarioAoLado& operator=(const TemporarioAoLado&) = delete;

    const QString& destino() const { return m_destino; }
    const QString& caminho() const { return m_caminho; }
    int descritor() const { return m_descritor; }
    // Whether a regular file stood at the place when last looked at.
    bool existe() const { return m_existe; }

    // Looks at the place again; throws when it would no longer take a regular file.
    void confereLugar();
    // Makes the content durable and closes the descriptor; throws when the system refuses.
    void sincroniza();
    // Syncs (when not yet), looks at the place again and renames the temporary over it;
    // with `sobrescreve` false an existing file is refused, one that appeared meanwhile in the
    // same step as the rename.
    void coloca(bool sobrescreve);

    // Throws "Não foi possível gravar "<destino>": <motivo>".
    [[noreturn]] void recusa(const QString& motivo) const;

private:
    void libera();

    QString m_destino;
    QString m_pasta;
    QByteArray m_nome;
    QByteArray m_nomeTemporario;
    QString m_caminho;
    int m_diretorio = -1;
    int m_descritor = -1;
    int m_marca = -1;
    bool m_existe = false;
    mode_t m_modoAnterior = 0;
    bool m_colocado = false;
};

} // namespace cli
