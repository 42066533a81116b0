#include "DemoModel.h"

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <tuple>

namespace platform::productdb::demo {

namespace {

// Chamber kinds: 'R' chilling, 'M' maturation, 'S' sequestration, 'E' storage, 'C' frozen.
struct ChamberRow {
    int code;
    int number;
    const char* name;
    char kind;
    int rails;
    const char* railName;
};

QString utf8(const char* s) {
    return QString::fromUtf8(s);
}

class ReferenceWriter {
public:
    explicit ReferenceWriter(DemoTableWriter& out)
        : m_out(out) {}

    Plant write() {
        companies();
        countries();
        clients();
        chambers();
        families();
        products();
        lines();
        habilitations();
        carcassClasses();
        suppliersAndOrders();
        return std::move(m_plant);
    }

private:
    void companies() {
        m_out.add(Table::Empresa, {integer(1), text(utf8("FRIGORÍFICO KORVA S.A.")), integer(2543),
                                   text(QStringLiteral("Campo Grande")), text(QStringLiteral("MS")),
                                   Value::blob(companyLogo())});
        m_out.add(Table::Empresa,
                  {integer(2), text(utf8("KORVA ALIMENTOS LTDA - UNIDADE GOIÂNIA")), integer(4218),
                   text(utf8("Goiânia")), text(QStringLiteral("GO")), none()});
        // Quarter stock is weighed at the final weight of the load.
        m_out.add(Table::ConfigKorva, {integer(1), text(QStringLiteral("P"))});
        m_out.add(Table::UsuarioEmpresa, {text(QStringLiteral("KORVA")), integer(1)});
        m_out.add(Table::UsuarioEmpresa, {text(QStringLiteral("KORVA")), integer(2)});
        m_out.add(Table::UsuarioEmpresa, {text(QStringLiteral("OPERADOR")), integer(1)});
        m_out.add(Table::Parametros, {integer(1), integer(1), integer(1)});
        m_out.add(Table::Parametros, {integer(2), integer(0), integer(0)});

        Company first;
        first.code = 1;
        first.sif = 2543;
        first.headsPerDay = 57;
        first.serroteShare = 0;
        first.sidesApart = true;
        Company second;
        second.code = 2;
        second.sif = 4218;
        second.headsPerDay = 28;
        second.serroteShare = 0.6;
        second.sidesApart = false;
        m_plant.companies = {first, second};
    }

    void countries() {
        // The foreign-trade country codes.
        const std::pair<int, const char*> rows[] = {
            {1058, "BRASIL"},         {1589, "CHILE"},       {1600, "CHINA"},
            {2496, "ESTADOS UNIDOS"}, {230, "ALEMANHA"},     {5738, "PAÍSES BAIXOS"},
            {3867, "ITÁLIA"},         {6289, "REINO UNIDO"}, {3514, "HONG KONG"},
            {531, "ARÁBIA SAUDITA"},  {6769, "RÚSSIA"},      {2402, "EGITO"},
        };
        for (const auto& [code, name] : rows) {
            m_out.add(Table::Pais, {integer(code), text(utf8(name))});
        }
    }

    void clients() {
        const char* quarterBuyers[] = {
            "AÇOUGUE BOI GORDO LTDA",          "CASA DE CARNES PANTANAL LTDA",
            "SUPERMERCADO COMPER CENTRO",      "CASA DE CARNES SÃO JORGE",
            "AÇOUGUE E MERCEARIA TRÊS IRMÃOS", "DISTRIBUIDORA DE CARNES CERRADO",
            "FRIGOMAR COMÉRCIO DE CARNES",     "SUPERMERCADO PAGUE MENOS",
            "CASA DE CARNES NOVA ALIANÇA",     "AÇOUGUE DO ZÉ LTDA ME",
            "ATACADÃO DAS CARNES GOIÂNIA",     "MERCADO CENTRAL DE CARNES",
        };
        const char* boxBuyers[] = {
            "CARREFOUR COMÉRCIO E INDÚSTRIA",
            "GPA - COMPANHIA BRASILEIRA DE DISTRIB",
            "ASSAÍ ATACADISTA",
            "CHURRASCARIA FOGO DE CHÃO",
            "RESTAURANTE COCO BAMBU",
            "DISTRIBUIDORA FRIOPEÇAS",
            "ANTARES FOOD IMPORT GMBH",
            "CARNES DEL SUR IMPORTADORA SPA",
            "SHANGHAI YIHAI TRADING CO",
            "NORTHSTAR MEATS INC",
            "HALAL FOODS TRADING LLC",
            "MAKRO ATACADISTA",
        };
        qint64 code = 1000;
        for (const char* name : quarterBuyers) {
            m_out.add(Table::Cliente, {integer(++code), text(utf8(name))});
            m_plant.quarterBuyers.push_back(code);
        }
        for (const char* name : boxBuyers) {
            m_out.add(Table::Cliente, {integer(++code), text(utf8(name))});
            m_plant.boxBuyers.push_back(code);
        }
    }

