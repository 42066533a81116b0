#pragma once

#include <QString>

// Memos of codes, one per line, as the report screens use them: written to a key list of the
// session, and shown in the printed header.

// Empties key list `chave` and writes each non-blank line of the memo to it as text, trimmed
// (a stray blank would otherwise match no code) and once. Returns whether any line was written.
bool InsereListaTextos(qint32 chave, const QString& memo);

// The header's text of a memo filter: `prefixo`, then each non-blank line trimmed, preceded by
// ", " unless it is the memo's first line; `semLinhas` after the prefix when the memo is blank.
QString TextoListaDoMemo(const QString& prefixo, const QString& memo, const QString& semLinhas);
