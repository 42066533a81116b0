#pragma once

// The demo plant as the generator's phases share it: the reference rows they draw on, the
// carcasses, quarters and boxes waiting between days, and the cell helpers.

#include "DemoRandom.h"
#include "DemoTableWriter.h"
#include "platform/data/Value.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace platform::data {
class Connection;
}

namespace platform::productdb::demo {

using platform::data::Value;

inline Value integer(qint64 v) {
    return Value::int64(v);
}
// A reference to another row's key; 0 stands for none.
inline Value ref(qint64 id) {
    return id > 0 ? Value::int64(id) : Value();
}
inline Value number(double v) {
    return Value::float64(v);
}
inline Value text(const QString& v) {
    return v.isEmpty() ? Value() : Value::text(v);
}
inline Value none() {
    return {};
}

// Date-times are built in UTC so that a daylight-saving gap of the local zone never moves a
// midnight; the engine stores the fields as they are.
inline QDateTime at(const QDate& day, int secondsOfDay = 0) {
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(secondsOfDay);
}
inline Value day(const QDate& d) {
    return d.isValid() ? Value::dateTime(at(d)) : Value();
}
inline Value moment(const QDateTime& t) {
    return Value::dateTime(t);
}
inline constexpr int hours(int h, int m = 0) {
    return h * 3600 + m * 60;
}

// Weights are rounded through integers, as a scale shows them.
inline double rounded(double v, int decimals) {
    const double factor = decimals == 1 ? 10.0 : decimals == 2 ? 100.0 : 1000.0;
    return static_cast<double>(std::llround(v * factor)) / factor;
}

// Piece types of products (TIPO_PECA). A traseiro serrote is a hindquarter that still carries
// its ponta de agulha; it counts as a Traseiro.
enum class Piece { Traseiro = 1, PontaDeAgulha = 2, Dianteiro = 3, TraseiroSerrote = 4 };
inline bool isHindquarter(Piece p) {
    return p == Piece::Traseiro || p == Piece::TraseiroSerrote;
}

// Yield families that deboning orders are opened for.
enum Family { Traseiro, PontaDeAgulha, Dianteiro, Hilton, Industrial, FamilyCount };

// A product an order of a family plans, with its share of the family's output.
struct Cut {
    qint64 product = 0;
    double share = 0;
    double pieceWeight = 0; // 0: one block per box
    bool frozen = false;
    bool exportable = false;
};

struct FamilyPlan {
    qint64 id = 0;
    QString name;
    double yield = 0;
    std::vector<Cut> cuts;
};

struct Company {
    qint64 code = 0;
    qint64 sif = 0;
    qint64 slaughterLine = 0;
    qint64 deboningLine = 0;
    qint64 secondDeboningLine = 0; // 0 when the company has only one
    qint64 lineSif = 0;            // SIF of the main deboning line, 0 when it has none
    std::vector<qint64> chillingRails;
    std::vector<qint64> maturationRails;
    std::vector<qint64> sequestrationRails;
    std::vector<qint64> quarterRails;
    std::vector<qint64> chilledRails;
    std::vector<qint64> frozenRails;
    int headsPerDay = 0;
    double serroteShare = 0; // carcasses cut as traseiro serrote + dianteiro
    bool sidesApart = false; // UTILIZA_DESCLASSIFICACAO_BANDA
};

struct Supplier {
    qint64 entity = 0;
    qint64 sif = 0;
    qint64 habilitation = 0;
    bool serrote = false;
};

struct SalesOrder {
    qint64 id = 0;
    qint64 habilitation = 0; // 0 when the order has none
};

struct Plant {
    std::vector<Company> companies;
    std::array<FamilyPlan, FamilyCount> families;
    std::map<Piece, qint64> quarterProduct;

    // Habilitations: lot origins ('P') and final destinations ('D').
    qint64 internalMarket = 0;
    qint64 tracesList = 0;
    qint64 sisbov = 0;
    qint64 europeanUnion = 0;
    qint64 hilton = 0;
    qint64 chile = 0;
    qint64 china = 0;
    qint64 unitedStates = 0;
    qint64 generalList = 0;

    std::vector<qint64> ages;      // IDADE, youngest first
    std::vector<qint64> qualities; // QUALIDADE_CARCACA, leanest first
    qint64 ownOrigin = 0;          // PROCEDENCIA of order runs
    qint64 receivedOrigin = 0;
    qint64 transferOrigin = 0;

    std::vector<qint64> quarterBuyers;
    std::vector<qint64> boxBuyers;
    std::vector<SalesOrder> salesOrders;
    std::vector<Supplier> suppliers;
    qint64 transferEntity = 0;
    qint64 receivingDock = 0; // addresses outside any chamber
    qint64 shippingDock = 0;

