#include "CliProcess.h"

#include <gtest/gtest.h>

namespace {

// Every command answers a wrong command line the same way: exit 2 and what is wrong, in
// Portuguese, before it touches any database.
TEST(UsoIncorreto, EveryCommandRefusesAWrongCommandLineWithTheSameStatus) {
    const QString banco = QStringLiteral("sqlite:/nao-existe/korva.db");
    struct Caso {
        QStringList argumentos;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{QStringLiteral("sql"), QStringLiteral("--db"), banco, QStringLiteral("--nao-existe")},
         "Opção desconhecida: --nao-existe."},
        {{QStringLiteral("demo"), QStringLiteral("--nao-existe"), QStringLiteral("-x")},
         "Opções desconhecidas: --nao-existe, -x."},
        {{QStringLiteral("r13"), QStringLiteral("--db"), banco, QStringLiteral("--nao-existe")},
         "Opção desconhecida: --nao-existe."},
        {{QStringLiteral("sql"), QStringLiteral("SELECT 1 FROM DUAL"), QStringLiteral("--db")},
         "Falta o valor da opção --db."},
        {{QStringLiteral("demo"), QStringLiteral("--out")}, "Falta o valor da opção --out."},
        {{QStringLiteral("r13"), QStringLiteral("--db"), banco, QStringLiteral("--timing=sim")},
         "A opção --timing não aceita valor."},
        // An unquoted text: its words after the first would be lost.
        {{QStringLiteral("sql"), QStringLiteral("--db"), banco, QStringLiteral("SELECT"),
          QStringLiteral("1")},
         "Argumento inesperado: \"1\"."},
        {{QStringLiteral("demo"), QStringLiteral("--out"), QStringLiteral("/nao-existe/demo.db"),
          QStringLiteral("sobra")},
         "Argumento inesperado: \"sobra\"."},
        {{QStringLiteral("r13"), QStringLiteral("--db"), banco, QStringLiteral("--observacao"),
          QStringLiteral("lote"), QStringLiteral("conferido"), QStringLiteral("hoje")},
         "Argumento inesperado: \"conferido hoje\"."},
        // A value given twice: one of them would be silently lost (the first output).
        {{QStringLiteral("r13"), QStringLiteral("--db"), banco, QStringLiteral("--pdf"),
          QStringLiteral("/tmp/a.pdf"), QStringLiteral("--pdf"), QStringLiteral("/tmp/b.pdf")},
         "A opção --pdf foi dada mais de uma vez"},
        {{QStringLiteral("rastreio"), QStringLiteral("--db"), banco, QStringLiteral("--csv"),
          QStringLiteral("/tmp/a"), QStringLiteral("--brinco"), QStringLiteral("1"),
          QStringLiteral("--csv"), QStringLiteral("/tmp/b")},
         "A opção --csv foi dada mais de uma vez"},
        {{QStringLiteral("r20"), QStringLiteral("--json"), QStringLiteral("/tmp/a.json"),
          QStringLiteral("--db"), banco, QStringLiteral("--json=/tmp/a.json")},
         "A opção --json foi dada mais de uma vez"},
        {{QStringLiteral("demo"), QStringLiteral("--out"), QStringLiteral("/nao-existe/a.db"),
          QStringLiteral("--out"), QStringLiteral("/nao-existe/b.db")},
         "A opção --out foi dada mais de uma vez"},
    };
    for (const Caso& caso : casos) {
        const QString linha = caso.argumentos.join(QLatin1Char(' '));
        const CliRun run = runCli(caso.argumentos);
        EXPECT_EQ(run.exitCode, 2) << linha.toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.mensagem)))
            << linha.toStdString() << "\n"
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << linha.toStdString();
    }
}

} // namespace
