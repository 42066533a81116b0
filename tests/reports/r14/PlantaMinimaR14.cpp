/*
 * Fills a test database with a small, fixed set of rows for the R14 quarters shipping report.
 * Master data goes in first, then slaughter records, then stock lots with their quartering
 * records, then orders and invoices, and last the shipped lots. A shipped lot carries no slaughter
 * record itself: it shares a box number with a stock lot, whose quartering row names the slaughter
 * record and the side. Each group refers to ids inserted before it, so the order of the blocks
 * matters. The ids are written by hand and repeated across the tables, so changing one means
 * following it through the later inserts.
 */
#include "PlantaMinimaR14.h"

namespace testesr14 {

namespace {

// Returns a piece of SQL, not a date value: the TO_DATE call is spliced unquoted into the insert
// that uses it. The text must have day, month, year and time in that order, as in '10/12/2026
// 10:05:00', because the mask is fixed.
QString dia(const char* texto) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY HH24:MI:SS')").arg(QString::fromLatin1(texto));
}

} // namespace

// Expects a database that does not hold these rows yet, since a second run would insert the same
// ids again. The tests in TelaR14Test.cpp state exact record counts and texts taken from these
// rows, so a row added or changed here can move their expected values.
void criaPlantaMinima(testsupport::TempDatabase& db) {
    // Parents come before the rows that point to them. Product 1 reaches family 1 through material
    // 100 and product 4 reaches family 4 through material 400, while material 900 has no row in
    // FAMILIA_MATERIA_PRIMA, which leaves product 9 without a family. Weighing 2 is inserted
    // without ID_IDADE to give a slaughter record no age class. Family ids and codes differ on
    // purpose of the lookup: id 1 is code 10, and the tests type the code.
    db.exec({
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF, CIDADE, UF) "
        "VALUES (1, 1234, 'Chapecó', 'SC')",
        "INSERT INTO KORVA_PEC.PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO, "
        "UTILIZA_DESCLASSIFICACAO_BANDA) VALUES (1, 0, 0)",
        "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'ABATE', 'M', 1)",
        "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('OPERADOR', 1)",
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (50, 'ACOUGUE')",
        // Families of piece type 1 and 0, and a material in none.
        "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
        "REFERENCIA_RASTREABILIDADE) VALUES (1, 10, 'Traseiro', 1)",
        "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
        "REFERENCIA_RASTREABILIDADE) VALUES (4, 40, 'Recortes', 0)",
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL) VALUES (100)",
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL) VALUES (400)",
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL) VALUES (900)",
        "INSERT INTO KORVA_PCP.FAMILIA_MATERIA_PRIMA VALUES (1, 100)",
        "INSERT INTO KORVA_PCP.FAMILIA_MATERIA_PRIMA VALUES (4, 400)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "CODIGO_MATERIAL) VALUES (1, '1001', 'TRASEIRO', 100)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "CODIGO_MATERIAL) VALUES (4, '4001', 'RECORTE', 400)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "CODIGO_MATERIAL) VALUES (9, '9001', 'SEM FAMILIA', 900)",
        // Habilitations.
        "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
        "CLASSIFICACAO_RASTREABILIDADE) VALUES (1, 'UE', 'UNIAO EUROPEIA', 'UE')",
        "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
        "CLASSIFICACAO_RASTREABILIDADE) VALUES (2, 'CHI', 'CHILE', 'CHI')",
        "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
        "CLASSIFICACAO_RASTREABILIDADE) VALUES (3, 'MI', 'MERCADO INTERNO', 'MI')",
        // Slaughter.
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE) "
        "VALUES (1, 7, 1)",
        "INSERT INTO KORVA_PEC.IDADE (ID_IDADE, MESES_INICIO, MESES_FIM) VALUES (1, 24, 36)",
        "INSERT INTO KORVA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) "
        "VALUES (1, 'BOA')",
        "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_IDADE) VALUES (1, 1)",
        "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM) VALUES (2)",
        "INSERT INTO KORVA_PEC.DIA (ID_DIA, NUMERO_DIA) VALUES (1, '105000000000123')",
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (900, "
        "TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (901, "
        "TO_DATE('11/12/2026', 'DD/MM/YYYY'))",
        // A receipt with its destination, one without.
        "INSERT INTO KORVA_VEN.ENTIDADE (CODIGO_ENTIDADE) VALUES (1)",
        "INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_ENTIDADE, "
        "ID_DESTINO_ABATE) VALUES (1, 1, 3)",
        "INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_ENTIDADE) "
        "VALUES (2, 1)",
        "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
        "ID_RECEPCAO_PRODUTO, SIF) VALUES (1, 1, 777)",
        "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
        "ID_RECEPCAO_PRODUTO, SIF) VALUES (2, 2, 1234)",
    });
    // The four records share slaughter lot 1, whose destination is 1 (UE), so a stock lot with no
    // received item has that habilitation behind it. Record 5 is the one with a day record and
    // with a PROCEDENCIA_FINAL_B of its own, 1 for side A and 2 for side B. Record 6 has neither
    // origin, uses weighing 2 and is the one classified 'NC', a value the legend tests replace and
    // look for.
    db.exec({
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE, ID_DIA, "
            "PROCEDENCIA_FINAL, PROCEDENCIA_FINAL_B, RESULTADO_CLASSIFICACAO) "
            "VALUES (5, 1, %1, 5, 1, 1, 1, 1, 1, 2, 'OK')")
            .arg(dia("01/12/2026 00:00:00")),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE, NUMERO_BRINCO, "
            "RESULTADO_CLASSIFICACAO) VALUES (6, 1, %1, 6, 1, 2, 1, 'BR6', 'NC')")
            .arg(dia("01/12/2026 00:00:00")),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE, NUMERO_BRINCO, "
            "PROCEDENCIA_FINAL, RESULTADO_CLASSIFICACAO) "
            "VALUES (8, 1, %1, 8, 1, 1, 1, 'BR8', 1, 'OK')")
            .arg(dia("02/12/2026 00:00:00")),
        // An animal of our own with no day record: its side A prints its ear tag.
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE, NUMERO_BRINCO, "
            "PROCEDENCIA_FINAL, RESULTADO_CLASSIFICACAO) "
            "VALUES (9, 1, %1, 9, 1, 1, 1, 'BR9', 1, 'OK')")
            .arg(dia("03/12/2026 00:00:00")),
    });
    // The quarters in stock: entry lot, box, received item, and its quartering records.
    struct Estoque {
        // The rows below fill these fields by position, so the order of the declarations is part
        // of the data. Here banda is 1 for side A and 2 for side B.
        int lote, caixa;
        // Text rather than a number, because it is spliced into the SQL as it stands: "NULL"
        // becomes an SQL null and "1" the id of a received item.
        const char* itemRecebido;
        int registro, banda;
    };
    // Lot ids 11 to 19 must stay apart from the 21 to 28 used further down, as both sets go into
    // LOTE_ENTRADA. Box 1005 appears twice, as own lot 16 and as lot 17 from received item 2, both
    // holding record 5 side A. One shipped lot with that box therefore meets two stock lots.
    const Estoque estoque[] = {
        {11, 1001, "NULL", 5, 1}, {12, 1002, "NULL", 5, 2}, {13, 1003, "NULL", 6, 1},
        {14, 1004, "1", 8, 1},    {16, 1005, "NULL", 5, 1}, {17, 1005, "2", 5, 1},
        {18, 1006, "NULL", 5, 2}, {19, 1007, "NULL", 8, 2}, {15, 1008, "NULL", 9, 1},
    };
    // Numbers the quartering rows 1 to 9 in array order, well below the 99 used for the extra row
    // after the loop.
    int quarteio = 0;
    for (const Estoque& e : estoque) {
        // The lot is inserted before its quartering row, which refers to it. For the first element
        // this gives lot 11 in box 1001 and quartering 1 with record 5, side 1.
        db.exec(
            {QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
                            "ID_ITEM_RECEPCAO_PRODUTO) VALUES (%1, %2, %3)")
                 .arg(e.lote)
                 .arg(e.caixa)
                 .arg(QString::fromLatin1(e.itemRecebido)),
             QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, "
                            "ID_LOTE_ENTRADA, BANDA) VALUES (%1, %2, %3, %4)")
                 .arg(++quarteio)
                 .arg(e.registro)
                 .arg(e.lote)
                 .arg(e.banda)});
    }
    // Same record, lot and side as quartering 1, under another id. A join through QUARTEIO meets
    // box 1001 twice, so the report has to fold the two into one line for shipped lot 21.
    db.exec({"INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, "
             "BANDA) VALUES (99, 5, 11, 1)"});

    // Orders and invoices.
    db.exec({
        QStringLiteral("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                       "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, DATA_FATURAMENTO) "
                       "VALUES (1, 501, 1, 50, 900, %1)")
            .arg(dia("10/12/2026 00:00:00")),
        QStringLiteral("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                       "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, DATA_FATURAMENTO) "
                       "VALUES (2, 502, 1, 50, 901, %1)")
            .arg(dia("11/12/2026 00:00:00")),
        QStringLiteral("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                       "CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_FATURAMENTO) "
                       "VALUES (3, 503, 1, 50, %1)")
            .arg(dia("12/12/2026 00:00:00")),
        QStringLiteral("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                       "CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_FATURAMENTO) "
                       "VALUES (4, 504, 1, 50, %1)")
            .arg(dia("11/12/2026 00:00:00")),
        QStringLiteral(
            "INSERT INTO KORVA_VEN.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
            "NUMERO_NOTA, SERIE, DATA_EMISSAO, CANCELADA) VALUES (1, 1, 7001, '1', %1, 0)")
            .arg(dia("10/12/2026 12:00:00")),
        QStringLiteral(
            "INSERT INTO KORVA_VEN.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
            "NUMERO_NOTA, SERIE, DATA_EMISSAO, CANCELADA) VALUES (2, 2, 7002, '1', %1, 0)")
            .arg(dia("11/12/2026 12:00:00")),
        QStringLiteral(
            "INSERT INTO KORVA_VEN.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
            "NUMERO_NOTA, SERIE, DATA_EMISSAO, CANCELADA) VALUES (3, 3, 7003, '1', %1, 1)")
            .arg(dia("12/12/2026 12:00:00")),
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (1, 1, 1)",
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (2, 2, 1)",
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (3, 3, 1)",
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (4, 1, 4)",
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (5, 1, 9)",
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (6, 4, 1)",
    });
    // The shipped lots: the order-item lot (item, product, loading time, its weight) and the
    // lot itself (box, its own weight, SIF, habilitation).
    struct Embarque {
        // One id serves both inserts of the loop below, and produto must agree with the product of
        // the order item: items 4 and 5 are for products 4 and 9, the other items for product 1.
        int id, item, produto;
        const char* carregado;
        const char* pesoItem;
        int caixa;
        const char* peso;
        const char* sif;
        const char* procedencia;
    };
    // The item's weight is 1 more than the lot's in each row (101 against 100, 96 against 95), so
    // a printed figure tells which column it came from. Lot 28 rides on item 6 of order 4, which
    // has neither romaneio nor invoice, and its box 1008 leads to record 9, the animal without a
    // day record.
    const Embarque embarques[] = {
        {21, 1, 1, "10/12/2026 10:00:00", "101", 1001, "100", "NULL", "NULL"},
        {22, 1, 1, "10/12/2026 10:05:00", "96", 1002, "95", "1234", "NULL"},
        {24, 1, 1, "10/12/2026 10:10:00", "91", 1003, "90", "NULL", "NULL"},
        {26, 4, 4, "10/12/2026 10:15:00", "11", 1006, "10", "NULL", "NULL"},
        {27, 5, 9, "10/12/2026 10:20:00", "21", 1007, "20", "NULL", "NULL"},
        {23, 2, 1, "11/12/2026 09:00:00", "81", 1004, "80", "555", "NULL"},
        {28, 6, 1, "11/12/2026 09:30:00", "61", 1008, "60", "NULL", "NULL"},
        {25, 3, 1, "12/12/2026 08:00:00", "71", 1005, "70", "1234", "1"},
    };
    for (const Embarque& e : embarques) {
        // The single arg calls fill the lowest marker left, so id, item and product take %1 to %3
        // and the last call fills %4 and %5 together. In the second insert %1 stands twice and
        // both places receive the id, so lot 21 points to order-item lot 21. The order-item lot
        // goes in first because the entry lot refers to it.
        db.exec({QStringLiteral("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                                "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTACAO, "
                                "PESO) VALUES (%1, %2, %3, %4, %5)")
                     .arg(e.id)
                     .arg(e.item)
                     .arg(e.produto)
                     .arg(dia(e.carregado), QString::fromLatin1(e.pesoItem)),
                 QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, "
                                "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, CODIGO_SIF, PROCEDENCIA, "
                                "ID_ITEM_PEDIDO_LOTE) VALUES (%1, %2, %3, %4, %5, %6, %1)")
                     .arg(e.id)
                     .arg(e.produto)
                     .arg(e.caixa)
                     .arg(QString::fromLatin1(e.peso), QString::fromLatin1(e.sif),
                          QString::fromLatin1(e.procedencia))});
    }
}

} // namespace testesr14
