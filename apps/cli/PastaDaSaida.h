#pragma once

#include <QString>
#include <vector>

namespace cli {

// The folder a run's outputs go into (--csv), made when it is missing, with the missing
// folders above it, when the run starts; what was made is removed again when the run fails or
// is interrupted, so a failed run leaves no empty folder behind. A path that exists and is not
// a folder, or that passes through a file, is refused naming it.
class PastaDaSaida {
public:
    explicit PastaDaSaida(const QString& caminho);
    // Removes the folders it made (when empty), unless the run kept them.
    ~PastaDaSaida();
    PastaDaSaida(const PastaDaSaida&) = delete;
    PastaDaSaida& operator=(const PastaDaSaida&) = delete;

    void mantem();

private:
    void desfaz();

    struct Criada {
        QString caminho;
        int marca;
    };
    std::vector<Criada> m_criadas;
};

} // namespace cli
