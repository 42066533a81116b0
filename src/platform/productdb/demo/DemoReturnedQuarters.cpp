#include "DemoModel.h"
#include "platform/data/Query.h"

#include <set>

namespace platform::productdb::demo {

namespace {

constexpr qint64 kColdStoreEntity = 3100;
constexpr qint64 kColdStoreSif = 4815;

// A quartered side of our own slaughter that went to the partner's cold store.
struct StoredSide {
    qint64 carcass = 0;
    int band = 0;
    qint64 product = 0;
    double weight = 0;
    QDate slaughter;
    qint64 habilitation = 0;
    bool complete = true; // weighed, with an age class and a quality
};

std::vector<StoredSide> storedSides(Demo& demo, platform::data::Connection& connection,
                                    qint64 company) {
    // Unqualified, as the generator writes: on the embedded engine the schemas are names of one
    // file and the server's search path holds every schema.
    platform::data::Query query(&connection);
    query.setSql(QStringLiteral(
        "SELECT Q.ID_REGISTRO_ABATE, Q.BANDA, LE.SEQUENCIAL_PRODUTO, LE.PESO, R.DATA_ABATE, "
        "       COALESCE(R.PROCEDENCIA_FINAL, LA.ID_DESTINO_ABATE), "
        "       CASE WHEN CP.ID_IDADE IS NULL OR R.ID_QUALIDADE IS NULL THEN 0 ELSE 1 END "
        "  FROM QUARTEIO Q "
        "  JOIN REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE "
        "  JOIN LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA "
        "  LEFT JOIN LOTE_ABATE LA ON LA.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
        "  LEFT JOIN CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
        " WHERE R.CODIGO_EMPRESA = :EMPRESA AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL "
        "   AND LE.SEQUENCIAL_PRODUTO IS NOT NULL AND LE.PESO IS NOT NULL "
        "   AND Q.BANDA IN (1, 2) "
        " ORDER BY R.DATA_ABATE DESC, Q.ID_QUARTEIO"));
    query.paramByName(QStringLiteral("EMPRESA")).setAsInteger(company);
    query.open();
    const platform::data::DataSet& rows = query.result();
    std::vector<StoredSide> sides;
    for (qsizetype r = 0; r < rows.recordCount(); ++r) {
        StoredSide side;
        side.carcass = rows.value(r, 0).toInt64();
        side.band = static_cast<int>(rows.value(r, 1).toInt64());
        side.product = rows.value(r, 2).toInt64();
        side.weight = rows.value(r, 3).toDouble();
        side.slaughter = rows.value(r, 4).toDateTime().date();
        side.habilitation =
            rows.value(r, 5).isNull() ? demo.plant.internalMarket : rows.value(r, 5).toInt64();
        side.complete = rows.value(r, 6).toInt64() == 1;
        sides.push_back(side);
    }
    return sides;
}

// The family the plant files mixed quarters under: a piece type of its own (0).
qint64 writeMixedQuarterProduct(Demo& demo) {
    DemoTableWriter& out = demo.out;
    const qint64 family = out.nextId(Table::Familia);
    out.add(Table::Familia, {integer(family), integer(95), text(QStringLiteral("QUARTOS DIVERSOS")),
                             integer(0), integer(1)});
    constexpr qint64 kMaterial = 10901;
    out.add(Table::Material, {integer(kMaterial), text(QStringLiteral("QUARTO BOVINO MISTO"))});
    out.add(Table::FamiliaMateriaPrima, {integer(family), integer(kMaterial)});
    const qint64 product = out.nextId(Table::Produto);
    out.add(Table::Produto, {integer(product), text(QStringLiteral("1009")),
                             text(QStringLiteral("QUARTO BOVINO MISTO")), none(),
                             integer(kMaterial), none(), none()});
    return product;
}

} // namespace

// Sides of our own slaughter kept at a partner's cold store come back through a reception
// that keeps each tied to its carcass, and leave again on an order the same day: on the
// shipping map they are received quarters of our own carcasses, under the cold store's SIF.
// Three loads per company in the last week: one from a receipt without a destination (the
// lot's habilitation stands in) on an order whose only invoice was cancelled, one on an order
// not invoiced yet, one invoiced. Each load carries a mixed quarter filed under a family of
// its own and, when there is one, a side of a carcass missing its weighing, age class or
// quality, which the legend counts and the list leaves out.
void shipReturnedQuarters(Demo& demo, platform::data::Connection& connection) {
    DemoTableWriter& out = demo.out;
    State& state = demo.state;
    const Plant& plant = demo.plant;
    out.add(Table::Entidade, {integer(kColdStoreEntity),
                              text(QStringLiteral("ENTREPOSTO FRIGORÍFICO SERRA AZUL LTDA"))});
    const qint64 mixedQuarter = writeMixedQuarterProduct(demo);

    for (std::size_t c = 0; c < plant.companies.size(); ++c) {
        const Company& company = plant.companies[c];
        const std::vector<StoredSide> sides = storedSides(demo, connection, company.code);
        std::set<std::pair<qint64, int>> used;
        for (int load = 0; load < 3; ++load) {
            const QDate onDay = demo.today.addDays(-5 + 2 * load);
            if (onDay < demo.first) {
                continue;
            }
            std::vector<StoredSide> loaded;
            bool incomplete = false;
            for (const StoredSide& side : sides) {
                const bool wanted = side.complete ? static_cast<int>(loaded.size()) <
                                                        4 * demo.scale + (incomplete ? 1 : 0)
                                                  : !incomplete;
                if (side.slaughter >= onDay || !wanted ||
                    !used.insert({side.carcass, side.band}).second) {
                    continue;
                }
                incomplete = incomplete || !side.complete;
                loaded.push_back(side);
            }
            if (loaded.empty()) {
                continue;
            }

            const qint64 reception = out.nextId(Table::RecepcaoProduto);
            out.add(Table::RecepcaoProduto,
                    {integer(reception), integer(kColdStoreEntity), moment(at(onDay, hours(7))),
                     load == 0   ? none()
                     : load == 1 ? integer(plant.europeanUnion)
                                 : integer(plant.internalMarket)});
            const qint64 romaneio = out.nextId(Table::Romaneio);
            out.add(Table::Romaneio, {integer(romaneio), day(onDay)});
            const qint64 order = out.nextId(Table::Pedido);
            out.add(Table::Pedido,
                    {integer(order), integer(++state.lastOrderNumber), integer(company.code),
                     integer(plant.quarterBuyers[(c + static_cast<std::size_t>(load)) %
                                                 plant.quarterBuyers.size()]),
                     integer(romaneio), day(onDay)});
            std::map<qint64, qint64> itemOf;
            int second = hours(14);
            for (std::size_t i = 0; i < loaded.size(); ++i) {
                const StoredSide& side = loaded[i];
                const qint64 item = out.nextId(Table::ItemRecepcaoProduto);
                out.add(Table::ItemRecepcaoProduto,
                        {integer(item), integer(reception), none(), integer(kColdStoreSif)});
                const qint64 box = demo.newBox();
                const qint64 stored = out.nextId(Table::LoteEntrada);
                out.add(Table::LoteEntrada,
                        {integer(stored), none(), none(), none(), integer(side.product),
                         integer(box), day(onDay), day(side.slaughter), number(1),
                         number(side.weight), integer(kColdStoreSif), integer(side.habilitation),
                         text(QStringLiteral("REC")), integer(plant.receivingDock), integer(item),
                         none(), none()});
                out.add(Table::Quarteio,
                        {integer(out.nextId(Table::Quarteio)), integer(side.carcass),
                         integer(stored), integer(side.band), none(),
                         integer(plant.receivingDock)});

                const qint64 product = i == 0 ? mixedQuarter : side.product;
                auto found = itemOf.find(product);
                if (found == itemOf.end()) {
                    const qint64 id = out.nextId(Table::ItemPedido);
                    out.add(Table::ItemPedido, {integer(id), integer(order), integer(product)});
                    found = itemOf.emplace(product, id).first;
                }
                second += 40;
                const qint64 loadedLot = out.nextId(Table::ItemPedidoLote);
                out.add(Table::ItemPedidoLote,
                        {integer(loadedLot), integer(found->second), integer(product),
                         moment(at(onDay, second)), number(rounded(side.weight * 0.997, 1))});
                out.add(Table::LoteEntrada,
                        {integer(out.nextId(Table::LoteEntrada)), none(), none(), none(),
                         integer(product), integer(box), day(onDay), day(side.slaughter), number(1),
                         number(side.weight), integer(company.sif), integer(side.habilitation),
                         text(QStringLiteral("EXP")), integer(plant.shippingDock), none(),
                         integer(loadedLot), none()});
            }
            if (load != 1) {
                out.add(Table::NotaFiscal,
                        {integer(out.nextId(Table::NotaFiscal)), integer(order),
                         integer(++state.lastInvoice[c]),
                         text(c == 0 ? QStringLiteral("1") : QStringLiteral("2")),
                         moment(at(onDay, second + hours(0, 30))), integer(load == 0 ? 1 : 0)});
            }
        }
    }
}

} // namespace platform::productdb::demo