    std::map<qint64, qint64> chamberOfAddress;
    std::set<qint64> maturationChambers;
};

struct Carcass {
    qint64 id = 0;
    int company = 0; // index into Plant::companies
    QDate slaughter;
    QDate processing; // the day its sides leave the chamber and are quartered
    int sequence = 0;
    int lotSequence = 0;
    qint64 lotHabilitation = 0;
    qint64 finalA = 0;
    qint64 finalB = 0;
    qint64 addressA = 0;
    qint64 addressB = 0;
    QString animalId; // NUMERO_DIA, else the ear tag
    double sideWeight = 0;
    bool serrote = false;
    bool sequestered = false;
    bool unquartered = false;         // quarters reach deboning with no quartering record
    bool transferred = false;         // hindquarters go to the other company's plant
    bool forequartersByPiece = false; // forequarters go in lots weighed by piece
};

enum class Origin { Own, Received, Transfer };

struct Quarter {
    qint64 lot = 0;
    qint64 carcass = 0; // written on the deboning weighing; 0 when weighed without one
    int company = 0;    // where it is now
    int band = 1;
    Piece piece = Piece::Traseiro;
    qint64 product = 0;
    double weight = 0;
    qint64 box = 0;
    QDate slaughter;
    QDate produced;
    qint64 address = 0;      // storage address of its lot
    qint64 sideAddress = 0;  // where the carcass side hung; 0 when unknown
    qint64 originSif = 0;    // SIF of the plant that slaughtered it
    qint64 habilitation = 0; // lot's own habilitation when it has one
    Origin origin = Origin::Own;
    int sequence = 0;
    bool hilton = false;
};

struct Box {
    qint64 lot = 0;
    qint64 table = 0;
    qint64 item = 0;
    qint64 line = 0;
    qint64 product = 0;
    qint64 box = 0;
    int company = 0;
    QDate produced;
    QDate slaughter;
    double quantity = 0;
    double weight = 0;
    qint64 sif = 0;
    qint64 address = 0;
};

struct State {
    std::map<QDate, std::vector<Carcass>> chilling; // by the day they leave the chamber
    std::map<QDate, std::vector<Quarter>> deboning; // by deboning day
    std::map<QDate, std::vector<Quarter>> quarterShipping;
    std::map<QDate, std::vector<Box>> boxShipping;
    std::map<std::pair<qint64, QDate>, qint64> chamberOpenings;
    qint64 lastBox = 20000000;
    qint64 lastOrderNumber = 240000;
    std::array<qint64, 2> lastInvoice = {118000, 56000};
    qint64 lastReturn = 0;
    qint64 ordersWritten = 0;
    qint64 transfersReceived = 0;
};

enum class Phase : quint64 { Reference = 1, Slaughter, Processing, Receptions, Deboning, Shipping };

struct Demo {
    DemoTableWriter& out;
    Plant plant;
    State state;
    quint64 seed = 1;
    int scale = 1;
    QDate first;
    QDate today;

    // One stream per phase, day and company: a phase that draws more numbers leaves the
    // others' draws as they were.
    DemoRandom random(Phase phase, const QDate& onDay, int company = 0) const {
        const quint64 stream = (static_cast<quint64>(phase) << 48) ^
                               (static_cast<quint64>(onDay.toJulianDay()) << 8) ^
                               static_cast<quint64>(company);
        return DemoRandom(seed, stream);
    }
    qint64 newBox() { return ++state.lastBox; }
    int dayIndex(const QDate& d) const { return static_cast<int>(first.daysTo(d)); }
};

// DemoReferenceData.cpp
Plant writeReferenceData(DemoTableWriter& out);
QByteArray companyLogo();

// DemoSlaughter.cpp
void slaughter(Demo& demo, const QDate& onDay);
void processCarcasses(Demo& demo, const QDate& onDay);
// Writes the entry lot of one quarter and gives the quarter its lot and box.
void writeQuarterLot(Demo& demo, Quarter& quarter, qint64 line, const char* kind,
                     qint64 receptionItem);

// DemoReceptions.cpp
void receiveFromSuppliers(Demo& demo, const QDate& onDay);
struct TransferredCarcass {
    Carcass carcass;
    std::vector<Quarter> quarters;
};
void receiveTransfers(Demo& demo, const QDate& onDay, const std::vector<TransferredCarcass>& sent);

// DemoDeboning.cpp
void debone(Demo& demo, const QDate& onDay);

// DemoShipping.cpp
void ship(Demo& demo, const QDate& onDay);

// DemoReturnedQuarters.cpp: after the days, from the rows already written.
void shipReturnedQuarters(Demo& demo, platform::data::Connection& connection);
// DemoSynthesisEdges.cpp
// After the month: orders without output on several days and lines, an order on two production
// dates with an average past 99.99, products without conservation, group or family, and
// carcasses whose chamber-opening items hold side B only, or no side.
void writeSynthesisEdges(Demo& demo);

} // namespace platform::productdb::demo