    void chambers() {
        const ChamberRow first[] = {
            {101, 1, "CÂMARA DE RESFRIAMENTO 01", 'R', 10, "TRILHO"},
            {102, 2, "CÂMARA DE RESFRIAMENTO 02", 'R', 10, "TRILHO"},
            {103, 3, "CÂMARA DE RESFRIAMENTO 03", 'R', 10, "TRILHO"},
            {104, 4, "CÂMARA DE MATURAÇÃO", 'M', 6, "TRILHO"},
            {190, 90, "CÂMARA DE SEQUESTRO", 'S', 4, "TRILHO"},
            {201, 20, "ESTOCAGEM DE QUARTOS", 'E', 8, "TRILHO"},
            {301, 30, "ESTOCAGEM DE RESFRIADOS", 'E', 6, "RUA"},
            {302, 31, "ESTOCAGEM DE CONGELADOS", 'C', 6, "RUA"},
        };
        const ChamberRow second[] = {
            {111, 11, "CÂMARA DE RESFRIAMENTO 11 - GOIÂNIA", 'R', 8, "TRILHO"},
            {112, 12, "CÂMARA DE RESFRIAMENTO 12 - GOIÂNIA", 'R', 8, "TRILHO"},
            {191, 91, "CÂMARA DE SEQUESTRO - GOIÂNIA", 'S', 3, "TRILHO"},
            {211, 21, "ESTOCAGEM DE QUARTOS - GOIÂNIA", 'E', 6, "TRILHO"},
            {311, 32, "ESTOCAGEM DE RESFRIADOS - GOIÂNIA", 'E', 4, "RUA"},
            {312, 33, "ESTOCAGEM DE CONGELADOS - GOIÂNIA", 'C', 4, "RUA"},
        };
        writeChambers(m_plant.companies[0], first);
        writeChambers(m_plant.companies[1], second);
        m_plant.receivingDock = m_out.nextId(Table::EnderecoAlmoxarifado);
        m_out.add(Table::EnderecoAlmoxarifado,
                  {integer(m_plant.receivingDock), none(), text(utf8("DOCA DE RECEBIMENTO"))});
        m_plant.shippingDock = m_out.nextId(Table::EnderecoAlmoxarifado);
        m_out.add(Table::EnderecoAlmoxarifado,
                  {integer(m_plant.shippingDock), none(), text(utf8("DOCA DE EXPEDIÇÃO"))});
    }

    template <std::size_t N> void writeChambers(Company& company, const ChamberRow (&rows)[N]) {
        for (const ChamberRow& row : rows) {
            const qint64 chamber = m_out.nextId(Table::Camara);
            m_out.add(Table::Camara, {integer(chamber), integer(row.code), integer(row.number),
                                      text(utf8(row.name)), text(QString(QLatin1Char(row.kind)))});
            std::vector<qint64>* rails = nullptr;
            const QString name = utf8(row.name);
            if (row.kind == 'R') {
                rails = &company.chillingRails;
            } else if (row.kind == 'M') {
                rails = &company.maturationRails;
                m_plant.maturationChambers.insert(chamber);
            } else if (row.kind == 'S') {
                rails = &company.sequestrationRails;
            } else if (row.kind == 'C') {
                rails = &company.frozenRails;
            } else if (name.contains(QStringLiteral("QUARTOS"))) {
                rails = &company.quarterRails;
            } else {
                rails = &company.chilledRails;
            }
            for (int r = 1; r <= row.rails; ++r) {
                const qint64 address = m_out.nextId(Table::EnderecoAlmoxarifado);
                m_out.add(Table::EnderecoAlmoxarifado,
                          {integer(address), integer(chamber),
                           text(QStringLiteral("C%1 - %2 %3")
                                    .arg(row.number, 2, 10, QLatin1Char('0'))
                                    .arg(QLatin1String(row.railName))
                                    .arg(r, 2, 10, QLatin1Char('0')))});
                rails->push_back(address);
                m_plant.chamberOfAddress[address] = chamber;
            }
        }
    }

