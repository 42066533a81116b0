#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

namespace testescli {

// One run of a command, for a comparison of outputs: what it is, and its options after the
// command and its --db.
struct Execucao {
    const char* nome;
    QStringList argumentos;
};

// Every output of a run: the CSVs in its folder and the page model (named "*.saida"), by name.
// The page model's print date and time (the clock at the run) and the trace's own record of
// when it was made and how long it took are what two runs of the same report differ in: they
// are masked.
std::map<QString, QByteArray> saidasDaPasta(const QString& pasta);

// Expects the two runs' outputs to be the same files with the same bytes, naming the first
// byte where one differs.
void esperaSaidasIguais(const std::map<QString, QByteArray>& primeira,
                        const std::map<QString, QByteArray>& segunda);

} // namespace testescli
