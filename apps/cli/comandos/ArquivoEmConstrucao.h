#pragma once

#include "platform/output/SiblingTemporary.h"

#include <QString>

namespace cli {

// The demo database, built under a unique temporary name beside its place and moved over it in
// one rename only when complete (see platform::output::SiblingTemporary): runs at once never build
// into the same file, and a failure (a full disk, an exception, an interruption) leaves the place
// as it was and nothing beside it, SQLite's journal files of the temporary included. An existing
// file is replaced only when `substitui` is given.
class ArquivoEmConstrucao {
public:
    ArquivoEmConstrucao(const QString& destino, bool substitui);

    // Where to build; close every handle on it before conclui().
    const QString& temporario() const { return m_temporario.path(); }
    const QString& destino() const { return m_temporario.target(); }
    // Puts the temporary in place; throws when the place became unusable or the rename failed.
    void conclui();

private:
    void confereSubstituicao();

    platform::output::SiblingTemporary m_temporario;
    bool m_substitui;
};

} // namespace cli