    void families() {
        struct Row {
            Family key;
            int code;
            const char* name;
            int reference; // 0: none
            double yield;
        };
        const Row rows[] = {
            {Family::Traseiro, 10, "TRASEIRO", 1, 0.72},
            {Family::PontaDeAgulha, 20, "PONTA DE AGULHA", 2, 0.66},
            {Family::Dianteiro, 30, "DIANTEIRO", 3, 0.73},
            {Family::Hilton, 11, "TRASEIRO COTA HILTON", 1, 0.71},
            {Family::Industrial, 90, "CARNE INDUSTRIAL", 0, 0.86},
        };
        for (const Row& row : rows) {
            FamilyPlan& plan = m_plant.families[row.key];
            plan.id = m_out.nextId(Table::Familia);
            plan.name = utf8(row.name);
            plan.yield = row.yield;
            m_out.add(Table::Familia,
                      {integer(plan.id), integer(row.code), text(plan.name),
                       row.reference > 0 ? integer(row.reference) : none(), integer(1)});
        }
        // A family no longer used, for the searches' active filter.
        m_out.add(Table::Familia,
                  {integer(m_out.nextId(Table::Familia)), integer(12),
                   text(utf8("TRASEIRO EUA (DESATIVADA)")), integer(1), integer(0)});
    }

    qint64 group(Family family, const char* name) {
        const qint64 id = m_out.nextId(Table::Grupo);
        m_out.add(Table::Grupo,
                  {integer(id), integer(m_plant.families[family].id), text(utf8(name))});
        return id;
    }

    qint64 product(const QString& code, const char* name, int piece, qint64 group, bool frozen) {
        const qint64 material = ++m_lastMaterial;
        m_out.add(Table::Material, {integer(material), text(utf8(name))});
        const qint64 id = m_out.nextId(Table::Produto);
        m_out.add(Table::Produto,
                  {integer(id), text(code), text(utf8(name)), piece > 0 ? integer(piece) : none(),
                   integer(material), integer(group), integer(frozen ? m_frozen : m_chilled)});
        m_materialOf[id] = material;
        return id;
    }

