#include "DemoTableWriter.h"

#include <QStringList>
#include <stdexcept>

namespace platform::productdb::demo {

namespace {

using platform::data::BoundParameter;
using platform::data::ParameterType;
using platform::data::Value;
using platform::data::ValueKind;

constexpr ParameterType I = ParameterType::Integer;
constexpr ParameterType F = ParameterType::Float;
constexpr ParameterType D = ParameterType::DateTime;
constexpr ParameterType T = ParameterType::Text;
constexpr ParameterType B = ParameterType::Blob;

struct Column {
    const char* name;
    ParameterType type;
};

struct TableLayout {
    Table table;
    const char* schema;
    const char* name;
    std::vector<Column> columns;
};

const std::vector<TableLayout>& tableLayouts() {
    static const std::vector<TableLayout> layouts = {
        {Table::Empresa,
         "KORVA_FIS",
         "EMPRESA",
         {{"CODIGO_EMPRESA", I},
          {"RAZAO_SOCIAL", T},
          {"SIF", I},
          {"CIDADE", T},
          {"UF", T},
          {"LOGOTIPO", B}}},
        {Table::ConfigKorva, "KORVA", "CONFIG_KORVA", {{"ID", I}, {"GERAR_ESTOQUE_ABATE", T}}},
        {Table::UsuarioEmpresa,
         "KORVA",
         "USUARIO_EMPRESA",
         {{"USUARIO", T}, {"CODIGO_EMPRESA", I}}},
        {Table::Parametros,
         "KORVA_PEC",
         "PARAMETROS",
         {{"CODIGO_EMPRESA", I},
          {"DATA_EMISSAO_RELATORIO", I},
          {"UTILIZA_DESCLASSIFICACAO_BANDA", I}}},
        {Table::Pais, "KORVA_FIS", "PAIS", {{"ID_PAIS", I}, {"DESCRICAO", T}}},
        {Table::Cliente, "KORVA_FIN", "CLIENTE", {{"CODIGO_CLIENTE", I}, {"RAZAO_SOCIAL", T}}},
        {Table::Material, "KORVA_MAT", "MATERIAL", {{"CODIGO_MATERIAL", I}, {"DESCRICAO", T}}},
        {Table::Camara,
         "KORVA_MAT",
         "CAMARA",
         {{"ID_CAMARA", I},
          {"CODIGO_CAMARA", I},
          {"NUMERO_CAMARA", I},
          {"DESCRICAO", T},
          {"TIPO_CAMARA", T}}},
        {Table::EnderecoAlmoxarifado,
         "KORVA_MAT",
         "ENDERECO_ALMOXARIFADO",
         {{"ID_ENDERECO_ALMOXARIFADO", I}, {"ID_CAMARA", I}, {"DESCRICAO", T}}},
        {Table::Familia,
         "KORVA_PCP",
         "FAMILIA",
         {{"ID_FAMILIA", I},
          {"CODIGO_FAMILIA", I},
          {"DESCRICAO", T},
          {"REFERENCIA_RASTREABILIDADE", I},
          {"ATIVO", I}}},
        {Table::FamiliaMateriaPrima,
         "KORVA_PCP",
         "FAMILIA_MATERIA_PRIMA",
         {{"ID_FAMILIA", I}, {"CODIGO_MATERIAL", I}}},
        {Table::Grupo,
         "KORVA_PCP",
         "GRUPO",
         {{"ID_GRUPO", I}, {"ID_FAMILIA", I}, {"DESCRICAO", T}}},
        {Table::TipoConservacao,
         "KORVA_VEN",
         "TIPO_CONSERVACAO",
         {{"ID_TIPO_CONSERVACAO", I}, {"DESCRICAO", T}}},
        {Table::Produto,
         "KORVA_VEN",
         "PRODUTO",
         {{"SEQUENCIAL_PRODUTO", I},
          {"CODIGO_PRODUTO", T},
          {"DESCRICAO", T},
          {"TIPO_PECA", I},
          {"CODIGO_MATERIAL", I},
          {"ID_GRUPO", I},
          {"ID_TIPO_CONSERVACAO", I}}},
        {Table::GrupoMateriaPrima,
         "KORVA_PCP",
         "GRUPO_MATERIA_PRIMA",
         {{"ID_GRUPO", I}, {"SEQUENCIAL_PRODUTO", I}}},
        {Table::LinhaProducao,
         "KORVA_PCP",
         "LINHA_PRODUCAO",
         {{"ID_LINHA_PRODUCAO", I},
          {"CODIGO_EMPRESA", I},
          {"DESCRICAO", T},
          {"TIPO_PROCESSO", T},
          {"SIF", I},
          {"LOCAL_PRODUCAO", T},
          {"ATIVA", I}}},
        {Table::DestinoAbate,
         "KORVA_PEC",
         "DESTINO_ABATE",
         {{"ID_DESTINO_ABATE", I},
          {"SIGLA", T},
          {"DESCRICAO", T},
          {"CLASSIFICACAO_RASTREABILIDADE", T},
          {"CLASSIFICADO_ABATE", I},
          {"TIPO_DESTINO", T},
          {"MERCADO_INTERNO", I},
          {"PRIORIDADE", I},
          {"ATIVO", I}}},
        {Table::Mercado,
         "KORVA_PEC",
         "MERCADO",
         {{"ID_MERCADO", I}, {"SIGLA", T}, {"DESCRICAO", T}, {"ORDEM", I}}},
        {Table::DestinoAbateMercado,
         "KORVA_PEC",
         "DESTINO_ABATE_MERCADO",
         {{"ID_DESTINO_ABATE", I}, {"ID_MERCADO", I}}},
        {Table::Idade,
         "KORVA_PEC",
         "IDADE",
         {{"ID_IDADE", I}, {"DESCRICAO", T}, {"MESES_INICIO", I}, {"MESES_FIM", I}}},
        {Table::QualidadeCarcaca,
         "KORVA_PEC",
         "QUALIDADE_CARCACA",
         {{"ID_QUALIDADE_CARCACA", I}, {"DESCRICAO", T}}},
        {Table::Procedencia, "KORVA_PCP", "PROCEDENCIA", {{"ID_PROCEDENCIA", I}, {"DESCRICAO", T}}},
        {Table::Entidade, "KORVA_VEN", "ENTIDADE", {{"CODIGO_ENTIDADE", I}, {"RAZAO_SOCIAL", T}}},
        {Table::OrdemVenda,
         "KORVA_VEN",
         "ORDEM_VENDA",
         {{"ID_ORDEM_VENDA", I}, {"ID_DESTINO_ABATE", I}, {"PAIS_DESTINO", I}}},
        {Table::LoteAbate,
         "KORVA_PEC",
         "LOTE_ABATE",
         {{"ID_LOTE_ABATE", I}, {"SEQUENCIA", I}, {"DATA_ABATE", D}, {"ID_DESTINO_ABATE", I}}},
        {Table::Dia, "KORVA_PEC", "DIA", {{"ID_DIA", I}, {"NUMERO_DIA", T}}},
        {Table::CarcacaPesagem,
         "KORVA_PEC",
         "CARCACA_PESAGEM",
         {{"ID_CARCACA_PESAGEM", I}, {"ID_IDADE", I}, {"PESO", F}}},
        {Table::RegistroAbate,
         "KORVA_PEC",
         "REGISTRO_ABATE",
         {{"ID_REGISTRO_ABATE", I},
          {"CODIGO_EMPRESA", I},
          {"DATA_ABATE", D},
          {"SEQUENCIA_ABATE", I},
          {"ID_LOTE_ABATE", I},
          {"ID_CARCACA_PESAGEM", I},
          {"ID_QUALIDADE", I},
          {"ID_DIA", I},
          {"NUMERO_BRINCO", T},
          {"ID_ENDERECO_ALMOXARIFADO", I},
          {"ID_ENDERECO_ALMOXARIFADO_B", I},
          {"PROCEDENCIA_FINAL", I},
          {"PROCEDENCIA_FINAL_B", I},
          {"CLASSIFICACAO_CHILE_A", T},
          {"CLASSIFICACAO_CHILE_B", T},
          {"RESULTADO_CLASSIFICACAO", T}}},
        {Table::HistoricoAberturaCamara,
         "KORVA_PEC",
         "HISTORICO_ABERTURA_CAMARA",
         {{"ID_HISTORICO_ABERTURA_CAMARA", I},
          {"ID_CAMARA", I},
          {"DATA_ABERTURA", D},
          {"MATURACAO", I}}},
        {Table::HistoricoAberturaCamaraItem,
         "KORVA_PEC",
         "HISTORICO_ABERTURA_CAMARA_ITEM",
         {{"ID_HISTORICO_ABERTURA_CAMARA_ITEM", I},
          {"ID_HISTORICO_ABERTURA_CAMARA", I},
          {"ID_REGISTRO_ABATE", I},
          {"BANDA", I}}},
        {Table::RecepcaoProduto,
         "KORVA_VEN",
         "RECEPCAO_PRODUTO",
         {{"ID_RECEPCAO_PRODUTO", I},
          {"CODIGO_ENTIDADE", I},
          {"DATA_RECEPCAO", D},
          {"ID_DESTINO_ABATE", I}}},
        {Table::RecepcaoItemRastreado,
         "KORVA_PCP",
         "RECEPCAO_ITEM_RASTREADO",
         {{"ID_RECEPCAO_ITEM_RASTREADO", I},
          {"ID_RECEPCAO_PRODUTO", I},
          {"SIF", I},
          {"SEQUENCIA_ABATE", I},
          {"SEQUENCIA_LOTE_TRANSFERENCIA", I},
          {"DIA", T},
          {"MATURACAO_SANITARIA", I}}},
        {Table::ItemRecepcaoProduto,
         "KORVA_VEN",
         "ITEM_RECEPCAO_PRODUTO",
         {{"ID_ITEM_RECEPCAO_PRODUTO", I},
          {"ID_RECEPCAO_PRODUTO", I},
          {"ID_RECEPCAO_ITEM_RASTREADO", I},
          {"SIF", I}}},
        {Table::TabelaPcp,
         "KORVA_PCP",
         "TABELA_PCP",
         {{"ID_TABELA_PCP", I},
          {"DESCRICAO", T},
          {"ID_LINHA_PRODUCAO", I},
          {"ID_FAMILIA", I},
          {"ORIGEM", T},
          {"DATA_ABERTURA", D},
          {"DATA_PROGRAMACAO", D}}},
        {Table::ItemTabelaPcp,
         "KORVA_PCP",
         "ITEM_TABELA_PCP",
         {{"ID_ITEM_TABELA_PCP", I},
          {"ID_TABELA_PCP", I},
          {"SEQUENCIAL_PRODUTO", I},
          {"ID_ORDEM_VENDA", I},
          {"CODIGO_EMPRESA", I},
          {"DATA_PRODUCAO", D},
          {"DATA_ABATE", D},
          {"RASTREABILIDADE", T}}},
        {Table::OrdemProducao,
         "KORVA_PCP",
         "ORDEM_PRODUCAO",
         {{"ID_ORDEM_PRODUCAO", I},
          {"ID_TABELA_PCP", I},
          {"ID_PROCEDENCIA", I},
          {"DATA", D},
          {"NUMERO_CERTIFICADO", T},
          {"SIF", I}}},
        {Table::Romaneio, "KORVA_VEN", "ROMANEIO", {{"SEQUENCIAL_ROMANEIO", I}, {"DATA", D}}},
        {Table::Pedido,
         "KORVA_VEN",
         "PEDIDO",
         {{"SEQUENCIAL_PEDIDO", I},
          {"NUMERO_PEDIDO", I},
          {"CODIGO_EMPRESA", I},
          {"CODIGO_CLIENTE", I},
          {"SEQUENCIAL_ROMANEIO", I},
          {"DATA_FATURAMENTO", D}}},
        {Table::ItemPedido,
         "KORVA_VEN",
         "ITEM_PEDIDO",
         {{"SEQUENCIAL_ITEM_PEDIDO", I}, {"SEQUENCIAL_PEDIDO", I}, {"SEQUENCIAL_PRODUTO", I}}},
        {Table::ItemPedidoLote,
         "KORVA_VEN",
         "ITEM_PEDIDO_LOTE",
         {{"ID_ITEM_PEDIDO_LOTE", I},
          {"SEQUENCIAL_ITEM_PEDIDO", I},
          {"SEQUENCIAL_PRODUTO", I},
          {"DATA_MOVIMENTACAO", D},
          {"PESO", F}}},
        {Table::NotaFiscal,
         "KORVA_VEN",
         "NOTA_FISCAL",
         {{"ID_NOTA_FISCAL", I},
          {"SEQUENCIAL_PEDIDO", I},
          {"NUMERO_NOTA", I},
          {"SERIE", T},
          {"DATA_EMISSAO", D},
          {"CANCELADA", I}}},
        {Table::LoteEntrada,
         "KORVA_PCP",
         "LOTE_ENTRADA",
         {{"ID_LOTE_ENTRADA", I},
          {"ID_TABELA_PCP", I},
          {"ID_ITEM_TABELA_PCP", I},
          {"ID_LINHA_PRODUCAO", I},
          {"SEQUENCIAL_PRODUTO", I},
          {"NUMERO_CAIXA", I},
          {"DATA_PRODUCAO", D},
          {"DATA_ABATE", D},
          {"QUANTIDADE", F},
          {"PESO", F},
          {"CODIGO_SIF", I},
          {"PROCEDENCIA", I},
          {"ESPECIE_MOVIMENTO", T},
          {"ID_ENDERECO_ALMOXARIFADO", I},
          {"ID_ITEM_RECEPCAO_PRODUTO", I},
          {"ID_ITEM_PEDIDO_LOTE", I},
          {"ID_ITEM_LOTE_DEVOLUCAO", I}}},
        {Table::Quarteio,
         "KORVA_PCP",
         "QUARTEIO",
         {{"ID_QUARTEIO", I},
          {"ID_REGISTRO_ABATE", I},
          {"ID_LOTE_ENTRADA", I},
          {"BANDA", I},
          {"FORMA_PESAGEM", T},
          {"ID_ENDERECO_ALMOXARIFADO", I}}},
        {Table::PesagemDesossa,
         "KORVA_PEC",
         "PESAGEM_DESOSSA",
         {{"ID_PESAGEM_DESOSSA", I},
          {"ID_ORDEM_PRODUCAO", I},
          {"ID_REGISTRO_ABATE", I},
          {"ID_LOTE_ENTRADA", I},
          {"SEQUENCIAL_PRODUTO", I},
          {"ID_ENDERECO_ALMOXARIFADO", I},
          {"DATA_MOVIMENTO", D},
          {"BANDA", I},
          {"PESO", F}}},
    };
    return layouts;
}

const TableLayout& layoutOf(Table table) {
    const TableLayout& layout = tableLayouts().at(static_cast<std::size_t>(table));
    if (layout.table != table) {
        throw std::logic_error("demo table list out of order");
    }
    return layout;
}

} // namespace

DemoTableWriter::DemoTableWriter(platform::data::Connection& connection)
    : m_connection(connection) {
    if (tableLayouts().size() != kTableCount) {
        throw std::logic_error("demo table list incomplete");
    }
    const auto& dialect = connection.dialect();
    for (std::size_t t = 0; t < kTableCount; ++t) {
        const TableLayout& layout = layoutOf(static_cast<Table>(t));
        QStringList names;
        QStringList placeholders;
        for (std::size_t c = 0; c < layout.columns.size(); ++c) {
            names << QLatin1String(layout.columns[c].name);
            placeholders << dialect.placeholder(static_cast<int>(c) + 1);
        }
        // Unqualified: on the embedded engine the schemas are names of one file and a
        // transaction writes through one of them only; on the server the search path holds
        // every schema.
        m_insertSql[t] = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(QLatin1String(layout.name), names.join(QStringLiteral(", ")),
                                  placeholders.join(QStringLiteral(", ")));
    }
}

void DemoTableWriter::add(Table table, std::initializer_list<Value> cells) {
    const TableLayout& layout = layoutOf(table);
    if (cells.size() != layout.columns.size()) {
        throw std::logic_error(std::string("wrong number of cells for ") + layout.name);
    }
    std::vector<BoundParameter> row;
    row.reserve(cells.size());
    auto column = layout.columns.begin();
    for (const Value& cell : cells) {
        const bool emptyText = cell.kind() == ValueKind::Text && cell.toString().isEmpty();
        row.push_back(BoundParameter{column->type, emptyText ? Value() : cell});
        ++column;
    }
    m_rows[index(table)].push_back(std::move(row));
    ++m_buffered;
}

void DemoTableWriter::flush() {
    for (std::size_t t = 0; t < kTableCount; ++t) {
        auto& rows = m_rows[t];
        if (rows.empty()) {
            continue;
        }
        m_connection.engine().executeBatch(m_insertSql[t], rows);
        m_written[t] += static_cast<qint64>(rows.size());
        rows.clear();
        rows.shrink_to_fit();
    }
    m_buffered = 0;
}

std::vector<std::pair<QString, qint64>> DemoTableWriter::rowsPerTable() const {
    std::vector<std::pair<QString, qint64>> counts;
    for (std::size_t t = 0; t < kTableCount; ++t) {
        const TableLayout& layout = layoutOf(static_cast<Table>(t));
        counts.emplace_back(
            QStringLiteral("%1.%2").arg(QLatin1String(layout.schema), QLatin1String(layout.name)),
            m_written[t] + static_cast<qint64>(m_rows[t].size()));
    }
    return counts;
}

} // namespace platform::productdb::demo
