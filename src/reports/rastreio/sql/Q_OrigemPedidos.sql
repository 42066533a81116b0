-- Backwards from client orders (key list 15): each lot they shipped is tied to the lot in stock
-- with its box number. A quarter (no production order) names its animal; a box of cuts, the
-- production order that made it. The shipped lots' own rows are left out by an expression, not
-- an IS NULL an index could serve: the embedded engine would start from every lot not shipped.
SELECT DISTINCT S.ID_LOTE_ENTRADA, S.ID_TABELA_PCP
  FROM (SELECT NUMERO SEQUENCIAL_PEDIDO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15) K
  JOIN KORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = K.SEQUENCIAL_PEDIDO
  JOIN KORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  JOIN KORVA_PCP.LOTE_ENTRADA E ON E.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
  JOIN KORVA_PCP.LOTE_ENTRADA S ON S.NUMERO_CAIXA = E.NUMERO_CAIXA
 WHERE COALESCE(S.ID_ITEM_PEDIDO_LOTE, 0) = 0
   AND S.ID_ITEM_LOTE_DEVOLUCAO IS NULL
 ORDER BY 1
