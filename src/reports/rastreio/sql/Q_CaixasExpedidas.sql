-- Each box the client orders reached (key list 15) loaded: the order, the box number, the kg
-- loaded, and the lot in stock it left from (the product or quarter lot of the same box number;
-- none when the plant has no such lot). The lot is looked up box by box, by its number, so that
-- the server reads only the boxes loaded, not every lot in stock.
SELECT IP.SEQUENCIAL_PEDIDO, E.ID_LOTE_ENTRADA, E.NUMERO_CAIXA, IPL.PESO,
       (SELECT MIN(S.ID_LOTE_ENTRADA) FROM KORVA_PCP.LOTE_ENTRADA S
         WHERE S.NUMERO_CAIXA = E.NUMERO_CAIXA
           AND COALESCE(S.ID_ITEM_PEDIDO_LOTE, 0) = 0
           AND S.ID_ITEM_LOTE_DEVOLUCAO IS NULL) LOTE
  FROM (SELECT NUMERO SEQUENCIAL_PEDIDO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15) K
  JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = K.SEQUENCIAL_PEDIDO
  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  JOIN KORVA_PCP.LOTE_ENTRADA E ON E.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
 ORDER BY 1, 3 NULLS LAST, 2
