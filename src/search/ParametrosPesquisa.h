#pragma once

#include <QString>
#include <QVariant>

// How a search dialog offers its search: with the search panel (word search), or as a bare
// list to pick from.
enum class pgStyle { pgSingle, pgWordSearch };

// What a caller hands the report search dialog.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3; // "Contendo"
    QString nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};