    void products() {
        m_chilled = m_out.nextId(Table::TipoConservacao);
        m_out.add(Table::TipoConservacao, {integer(m_chilled), text(QStringLiteral("RESFRIADO"))});
        m_frozen = m_out.nextId(Table::TipoConservacao);
        m_out.add(Table::TipoConservacao, {integer(m_frozen), text(QStringLiteral("CONGELADO"))});

        // Raw quarters, the inputs of deboning, and their groups and families.
        struct RawRow {
            Family family;
            const char* groupName;
            std::vector<std::pair<Piece, const char*>> products;
        };
        const RawRow raws[] = {
            {Family::Traseiro,
             "QUARTOS TRASEIROS",
             {{Piece::Traseiro, "TRASEIRO BOVINO C/ OSSO"},
              {Piece::TraseiroSerrote, "TRASEIRO SERROTE BOVINO C/ OSSO"}}},
            {Family::PontaDeAgulha,
             "PONTAS DE AGULHA",
             {{Piece::PontaDeAgulha, "PONTA DE AGULHA BOVINA"}}},
            {Family::Dianteiro,
             "QUARTOS DIANTEIROS",
             {{Piece::Dianteiro, "DIANTEIRO BOVINO C/ OSSO"}}},
        };
        int rawCode = 1000;
        for (const RawRow& raw : raws) {
            const qint64 groupId = group(raw.family, raw.groupName);
            for (const auto& [piece, name] : raw.products) {
                const qint64 id = product(QString::number(++rawCode), name, static_cast<int>(piece),
                                          groupId, false);
                m_plant.quarterProduct[piece] = id;
                m_out.add(Table::FamiliaMateriaPrima,
                          {integer(m_plant.families[raw.family].id), integer(m_materialOf[id])});
                m_out.add(Table::GrupoMateriaPrima, {integer(groupId), integer(id)});
            }
        }
        const qint64 rawIndustrial = group(Family::Industrial, "MATÉRIA-PRIMA INDUSTRIAL");
        const qint64 trimmingsRaw =
            product(QString::number(++rawCode), "RECORTE BOVINO P/ INDUSTRIALIZAÇÃO", 0,
                    rawIndustrial, false);
        m_out.add(Table::FamiliaMateriaPrima, {integer(m_plant.families[Family::Industrial].id),
                                               integer(m_materialOf[trimmingsRaw])});
        m_out.add(Table::GrupoMateriaPrima, {integer(rawIndustrial), integer(trimmingsRaw)});

        // Cuts, the outputs. Trimmings of every order go to the industrial family's products.
        const qint64 industrialGroup = group(Family::Industrial, "PRODUTOS INDUSTRIAIS");
        const qint64 trim90 =
            product(QStringLiteral("5001"), "CARNE INDUSTRIAL 90VL", 0, industrialGroup, true);
        const qint64 trim80 =
            product(QStringLiteral("5002"), "CARNE INDUSTRIAL 80VL", 0, industrialGroup, true);
        const qint64 fat =
            product(QStringLiteral("5003"), "GORDURA BOVINA", 0, industrialGroup, true);
        m_plant.families[Family::Industrial].cuts = {{trim90, 0.35, 0, true, false},
                                                     {trim80, 0.45, 0, true, false},
                                                     {fat, 0.20, 0, true, false}};

        struct CutRow {
            const char* code;
            const char* name;
            double share;
            double pieceWeight;
            bool frozen;
            bool exportable;
        };
        auto cuts = [&](Family family, const char* groupName, int piece,
                        std::initializer_list<CutRow> rows, qint64 trimmings, double trimShare) {
            const qint64 groupId = group(family, groupName);
            auto& plan = m_plant.families[family].cuts;
            for (const CutRow& row : rows) {
                plan.push_back(
                    {product(QLatin1String(row.code), row.name, piece, groupId, row.frozen),
                     row.share, row.pieceWeight, row.frozen, row.exportable});
            }
            plan.push_back({trimmings, trimShare, 0, true, false});
        };
        cuts(Family::Traseiro, "CORTES DO TRASEIRO", 1,
             {{"2001", "PICANHA RESFRIADA", 0.05, 1.3, false, true},
              {"2002", "CONTRA FILÉ RESFRIADO", 0.13, 4.5, false, true},
              {"2003", "FILÉ MIGNON RESFRIADO", 0.06, 2.0, false, true},
              {"2004", "ALCATRA (MIOLO) RESFRIADA", 0.08, 3.5, false, false},
              {"2005", "MAMINHA RESFRIADA", 0.03, 1.1, false, false},
              {"2006", "COXÃO MOLE RESFRIADO", 0.16, 8.0, false, false},
              {"2007", "COXÃO DURO RESFRIADO", 0.12, 6.0, false, false},
              {"2008", "PATINHO RESFRIADO", 0.11, 4.5, false, false},
              {"2009", "LAGARTO RESFRIADO", 0.06, 2.5, false, false},
              {"2010", "MÚSCULO TRASEIRO RESFRIADO", 0.05, 3.0, false, false},
              {"2501", "CONTRA FILÉ CONGELADO", 0.04, 4.5, true, true},
              {"2502", "COXÃO MOLE CONGELADO", 0.04, 8.0, true, true}},
             trim90, 0.05);
        cuts(Family::Hilton, "CORTES DO TRASEIRO - COTA HILTON", 1,
             {{"2101", "PICANHA COTA HILTON RESFRIADA", 0.05, 1.3, false, true},
              {"2102", "CONTRA FILÉ COTA HILTON RESFRIADO", 0.14, 4.5, false, true},
              {"2103", "FILÉ MIGNON COTA HILTON RESFRIADO", 0.06, 2.0, false, true},
              {"2104", "ALCATRA COTA HILTON RESFRIADA", 0.09, 3.5, false, true},
              {"2105", "COXÃO MOLE COTA HILTON RESFRIADO", 0.17, 8.0, false, true},
              {"2106", "COXÃO DURO COTA HILTON CONGELADO", 0.13, 6.0, true, true},
              {"2107", "PATINHO COTA HILTON CONGELADO", 0.12, 4.5, true, true}},
             trim90, 0.06);
        cuts(Family::PontaDeAgulha, "CORTES DA PONTA DE AGULHA", 2,
             {{"3001", "COSTELA BOVINA RESFRIADA", 0.45, 6.0, false, false},
              {"3002", "FRALDINHA RESFRIADA", 0.12, 1.5, false, false},
              {"3003", "VAZIO (FLANK STEAK) RESFRIADO", 0.10, 2.0, false, true},
              {"3501", "COSTELA BOVINA CONGELADA", 0.18, 6.0, true, true}},
             trim80, 0.15);
        cuts(Family::Dianteiro, "CORTES DO DIANTEIRO", 3,
             {{"4001", "ACÉM RESFRIADO", 0.22, 7.0, false, false},
              {"4002", "PALETA RESFRIADA", 0.18, 8.0, false, false},
              {"4003", "PEITO RESFRIADO", 0.10, 5.0, false, false},
              {"4004", "CUPIM RESFRIADO", 0.04, 2.5, false, false},
              {"4005", "MÚSCULO DIANTEIRO RESFRIADO", 0.08, 3.0, false, false},
              {"4006", "PESCOÇO RESFRIADO", 0.06, 4.0, false, false},
              {"4501", "ACÉM CONGELADO", 0.08, 7.0, true, true},
              {"4502", "PALETA CONGELADA", 0.06, 8.0, true, true}},
             trim80, 0.18);
    }

