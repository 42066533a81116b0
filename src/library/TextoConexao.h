#pragma once

#include <QStringList>

// The connection text of DBSyncXE: lines NAME=VALUE separated by CR, LF or CR LF. The name is
// everything before the first "=", the value everything after it, neither trimmed; names
// match without regard to case, the first occurrence counts, an absent name reads empty.
class TextoConexao {
public:
    explicit TextoConexao(const QString& texto);

    QString valor(const QString& nome) const;

private:
    QStringList m_linhas;
};
