-- Everything weighed into the production orders (key list 14), by order, the day its run
-- weighed (ORDEM_PRODUCAO.DATA, a day without time) and animal: the
-- lots of each animal and what they weighed in. A lot weighed without its animal names the
-- animals of its quartering records, each taking an equal part of its weight (a lot weighed
-- piece by piece holds several); a received one without any names the partner's animal.
SELECT X.OP, X.DATA, X.ANIMAL, X.PARCEIRO, COUNT(1) LOTES,
       SUM(X.PESO / (1.0 * X.DONOS)) PESO
  FROM (SELECT D.OP, D.DATA, D.ID_LOTE_ENTRADA, D.ANIMAL, D.PARCEIRO, D.PESO,
               COUNT(1) OVER (PARTITION BY D.OP, D.DATA, D.ID_LOTE_ENTRADA) DONOS
          FROM (SELECT DISTINCT W.OP, W.DATA, W.ID_LOTE_ENTRADA,
                       NVL(NVL(W.ID_REGISTRO_ABATE, Q.ID_REGISTRO_ABATE), 0) ANIMAL,
                       CASE WHEN W.ID_REGISTRO_ABATE IS NULL AND Q.ID_REGISTRO_ABATE IS NULL
                            THEN NVL(IRP.ID_RECEPCAO_ITEM_RASTREADO, 0) ELSE 0 END PARCEIRO,
                       W.PESO
                  FROM (SELECT OP.ID_TABELA_PCP OP, OP.DATA, PD.ID_LOTE_ENTRADA,
                               MAX(PD.ID_REGISTRO_ABATE) ID_REGISTRO_ABATE, SUM(PD.PESO) PESO
                          FROM (SELECT NUMERO ID_TABELA_PCP FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14) K
                          JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = K.ID_TABELA_PCP
                          JOIN KORVA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO
                         GROUP BY OP.ID_TABELA_PCP, OP.DATA, PD.ID_LOTE_ENTRADA) W
                  JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = W.ID_LOTE_ENTRADA
                  LEFT JOIN KORVA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = W.ID_LOTE_ENTRADA AND W.ID_REGISTRO_ABATE IS NULL
                  LEFT JOIN KORVA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO) D) X
 GROUP BY X.OP, X.DATA, X.ANIMAL, X.PARCEIRO
 ORDER BY 1, 2, 3, 4