    void lines() {
        struct Row {
            int company;
            const char* name;
            const char* process;
            qint64 sif; // 0: none
            const char* place;
            bool active;
            qint64 Company::*role;
        };
        // Deboning lines sort before the slaughter line by name, so the deboned quarters map
        // opens on a deboning line of the company.
        const Row rows[] = {
            {0, "DESOSSA 1", "D", 2543, "Campo Grande - MS", true, &Company::deboningLine},
            {0, "DESOSSA 2", "D", 0, nullptr, true, &Company::secondDeboningLine},
            {0, "MATANÇA", "M", 2543, nullptr, true, &Company::slaughterLine},
            {0, "DESOSSA 3 (DESATIVADA)", "D", 2543, "Campo Grande - MS", false, nullptr},
            {1, "DESOSSA", "D", 0, "Unidade Goiânia", true, &Company::deboningLine},
            {1, "MATANÇA", "M", 4218, "Unidade Goiânia - GO", true, &Company::slaughterLine},
        };
        for (const Row& row : rows) {
            Company& company = m_plant.companies[static_cast<std::size_t>(row.company)];
            const qint64 id = m_out.nextId(Table::LinhaProducao);
            m_out.add(Table::LinhaProducao,
                      {integer(id), integer(company.code), text(utf8(row.name)),
                       text(QLatin1String(row.process)), ref(row.sif),
                       row.place != nullptr ? text(utf8(row.place)) : none(),
                       integer(row.active ? 1 : 0)});
            if (row.role != nullptr) {
                company.*row.role = id;
            }
            if (row.role == &Company::deboningLine) {
                company.lineSif = row.sif;
            }
        }
    }

