#include "PlantaRastreio.h"

namespace testesrastreio {

namespace {

// A date, or a date and time, as SQL text both engines read.
QString d(const char* texto) {
    const QString valor = QString::fromLatin1(texto);
    return QStringLiteral("TO_DATE('%1', '%2')")
        .arg(valor, valor.size() > 10 ? QStringLiteral("DD/MM/YYYY HH24:MI:SS")
                                      : QStringLiteral("DD/MM/YYYY"));
}

} // namespace

void criaPlantaRastreio(testsupport::TempDatabase& db) {
    QStringList sql{
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF, CIDADE, UF) VALUES (1, 2543, "
        "'Chapecó', 'SC')",
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF, CIDADE, UF) VALUES (2, 4218, "
        "'Lages', 'SC')",
        "INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 1)",
        "INSERT INTO KORVA_PEC.PARAMETROS (CODIGO_EMPRESA, DATA_EMISSAO_RELATORIO) VALUES (1, 0)",
        "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, ATIVA) VALUES (1, 1, 'ABATE', 'M', 1)",
        "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
        "TIPO_PROCESSO, ATIVA) VALUES (2, 1, 'DESOSSA', 'D', 1)",
        "INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, CODIGO_FAMILIA, DESCRICAO, "
        "REFERENCIA_RASTREABILIDADE) VALUES (1, 10, 'Traseiro', 1)",
        "INSERT INTO KORVA_PCP.GRUPO (ID_GRUPO, ID_FAMILIA) VALUES (10, 1)",
        "INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, "
        "'RESFRIADO')",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, "
        "ID_TIPO_CONSERVACAO) VALUES (1, '1001', 'TRASEIRO', 10, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, "
        "ID_TIPO_CONSERVACAO) VALUES (2, '1003', 'DIANTEIRO', 10, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, "
        "ID_TIPO_CONSERVACAO) VALUES (11, '501', 'PICANHA', 10, 1)",
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_GRUPO, "
        "ID_TIPO_CONSERVACAO) VALUES (12, '502', 'ACEM', 10, 1)",
        "INSERT INTO KORVA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO) "
        "VALUES (1, 'UE', 'UNIAO EUROPEIA', 'D')",
        "INSERT INTO KORVA_FIS.PAIS (ID_PAIS, DESCRICAO) VALUES (1, 'ALEMANHA')",
        "INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, ID_DESTINO_ABATE, PAIS_DESTINO) "
        "VALUES (1, 1, 1)",
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (501, 'ACOUGUE "
        "BOM')",
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (502, 'MERCADO "
        "SUL')",
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (503, "
        "'EXPORTADORA')",
        "INSERT INTO KORVA_VEN.ENTIDADE (CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES (900, "
        "'FRIGORIFICO PARCEIRO')",
        "INSERT INTO KORVA_PCP.PROCEDENCIA (ID_PROCEDENCIA, DESCRICAO) VALUES (1, 'PROPRIA')",
        "INSERT INTO KORVA_PCP.PROCEDENCIA (ID_PROCEDENCIA, DESCRICAO) VALUES (2, 'RECEBIDA')",
        // Slaughter.
        "INSERT INTO KORVA_PEC.IDADE (ID_IDADE, MESES_INICIO, MESES_FIM) VALUES (1, 24, 36)",
        "INSERT INTO KORVA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
        "'BOA')",
        "INSERT INTO KORVA_PEC.DIA (ID_DIA, NUMERO_DIA) VALUES (2, '105000000000002')",
    };
    const struct {
        int id, empresa;
        const char* abate;
        int sequencia, lote;
        const char* brinco;
        int dia;
    } animais[] = {{1, 1, "10/12/2026", 1, 1, "11111111", 0},
                   {2, 1, "10/12/2026", 2, 1, nullptr, 2},
                   {3, 1, "11/12/2026", 1, 2, "33333333", 0},
                   {4, 1, "11/12/2026", 2, 2, "44444444", 0},
                   {5, 2, "10/12/2026", 1, 3, "11111111", 0},
                   {6, 1, "11/12/2026", 3, 2, "66666666", 0}};
    for (int lote = 1; lote <= 3; ++lote) {
        sql << QStringLiteral("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, "
                              "ID_DESTINO_ABATE) VALUES (%1, %1, 1)")
                   .arg(lote);
    }
    for (const auto& a : animais) {
        sql << QStringLiteral("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, "
                              "ID_IDADE, PESO) VALUES (%1, 1, %2)")
                   .arg(a.id)
                   .arg(250 + a.id);
        sql << QStringLiteral(
                   "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, "
                   "DATA_ABATE, SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE, "
                   "ID_DIA, NUMERO_BRINCO) VALUES (%1, %2, %3, %4, %5, %1, 1, %6, %7)")
                   .arg(a.id)
                   .arg(a.empresa)
                   .arg(d(a.abate))
                   .arg(a.sequencia)
                   .arg(a.lote)
                   .arg(a.dia > 0 ? QString::number(a.dia) : QStringLiteral("NULL"))
                   .arg(a.brinco != nullptr ? QStringLiteral("'%1'").arg(QLatin1String(a.brinco))
                                            : QStringLiteral("NULL"));
    }
    // Quarters: own (QUA, with a quartering record) and received (REC).
    const struct {
        int lote, animal, produto, caixa;
        const char* abate;
        double peso;
        int itemRecepcao;
    } quartos[] = {{101, 1, 1, 9101, "10/12/2026", 60.0, 0}, {102, 1, 2, 9102, "10/12/2026", 50.0, 0},
                   {201, 2, 1, 9201, "10/12/2026", 62.0, 0}, {202, 2, 2, 9202, "10/12/2026", 48.0, 0},
                   {301, 3, 1, 9301, "11/12/2026", 61.0, 0}, {401, 4, 1, 9401, "11/12/2026", 59.0, 0},
                   {551, 5, 1, 9551, "10/12/2026", 63.0, 0}, {501, 0, 1, 9501, "09/12/2026", 58.5, 1},
                   {502, 0, 2, 9502, "09/12/2026", 47.5, 2}, {601, 4, 2, 9801, "11/12/2026", 90.0, 0}};
    sql << QStringLiteral("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, "
                          "CODIGO_ENTIDADE, DATA_RECEPCAO, ID_DESTINO_ABATE) VALUES (1, 900, %1, 1)")
               .arg(d("10/12/2026 07:30:00"))
        << QStringLiteral("INSERT INTO KORVA_PCP.RECEPCAO_ITEM_RASTREADO "
                          "(ID_RECEPCAO_ITEM_RASTREADO, ID_RECEPCAO_PRODUTO, SIF, SEQUENCIA_ABATE, "
                          "DIA) VALUES (1, 1, 3333, 77, 'PARC77')")
        << QStringLiteral("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                          "ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO, SIF) VALUES (1, 1, 1, "
                          "3333)")
        << QStringLiteral("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                          "ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO) VALUES (2, 1, 1)");
    int quarteio = 0;
    for (const auto& q : quartos) {
        sql << QStringLiteral(
                   "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_LINHA_PRODUCAO, "
                   "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_ABATE, QUANTIDADE, PESO, "
                   "ESPECIE_MOVIMENTO, ID_ITEM_RECEPCAO_PRODUTO) VALUES (%1, 1, %2, %3, %4, %4, 1, "
                   "%5, '%6', %7)")
                   .arg(q.lote)
                   .arg(q.produto)
                   .arg(q.caixa)
                   .arg(d(q.abate))
                   .arg(q.peso)
                   .arg(q.itemRecepcao > 0 ? QStringLiteral("REC") : QStringLiteral("QUA"))
                   .arg(q.itemRecepcao > 0 ? QString::number(q.itemRecepcao)
                                           : QStringLiteral("NULL"));
        sql << QStringLiteral("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, "
                              "ID_LOTE_ENTRADA, BANDA) VALUES (%1, %2, %3, 1)")
                   .arg(++quarteio)
                   .arg(q.animal > 0 ? QString::number(q.animal) : QStringLiteral("NULL"))
                   .arg(q.lote);
    }
    // Lot 601 holds the forequarters of animals 4 and 6, weighed piece by piece, without either.
    sql << "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, "
           "BANDA) VALUES (99, 6, 601, 1)";
    // Deboning: order 700 takes animals of two slaughter days and a received quarter; order
    // 710 another animal.
    sql << "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
           "ID_FAMILIA) VALUES (700, 'DESOSSA TRASEIRO', 2, 1)"
        << "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
           "ID_FAMILIA) VALUES (710, 'DESOSSA OUTRA', 2, 1)"
        << QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                          "ID_PROCEDENCIA, DATA) VALUES (7001, 700, 1, %1)")
               .arg(d("11/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                          "ID_PROCEDENCIA, SIF, DATA) VALUES (7002, 700, 2, 3333, %1)")
               .arg(d("11/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                          "ID_PROCEDENCIA, DATA) VALUES (7101, 710, 1, %1)")
               .arg(d("11/12/2026"));
    const struct {
        int id, ordem, lote, animal;
        const char* momento;
        double peso;
    } pesagens[] = {{1, 7001, 101, 1, "11/12/2026 08:00:00", 59.5},
                    {2, 7001, 201, 2, "11/12/2026 08:10:00", 61.5},
                    {3, 7001, 301, 3, "11/12/2026 08:20:00", 60.5},
                    {4, 7002, 501, 0, "11/12/2026 08:30:00", 58.0},
                    {5, 7101, 401, 4, "11/12/2026 09:00:00", 58.5},
                    {6, 7101, 601, 0, "11/12/2026 09:10:00", 45.5},
                    {7, 7101, 601, 0, "11/12/2026 09:11:00", 44.5}};
    for (const auto& p : pesagens) {
        sql << QStringLiteral("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, "
                              "ID_ORDEM_PRODUCAO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, "
                              "SEQUENCIAL_PRODUTO, DATA_MOVIMENTO, BANDA, PESO) VALUES (%1, %2, "
                              "%3, %4, 1, %5, 1, %6)")
                   .arg(p.id)
                   .arg(p.ordem)
                   .arg(p.animal > 0 ? QString::number(p.animal) : QStringLiteral("NULL"))
                   .arg(p.lote)
                   .arg(d(p.momento))
                   .arg(p.peso);
    }
    sql << QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, "
                          "ID_TABELA_PCP, SEQUENCIAL_PRODUTO, ID_ORDEM_VENDA, CODIGO_EMPRESA, "
                          "DATA_PRODUCAO, DATA_ABATE) VALUES (7000, 700, 11, 1, 1, %1, %2)")
               .arg(d("11/12/2026"), d("10/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, "
                          "ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, "
                          "RASTREABILIDADE) VALUES (7001, 700, 12, 1, %1, '25431112202601')")
               .arg(d("11/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, "
                          "ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, "
                          "DATA_ABATE) VALUES (7100, 710, 12, 1, %1, %2)")
               .arg(d("11/12/2026"), d("11/12/2026"));
    const struct {
        int lote, ordem, item, produto, caixa;
        double pecas, peso;
    } caixas[] = {{1001, 700, 7000, 11, 9601, 4, 12.0},
                  {1002, 700, 7000, 11, 9602, 4, 11.5},
                  {1003, 700, 7001, 12, 9603, 1, 25.0},
                  {1101, 710, 7100, 12, 9701, 1, 20.0}};
    for (const auto& c : caixas) {
        sql << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
                              "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, "
                              "NUMERO_CAIXA, DATA_PRODUCAO, DATA_ABATE, QUANTIDADE, PESO, "
                              "CODIGO_SIF, ESPECIE_MOVIMENTO) VALUES (%1, %2, %3, 2, %4, %5, %6, "
                              "%7, %8, %9, 2543, 'PRO')")
                   .arg(c.lote)
                   .arg(c.ordem)
                   .arg(c.item)
                   .arg(c.produto)
                   .arg(c.caixa)
                   .arg(d("11/12/2026"), d("10/12/2026"))
                   .arg(c.pecas)
                   .arg(c.peso);
    }
    // The box of lot 1001, shipped, came back to stock: a returned lot of the same order, item
    // and box number, which is neither production nor a shipment.
    sql << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
                          "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, "
                          "DATA_PRODUCAO, QUANTIDADE, PESO, ESPECIE_MOVIMENTO, "
                          "ID_ITEM_LOTE_DEVOLUCAO) VALUES (1004, 700, 7000, 2, 11, 9601, %1, 4, "
                          "12.0, 'DEV', 1)")
               .arg(d("11/12/2026"));
    // Client orders: what each loaded, by box number, and its invoices.
    const struct {
        int sequencial, numero, empresa, cliente;
        const char* faturamento;
    } pedidos[] = {{801, 5001, 1, 501, "12/12/2026"},
                   {802, 5002, 1, 502, "13/12/2026"},
                   {803, 5003, 1, 503, "13/12/2026"},
                   {804, 5004, 2, 501, "13/12/2026"},
                   {805, 5001, 2, 503, "14/12/2026"}};
    for (const auto& p : pedidos) {
        sql << QStringLiteral("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                              "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
                              "DATA_FATURAMENTO) VALUES (%1, %2, %3, %4, NULL, %5)")
                   .arg(p.sequencial)
                   .arg(p.numero)
                   .arg(p.empresa)
                   .arg(p.cliente)
                   .arg(d(p.faturamento));
    }
    const struct {
        int ipl, pedido, produto, caixa;
        double peso;
    } cargas[] = {{8011, 801, 2, 9102, 49.9},
                  {8012, 801, 11, 9601, 11.9},
                  {8021, 802, 11, 9602, 11.4},
                  {8031, 803, 12, 9701, 19.9}};
    int lote = 3000;
    for (const auto& c : cargas) {
        sql << QStringLiteral("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                              "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (%1, %2, %3)")
                   .arg(c.ipl)
                   .arg(c.pedido)
                   .arg(c.produto)
            << QStringLiteral("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                              "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, DATA_MOVIMENTACAO, "
                              "PESO) VALUES (%1, %1, %2, %3, %4)")
                   .arg(c.ipl)
                   .arg(c.produto)
                   .arg(d("12/12/2026 11:00:00"))
                   .arg(c.peso)
            << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, "
                              "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, ESPECIE_MOVIMENTO, "
                              "ID_ITEM_PEDIDO_LOTE) VALUES (%1, %2, %3, %4, 'EXP', %5)")
                   .arg(++lote)
                   .arg(c.produto)
                   .arg(c.caixa)
                   .arg(c.peso)
                   .arg(c.ipl);
    }
    const struct {
        int id, pedido, numero;
        const char* serie;
        int cancelada;
    } notas[] = {{1, 801, 118001, "1", 1}, {2, 801, 118002, "1", 0}, {3, 802, 118003, "1", 0},
                 {4, 803, 118004, "1", 0}, {5, 804, 118003, "2", 0}};
    for (const auto& n : notas) {
        sql << QStringLiteral("INSERT INTO KORVA_VEN.NOTA_FISCAL (ID_NOTA_FISCAL, "
                              "SEQUENCIAL_PEDIDO, NUMERO_NOTA, SERIE, DATA_EMISSAO, CANCELADA) "
                              "VALUES (%1, %2, %3, '%4', %5, %6)")
                   .arg(n.id)
                   .arg(n.pedido)
                   .arg(n.numero)
                   .arg(QLatin1String(n.serie), d("12/12/2026 18:00:00"))
                   .arg(n.cancelada);
    }
    // Where some of it stands: quarter 202 and the ACEM box in chambers; the forequarter 102,
    // shipped whole on order 5001, refused at delivery and back in the plant.
    sql << "INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, DESCRICAO, TIPO_CAMARA) VALUES (1, "
           "'CAMARA 1', 'N')"
        << "INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, DESCRICAO, TIPO_CAMARA) VALUES (3, "
           "'CAMARA 3 SEQUESTRO', 'S')"
        << "INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, "
           "DESCRICAO) VALUES (11, 1, 'Q-07')"
        << "INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, "
           "DESCRICAO) VALUES (31, 3, 'A-01')"
        << "UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ENDERECO_ALMOXARIFADO = 11 WHERE ID_LOTE_ENTRADA = 202"
        << "UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ENDERECO_ALMOXARIFADO = 31 WHERE ID_LOTE_ENTRADA = 1003"
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_LINHA_PRODUCAO, "
                          "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_ABATE, QUANTIDADE, "
                          "PESO, ESPECIE_MOVIMENTO, ID_ITEM_LOTE_DEVOLUCAO) VALUES (1102, 1, 2, 9102, "
                          "%1, %2, 1, 49.8, 'DEV', 2)")
               .arg(d("13/12/2026"), d("10/12/2026"));
    // Animal 7 (ear tag 77777777, slaughtered 08/12): its hindquarter, lot 701, weighed into
    // order 720, whose item 7200 made a box on 11/12 and another on 12/12: two batches of one
    // order, each fed by the same input.
    sql << "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_IDADE, PESO) VALUES (7, 1, 257)"
        << QStringLiteral("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, "
                          "DATA_ABATE, SEQUENCIA_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, ID_QUALIDADE, "
                          "NUMERO_BRINCO) VALUES (7, 1, %1, 1, 1, 7, 1, '77777777')")
               .arg(d("08/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_LINHA_PRODUCAO, "
                          "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_ABATE, QUANTIDADE, PESO, "
                          "ESPECIE_MOVIMENTO) VALUES (701, 1, 1, 9701701, %1, %1, 1, 60, 'QUA')")
               .arg(d("08/12/2026"))
        << "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, BANDA) "
           "VALUES (70, 7, 701, 1)"
        << "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
           "ID_FAMILIA) VALUES (720, 'DESOSSA DOIS DIAS', 2, 1)"
        << QStringLiteral("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, "
                          "ID_PROCEDENCIA, DATA) VALUES (7201, 720, 1, %1)")
               .arg(d("11/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, "
                          "ID_ORDEM_PRODUCAO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, "
                          "DATA_MOVIMENTO, BANDA, PESO) VALUES (20, 7201, 7, 701, 1, %1, 1, 59)")
               .arg(d("11/12/2026 10:00:00"))
        << QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, "
                          "ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, "
                          "DATA_ABATE) VALUES (7200, 720, 12, 1, %1, %2)")
               .arg(d("11/12/2026"), d("08/12/2026"));
    for (const auto& [loteCaixa, diaCaixa] : {std::pair{1201, "11/12/2026"}, std::pair{1202, "12/12/2026"}}) {
        sql << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
                              "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, "
                              "DATA_PRODUCAO, QUANTIDADE, PESO, ESPECIE_MOVIMENTO) VALUES (%1, 720, 7200, "
                              "2, 12, %2, %3, 1, 10, 'PRO')")
                   .arg(loteCaixa)
                   .arg(loteCaixa + 9000000)
                   .arg(d(diaCaixa));
    }
    // Company 2's own deboning of 10/12 on its own line (its SIF, 4218): a box that carries
    // "4218-10/12/2026-02" and no code of company 1.
    sql << "INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
           "TIPO_PROCESSO, ATIVA) VALUES (3, 2, 'DESOSSA LAGES', 'D', 1)"
        << "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, DESCRICAO, ID_LINHA_PRODUCAO, "
           "ID_FAMILIA) VALUES (730, 'DESOSSA LAGES', 3, 1)"
        << QStringLiteral("INSERT INTO KORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, "
                          "ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, DATA_PRODUCAO, "
                          "DATA_ABATE) VALUES (7300, 730, 12, 2, %1, %2)")
               .arg(d("11/12/2026"), d("10/12/2026"))
        << QStringLiteral("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, "
                          "ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, "
                          "DATA_PRODUCAO, DATA_ABATE, QUANTIDADE, PESO, CODIGO_SIF, "
                          "ESPECIE_MOVIMENTO) VALUES (1301, 730, 7300, 3, 12, 9730, %1, %2, 1, 18, "
                          "4218, 'PRO')")
               .arg(d("11/12/2026"), d("10/12/2026"));
    db.exec(sql);
}

} // namespace testesrastreio
