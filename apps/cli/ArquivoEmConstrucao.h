#pragma once

#include <QString>

namespace cli {

// A file built under a unique temporary name beside its place and moved over it in one rename
// only when complete: runs at once never build into the same file, and a failure (a full disk,
// an exception) leaves the place as it was and nothing beside it, SQLite's journal files of the
// temporary included. The place must be a regular file or nothing; an existing file is replaced
// only when `substitui` is given. Every refusal names the file and the reason.
class ArquivoEmConstrucao {
public:
    ArquivoEmConstrucao(const QString& destino, bool substitui);
    ~ArquivoEmConstrucao();
    ArquivoEmConstrucao(const ArquivoEmConstrucao&) = delete;
    ArquivoEmConstrucao& operator=(const ArquivoEmConstrucao&) = delete;

    // Where to build; close every handle on it before conclui().
    const QString& temporario() const { return m_temporario; }
    // The file that will be replaced: the given name, or the file its link points to.
    const QString& destinoFinal() const { return m_final; }
    // Puts the temporary in place; throws when the place became unusable or the rename failed.
    void conclui();

private:
    QString m_destino;
    QString m_final;
    QString m_temporario;
    bool m_substitui;
    bool m_concluido = false;
};

} // namespace cli
