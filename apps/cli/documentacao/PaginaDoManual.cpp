#include "PaginaDoManual.h"

#include <QStringList>

namespace cli {

namespace {

// Text as roff prints it: a backslash is the escape character, a hyphen must be a minus so
// that an option can be searched and copied, and a line may not start with a request.
QString roff(const QString& texto) {
    QString saida = texto;
    saida.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    saida.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (saida.startsWith(QLatin1Char('.')) || saida.startsWith(QLatin1Char('\''))) {
        saida.prepend(QStringLiteral("\\&"));
    }
    return saida;
}

QString nomeDaOpcao(const QCommandLineOption& opcao) {
    QStringList nomes;
    for (const QString& nome : opcao.names()) {
        nomes << QStringLiteral("\\fB%1\\fR")
                     .arg(roff((nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                               nome));
    }
    QString texto = nomes.join(QStringLiteral(", "));
    if (!opcao.valueName().isEmpty()) {
        // Kept on one line with its option: "DD/MM/AAAA HH:MM:SS" is one value.
        texto += QStringLiteral("\\~\\fI%1\\fR")
                     .arg(roff(opcao.valueName()).replace(QLatin1Char(' '), QStringLiteral("\\~")));
    }
    return texto;
}

QString sinopse(const Comando& comando, const LinhaDeComando& linha) {
    QString texto =
        QStringLiteral(".B korva\\-relatorios %1\n").arg(roff(QString::fromLatin1(comando.nome)));
    // A required option (its help starts so) is written bare, the others between brackets.
    for (const QCommandLineOption& opcao : linha.opcoes) {
        texto += (opcao.description().startsWith(QStringLiteral("Obrigatória."))
                      ? QStringLiteral("%1\n")
                      : QStringLiteral("[%1]\n"))
                     .arg(nomeDaOpcao(opcao));
    }
    for (const ArgumentoPosicional& posicional : linha.posicionais) {
        texto += QStringLiteral("[\\fI%1\\fR]\n").arg(roff(posicional.nome));
    }
    return texto;
}

QString secaoDoComando(const Comando& comando, const LinhaDeComando& linha) {
    QString texto = QStringLiteral(".SS %1\n%2\n.PP\n")
                        .arg(roff(QString::fromLatin1(comando.nome)), roff(linha.descricao));
    // The help option every command takes (declara).
    texto += QStringLiteral(".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nMostra esta ajuda.\n");
    for (const QCommandLineOption& opcao : linha.opcoes) {
        texto += QStringLiteral(".TP\n%1\n%2\n").arg(nomeDaOpcao(opcao), roff(opcao.description()));
    }
    for (const ArgumentoPosicional& posicional : linha.posicionais) {
        texto += QStringLiteral(".TP\n\\fI%1\\fR\n%2\n")
                     .arg(roff(posicional.nome), roff(posicional.descricao));
    }
    return texto;
}

// What no option table says: how the tool ends, what it reads besides its options, examples.
const char* const kFinal = R"(.SH "CÓDIGOS DE SAÍDA"
.TP
.B 0
O comando terminou e gravou o que foi pedido.
.TP
.B 1
A execução falhou ou foi recusada: um filtro que a tela recusa (a mensagem da tela é
impressa), uma data fora de 01/01/1900 a 31/12/9999, um erro do banco, uma saída que não
pôde ser gravada. A mensagem diz o que falhou, onde e por quê; o texto do próprio banco vem
entre parênteses. Nenhuma saída anterior é alterada.
.TP
.B 2
Linha de comando errada: opção desconhecida, opção sem valor, argumento a mais, código que
não é número inteiro, valor mais longo que o seu campo, empresa inválida, nenhuma saída
pedida (\fB\-\-pdf\fR, \fB\-\-json\fR, \fB\-\-csv\fR ou \fB\-\-contar\fR).
.TP
.B 3
Nada a relatar: a tela não encontrou dados para o relatório (a sua mensagem é impressa) e
nenhum arquivo foi gravado. Não é uma falha: os relatórios agendados a registram no diário e
seguem.
.TP
.BR 130 ", " 143
Interrompido por SIGINT ou SIGTERM: a instrução em curso no servidor é cancelada e os
arquivos temporários são removidos.
.SH AMBIENTE
.TP
.B KORVA_ROLE_PASSWORD
A senha do papel KORVA_USER, habilitado em cada sessão dos relatórios, onde o servidor a
confere (Oracle); o banco embutido e o PostgreSQL não pedem senha do papel. Tem precedência
sobre o arquivo da senha. Só letras, dígitos, _, $ e #; nunca é mostrada nem registrada.
.TP
.BR PGPASSWORD ", " PGPASSFILE
A senha do login no PostgreSQL, quando a conexão não a traz (ver libpq).
.TP
.B QT_QPA_PLATFORM
Os comandos de relatório usam \fBoffscreen\fR quando ela não está definida: não precisam
de tela.
.SH ARQUIVOS
.TP
.I ~/.config/korva\-relatorios/role\-password
A senha do papel KORVA_USER quando \fBKORVA_ROLE_PASSWORD\fR não está definida: um arquivo
comum de no máximo 4 KiB, legível só pelo dono (\fBchmod 600\fR); qualquer outro é recusado
sem ser lido.
.TP
.I ~/.pgpass
As senhas do PostgreSQL (ver libpq).
.TP
.I /etc/korva\-relatorios/agendados.conf
O banco, a pasta e a empresa dos relatórios agendados (serviço
\fBkorva\-relatorios\-agendados.service\fR, disparado pelo timer de mesmo nome).
.TP
.I /etc/korva\-relatorios/role\-password
A senha do papel para os relatórios agendados, do root e só legível por ele (modo 600); o
serviço a recebe como credencial.
.SH EXEMPLOS
Cria o banco de demonstração e gera o R13 de todos os abates:
.PP
.nf
.RS
korva\-relatorios demo \-\-out /tmp/d.db
korva\-relatorios r13 \-\-db sqlite:/tmp/d.db \-\-sem\-data\-abate \-\-pdf /tmp/r13.pdf
.RE
.fi
.PP
O R20 da produção de ontem num servidor PostgreSQL, com o tempo de cada passo:
.PP
.nf
.RS
korva\-relatorios r20 \-\-db "postgres:host=srv dbname=korva" \e
    \-\-producao\-de 16/12/2026 \-\-producao\-ate 16/12/2026 \-\-pdf r20.pdf \-\-timing
.RE
.fi
.PP
Uma consulta com parâmetro, em CSV:
.PP
.nf
.RS
korva\-relatorios sql \-\-db sqlite:/tmp/d.db \-\-param "desde=date:2026\-12\-01" \e
    "SELECT COUNT(*) FROM KORVA_PEC.PESAGEM_DESOSSA WHERE DATA_MOVIMENTO >= :desde"
.RE
.fi
.PP
Liga os relatórios agendados (R20 de ontem e R14 da última semana, toda manhã):
.PP
.nf
.RS
systemctl enable \-\-now korva\-relatorios\-agendados.timer
.RE
.fi
.PP
O rastreio de recolhimento de um animal pelo brinco, do abate aos clientes:
.PP
.nf
.RS
korva\-relatorios rastreio \-\-db sqlite:/tmp/d.db \-\-brinco 69169671 \-\-pdf rastreio.pdf
.RE
.fi
.SH "VEJA TAMBÉM"
\fBkorva\-host \-\-help\fR (a aplicação com as telas dos relatórios),
.BR systemd.timer (5),
.BR journalctl (1)
)";

} // namespace

QString paginaDoManual(const std::vector<Comando>& comandos, const QString& versao) {
    QString texto =
        QStringLiteral(".\\\" Generated at build time from the command's option tables.\n"
                       ".TH KORVA\\-RELATORIOS 1 \"\" \"korva\\-relatorios %1\" "
                       "\"Comandos do usuário\"\n"
                       // Option names are not words to hyphenate.
                       ".nh\n.ad l\n"
                       ".SH NOME\n"
                       "korva\\-relatorios \\- relatórios de rastreabilidade da desossa "
                       "(R13, R14, R20) e rastreio de recolhimento, sem tela; banco de "
                       "demonstração e console SQL\n"
                       ".SH SINOPSE\n")
            .arg(roff(versao));
    QString secoes;
    for (const Comando& comando : comandos) {
        const LinhaDeComando linha = comando.linha();
        texto += sinopse(comando, linha) + QStringLiteral(".br\n");
        secoes += secaoDoComando(comando, linha);
    }
    texto += QStringLiteral(
        ".SH DESCRIÇÃO\n"
        "Cada comando lê suas opções; as que não forem informadas ficam com os valores "
        "iniciais da tela do relatório. Toda saída (\\fB\\-\\-pdf\\fR, \\fB\\-\\-json\\fR, cada "
        "arquivo de \\fB\\-\\-csv\\fR, \\fB\\-\\-out\\fR) é um arquivo comum, gravado num "
        "temporário ao lado e posto no lugar só quando todas as saídas da execução estão "
        "completas; um link simbólico, um dispositivo, um FIFO ou uma pasta são recusados antes "
        "de qualquer trabalho.\n"
        ".SH COMANDOS\n");
    return texto + secoes + QString::fromUtf8(kFinal);
}

} // namespace cli
