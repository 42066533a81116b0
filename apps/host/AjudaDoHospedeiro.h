#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

// The host's options, and its help in Portuguese, written from them. The help needs no display
// and no application object: it is what a user without one reads to learn that the windows need
// one.
QList<QCommandLineOption> opcoesDoHospedeiro();
QString ajudaDoHospedeiro();
// Whether the command line asks for the help (-h, --help, -?), wherever it stands.
bool pedeAjuda(const QStringList& argumentos);