    void habilitations() {
        struct Row {
            qint64 Plant::*slot;
            const char* code;
            const char* name;
            const char* classification;
            int classifiedAtSlaughter;
            char type;
            int internalMarket;
            int priority;
            int active;
            std::vector<int> markets;
        };
        // Markets: 1 MI, 2 UE, 3 CHI, 4 CHN, 5 EUA, 6 HK, 7 RUS, 8 OM, 9 EGI.
        const Row rows[] = {
            {&Plant::internalMarket, "MI", "MERCADO INTERNO", "MI", 0, 'P', 1, 9, 1, {1}},
            {&Plant::tracesList,
             "LT",
             "LISTA TRACES - ELEGÍVEL UE",
             "UE",
             1,
             'P',
             0,
             5,
             1,
             {1, 2, 3, 6, 8, 9}},
            {&Plant::sisbov, "SB", "SISBOV - NÃO EUROPA", "NE", 0, 'P', 0, 7, 1, {1, 3, 6, 8, 9}},
            {&Plant::europeanUnion,
             "UE",
             "UNIÃO EUROPEIA",
             "UE",
             1,
             'D',
             0,
             2,
             1,
             {1, 2, 3, 6, 7, 8, 9}},
            {&Plant::hilton, "HIL", "COTA HILTON", "HIL", 1, 'D', 0, 1, 1, {1, 2, 3, 6, 8}},
            {&Plant::chile, "CHI", "CHILE", "CHI", 1, 'D', 0, 4, 1, {1, 3, 6}},
            {&Plant::china, "CHN", "CHINA", "CHN", 0, 'D', 0, 3, 1, {1, 4, 6}},
            {&Plant::unitedStates, "EUA", "ESTADOS UNIDOS", "EUA", 0, 'D', 0, 3, 1, {1, 5, 6, 8}},
            {nullptr, "RUS", "RÚSSIA", "RUS", 0, 'D', 0, 6, 0, {1, 7}},
            {&Plant::generalList,
             "LG",
             "LISTA GERAL - DEMAIS PAÍSES",
             "LG",
             0,
             'D',
             0,
             8,
             1,
             {1, 6, 8, 9}},
        };
        const std::pair<const char*, const char*> markets[] = {
            {"MI", "MERCADO INTERNO"}, {"UE", "UNIÃO EUROPEIA"},  {"CHI", "CHILE"},
            {"CHN", "CHINA"},          {"EUA", "ESTADOS UNIDOS"}, {"HK", "HONG KONG"},
            {"RUS", "RÚSSIA"},         {"OM", "ORIENTE MÉDIO"},   {"EGI", "EGITO"},
        };
        int order = 0;
        for (const auto& [code, name] : markets) {
            const qint64 id = m_out.nextId(Table::Mercado);
            m_out.add(Table::Mercado,
                      {integer(id), text(QLatin1String(code)), text(utf8(name)), integer(++order)});
        }
        for (const Row& row : rows) {
            const qint64 id = m_out.nextId(Table::DestinoAbate);
            m_out.add(Table::DestinoAbate,
                      {integer(id), text(QLatin1String(row.code)), text(utf8(row.name)),
                       text(QLatin1String(row.classification)), integer(row.classifiedAtSlaughter),
                       text(QString(QLatin1Char(row.type))), integer(row.internalMarket),
                       integer(row.priority), integer(row.active)});
            for (int market : row.markets) {
                m_out.add(Table::DestinoAbateMercado, {integer(id), integer(market)});
            }
            if (row.slot != nullptr) {
                m_plant.*row.slot = id;
            }
        }
    }

    void carcassClasses() {
        const std::tuple<const char*, int, int> ages[] = {
            {"ATÉ 12 MESES", 0, 12},   {"13 A 24 MESES", 13, 24},      {"25 A 36 MESES", 25, 36},
            {"37 A 48 MESES", 37, 48}, {"ACIMA DE 48 MESES", 49, 120},
        };
        for (const auto& [name, from, to] : ages) {
            const qint64 id = m_out.nextId(Table::Idade);
            m_out.add(Table::Idade, {integer(id), text(utf8(name)), integer(from), integer(to)});
            m_plant.ages.push_back(id);
        }
        const char* qualities[] = {"1 - GORDURA AUSENTE", "2 - GORDURA ESCASSA",
                                   "3 - GORDURA MEDIANA", "4 - GORDURA UNIFORME",
                                   "5 - GORDURA EXCESSIVA"};
        for (const char* name : qualities) {
            const qint64 id = m_out.nextId(Table::QualidadeCarcaca);
            m_out.add(Table::QualidadeCarcaca, {integer(id), text(utf8(name))});
            m_plant.qualities.push_back(id);
        }
        const std::pair<qint64 Plant::*, const char*> origins[] = {
            {&Plant::ownOrigin, "ABATE PRÓPRIO"},
            {&Plant::receivedOrigin, "RECEBIMENTO DE TERCEIROS"},
            {&Plant::transferOrigin, "TRANSFERÊNCIA ENTRE UNIDADES"},
        };
        for (const auto& [slot, name] : origins) {
            m_plant.*slot = m_out.nextId(Table::Procedencia);
            m_out.add(Table::Procedencia, {integer(m_plant.*slot), text(utf8(name))});
        }
    }

