-- What a printed traceability code is on: every quarter and every product lot that carries it.
-- A quarter carries the code of its animal's slaughter (the company's SIF, or one of its
-- lines', the slaughter day, the company), so the quarters name their animals directly; a
-- received quarter carries its partner's SIF and slaughter day. A product lot carries its
-- item's code (the stored one, else the order's line's SIF, the item's slaughter day or else
-- its production day, the item's company), and names the production order that made it: the
-- animals are those weighed into it. The company is compared as an expression so that the
-- embedded engine reads the day's animals by date, not the company's.
SELECT R.ID_REGISTRO_ABATE ANIMAL, 0 PARCEIRO, 0 OP
  FROM KORVA_PEC.REGISTRO_ABATE R
  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
 WHERE R.DATA_ABATE = :DATA_ABATE
   AND COALESCE(R.CODIGO_EMPRESA, 0) = :EMPRESA
   AND (EMP.SIF = :SIF
        OR EXISTS (SELECT 1 FROM KORVA_PCP.LINHA_PRODUCAO LP
                    WHERE LP.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA AND LP.SIF = :SIF))
UNION
SELECT 0 ANIMAL, RR.ID_RECEPCAO_ITEM_RASTREADO PARCEIRO, 0 OP
  FROM KORVA_PCP.RECEPCAO_ITEM_RASTREADO RR
  JOIN KORVA_VEN.ITEM_RECEPCAO_PRODUTO IP ON IP.ID_RECEPCAO_ITEM_RASTREADO = RR.ID_RECEPCAO_ITEM_RASTREADO
  JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_RECEPCAO_PRODUTO = IP.ID_ITEM_RECEPCAO_PRODUTO
 WHERE NVL(IP.SIF, RR.SIF) = :SIF
   AND LE.DATA_ABATE = :DATA_ABATE
   AND NOT EXISTS (SELECT 1 FROM KORVA_PCP.QUARTEIO Q
                    WHERE Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA AND Q.ID_REGISTRO_ABATE IS NOT NULL)
UNION
SELECT DISTINCT 0 ANIMAL, 0 PARCEIRO, I.ID_TABELA_PCP OP
  FROM KORVA_PCP.ITEM_TABELA_PCP I
  JOIN KORVA_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = I.ID_TABELA_PCP
  JOIN KORVA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO
  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
 WHERE I.CODIGO_EMPRESA = :EMPRESA
   AND CASE WHEN I.RASTREABILIDADE IS NOT NULL
            THEN CASE WHEN KORVA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) = :CODIGO THEN 1 ELSE 0 END
            WHEN NVL(NVL(LP.SIF, EMP.SIF), -1) <> :SIF THEN 0
            WHEN I.DATA_ABATE IS NOT NULL THEN CASE WHEN I.DATA_ABATE = :DATA_ABATE THEN 1 ELSE 0 END
            ELSE 2 END > 0
   -- The code's parts compared one by one where the item has no code of its own: the same
   -- printed code, without formatting one for every lot. An item without a slaughter day takes
   -- the production day of its lots.
   AND EXISTS (SELECT 1 FROM KORVA_PCP.LOTE_ENTRADA L
                WHERE L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP
                  AND L.ID_ITEM_LOTE_DEVOLUCAO IS NULL
                  AND L.ID_ITEM_RECEPCAO_PRODUTO IS NULL
                  AND L.ID_ITEM_PEDIDO_LOTE IS NULL
                  AND (I.RASTREABILIDADE IS NOT NULL OR I.DATA_ABATE IS NOT NULL OR L.DATA_PRODUCAO = :DATA_ABATE))
 ORDER BY 1, 2, 3
