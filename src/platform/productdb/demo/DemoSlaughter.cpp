#include "DemoModel.h"

#include <algorithm>

namespace platform::productdb::demo {

namespace {

// No slaughter on Sundays, except on the last two days: the screens open on today's and
// yesterday's slaughter.
bool slaughtersOn(const Demo& demo, const QDate& onDay) {
    return onDay.dayOfWeek() != Qt::Sunday || onDay >= demo.today.addDays(-1);
}

qint64 lotHabilitation(const Plant& plant, DemoRandom& random) {
    const qint64 choices[] = {plant.internalMarket, plant.tracesList, plant.sisbov};
    return choices[random.weighted({55, 30, 15})];
}

// The final habilitation of a side after classification; 0 leaves the lot's.
qint64 finalHabilitation(const Plant& plant, qint64 lot, DemoRandom& random) {
    if (lot == plant.tracesList) {
        const qint64 choices[] = {plant.europeanUnion, plant.hilton, plant.chile, 0,
                                  plant.internalMarket};
        return choices[random.weighted({55, 12, 10, 15, 8})];
    }
    if (lot == plant.sisbov) {
        const qint64 choices[] = {plant.chile, plant.china, plant.unitedStates, plant.generalList,
                                  0};
        return choices[random.weighted({25, 20, 15, 15, 25})];
    }
    const qint64 choices[] = {0, plant.china, plant.generalList, plant.unitedStates};
    return choices[random.weighted({60, 15, 15, 10})];
}

void slaughterCarcass(Demo& demo, DemoRandom& random, int companyIndex, const QDate& onDay,
                      int sequence, qint64 lot, int lotSequence, qint64 lotHab) {
    const Plant& plant = demo.plant;
    const Company& company = plant.companies[static_cast<std::size_t>(companyIndex)];
    DemoTableWriter& out = demo.out;

    Carcass carcass;
    carcass.id = out.nextId(Table::RegistroAbate);
    carcass.company = companyIndex;
    carcass.slaughter = onDay;
    carcass.sequence = sequence;
    carcass.lotSequence = lotSequence;
    carcass.lotHabilitation = lotHab;

    qint64 dia = 0;
    QString diaNumber;
    if (random.chance(0.85)) {
        dia = out.nextId(Table::Dia);
        diaNumber = QStringLiteral("105") + random.digits(12);
        out.add(Table::Dia, {integer(dia), text(diaNumber)});
    }
    QString earTag;
    if (random.chance(dia > 0 ? 0.25 : 0.6)) {
        earTag = random.digits(8);
    }
    carcass.animalId = diaNumber.isEmpty() ? earTag : diaNumber;

    const double hotWeight = rounded(random.around(265, 55), 1);
    carcass.sideWeight = hotWeight / 2 * 0.985;
    qint64 weighing = 0;
    if (random.chance(0.99)) {
        weighing = out.nextId(Table::CarcacaPesagem);
        const qint64 age =
            random.chance(0.98) ? plant.ages[random.weighted({3, 35, 40, 15, 7})] : 0;
        out.add(Table::CarcacaPesagem, {integer(weighing), ref(age), number(hotWeight)});
    }
    const qint64 quality =
        random.chance(0.985) ? plant.qualities[random.weighted({3, 25, 45, 22, 5})] : 0;
    const char* results[] = {"B", "R", "A", "N", "T"};
    const QString result = random.chance(0.97)
                               ? QLatin1String(results[random.weighted({20, 35, 25, 12, 8})])
                               : QString();

    const bool hot = sequence % 7 == 1; // sides deboned on the day of slaughter
    carcass.sequestered = !hot && (sequence % 40 == 5 || random.chance(0.01));
    const bool matured = companyIndex == 0 && !hot && !carcass.sequestered && random.chance(0.05);
    carcass.unquartered = !carcass.sequestered && sequence != 1 && random.chance(0.04);
    carcass.transferred = companyIndex == 1 && sequence % 10 == 4 && !carcass.sequestered;
    carcass.forequartersByPiece = companyIndex == 0 && !carcass.sequestered &&
                                  !carcass.unquartered && sequence != 1 && random.chance(0.06);
    carcass.serrote = random.chance(company.serroteShare);

    const std::vector<qint64>& rails = carcass.sequestered ? company.sequestrationRails
                                       : matured           ? company.maturationRails
                                                           : company.chillingRails;
    const std::size_t rail = static_cast<std::size_t>(random.below(rails.size()));
    carcass.addressA = rails[rail];
    switch (random.weighted({85, 10, 5})) {
    case 0:
        carcass.addressB = carcass.addressA;
        break;
    case 1:
        carcass.addressB = rails[(rail + 1) % rails.size()];
        break;
    default:
        carcass.addressB = 0;
        break;
    }
    if (!carcass.sequestered && random.chance(0.01)) {
        carcass.addressA = 0;
        carcass.addressB = 0;
    }

    carcass.finalA = finalHabilitation(plant, lotHab, random);
    if (company.sidesApart) {
        if (random.chance(0.88)) {
            carcass.finalB = carcass.finalA;
        } else {
            const qint64 downgrades[] = {plant.internalMarket, 0,
                                         finalHabilitation(plant, lotHab, random)};
            carcass.finalB = downgrades[random.weighted({50, 30, 20})];
        }
    } else {
        carcass.finalB = random.chance(0.5) ? carcass.finalA : 0;
    }
    const char* chileClasses[] = {"V", "A", "C", "U"};
    const QString chileA = carcass.finalA == plant.chile
                               ? QLatin1String(chileClasses[random.weighted({40, 30, 20, 10})])
                               : QString();
    const qint64 effectiveB = carcass.finalB > 0 ? carcass.finalB : carcass.finalA;
    QString chileB = chileA;
    if (company.sidesApart) {
        chileB = effectiveB == plant.chile
                     ? QLatin1String(chileClasses[random.weighted({40, 30, 20, 10})])
                     : QString();
    }

    out.add(Table::RegistroAbate,
            {integer(carcass.id), integer(company.code), day(onDay), integer(sequence),
             integer(lot), ref(weighing), ref(quality), ref(dia), text(earTag),
             ref(carcass.addressA), ref(carcass.addressB), ref(carcass.finalA), ref(carcass.finalB),
             text(chileA), text(chileB), text(result)});

    carcass.processing = hot                   ? onDay
                         : carcass.sequestered ? onDay.addDays(2)
                         : matured             ? onDay.addDays(3)
                                               : onDay.addDays(1);
    if (carcass.processing <= demo.today) {
        demo.state.chilling[carcass.processing].push_back(std::move(carcass));
    }
}

qint64 chamberOpening(Demo& demo, qint64 chamber, const QDate& onDay) {
    auto& openings = demo.state.chamberOpenings;
    const auto key = std::make_pair(chamber, onDay);
    const auto found = openings.find(key);
    if (found != openings.end()) {
        return found->second;
    }
    const qint64 id = demo.out.nextId(Table::HistoricoAberturaCamara);
    const bool maturation = demo.plant.maturationChambers.count(chamber) > 0;
    demo.out.add(Table::HistoricoAberturaCamara,
                 {integer(id), integer(chamber),
                  moment(at(onDay, hours(5) + static_cast<int>(chamber % 6) * 600)),
                  integer(maturation ? 1 : 0)});
    openings.emplace(key, id);
    return id;
}

double pieceShare(Piece piece) {
    switch (piece) {
    case Piece::Traseiro:
        return 0.47;
    case Piece::PontaDeAgulha:
        return 0.15;
    case Piece::Dianteiro:
        return 0.38;
    case Piece::TraseiroSerrote:
        return 0.62;
    }
    return 0;
}

double shipChance(Piece piece) {
    switch (piece) {
    case Piece::Traseiro:
        return 0.12;
    case Piece::PontaDeAgulha:
        return 0.08;
    case Piece::Dianteiro:
        return 0.30;
    case Piece::TraseiroSerrote:
        return 0.20;
    }
    return 0;
}

// Quarters go to deboning the day they are cut, are sold as quarters within two days, or
// wait in the quarter stock.
void routeQuarter(Demo& demo, DemoRandom& random, const Carcass& carcass, const Quarter& quarter,
                  const QDate& onDay, bool mustDebone) {
    // The day's first carcass always sells its forequarters, so today's slaughter reaches
    // the shipping map.
    const bool soldFirst = carcass.sequence == 1 && quarter.piece == Piece::Dianteiro;
    if (!mustDebone && (soldFirst || random.chance(shipChance(quarter.piece)))) {
        const QDate shipDay = onDay == demo.today ? onDay : onDay.addDays(random.between(0, 2));
        if (shipDay <= demo.today) {
            demo.state.quarterShipping[shipDay].push_back(quarter);
        }
        return;
    }
    if (!mustDebone && random.chance(0.03)) {
        return;
    }
    demo.state.deboning[onDay].push_back(quarter);
}

void writeLotsByPiece(Demo& demo, DemoRandom& random, const QDate& onDay,
                      std::map<std::pair<QDate, int>, std::vector<Quarter>>& byPiece) {
    const Plant& plant = demo.plant;
    for (auto& [key, quarters] : byPiece) {
        std::size_t next = 0;
        while (next < quarters.size()) {
            const std::size_t size =
                std::min(quarters.size() - next, static_cast<std::size_t>(random.between(2, 4)));
            const Quarter& head = quarters[next];
            const Company& company = plant.companies[static_cast<std::size_t>(head.company)];
            const qint64 lot = demo.out.nextId(Table::LoteEntrada);
            const qint64 box = demo.newBox();
            const qint64 address = random.pick(company.quarterRails);
            double weight = 0;
            for (std::size_t i = next; i < next + size; ++i) {
                weight += quarters[i].weight;
            }
            demo.out.add(Table::LoteEntrada,
                         {integer(lot), none(), none(), integer(company.slaughterLine),
                          integer(head.product), integer(box), day(onDay), day(head.slaughter),
                          number(static_cast<double>(size)), number(rounded(weight, 1)),
                          integer(company.sif), integer(plant.internalMarket),
                          text(QStringLiteral("QUA")), integer(address), none(), none(), none()});
            for (std::size_t i = next; i < next + size; ++i) {
                Quarter quarter = quarters[i];
                demo.out.add(Table::Quarteio,
                             {integer(demo.out.nextId(Table::Quarteio)), integer(quarter.carcass),
                              integer(lot), integer(quarter.band), text(QStringLiteral("P")),
                              integer(address)});
                quarter.lot = lot;
                quarter.box = box;
                quarter.address = address;
                quarter.carcass = 0; // the lot is weighed piece by piece, without the carcass
                quarter.habilitation = plant.internalMarket;
                demo.state.deboning[onDay].push_back(quarter);
            }
            next += size;
        }
    }
}

} // namespace

void writeQuarterLot(Demo& demo, Quarter& quarter, qint64 line, const char* kind,
                     qint64 receptionItem) {
    quarter.lot = demo.out.nextId(Table::LoteEntrada);
    quarter.box = demo.newBox();
    demo.out.add(Table::LoteEntrada,
                 {integer(quarter.lot), none(), none(), ref(line), integer(quarter.product),
                  integer(quarter.box), day(quarter.produced), day(quarter.slaughter), number(1),
                  number(quarter.weight), ref(quarter.originSif), ref(quarter.habilitation),
                  text(QLatin1String(kind)), ref(quarter.address), ref(receptionItem), none(),
                  none()});
}

void slaughter(Demo& demo, const QDate& onDay) {
    if (!slaughtersOn(demo, onDay)) {
        return;
    }
    for (std::size_t c = 0; c < demo.plant.companies.size(); ++c) {
        DemoRandom random = demo.random(Phase::Slaughter, onDay, static_cast<int>(c));
        const Company& company = demo.plant.companies[c];
        const int heads =
            std::max(1, static_cast<int>(std::llround(company.headsPerDay * demo.scale *
                                                      random.around(1.0, 0.15))));
        int sequence = 0;
        int lotSequence = 0;
        while (sequence < heads) {
            const int size = std::min(heads - sequence, static_cast<int>(random.between(12, 38)));
            const qint64 lot = demo.out.nextId(Table::LoteAbate);
            const qint64 habilitation = lotHabilitation(demo.plant, random);
            demo.out.add(Table::LoteAbate,
                         {integer(lot), integer(++lotSequence), day(onDay), integer(habilitation)});
            for (int i = 0; i < size; ++i) {
                slaughterCarcass(demo, random, static_cast<int>(c), onDay, ++sequence, lot,
                                 lotSequence, habilitation);
            }
        }
    }
}

void processCarcasses(Demo& demo, const QDate& onDay) {
    const auto found = demo.state.chilling.find(onDay);
    if (found == demo.state.chilling.end()) {
        return;
    }
    const std::vector<Carcass> carcasses = std::move(found->second);
    demo.state.chilling.erase(found);
    const Plant& plant = demo.plant;

    for (std::size_t c = 0; c < plant.companies.size(); ++c) {
        DemoRandom random = demo.random(Phase::Processing, onDay, static_cast<int>(c));
        const Company& company = plant.companies[c];
        std::vector<TransferredCarcass> transfers;
        std::map<std::pair<QDate, int>, std::vector<Quarter>> byPiece;

        for (const Carcass& carcass : carcasses) {
            if (carcass.company != static_cast<int>(c)) {
                continue;
            }
            const bool mustDebone = carcass.sequestered || carcass.unquartered ||
                                    carcass.processing > carcass.slaughter.addDays(1);
            if (carcass.transferred) {
                transfers.push_back({carcass, {}});
            }
            for (int band = 1; band <= 2; ++band) {
                const qint64 sideAddress =
                    band == 1 ? carcass.addressA
                              : (carcass.addressB > 0 ? carcass.addressB : carcass.addressA);
                if (onDay > carcass.slaughter) {
                    const qint64 chamber = plant.chamberOfAddress.at(
                        sideAddress > 0 ? sideAddress : company.chillingRails.front());
                    demo.out.add(Table::HistoricoAberturaCamaraItem,
                                 {integer(demo.out.nextId(Table::HistoricoAberturaCamaraItem)),
                                  integer(chamberOpening(demo, chamber, onDay)),
                                  integer(carcass.id), integer(band)});
                }
                const qint64 sideFinal =
                    band == 1 || carcass.finalB == 0 ? carcass.finalA : carcass.finalB;
                const std::vector<Piece> pieces =
                    carcass.serrote ? std::vector<Piece>{Piece::TraseiroSerrote, Piece::Dianteiro}
                                    : std::vector<Piece>{Piece::Traseiro, Piece::PontaDeAgulha,
                                                         Piece::Dianteiro};
                for (Piece piece : pieces) {
                    Quarter quarter;
                    quarter.carcass = carcass.id;
                    quarter.company = static_cast<int>(c);
                    quarter.band = band;
                    quarter.piece = piece;
                    quarter.product = plant.quarterProduct.at(piece);
                    quarter.weight =
                        rounded(carcass.sideWeight * pieceShare(piece) * random.around(1, 0.04), 1);
                    quarter.slaughter = carcass.slaughter;
                    quarter.produced = onDay;
                    quarter.sideAddress = sideAddress;
                    quarter.originSif = company.sif;
                    quarter.sequence = carcass.sequence;
                    quarter.hilton = isHindquarter(piece) && sideFinal == plant.hilton;
                    if (carcass.transferred && isHindquarter(piece)) {
                        transfers.back().quarters.push_back(quarter);
                        continue;
                    }
                    if (carcass.forequartersByPiece && piece == Piece::Dianteiro) {
                        byPiece[{carcass.slaughter, band}].push_back(quarter);
                        continue;
                    }
                    quarter.address = random.pick(company.quarterRails);
                    quarter.habilitation = random.chance(0.03) ? plant.internalMarket : 0;
                    writeQuarterLot(demo, quarter, company.slaughterLine, "QUA", 0);
                    if (!carcass.unquartered) {
                        demo.out.add(Table::Quarteio,
                                     {integer(demo.out.nextId(Table::Quarteio)),
                                      integer(carcass.id), integer(quarter.lot), integer(band),
                                      none(), integer(quarter.address)});
                    }
                    routeQuarter(demo, random, carcass, quarter, onDay, mustDebone);
                }
            }
        }
        writeLotsByPiece(demo, random, onDay, byPiece);
        if (!transfers.empty()) {
            receiveTransfers(demo, onDay, transfers);
        }
    }
}

} // namespace platform::productdb::demo
