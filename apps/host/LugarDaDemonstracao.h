#pragma once

#include <QString>

// Where the host keeps the demo database it opens without arguments, and the command that
// makes it. From the build: build/demo.db, made by the build's command. Installed: the
// command beside the host, the database in the user's data folder
// (~/.local/share/korva-relatorios/demo.db), never beside the program.
struct LugarDaDemonstracao {
    QString banco;
    QString comando;
};
LugarDaDemonstracao lugarDaDemonstracao();
