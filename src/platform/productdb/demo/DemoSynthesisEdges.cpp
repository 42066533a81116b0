// Rows that give every road of the deboning production synthesis something to print at scale 1,
// written after the month, with their own keys, so the days' rows stay as they were.
#include "DemoModel.h"

namespace platform::productdb::demo {

namespace {

qint64 writeTable(Demo& demo, qint64 line, Family family, const QDate& onDay, const QString& what) {
    const qint64 table = demo.out.nextId(Table::TabelaPcp);
    demo.out.add(Table::TabelaPcp,
                 {integer(table),
                  text(QStringLiteral("DESOSSA %1 - %2")
                           .arg(what, onDay.toString(QStringLiteral("dd/MM/yyyy")))),
                  integer(line), integer(demo.plant.families[family].id), text(QStringLiteral("P")),
                  moment(at(onDay, hours(5, 45))), day(onDay)});
    return table;
}

qint64 writeItem(Demo& demo, const Company& company, qint64 table, qint64 product,
                 const QDate& onDay, qint64 salesOrder = 0) {
    const qint64 item = demo.out.nextId(Table::ItemTabelaPcp);
    demo.out.add(Table::ItemTabelaPcp,
                 {integer(item), integer(table), integer(product), ref(salesOrder),
                  integer(company.code), day(onDay), day(onDay.addDays(-1)), none()});
    return item;
}

qint64 writeRun(Demo& demo, qint64 table, const QDate& onDay) {
    const qint64 run = demo.out.nextId(Table::OrdemProducao);
    demo.out.add(Table::OrdemProducao, {integer(run), integer(table), integer(demo.plant.ownOrigin),
                                        day(onDay), none(), none()});
    return run;
}

// A hindquarter's own entry lot and its weighing into the run; `carcass` 0 for none.
void writeInput(Demo& demo, const Company& company, qint64 run, qint64 line, qint64 carcass,
                const QDate& onDay, int second, double weight) {
    const qint64 lot = demo.out.nextId(Table::LoteEntrada);
    const qint64 product = demo.plant.quarterProduct.at(Piece::Traseiro);
    demo.out.add(Table::LoteEntrada,
                 {integer(lot), none(), none(), integer(line), integer(product),
                  integer(demo.newBox()), day(onDay.addDays(-1)), day(onDay.addDays(-1)), number(1),
                  number(weight), integer(company.sif), none(), text(QStringLiteral("QUA")),
                  integer(demo.plant.receivingDock), none(), none(), none()});
    if (carcass > 0) {
        // Both sides' quartering rows point at the lot, each with the slaughter record.
        for (int band : {1, 2}) {
            demo.out.add(Table::Quarteio,
                         {integer(demo.out.nextId(Table::Quarteio)), integer(carcass), integer(lot),
                          integer(band), text(QStringLiteral("C")), none()});
        }
    }
    demo.out.add(Table::PesagemDesossa,
                 {integer(demo.out.nextId(Table::PesagemDesossa)), integer(run), ref(carcass),
                  integer(lot), integer(product), integer(demo.plant.receivingDock),
                  moment(at(onDay, second)), integer(1), number(weight)});
}

void writeBox(Demo& demo, const Company& company, qint64 table, qint64 item, qint64 line,
              qint64 product, const QDate& produced, double pieces, double weight) {
    demo.out.add(Table::LoteEntrada,
                 {integer(demo.out.nextId(Table::LoteEntrada)), integer(table), integer(item),
                  integer(line), integer(product), integer(demo.newBox()), day(produced),
                  day(produced.addDays(-2)), number(pieces), number(weight), integer(company.sif),
                  none(), text(QStringLiteral("PRO")), integer(demo.plant.shippingDock), none(),
                  none(), none()});
}

} // namespace

void writeSynthesisEdges(Demo& demo) {
    const Plant& plant = demo.plant;
    const qint64 cut = plant.families[Family::Traseiro].cuts.front().product;

    // Orders still without output, on several days and on every deboning line.
    for (std::size_t c = 0; c < plant.companies.size(); ++c) {
        const Company& company = plant.companies[c];
        for (const qint64 line : {company.deboningLine, company.secondDeboningLine}) {
            if (line == 0) {
                continue;
            }
            for (const int daysAgo : {1, 4, 9}) {
                const QDate onDay = demo.today.addDays(-daysAgo);
                const qint64 table =
                    writeTable(demo, line, Family::Traseiro, onDay, QStringLiteral("SEM SAÍDA"));
                writeItem(demo, company, table, cut, onDay);
                const qint64 run = writeRun(demo, table, onDay);
                writeInput(demo, company, run, line, 0, onDay, hours(7, 10), 61.4);
                writeInput(demo, company, run, line, 0, onDay, hours(7, 40), 58.9);
            }
        }
    }

    // Yesterday, on the first company's line: an order whose lots fall on two production dates,
    // with an item averaging past 99.99 kg a piece, products the report's inner joins drop, and
    // carcasses whose chamber-opening items hold only side B, or no side.
    const Company& company = plant.companies.front();
    const QDate yesterday = demo.today.addDays(-1);
    const qint64 line = company.deboningLine;
    const qint64 table =
        writeTable(demo, line, Family::Traseiro, yesterday, QStringLiteral("DOIS DIAS"));
    const qint64 item = writeItem(demo, company, table, cut, yesterday);
    writeBox(demo, company, table, item, line, cut, yesterday, 12, 25.3);
    writeBox(demo, company, table, item, line, cut, yesterday, 11, 24.9);
    writeBox(demo, company, table, item, line, cut, demo.today, 10, 23.7);
    // A whole piece for a sales order: its own row, of one piece.
    const qint64 wholeItem =
        writeItem(demo, company, table, cut, yesterday, plant.salesOrders.front().id);
    writeBox(demo, company, table, wholeItem, line, cut, yesterday, 1, 120.5);

    const qint64 familyless = demo.out.nextId(Table::Grupo);
    demo.out.add(Table::Grupo, {integer(familyless), none(), text(QStringLiteral("SEM FAMÍLIA"))});
    const qint64 group = [&] {
        const qint64 id = demo.out.nextId(Table::Grupo);
        demo.out.add(Table::Grupo, {integer(id), integer(plant.families[Family::Traseiro].id),
                                    text(QStringLiteral("TRASEIRO AVULSO"))});
        return id;
    }();
    const struct {
        const char* code;
        const char* name;
        qint64 group;
        bool conservation;
    } dropped[] = {{"9901", "RETALHO SEM CONSERVAÇÃO", group, false},
                   {"9902", "RETALHO SEM GRUPO", 0, true},
                   {"9903", "RETALHO SEM FAMÍLIA", familyless, true}};
    for (const auto& product : dropped) {
        const qint64 id = demo.out.nextId(Table::Produto);
        demo.out.add(Table::Produto,
                     {integer(id), text(QString::fromLatin1(product.code)),
                      text(QString::fromUtf8(product.name)), none(), none(), ref(product.group),
                      product.conservation ? integer(1) : none()});
        const qint64 droppedItem = writeItem(demo, company, table, id, yesterday);
        writeBox(demo, company, table, droppedItem, line, id, yesterday, 3, 9.6);
    }

    const qint64 opening = demo.out.nextId(Table::HistoricoAberturaCamara);
    demo.out.add(
        Table::HistoricoAberturaCamara,
        {integer(opening), none(), moment(at(yesterday.addDays(-1), hours(4))), integer(0)});
    const qint64 run = writeRun(demo, table, yesterday);
    int second = hours(8);
    for (const Value& band : {integer(2), none()}) {
        const qint64 carcass = demo.out.nextId(Table::RegistroAbate);
        demo.out.add(Table::RegistroAbate,
                     {integer(carcass), integer(company.code), day(yesterday.addDays(-2)),
                      integer(900 + carcass % 100), none(), none(), none(), none(),
                      text(QStringLiteral("BR%1").arg(carcass)), none(), none(),
                      integer(plant.europeanUnion), integer(plant.europeanUnion), none(), none(),
                      none()});
        demo.out.add(Table::HistoricoAberturaCamaraItem,
                     {integer(demo.out.nextId(Table::HistoricoAberturaCamaraItem)),
                      integer(opening), integer(carcass), band});
        writeInput(demo, company, run, line, carcass, yesterday, second, 64.2);
        second += 600;
    }
}

} // namespace platform::productdb::demo