    void suppliersAndOrders() {
        struct Row {
            const char* name;
            qint64 sif;
            qint64 habilitation;
            bool serrote;
        };
        const Row rows[] = {
            {"FRIGORÍFICO BOM PASTO LTDA", 3310, m_plant.tracesList, false},
            {"FRIGOVALE DO IVINHEMA S.A.", 1751, m_plant.internalMarket, true},
            {"MATADOURO SANTA RITA LTDA", 2097, m_plant.sisbov, false},
        };
        qint64 entity = 3000;
        for (const Row& row : rows) {
            m_out.add(Table::Entidade, {integer(++entity), text(utf8(row.name))});
            m_plant.suppliers.push_back({entity, row.sif, row.habilitation, row.serrote});
        }
        m_out.add(Table::Entidade,
                  {integer(++entity), text(utf8("KORVA ALIMENTOS LTDA - UNIDADE GOIÂNIA"))});
        m_plant.transferEntity = entity;

        // Export orders the deboning room produces against; two carry no habilitation.
        const std::pair<qint64, int> orders[] = {
            {m_plant.europeanUnion, 230},
            {m_plant.europeanUnion, 5738},
            {m_plant.europeanUnion, 3867},
            {m_plant.hilton, 6289},
            {m_plant.hilton, 230},
            {m_plant.chile, 1589},
            {m_plant.china, 1600},
            {m_plant.china, 3514},
            {m_plant.unitedStates, 2496},
            {m_plant.generalList, 531},
            {0, 2402},
            {0, 3514},
        };
        for (const auto& [habilitation, country] : orders) {
            const qint64 id = m_out.nextId(Table::OrdemVenda);
            m_out.add(Table::OrdemVenda, {integer(id), ref(habilitation), integer(country)});
            m_plant.salesOrders.push_back({id, habilitation});
        }
    }

    DemoTableWriter& m_out;
    Plant m_plant;
    qint64 m_lastMaterial = 10000;
    std::map<qint64, qint64> m_materialOf;
    qint64 m_chilled = 0;
    qint64 m_frozen = 0;
};

} // namespace

// A small emblem and bars in the company's colours; no fonts, so it draws without a
// graphical session.
QByteArray companyLogo() {
    const int width = 160;
    const int height = 64;
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb red = qRgb(140, 21, 28);
    const QRgb grey = qRgb(64, 64, 64);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb colour = white;
            const int dx = x - 32;
            const int dy = y - 32;
            if (dx * dx + dy * dy <= 28 * 28) {
                colour = red;
                // A "K": a stem and two arms meeting at its middle.
                const bool stem = x >= 20 && x <= 26 && y >= 16 && y <= 48;
                const int arm = std::abs(y - 32);
                const bool arms = y >= 16 && y <= 48 && x >= 26 + arm / 2 && x <= 32 + arm / 2 + 3;
                if (stem || arms) {
                    colour = white;
                }
            } else if (x >= 70 && x <= 150 &&
                       ((y >= 18 && y <= 28) || (y >= 36 && y <= 42 && x <= 130))) {
                colour = y <= 28 ? red : grey;
            }
            image.setPixel(x, y, colour);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

Plant writeReferenceData(DemoTableWriter& out) {
    return ReferenceWriter(out).write();
}

} // namespace platform::productdb::demo
