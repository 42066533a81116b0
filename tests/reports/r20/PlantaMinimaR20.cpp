#include "PlantaMinimaR20.h"

namespace testesr20 {

namespace {

QString dia(const char* texto) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY')").arg(QString::fromLatin1(texto));
}

} // namespace

void criaPlantaMinima(testsupport::TempDatabase& db) {
    const QString d10 = dia("10/12/2026");
    const QString d11 = dia("11/12/2026");
    const QString d09 = dia("09/12/2026");
    const QString d08 = dia("08/12/2026");
    const QString d05 = dia("05/12/2026");
    QStringList sql{
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF, CIDADE, UF) VALUES (1, 1234, "
        "'Chapecó', 'SC')",
        "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 1)",
        "INSERT INTO KORVA_PEC.PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO, "
        "UTILIZA_DESCLASSIFICACAO_BANDA) VALUES (1, 0, 0)",
        "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'DESOSSA', 'D', 1)",
        "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, SIF, LOCAL_PRODUCAO, ATIVA) VALUES (2, 1, 'DESOSSA 2', 'D', 555, "
        "'Sala 2', 1)",
        "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, ATIVA) VALUES (3, 1, 'ABATE', 'M', 1)",
        "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
        "REFERENCIA_RASTREABILIDADE) VALUES (1, 10, 'Traseiro', 1)",
        "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
        "REFERENCIA_RASTREABILIDADE) VALUES (3, 30, 'Dianteiro', 3)",
        "INSERT INTO KORVA_PCP.GRUPO (ID_GRUPO, ID_FAMILIA) VALUES (10, 1)",
        "INSERT INTO KORVA_PCP.GRUPO (ID_GRUPO, ID_FAMILIA) VALUES (30, 3)",
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL) VALUES (1)",
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL) VALUES (3)",
        "INSERT INTO KORVA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES (1, 1)",
        "INSERT INTO KORVA_PCP.FAMILIA_MATERIA_PRIMA (ID_FAMILIA, CODIGO_MATERIAL) VALUES (3, 3)",
        "INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, "
        "'RESFRIADO')",
        // Quarters (weighed in) and cuts (produced).
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "CODIGO_MATERIAL, ID_GRUPO, ID_TIPO_CONSERVACAO) VALUES (1, '1001', 'TRASEIRO INTEIRO', 1, "
        "10, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "CODIGO_MATERIAL, ID_GRUPO, ID_TIPO_CONSERVACAO) VALUES (3, '1003', 'DIANTEIRO', 3, 30, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, "
        "ID_TIPO_CONSERVACAO) VALUES (11, '501', 'PICANHA', 10, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, "
        "ID_TIPO_CONSERVACAO) VALUES (12, '502', 'MAMINHA', 10, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO) "
        "VALUES (13, '503', 'SEM CONSERVACAO', 10)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "ID_TIPO_CONSERVACAO) VALUES (14, '504', 'SEM GRUPO', 1)",
        "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
        "PRIORIDADE) VALUES (1, 'UE', 'UNIAO EUROPEIA', 'D', 1)",
        "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, "
        "PRIORIDADE) VALUES (2, 'CHI', 'CHILE', 'D', 2)",
        "INSERT INTO KORVA_FIS.PAIS (ID_PAIS, DESCRICAO) VALUES (1, 'ALEMANHA')",
        "INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE, PAIS_DESTINO) "
        "VALUES (1, 1, 1)",
        "INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA) VALUES (2)",
        "INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE) VALUES (3, 2)",
        "INSERT INTO KORVA_PCP.PROCEDENCIA (ID_PROCEDENCIA, DESCRICAO) VALUES (1, 'PROPRIA')",
        "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
        "ID_FAMILIA) VALUES (100, 'TRASEIROS', 1, 1)",
        "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
        "ID_FAMILIA) VALUES (101, 'DIANTEIROS', 1, 3)",
        "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
        "ID_FAMILIA) VALUES (102, 'SEM SAIDA', 1, 1)",
        "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
        "ID_FAMILIA) VALUES (103, 'SEM SAIDA ANTIGA', 2, 1)",
        "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
        "ID_FAMILIA) VALUES (200, 'LINHA 2', 2, 1)",
        "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
        "ID_FAMILIA) VALUES (300, 'ABATE', 3, 1)",
        // Slaughter: lot 1 for UE; carcass 1 without final habilitation, taken out of a matured
        // chamber on side A; carcass 2 with final habilitation CHI (side B: UE); carcass 3 whose
        // only chamber-opening item is side B; carcass 4 for order 102.
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, ID_DESTINO_ABATE) VALUES (1, "
        "7, 1)",
        "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
        "SEQUENCIA_ABATE, ID_LOTE_ABATE) VALUES (1, 1, " +
            d09 + ", 11, 1)",
        "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
        "SEQUENCIA_ABATE, ID_LOTE_ABATE, PROCEDENCIA_FINAL, PROCEDENCIA_FINAL_B) VALUES (2, 1, " +
            d09 + ", 12, 1, 2, 1)",
        "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
        "SEQUENCIA_ABATE, ID_LOTE_ABATE) VALUES (3, 1, " +
            d08 + ", 13, 1)",
        "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
        "SEQUENCIA_ABATE, ID_LOTE_ABATE) VALUES (4, 1, " +
            d09 + ", 14, 1)",
        "INSERT INTO KORVA_PEC.HISTORICO_ABERTURA_CAMARA (ID_HISTORICO_ABERTURA_CAMARA, "
        "MATURACAO) VALUES (1, 1)",
        "INSERT INTO KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM (ID_HISTORICO_ABERTURA_CAMARA_ITEM, "
        "ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA) VALUES (1, 1, 1, 1)",
        "INSERT INTO KORVA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM (ID_HISTORICO_ABERTURA_CAMARA_ITEM, "
        "ID_HISTORICO_ABERTURA_CAMARA, ID_REGISTRO_ABATE, BANDA) VALUES (2, 1, 3, 2)",
        // Items of the orders.
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, ID_ORDEM_VENDA, CODIGO_EMPRESA, DATA_PRODUCAO, DATA_ABATE) VALUES "
        "(1001, 100, 11, 1, 1, " +
            d10 + ", " + d09 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, RASTREABILIDADE) VALUES "
        "(1002, 100, 12, 1, " +
            d10 + ", '123408122026')",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO) VALUES (1003, 100, 13, 1, " +
            d10 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO) VALUES (1004, 100, 14, 1, " +
            d10 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, ID_ORDEM_VENDA, CODIGO_EMPRESA, DATA_PRODUCAO, DATA_ABATE) VALUES "
        "(1011, 101, 12, 3, 1, " +
            d10 + ", " + d08 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, DATA_ABATE) VALUES "
        "(1021, 102, 11, 1, " +
            d10 + ", " + d09 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, DATA_ABATE) VALUES "
        "(1031, 103, 11, 1, " +
            d05 + ", " + d05 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, ID_ORDEM_VENDA, CODIGO_EMPRESA, DATA_PRODUCAO, DATA_ABATE) VALUES "
        "(2001, 200, 11, 2, 1, " +
            d10 + ", " + d09 + ")",
        "INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, "
        "SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, DATA_ABATE) VALUES "
        "(3001, 300, 11, 1, " +
            d10 + ", " + d09 + ")",
        // Runs of the orders on the deboning floor.
        "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_PROCEDENCIA, "
        "DATA, NUMERO_CERTIFICADO) VALUES (1000, 100, 1, " +
            d10 + ", 'CSN 1')",
        "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_PROCEDENCIA, "
        "DATA) VALUES (1010, 101, 1, " +
            d10 + ")",
        "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_PROCEDENCIA, "
        "DATA) VALUES (1020, 102, 1, " +
            d10 + ")",
        "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, ID_PROCEDENCIA, "
        "DATA) VALUES (1030, 103, 1, " +
            d05 + ")",
    };
    // Production lots: id, order, item, line, product, produced, slaughtered, pieces, kg, extra.
    struct Lote {
        int id, ordem, item, linha, produto;
        QString producao;
        const char* quantidade;
        const char* peso;
        const char* devolucao;
    };
    const Lote lotes[] = {
        {1, 100, 1001, 1, 11, d10, "7", "9", "NULL"},
        {2, 100, 1001, 1, 11, d10, "7", "9", "NULL"},
        {3, 100, 1002, 1, 12, d10, "2", "250", "NULL"},
        {4, 100, 1003, 1, 13, d10, "1", "3", "NULL"},
        {5, 100, 1002, 1, 12, d11, "1", "5.5", "NULL"},
        {6, 100, 1001, 1, 11, d10, "1", "4", "77"},
        {10, 100, 1004, 1, 14, d10, "1", "6", "NULL"},
        {7, 101, 1011, 1, 12, d10, "3", "30", "NULL"},
        {8, 200, 2001, 2, 11, d10, "4", "40", "NULL"},
        {9, 300, 3001, 3, 11, d10, "1", "10", "NULL"},
    };
    for (const Lote& l : lotes) {
        sql << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
                              "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, "
                              "DATA_PRODUCAO, DATA_ABATE, QUANTIDADE, PESO, ESPECIE_MOVIMENTO, "
                              "ID_ITEM_LOTE_DEVOLUCAO) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, "
                              "%9, 'PRO', %10)")
                   .arg(l.id)
                   .arg(l.ordem)
                   .arg(l.item)
                   .arg(l.linha)
                   .arg(l.produto)
                   .arg(l.producao, d09, QString::fromLatin1(l.quantidade),
                        QString::fromLatin1(l.peso), QString::fromLatin1(l.devolucao));
    }
    // The quarters' own entry lots, and the weighings into the orders' runs.
    sql << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ABATE, "
                          "CODIGO_SIF) VALUES (51, %1, 1234)")
               .arg(d09)
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ABATE) "
                          "VALUES (52, %1)")
               .arg(d09)
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ABATE) "
                          "VALUES (53, %1)")
               .arg(d08)
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ABATE) "
                          "VALUES (54, %1)")
               .arg(d09)
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ABATE) "
                          "VALUES (55, %1)")
               .arg(d05)
        << QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, "
                          "ID_LOTE_ENTRADA, BANDA) VALUES (1, 1, 51, 1)")
        << QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, "
                          "ID_LOTE_ENTRADA, BANDA) VALUES (3, 3, 53, 2)");
    struct Pesagem {
        int id, execucao;
        const char* carcaca;
        int lote, produto;
        const char* peso;
    };
    const Pesagem pesagens[] = {
        {1, 1000, "1", 51, 1, "100.5"}, {2, 1000, "2", 52, 1, "90"},    {3, 1010, "3", 53, 3, "70"},
        {4, 1020, "4", 54, 1, "80"},    {5, 1030, "NULL", 55, 1, "60"},
    };
    for (const Pesagem& p : pesagens) {
        sql << QStringLiteral("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, "
                              "ID_ORDEM_PRODUCAO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, "
                              "SEQUENCIAL_PRODUTO, DATA_MOVIMENTO, PESO) VALUES (%1, %2, %3, %4, "
                              "%5, %6, %7)")
                   .arg(p.id)
                   .arg(p.execucao)
                   .arg(QString::fromLatin1(p.carcaca))
                   .arg(p.lote)
                   .arg(p.produto)
                   .arg(p.execucao == 1030 ? d05 : d10, QString::fromLatin1(p.peso));
    }
    db.exec(sql);
}

} // namespace testesr20
