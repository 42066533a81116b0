#pragma once

#include "platform/data/Connection.h"
#include "platform/data/EngineConnection.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform::productdb::demo {

// The tables the generator fills, parents before children: flushing them in this order
// keeps every foreign key satisfied at every statement.
enum class Table {
    Empresa,
    ConfigKorva,
    UsuarioEmpresa,
    Parametros,
    Pais,
    Cliente,
    Material,
    Camara,
    EnderecoAlmoxarifado,
    Familia,
    FamiliaMateriaPrima,
    Grupo,
    TipoConservacao,
    Produto,
    GrupoMateriaPrima,
    LinhaProducao,
    DestinoAbate,
    Mercado,
    DestinoAbateMercado,
    Idade,
    QualidadeCarcaca,
    Procedencia,
    Entidade,
    OrdemVenda,
    LoteAbate,
    Dia,
    CarcacaPesagem,
    RegistroAbate,
    HistoricoAberturaCamara,
    HistoricoAberturaCamaraItem,
    RecepcaoProduto,
    RecepcaoItemRastreado,
    ItemRecepcaoProduto,
    TabelaPcp,
    ItemTabelaPcp,
    OrdemProducao,
    Romaneio,
    Pedido,
    ItemPedido,
    ItemPedidoLote,
    NotaFiscal,
    LoteEntrada,
    Quarteio,
    PesagemDesossa,
};
inline constexpr std::size_t kTableCount = static_cast<std::size_t>(Table::PesagemDesossa) + 1;

// Buffers rows per table and writes them with one prepared statement per table and flush.
// Cells are given in the order of the table's columns in DemoTableWriter.cpp and bound with
// those columns' types; an empty text is written as null, as the product database never
// stores ''.
class DemoTableWriter {
public:
    explicit DemoTableWriter(platform::data::Connection& connection);

    // The next key of a table with a sequential key, counted from 1 in the order asked.
    qint64 nextId(Table table) { return ++m_lastId[index(table)]; }

    void add(Table table, std::initializer_list<platform::data::Value> cells);

    // Writes every buffered row once enough have gathered to matter for memory.
    void flushIfFull() {
        if (m_buffered >= kFlushRows) {
            flush();
        }
    }
    void flush();

    // "SCHEMA.TABLE" and the rows written, in the order of Table.
    std::vector<std::pair<QString, qint64>> rowsPerTable() const;

private:
    static constexpr std::size_t kFlushRows = 50000;
    static std::size_t index(Table table) { return static_cast<std::size_t>(table); }

    platform::data::Connection& m_connection;
    std::array<QString, kTableCount> m_insertSql;
    std::array<std::vector<std::vector<platform::data::BoundParameter>>, kTableCount> m_rows;
    std::array<qint64, kTableCount> m_lastId = {};
    std::array<qint64, kTableCount> m_written = {};
    std::size_t m_buffered = 0;
};

} // namespace platform::productdb::demo
