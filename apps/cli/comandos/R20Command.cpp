#include "R20Command.h"

#include "ChamadaProtegida.h"
#include "Contagem.h"
#include "ExecutorRelatorio.h"
#include "NumEdit.h"
#include "OpcoesDaTela.h"
#include "U_RRastreabilidadeSinteseDesossaV7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <set>

namespace cli {

namespace {

using Tela = TF_RRastreabilidadeSinteseDesossaV7;
using platform::data::DataSet;
using platform::data::Field;
using platform::data::FieldType;
using platform::data::Value;

QString comoLinhas(const QString& lista) {
    return lista.split(QLatin1Char(',')).join(QLatin1Char('\n'));
}

void dataDaOpcao(const QCommandLineParser& o, const char* nome, QDateTimeEdit* campo) {
    if (dada(o, nome)) {
        campo->setDate(momentoDaOpcao(o, QString::fromLatin1(nome), false).date());
    }
}

const std::vector<OpcaoDaTela<Tela>>& opcoesR20() {
    static const std::vector<OpcaoDaTela<Tela>> tabela{
        {"linha", "Linha de produção (padrão: todas).", "id",
         [](const QCommandLineParser& o, Tela& t) {
             if (!dada(o, "linha")) {
                 return;
             }
             const int indice =
                 t.dblLinhaProducao->findData(codigoDaOpcao(o, QStringLiteral("linha")));
             if (indice < 0) {
                 recusa(QStringLiteral(
                            "Linha de produção %1 não encontrada entre as linhas permitidas.")
                            .arg(valor(o, "linha")));
             }
             t.dblLinhaProducao->setCurrentIndex(indice);
         },
         ValorDaOpcao::Codigo},
        {"sem-data-producao", "Não filtra pela data de produção.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "sem-data-producao")) {
                 t.cbFiltrarDataProducao->setChecked(false);
                 executa([&t] { t.cbFiltrarDataProducaoClick(); });
             }
         }},
        {"producao-de", "Data inicial da produção.", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) {
             dataDaOpcao(o, "producao-de", t.dtDataInicio);
         }},
        {"producao-ate", "Data final da produção.", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) {
             dataDaOpcao(o, "producao-ate", t.dtDataFim);
         }},
        {"abate-de", "Data inicial do abate (liga o filtro do abate).", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "abate-de") || dada(o, "abate-ate")) {
                 t.cbFiltrarDataAbate->setChecked(true);
                 executa([&t] { t.cbFiltrarDataAbateClick(); });
             }
             dataDaOpcao(o, "abate-de", t.dtDataAbateInicio);
         }},
        {"abate-ate", "Data final do abate (liga o filtro do abate).", "DD/MM/AAAA",
         [](const QCommandLineParser& o, Tela& t) {
             dataDaOpcao(o, "abate-ate", t.dtDataAbateFim);
         }},
        {"tipos",
         "Tipos de peça, separados por vírgula: traseiro, ponta, dianteiro (padrão: os três).",
         "tipos",
         [](const QCommandLineParser& o, Tela& t) {
             if (!dada(o, "tipos")) {
                 return;
             }
             const QStringList tipos =
                 valor(o, "tipos").split(QLatin1Char(','), Qt::SkipEmptyParts);
             for (const QString& tipo : tipos) {
                 if (tipo != QLatin1String("traseiro") && tipo != QLatin1String("ponta") &&
                     tipo != QLatin1String("dianteiro")) {
                     recusa(QStringLiteral("Tipo de peça inválido: \"%1\" (traseiro, ponta ou "
                                           "dianteiro).")
                                .arg(tipo));
                 }
             }
             t.cbTraseiro->setChecked(tipos.contains(QLatin1String("traseiro")));
             t.cbPontaAgulha->setChecked(tipos.contains(QLatin1String("ponta")));
             t.cbDianteiro->setChecked(tipos.contains(QLatin1String("dianteiro")));
         }},
        {"ops", "Ordens de produção, separadas por vírgula.", "N,N",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "ops")) {
                 t.edtOrdemProducao->setPlainText(
                     codigosDaOpcao(o, QStringLiteral("ops")).join(QLatin1Char('\n')));
                 executa([&t] { t.edtOrdemProducaoExit(); });
             }
         },
         ValorDaOpcao::Codigos},
        {"destinos", "Siglas dos destinos, separadas por vírgula.", "SIGLA,SIGLA",
         [](const QCommandLineParser& o, Tela& t) {
             if (dada(o, "destinos")) {
                 t.edtDestinos->setPlainText(comoLinhas(valor(o, "destinos")));
                 executa([&t] { t.edtDestinosExit(); });
             }
         }},
        {"produto", "Código do produto.", "codigo",
         [](const QCommandLineParser& o, Tela& t) {
             if (!dada(o, "produto")) {
                 return;
             }
             t.edtProduto->setValue(codigoDaOpcao(o, QStringLiteral("produto")));
             // As on the screen: an unknown product is said, and the run goes on with the
             // code as typed.
             chamadaProtegida([&t] { t.edtProdutoExit(); }, nullptr);
         },
         ValorDaOpcao::Codigo},
        {"agrupar-habilitacao", "Agrupa as entradas por tipo de peça e habilitação.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.chkTotalizarPorHabilitacao->setChecked(dada(o, "agrupar-habilitacao"));
         }},
        {"sem-assinaturas", "Não imprime as assinaturas.", nullptr,
         [](const QCommandLineParser& o, Tela& t) {
             t.chkAssinaturas->setChecked(!dada(o, "sem-assinaturas"));
         }},
        {"observacao", "Texto da observação.", "texto",
         [](const QCommandLineParser& o, Tela& t) {
             t.edtObservacao->setPlainText(valor(o, "observacao"));
         }},
    };
    return tabela;
}

