#include "DemoModel.h"

namespace platform::productdb::demo {

namespace {

double receivedWeight(Piece piece, DemoRandom& random) {
    const double mean = piece == Piece::TraseiroSerrote ? 78 : piece == Piece::Dianteiro ? 48 : 60;
    return rounded(random.around(mean, 7), 1);
}

} // namespace

// Quarters bought from other plants arrive every other day at the first company and are
// deboned the next day. Each animal comes with its slaughter traceability.
void receiveFromSuppliers(Demo& demo, const QDate& onDay) {
    const int index = demo.dayIndex(onDay);
    if (index % 2 != 0) {
        return;
    }
    DemoRandom random = demo.random(Phase::Receptions, onDay);
    const Plant& plant = demo.plant;
    const Company& company = plant.companies.front();
    const Supplier& supplier =
        plant.suppliers[static_cast<std::size_t>(index / 2) % plant.suppliers.size()];
    DemoTableWriter& out = demo.out;

    const qint64 reception = out.nextId(Table::RecepcaoProduto);
    out.add(Table::RecepcaoProduto,
            {integer(reception), integer(supplier.entity),
             moment(at(onDay, hours(7, 30) + static_cast<int>(random.between(0, 3600)))),
             integer(supplier.habilitation)});
    const QDate slaughtered = onDay.addDays(-random.between(1, 3));
    const std::vector<Piece> pieces = supplier.serrote
                                          ? std::vector<Piece>{Piece::TraseiroSerrote}
                                          : std::vector<Piece>{Piece::Traseiro, Piece::Dianteiro};
    const int animals = static_cast<int>(random.between(3, 8)) * demo.scale;
    for (int a = 0; a < animals; ++a) {
        const qint64 traced = out.nextId(Table::RecepcaoItemRastreado);
        const int sequence = static_cast<int>(random.between(1, 650));
        out.add(Table::RecepcaoItemRastreado,
                {integer(traced), integer(reception), integer(supplier.sif), integer(sequence),
                 integer(random.between(1, 30)),
                 random.chance(0.8) ? text(QStringLiteral("105") + random.digits(12)) : none(),
                 integer(random.chance(0.15) ? 1 : 0)});
        for (int band = 1; band <= 2; ++band) {
            for (Piece piece : pieces) {
                const qint64 item = out.nextId(Table::ItemRecepcaoProduto);
                out.add(Table::ItemRecepcaoProduto,
                        {integer(item), integer(reception), integer(traced),
                         random.chance(0.85) ? integer(supplier.sif) : none()});
                Quarter quarter;
                quarter.company = 0;
                quarter.band = band;
                quarter.piece = piece;
                quarter.product = plant.quarterProduct.at(piece);
                quarter.weight = receivedWeight(piece, random);
                quarter.slaughter = slaughtered;
                quarter.produced = onDay;
                quarter.address =
                    random.chance(0.3) ? plant.receivingDock : random.pick(company.quarterRails);
                quarter.originSif = supplier.sif;
                quarter.origin = Origin::Received;
                quarter.sequence = sequence;
                writeQuarterLot(demo, quarter, 0, "REC", item);
                out.add(Table::Quarteio,
                        {integer(out.nextId(Table::Quarteio)), none(), integer(quarter.lot),
                         integer(band), none(), integer(quarter.address)});
                if (onDay < demo.today) {
                    demo.state.deboning[onDay.addDays(1)].push_back(quarter);
                }
            }
        }
    }
}

// Hindquarters the second company sends to the first arrive the same day as a reception
// that keeps each quarter tied to the carcass it came from; a third of them are sold as
// quarters, the rest deboned the next day.
void receiveTransfers(Demo& demo, const QDate& onDay, const std::vector<TransferredCarcass>& sent) {
    const Plant& plant = demo.plant;
    const Company& receiver = plant.companies.front();
    DemoRandom random = demo.random(Phase::Receptions, onDay, 1);
    DemoTableWriter& out = demo.out;

    const qint64 reception = out.nextId(Table::RecepcaoProduto);
    out.add(Table::RecepcaoProduto,
            {integer(reception), integer(plant.transferEntity), moment(at(onDay, hours(16, 30))),
             integer(sent.front().carcass.lotHabilitation)});
    for (const TransferredCarcass& transfer : sent) {
        const Carcass& carcass = transfer.carcass;
        const qint64 senderSif = plant.companies[static_cast<std::size_t>(carcass.company)].sif;
        const qint64 traced = out.nextId(Table::RecepcaoItemRastreado);
        out.add(Table::RecepcaoItemRastreado,
                {integer(traced), integer(reception), integer(senderSif), integer(carcass.sequence),
                 integer(carcass.lotSequence), text(carcass.animalId), integer(0)});
        const bool sold = demo.state.transfersReceived++ % 3 == 0;
        for (Quarter quarter : transfer.quarters) {
            const qint64 item = out.nextId(Table::ItemRecepcaoProduto);
            out.add(Table::ItemRecepcaoProduto,
                    {integer(item), integer(reception), integer(traced), integer(senderSif)});
            quarter.company = 0;
            quarter.origin = Origin::Transfer;
            quarter.produced = onDay;
            quarter.address = random.pick(receiver.quarterRails);
            quarter.sideAddress = 0;
            quarter.hilton = false;
            writeQuarterLot(demo, quarter, 0, "REC", item);
            out.add(Table::Quarteio, {integer(out.nextId(Table::Quarteio)), integer(carcass.id),
                                      integer(quarter.lot), integer(quarter.band), none(),
                                      integer(quarter.address)});
            quarter.carcass = 0; // weighed as a received lot
            const QDate next = onDay.addDays(1);
            if (next <= demo.today) {
                (sold ? demo.state.quarterShipping : demo.state.deboning)[next].push_back(quarter);
            }
        }
    }
}

} // namespace platform::productdb::demo
