#include "DemoModel.h"

namespace platform::productdb::demo {

namespace {

// A lot leaving on a sales order: a quarter or a box of cuts.
struct Shipped {
    qint64 product = 0;
    qint64 box = 0;
    double weight = 0;
    double quantity = 1;
    int decimals = 1; // the scale's resolution for this kind of lot
    QDate produced;
    QDate slaughter;
    qint64 sif = 0;
    qint64 habilitation = 0;
};

struct ShippingDay {
    QDate date;
    int company = 0;
    int ordersToday = 0;
    qint64 lastRomaneio = 0;
};

void writeInvoice(Demo& demo, qint64 order, int company, const QDateTime& issued, bool cancelled) {
    const qint64 number = ++demo.state.lastInvoice[static_cast<std::size_t>(company)];
    demo.out.add(Table::NotaFiscal,
                 {integer(demo.out.nextId(Table::NotaFiscal)), integer(order), integer(number),
                  text(company == 0 ? QStringLiteral("1") : QStringLiteral("2")), moment(issued),
                  integer(cancelled ? 1 : 0)});
}

// One sales order for one client: its load (romaneio), items, the lots loaded against the
// items, the shipped lot that shares the box number of the lot in stock, and its invoices.
void writeOrder(Demo& demo, DemoRandom& random, ShippingDay& shippingDay, qint64 client,
                std::vector<Shipped>::const_iterator begin,
                std::vector<Shipped>::const_iterator end) {
    DemoTableWriter& out = demo.out;
    State& state = demo.state;
    const Company& company = demo.plant.companies[static_cast<std::size_t>(shippingDay.company)];
    const qint64 serial = ++state.ordersWritten;

    // Some orders share the load of the previous one; a few leave without a romaneio.
    qint64 romaneio = 0;
    if (serial % 15 != 7) {
        if (serial % 3 == 2 && shippingDay.lastRomaneio > 0) {
            romaneio = shippingDay.lastRomaneio;
        } else {
            romaneio = out.nextId(Table::Romaneio);
            out.add(Table::Romaneio, {integer(romaneio), day(shippingDay.date)});
            shippingDay.lastRomaneio = romaneio;
        }
    }
    const qint64 order = out.nextId(Table::Pedido);
    out.add(Table::Pedido, {integer(order), integer(++state.lastOrderNumber), integer(company.code),
                            integer(client), ref(romaneio), day(shippingDay.date)});

    std::map<qint64, qint64> itemOf;
    int second = hours(11) + (shippingDay.ordersToday++ * hours(0, 40)) % hours(9);
    for (auto lot = begin; lot != end; ++lot) {
        auto item = itemOf.find(lot->product);
        if (item == itemOf.end()) {
            const qint64 id = out.nextId(Table::ItemPedido);
            out.add(Table::ItemPedido, {integer(id), integer(order), integer(lot->product)});
            item = itemOf.emplace(lot->product, id).first;
        }
        second += static_cast<int>(random.between(15, 45));
        const qint64 loaded = out.nextId(Table::ItemPedidoLote);
        out.add(Table::ItemPedidoLote,
                {integer(loaded), integer(item->second), integer(lot->product),
                 moment(at(shippingDay.date, second)),
                 number(rounded(lot->weight * random.around(0.997, 0.002), lot->decimals))});
        out.add(Table::LoteEntrada,
                {integer(out.nextId(Table::LoteEntrada)), none(), none(), none(),
                 integer(lot->product), integer(lot->box), day(lot->produced), day(lot->slaughter),
                 number(lot->quantity), number(lot->weight), ref(lot->sif), ref(lot->habilitation),
                 text(QStringLiteral("EXP")), integer(demo.plant.shippingDock), none(),
                 integer(loaded), none()});
    }

    const QDateTime issued = at(shippingDay.date, std::min(second + hours(0, 30), hours(23, 50)));
    if (serial % 25 == 1) {
        // Issued with a wrong client address, cancelled and issued again.
        writeInvoice(demo, order, shippingDay.company, issued, true);
        writeInvoice(demo, order, shippingDay.company, issued.addSecs(600), false);
    } else if (serial % 40 == 7) {
        // Too many items for one invoice.
        writeInvoice(demo, order, shippingDay.company, issued, false);
        writeInvoice(demo, order, shippingDay.company, issued.addSecs(60), false);
    } else {
        writeInvoice(demo, order, shippingDay.company, issued, false);
    }
}

void writeOrders(Demo& demo, DemoRandom& random, ShippingDay& shippingDay,
                 const std::vector<Shipped>& lots, const std::vector<qint64>& clients,
                 qint64 smallest, qint64 largest) {
    auto next = lots.cbegin();
    while (next != lots.cend()) {
        const auto size = std::min<qint64>(lots.cend() - next, random.between(smallest, largest));
        writeOrder(demo, random, shippingDay, random.pick(clients), next, next + size);
        next += size;
    }
}

} // namespace

// Quarters leave for butchers and supermarkets, boxes for retailers and importers; now and
// then a box comes back.
void ship(Demo& demo, const QDate& onDay) {
    State& state = demo.state;
    std::vector<Quarter> quarters;
    std::vector<Box> boxes;
    if (auto found = state.quarterShipping.find(onDay); found != state.quarterShipping.end()) {
        quarters = std::move(found->second);
        state.quarterShipping.erase(found);
    }
    if (auto found = state.boxShipping.find(onDay); found != state.boxShipping.end()) {
        boxes = std::move(found->second);
        state.boxShipping.erase(found);
    }

    for (std::size_t c = 0; c < demo.plant.companies.size(); ++c) {
        DemoRandom random = demo.random(Phase::Shipping, onDay, static_cast<int>(c));
        ShippingDay shippingDay{onDay, static_cast<int>(c), 0, 0};

        std::vector<Shipped> quarterLots;
        for (const Quarter& quarter : quarters) {
            if (quarter.company != static_cast<int>(c)) {
                continue;
            }
            Shipped lot;
            lot.product = quarter.product;
            lot.box = quarter.box;
            lot.weight = quarter.weight;
            lot.produced = quarter.produced;
            lot.slaughter = quarter.slaughter;
            lot.sif = quarter.origin == Origin::Own && random.chance(0.3) ? 0 : quarter.originSif;
            lot.habilitation = quarter.habilitation;
            quarterLots.push_back(lot);
        }
        writeOrders(demo, random, shippingDay, quarterLots, demo.plant.quarterBuyers, 25, 60);

        std::vector<Shipped> boxLots;
        std::vector<const Box*> shippedBoxes;
        for (const Box& box : boxes) {
            if (box.company != static_cast<int>(c)) {
                continue;
            }
            Shipped lot;
            lot.product = box.product;
            lot.box = box.box;
            lot.weight = box.weight;
            lot.quantity = box.quantity;
            lot.decimals = 2;
            lot.produced = box.produced;
            lot.slaughter = box.slaughter;
            lot.sif = box.sif;
            boxLots.push_back(lot);
            shippedBoxes.push_back(&box);
        }
        writeOrders(demo, random, shippingDay, boxLots, demo.plant.boxBuyers, 40, 120);

        // A box refused at delivery returns to stock as a lot of its own order.
        if (!shippedBoxes.empty() && random.chance(0.35)) {
            const Box& box = *random.pick(shippedBoxes);
            demo.out.add(Table::LoteEntrada,
                         {integer(demo.out.nextId(Table::LoteEntrada)), integer(box.table),
                          integer(box.item), integer(box.line), integer(box.product),
                          integer(box.box), day(box.produced), day(box.slaughter),
                          number(box.quantity), number(box.weight), integer(box.sif), none(),
                          text(QStringLiteral("DEV")), integer(box.address), none(), none(),
                          integer(++state.lastReturn)});
        }
    }
}

} // namespace platform::productdb::demo
