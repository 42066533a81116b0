#include "PlantaMinimaR13.h"

namespace testesr13 {

namespace {

// A date-time written portably, as 'DD/MM/YYYY HH24:MI:SS'.
QString quando(const char* texto) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY HH24:MI:SS')").arg(QString::fromLatin1(texto));
}

} // namespace

void criaPlantaMinima(testsupport::TempDatabase& db) {
    const QString dataOP = quando("10/12/2026 00:00:00");
    const QString abate1 = quando("01/12/2026 00:00:00");
    db.exec({
        // Company, its parameters and two lines; line 1 has no SIF of its own.
        QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF, CIDADE, UF) "
                       "VALUES (1, 1234, 'Chapecó', 'SC')"),
        QStringLiteral("INSERT INTO KORVA_PEC.PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO, "
                       "UTILIZA_DESCLASSIFICACAO_BANDA) VALUES (1, 0, 0)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                       "DESCRICAO, TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'DESOSSA', 'D', 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                       "DESCRICAO, TIPO_PROCESSO, SIF, LOCAL_PRODUCAO, ATIVA) "
                       "VALUES (2, 1, 'OUTRA', 'D', 555, 'Sala 2', 1)"),
        // Families: hindquarter, forequarter, and one without a piece type.
        QStringLiteral("INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
                       "REFERENCIA_RASTREABILIDADE) VALUES (1, 10, 'Traseiro', 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
                       "REFERENCIA_RASTREABILIDADE) VALUES (3, 30, 'Dianteiro', 3)"),
        QStringLiteral("INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO) "
                       "VALUES (9, 90, 'Sem referência')"),
        QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, "
                       "ID_LINHA_PRODUCAO, ID_FAMILIA) VALUES (100, 'TRASEIROS', 1, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, "
                       "ID_LINHA_PRODUCAO, ID_FAMILIA) VALUES (101, 'DIANTEIROS', 1, 3)"),
        QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, "
                       "ID_LINHA_PRODUCAO, ID_FAMILIA) VALUES (102, 'MISTA', 1, 9)"),
        QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, "
                       "ID_LINHA_PRODUCAO, ID_FAMILIA) VALUES (200, 'OUTRA LINHA', 2, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                       "DATA) VALUES (1000, 100, %1)")
            .arg(dataOP),
        QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                       "DATA) VALUES (1001, 101, %1)")
            .arg(dataOP),
        QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                       "DATA) VALUES (1002, 102, %1)")
            .arg(dataOP),
        QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                       "DATA) VALUES (2000, 200, %1)")
            .arg(dataOP),
        // A cold room, a sequestration chamber, and an address in no chamber.
        QStringLiteral("INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, NUMERO_CAMARA, DESCRICAO) "
                       "VALUES (1, 11, 'RESFRIAMENTO')"),
        QStringLiteral("INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, NUMERO_CAMARA, DESCRICAO, "
                       "TIPO_CAMARA) VALUES (2, 12, 'SEQUESTRO', 'S')"),
        QStringLiteral("INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, "
                       "ID_CAMARA) VALUES (1, 1)"),
        QStringLiteral("INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, "
                       "ID_CAMARA) VALUES (2, 2)"),
        QStringLiteral("INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO) "
                       "VALUES (3)"),
        // Habilitations and their markets.
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                       "CLASSIFICACAO_RASTREABILIDADE, TIPO_DESTINO, MERCADO_INTERNO) "
                       "VALUES (1, 'UE', 'UNIAO EUROPEIA', 'UE', 'D', 0)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                       "CLASSIFICACAO_RASTREABILIDADE, TIPO_DESTINO, MERCADO_INTERNO) "
                       "VALUES (2, 'CHI', 'CHILE', 'CHI', 'D', 0)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                       "CLASSIFICACAO_RASTREABILIDADE, TIPO_DESTINO, MERCADO_INTERNO) "
                       "VALUES (3, 'MI', 'MERCADO INTERNO', 'MI', 'P', 1)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
                       "CLASSIFICACAO_RASTREABILIDADE, TIPO_DESTINO, MERCADO_INTERNO) "
                       "VALUES (4, 'RUS', 'RUSSIA', 'RUS', 'D', 0)"),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (1, 'UE', 1)"),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (2, 'CL', 2)"),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.MERCADO (ID_MERCADO, SIGLA, ORDEM) VALUES (3, 'BR', 3)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE_MERCADO VALUES (1, 1)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE_MERCADO VALUES (1, 3)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE_MERCADO VALUES (2, 2)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DESTINO_ABATE_MERCADO VALUES (2, 3)"),
        // Slaughter: carcass 1 with both sides' columns, carcass 2 with neither final
        // habilitation nor day record (its slaughter lot and ear tag stand in).
        QStringLiteral("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, "
                       "ID_DESTINO_ABATE) VALUES (1, 7, 1)"),
        QStringLiteral("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, "
                       "ID_DESTINO_ABATE) VALUES (2, 8, 4)"),
        QStringLiteral("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM) VALUES (1)"),
        QStringLiteral("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM) VALUES (2)"),
        QStringLiteral("INSERT INTO KORVA_PEC.DIA (ID_DIA, NUMERO_DIA) VALUES (1, '0000123')"),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_DIA, NUMERO_BRINCO, "
            "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, PROCEDENCIA_FINAL, "
            "PROCEDENCIA_FINAL_B, CLASSIFICACAO_CHILE_B) "
            "VALUES (1, 1, %1, 5, 1, 1, 1, 'BR1', 1, 2, 1, 2, 'V')")
            .arg(abate1),
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, NUMERO_BRINCO, "
            "ID_ENDERECO_ALMOXARIFADO) VALUES (2, 1, %1, 6, 2, 2, 'BR77', 1)")
            .arg(abate1),
        // A received hindquarter (product type 4) with its traced slaughter.
        QStringLiteral("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, "
                       "DESCRICAO, TIPO_PECA) VALUES (1, '1001', 'TRASEIRO RECEBIDO', 4)"),
        QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE (CODIGO_ENTIDADE) VALUES (1)"),
        QStringLiteral("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, "
                       "CODIGO_ENTIDADE, ID_DESTINO_ABATE) VALUES (1, 1, 4)"),
        QStringLiteral("INSERT INTO KORVA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, "
                       "ID_RECEPCAO_PRODUTO, SIF, SEQUENCIA_ABATE, SEQUENCIA_LOTE_TRANSFERENCIA, "
                       "DIA) VALUES (1, 1, 4321, 33, 9, 'D-9')"),
        QStringLiteral("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                       "ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO) VALUES (1, 1, 1)"),
        // Entry lots: 1 to 3, 6 and 7 of carcasses, 4 weighed by piece, 5 received.
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (2)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (3)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_ABATE, "
                       "ID_ENDERECO_ALMOXARIFADO) VALUES (4, %1, 3)")
            .arg(quando("02/12/2026 00:00:00")),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
                       "DATA_ABATE, ID_ENDERECO_ALMOXARIFADO, ID_ITEM_RECEPCAO_PRODUTO) "
                       "VALUES (5, 1, %1, 2, 1)")
            .arg(quando("30/11/2026 00:00:00")),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (6)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA) VALUES (7)"),
        // Quartering: carcass 1's two sides; lot 4 twice by piece on one side; lot 5's side.
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, "
                       "ID_LOTE_ENTRADA, BANDA, FORMA_PESAGEM) VALUES (1, 1, 1, 1, 'C')"),
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, "
                       "ID_LOTE_ENTRADA, BANDA, FORMA_PESAGEM) VALUES (2, 1, 2, 2, 'C')"),
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, BANDA, "
                       "FORMA_PESAGEM) VALUES (4, 4, 1, 'P')"),
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, BANDA, "
                       "FORMA_PESAGEM) VALUES (6, 4, 1, 'P')"),
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, BANDA) "
                       "VALUES (5, 5, 2)"),
    });
    struct Pesagem {
        int id, ordem;
        const char* carcaca;
        int lote;
        const char* banda;
        const char* momento;
        const char* peso;
    };
    const Pesagem pesagens[] = {
        {1, 1000, "1", 1, "NULL", "10/12/2026 08:00:00", "50.5"},
        {2, 1000, "1", 2, "NULL", "10/12/2026 08:05:00", "48.25"},
        {3, 1001, "2", 3, "2", "10/12/2026 09:00:00", "60"},
        {6, 1002, "2", 6, "1", "10/12/2026 09:30:00", "33"},
        {4, 1000, "NULL", 4, "NULL", "10/12/2026 10:00:00", "20"},
        {5, 1001, "NULL", 5, "NULL", "10/12/2026 11:00:00", "70.125"},
        {7, 2000, "1", 7, "1", "10/12/2026 12:00:00", "99"},
        {9, 3000, "NULL", 9, "NULL", "10/12/2026 13:00:00", "42"},
        {8, 3000, "NULL", 8, "NULL", "10/12/2026 13:30:00", "41"},
    };
    // Line 3 receives lots only: one whose slaughter is traced, one whose reception item has no
    // traced item and whose slaughter date is unknown.
    db.exec({
        QStringLiteral("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
                       "DESCRICAO, TIPO_PROCESSO, ATIVA) VALUES (3, 1, 'RECEBIDOS', 'D', 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, "
                       "ID_LINHA_PRODUCAO, ID_FAMILIA) VALUES (300, 'RECEBIDOS', 3, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                       "DATA) VALUES (3000, 300, %1)")
            .arg(dataOP),
        QStringLiteral("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, "
                       "CODIGO_ENTIDADE, ID_DESTINO_ABATE) VALUES (2, 1, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_ITEM_RASTREADO, "
                       "ID_RECEPCAO_PRODUTO, SIF, SEQUENCIA_ABATE, SEQUENCIA_LOTE_TRANSFERENCIA, "
                       "DIA) VALUES (2, 2, 4321, 41, 10, 'D-10')"),
        QStringLiteral("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                       "ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO) VALUES (2, 2, 2)"),
        QStringLiteral("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                       "ID_RECEPCAO_PRODUTO) VALUES (3, 2)"),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
                       "DATA_ABATE, ID_ITEM_RECEPCAO_PRODUTO) VALUES (8, 1, %1, 2)")
            .arg(abate1),
        QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
                       "ID_ITEM_RECEPCAO_PRODUTO) VALUES (9, 1, 3)"),
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, BANDA) "
                       "VALUES (8, 8, 1)"),
        QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, BANDA) "
                       "VALUES (9, 9, 1)"),
    });
    for (const Pesagem& p : pesagens) {
        db.exec({QStringLiteral("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, "
                                "ID_ORDEM_PRODUCAO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, "
                                "DATA_MOVIMENTO, BANDA, PESO) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                     .arg(p.id)
                     .arg(p.ordem)
                     .arg(QString::fromLatin1(p.carcaca))
                     .arg(p.lote)
                     .arg(quando(p.momento), QString::fromLatin1(p.banda),
                          QString::fromLatin1(p.peso))});
    }
}

void defineDesclassificacaoBanda(testsupport::TempDatabase& db, std::optional<int> valor) {
    db.exec({QStringLiteral("DELETE FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1")});
    if (valor) {
        db.exec({QStringLiteral("INSERT INTO KORVA_PEC.PARAMETROS (CODIGO_EMPRESA, "
                                "DATA_EMISSAO_RELATORIO, UTILIZA_DESCLASSIFICACAO_BANDA) "
                                "VALUES (1, 0, %1)")
                     .arg(*valor)});
    }
}

} // namespace testesr13
