#include "DemoModel.h"

#include <algorithm>
#include <tuple>

namespace platform::productdb::demo {

namespace {

// One production order of a line, family and day, with the quarters weighed into it.
struct Order {
    qint64 line = 0;
    Family family = Family::Traseiro;
    qint64 sif = 0; // the line's SIF, else the company's
    bool withoutOutput = false;
    std::vector<const Quarter*> inputs;
    std::vector<double> weighed; // what the deboning scale read
    qint64 table = 0;
    QDate slaughter; // the most frequent slaughter date of the inputs
    std::vector<qint64> items;
    std::vector<qint64> itemHabilitation;
    std::vector<QDate> itemSlaughter;
    std::map<Origin, qint64> runs;
};

qint64 originOf(const Plant& plant, Origin origin) {
    switch (origin) {
    case Origin::Own:
        return plant.ownOrigin;
    case Origin::Received:
        return plant.receivedOrigin;
    case Origin::Transfer:
        return plant.transferOrigin;
    }
    return plant.ownOrigin;
}

const SalesOrder* salesOrderFor(const Plant& plant, Family family, const Cut& cut,
                                DemoRandom& random) {
    if (!random.chance(cut.exportable ? 0.7 : 0.08)) {
        return nullptr;
    }
    std::vector<const SalesOrder*> candidates;
    for (const SalesOrder& order : plant.salesOrders) {
        if ((order.habilitation == plant.hilton) == (family == Family::Hilton)) {
            candidates.push_back(&order);
        }
    }
    return candidates[static_cast<std::size_t>(random.below(candidates.size()))];
}

// The stored code: SIF in four digits and the date, then the company in two digits; older
// rows lack the company.
QString storedTraceabilityCode(qint64 sif, const QDate& date, qint64 company, bool withCompany) {
    QString code = QStringLiteral("%1%2")
                       .arg(sif, 4, 10, QLatin1Char('0'))
                       .arg(date.toString(QStringLiteral("ddMMyyyy")));
    if (withCompany) {
        code += QStringLiteral("%1").arg(company, 2, 10, QLatin1Char('0'));
    }
    return code;
}

void writeOrder(Demo& demo, DemoRandom& random, const Company& company, const QDate& onDay,
                Order& order) {
    const Plant& plant = demo.plant;
    const FamilyPlan& plan = plant.families[order.family];
    DemoTableWriter& out = demo.out;

    std::map<QDate, int> slaughterDays;
    for (const Quarter* quarter : order.inputs) {
        ++slaughterDays[quarter->slaughter];
    }
    order.slaughter =
        std::max_element(slaughterDays.begin(), slaughterDays.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;

    order.table = out.nextId(Table::TabelaPcp);
    out.add(Table::TabelaPcp,
            {integer(order.table),
             text(QStringLiteral("DESOSSA %1 - %2")
                      .arg(plan.name, onDay.toString(QStringLiteral("dd/MM/yyyy")))),
             integer(order.line), integer(plan.id),
             text(random.chance(0.9) ? QStringLiteral("P") : QStringLiteral("M")),
             moment(at(onDay, hours(5, 30) + static_cast<int>(random.between(0, 1200)))),
             day(onDay)});

    for (const Cut& cut : plan.cuts) {
        const qint64 item = out.nextId(Table::ItemTabelaPcp);
        const SalesOrder* sales = salesOrderFor(plant, order.family, cut, random);
        const QDate slaughter = random.chance(0.9) ? order.slaughter : QDate();
        QString code;
        switch (random.weighted({40, 15, 45})) {
        case 0:
            code = storedTraceabilityCode(order.sif, slaughter.isValid() ? slaughter : onDay,
                                          company.code, true);
            break;
        case 1:
            code = storedTraceabilityCode(order.sif, slaughter.isValid() ? slaughter : onDay,
                                          company.code, false);
            break;
        default:
            break;
        }
        out.add(Table::ItemTabelaPcp, {integer(item), integer(order.table), integer(cut.product),
                                       ref(sales != nullptr ? sales->id : 0), integer(company.code),
                                       day(onDay), day(slaughter), text(code)});
        order.items.push_back(item);
        order.itemHabilitation.push_back(sales != nullptr ? sales->habilitation : 0);
        order.itemSlaughter.push_back(slaughter.isValid() ? slaughter : order.slaughter);
    }

    for (const Quarter* quarter : order.inputs) {
        if (order.runs.count(quarter->origin) > 0) {
            continue;
        }
        const qint64 run = out.nextId(Table::OrdemProducao);
        QString certificate;
        qint64 sif = 0;
        if (quarter->origin == Origin::Own) {
            if (random.chance(0.5)) {
                certificate = QStringLiteral("CSN %1/%2")
                                  .arg(random.between(1, 99999), 5, 10, QLatin1Char('0'))
                                  .arg(onDay.year());
            }
        } else {
            certificate = QStringLiteral("CSI %1/%2")
                              .arg(random.between(1, 99999), 5, 10, QLatin1Char('0'))
                              .arg(onDay.year());
            sif = quarter->originSif;
        }
        out.add(Table::OrdemProducao,
                {integer(run), integer(order.table), integer(originOf(plant, quarter->origin)),
                 day(onDay), text(certificate), ref(sif)});
        order.runs.emplace(quarter->origin, run);
    }
}

// Boxes of the order's cuts, in proportion to the weight that went in.
void writeOutput(Demo& demo, DemoRandom& random, int companyIndex, const QDate& onDay,
                 const Order& order) {
    const Company& company = demo.plant.companies[static_cast<std::size_t>(companyIndex)];
    const FamilyPlan& plan = demo.plant.families[order.family];
    DemoTableWriter& out = demo.out;
    double input = 0;
    for (double w : order.weighed) {
        input += w;
    }
    double shares = 0;
    for (const Cut& cut : plan.cuts) {
        shares += cut.share;
    }
    for (std::size_t k = 0; k < plan.cuts.size(); ++k) {
        const Cut& cut = plan.cuts[k];
        const double itemWeight = input * plan.yield * cut.share / shares * random.around(1, 0.05);
        if (itemWeight < 4) {
            continue;
        }
        const qint64 boxes =
            std::max<qint64>(1, std::llround(itemWeight / (cut.pieceWeight > 0 ? 24.0 : 26.0)));
        for (qint64 b = 0; b < boxes; ++b) {
            Box box;
            box.lot = out.nextId(Table::LoteEntrada);
            box.table = order.table;
            box.item = order.items[k];
            box.line = order.line;
            box.product = cut.product;
            box.box = demo.newBox();
            box.company = companyIndex;
            box.produced = onDay;
            box.slaughter = order.itemSlaughter[k];
            box.weight =
                rounded(itemWeight / static_cast<double>(boxes) * random.around(1, 0.06), 2);
            box.quantity =
                cut.pieceWeight > 0
                    ? static_cast<double>(std::max<qint64>(
                          1, std::llround(box.weight / (cut.pieceWeight * random.around(1, 0.15)))))
                    : 1;
            box.sif = order.sif;
            box.address = random.pick(cut.frozen ? company.frozenRails : company.chilledRails);
            out.add(Table::LoteEntrada,
                    {integer(box.lot), integer(box.table), integer(box.item), integer(box.line),
                     integer(box.product), integer(box.box), day(onDay), day(box.slaughter),
                     number(box.quantity), number(box.weight), integer(box.sif),
                     ref(order.itemHabilitation[k]), text(QStringLiteral("PRO")),
                     integer(box.address), none(), none(), none()});
            if (random.chance(0.45)) {
                const QDate shipDay = onDay.addDays(random.between(1, 6));
                if (shipDay <= demo.today) {
                    demo.state.boxShipping[shipDay].push_back(box);
                }
            }
        }
    }
}

} // namespace

// The quarters of the day go into orders by line and family, are weighed into the deboning
// room through the working day and come out as boxes of cuts.
void debone(Demo& demo, const QDate& onDay) {
    const auto found = demo.state.deboning.find(onDay);
    if (found == demo.state.deboning.end()) {
        return;
    }
    const std::vector<Quarter> quarters = std::move(found->second);
    demo.state.deboning.erase(found);
    const Plant& plant = demo.plant;
    const int index = demo.dayIndex(onDay);
    // Some forequarters go to the industrial order every third day and today; today's and
    // the mid-month one are still open, with weighings and no boxes yet.
    const bool industrialDay = index % 3 == 0 || onDay == demo.today;
    const bool industrialOpen = onDay == demo.today || index == 14;

    for (std::size_t c = 0; c < plant.companies.size(); ++c) {
        DemoRandom random = demo.random(Phase::Deboning, onDay, static_cast<int>(c));
        const Company& company = plant.companies[c];
        std::vector<Order> orders;
        std::map<std::pair<qint64, int>, std::size_t> orderOf;
        int forequarters = 0;

        for (const Quarter& quarter : quarters) {
            if (quarter.company != static_cast<int>(c)) {
                continue;
            }
            qint64 line = company.deboningLine;
            Family family = Family::Traseiro;
            const bool second = company.secondDeboningLine > 0;
            switch (quarter.piece) {
            case Piece::Traseiro:
            case Piece::TraseiroSerrote:
                if (quarter.hilton && second) {
                    family = Family::Hilton;
                    line = company.secondDeboningLine;
                }
                break;
            case Piece::PontaDeAgulha:
                family = Family::PontaDeAgulha;
                break;
            case Piece::Dianteiro:
                family = Family::Dianteiro;
                if (industrialDay && second && forequarters++ % 3 == 0) {
                    family = Family::Industrial;
                    line = company.secondDeboningLine;
                }
                break;
            }
            const auto key = std::make_pair(line, static_cast<int>(family));
            auto existing = orderOf.find(key);
            if (existing == orderOf.end()) {
                Order order;
                order.line = line;
                order.family = family;
                order.sif = line == company.deboningLine && company.lineSif > 0 ? company.lineSif
                                                                                : company.sif;
                order.withoutOutput = family == Family::Industrial && industrialOpen;
                existing = orderOf.emplace(key, orders.size()).first;
                orders.push_back(std::move(order));
            }
            orders[existing->second].inputs.push_back(&quarter);
        }
        for (Order& order : orders) {
            writeOrder(demo, random, company, onDay, order);
        }

        // Weighings of each line spread over the shift, oldest slaughter first.
        std::map<qint64, std::vector<std::pair<const Quarter*, std::size_t>>> byLine;
        for (std::size_t o = 0; o < orders.size(); ++o) {
            for (const Quarter* quarter : orders[o].inputs) {
                byLine[orders[o].line].emplace_back(quarter, o);
            }
        }
        for (auto& [line, weighings] : byLine) {
            std::stable_sort(weighings.begin(), weighings.end(), [](const auto& a, const auto& b) {
                const Quarter& x = *a.first;
                const Quarter& y = *b.first;
                return std::make_tuple(x.slaughter, static_cast<int>(x.origin), x.sequence, x.band,
                                       static_cast<int>(x.piece), x.lot) <
                       std::make_tuple(y.slaughter, static_cast<int>(y.origin), y.sequence, y.band,
                                       static_cast<int>(y.piece), y.lot);
            });
            const double step =
                static_cast<double>(hours(9, 30)) / static_cast<double>(weighings.size());
            const qint64 jitter = std::max<qint64>(1, static_cast<qint64>(step * 0.9));
            for (std::size_t i = 0; i < weighings.size(); ++i) {
                const Quarter& quarter = *weighings[i].first;
                Order& order = orders[weighings[i].second];
                const int second = hours(6) + static_cast<int>(static_cast<double>(i) * step) +
                                   static_cast<int>(random.below(static_cast<quint64>(jitter)));
                const double weight = rounded(quarter.weight * random.around(0.995, 0.004), 1);
                order.weighed.push_back(weight);
                demo.out.add(
                    Table::PesagemDesossa,
                    {integer(demo.out.nextId(Table::PesagemDesossa)),
                     integer(order.runs.at(quarter.origin)), ref(quarter.carcass),
                     integer(quarter.lot), integer(quarter.product),
                     integer(quarter.sideAddress > 0 ? quarter.sideAddress : quarter.address),
                     moment(at(onDay, second)), integer(quarter.band), number(weight)});
            }
        }

        for (const Order& order : orders) {
            if (!order.withoutOutput) {
                writeOutput(demo, random, static_cast<int>(c), onDay, order);
            }
        }
    }
}

} // namespace platform::productdb::demo