// The inputs of every order the report printed, in one data set: the order's key, then the
// list's own columns.
class EntradasPorOrdem {
public:
    explicit EntradasPorOrdem(const DataSet* lista)
        : m_lista(lista) {}
    void acrescenta(double op) {
        if (!m_lidas.insert(op).second || !m_lista->isActive()) {
            return;
        }
        if (m_campos.empty()) {
            m_campos.push_back(Field{QStringLiteral("ORDEM_RELATORIO"), FieldType::Float64});
            m_campos.insert(m_campos.end(), m_lista->fields().begin(), m_lista->fields().end());
        }
        for (qsizetype r = 0; r < m_lista->recordCount(); ++r) {
            m_celulas.push_back(Value::float64(op));
            for (int c = 0; c < m_lista->fieldCount(); ++c) {
                m_celulas.push_back(m_lista->value(r, c));
            }
        }
        m_conjunto = DataSet(m_campos, m_celulas);
    }
    const DataSet* conjunto() const { return &m_conjunto; }

private:
    const DataSet* m_lista;
    std::set<double> m_lidas;
    std::vector<Field> m_campos;
    std::vector<Value> m_celulas;
    DataSet m_conjunto;
};

class R20SemTela : public RelatorioSemTela {
public:
    R20SemTela() {
        m_tela.aoLerEntradas = [this](const OrdemDaEntrada& ordem) {
            if (ordem.op != 0) {
                m_entradas.acrescenta(ordem.op);
                m_porHabilitacao.acrescenta(ordem.op);
            }
        };
    }
    void mostra() override { m_tela.FormShow(); }
    void aplicaFiltros(const QCommandLineParser& opcoes) override {
        aplicaOpcoes(opcoesR20(), opcoes, m_tela);
    }
    void prepara() override { m_tela.PreparaRelatorio(); }
    platform::report::Report& relatorio() override { return m_tela.ppRelatorio; }
    // The report's data set and, every order's rows in one, the two lists read per order.
    static QStringList conjuntos() {
        return {QStringLiteral("cds_Relatorio"), QStringLiteral("cds_RelEntradas"),
                QStringLiteral("cds_RelEntrTotalPorHabilit")};
    }
    std::vector<Conjunto> conjuntosAbertos() const override {
        return {{conjuntos()[0], &m_tela.cds_Relatorio},
                {conjuntos()[1], m_entradas.conjunto()},
                {conjuntos()[2], m_porHabilitacao.conjunto()}};
    }
    QString quantidade() const override {
        std::set<double> ordens;
        for (qsizetype r = 0; r < m_tela.cds_Relatorio.recordCount(); ++r) {
            ordens.insert(m_tela.cds_Relatorio
                              .value(r, m_tela.cds_Relatorio.requireField(QStringLiteral("OP")))
                              .toDouble());
        }
        return QStringLiteral("%1 em %2")
            .arg(contagem(m_tela.cds_Relatorio.recordCount(), "linha de produção",
                          "linhas de produção"),
                 contagem(static_cast<qint64>(ordens.size()), "ordem", "ordens"));
    }

private:
    TF_RRastreabilidadeSinteseDesossaV7 m_tela;
    EntradasPorOrdem m_entradas{&m_tela.cds_RelEntradas};
    EntradasPorOrdem m_porHabilitacao{&m_tela.cds_RelEntrTotalPorHabilit};
};

ComandoRelatorio comandoR20() {
    ComandoRelatorio comando;
    comando.codigo = QStringLiteral("R20");
    comando.nome = QStringLiteral("r20");
    comando.descricao = QStringLiteral(
        "Gera o R20 - Rastreabilidade - Sintese de Produção (Desossa) pela mesma tela, sem "
        "mostrá-la. Opções não informadas ficam com os valores iniciais da tela.");
    comando.opcoes = opcoesDoComando(opcoesR20());
    comando.cria = [] {
        return std::make_unique<R20SemTela>();
    };
    comando.conjuntos = R20SemTela::conjuntos();
    return comando;
}

} // namespace

LinhaDeComando linhaDeComandoR20() {
    return linhaDeComando(comandoR20());
}

int runR20Command(const QStringList& arguments) {
    return executaComandoRelatorio(comandoR20(), arguments);
}

} // namespace cli
