#pragma once

#include <QString>
#include <sys/types.h>

namespace platform::output {

// A file built under a temporary name beside its place and put there in one rename, only when
// complete. The place takes a regular file or nothing: a link (its target would be replaced), a
// device, a FIFO, a socket or a folder is refused when the temporary is made and again just
// before the rename; the temporary's own descriptor is checked to be a regular file. The folder
// is opened once, so the rename lands where the check looked. The temporary's name
// (FILE.criando-PID-XXXXXXXX) carries the process's id: making one first removes those that
// runs no longer alive left beside the same place, and an interrupted run removes its own.
// Every refusal names the place and the reason.
class SiblingTemporary {
public:
    // `mode`: the permissions of a new file (less the umask); a replaced file keeps its own.
    explicit SiblingTemporary(const QString& target, mode_t mode = 0666);
    // Removes the temporary, and the journal files a database keeps beside it, unless placed.
    ~SiblingTemporary();
    SiblingTemporary(const SiblingTemporary&) = delete;
    SiblingTemporary& operator=(const SiblingTemporary&) = delete;

    const QString& target() const { return m_target; }
    const QString& path() const { return m_path; }
    int descriptor() const { return m_descriptor; }
    // Whether a regular file stood at the place when last looked at.
    bool exists() const { return m_exists; }

    // Looks at the place again; throws when it would no longer take a regular file.
    void checkPlace();
    // Makes the content durable and closes the descriptor; throws when the system refuses.
    void sync();
    // Syncs (when not yet), looks at the place again and renames the temporary over it;
    // with `overwrite` false an existing file is refused, one that appeared meanwhile in the
    // same step as the rename.
    void place(bool overwrite);

    // Throws "Não foi possível gravar "<destino>": <motivo>".
    [[noreturn]] void refuse(const QString& reason) const;

private:
    void release();

    QString m_target;
    QString m_folderPath;
    QByteArray m_name;
    QByteArray m_temporaryName;
    QString m_path;
    int m_folder = -1;
    int m_descriptor = -1;
    int m_mark = -1;
    bool m_exists = false;
    mode_t m_previousMode = 0;
    bool m_placed = false;
};

} // namespace platform::output
