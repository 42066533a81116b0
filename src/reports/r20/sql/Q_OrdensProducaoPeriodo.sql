-- The orders that produced lots in the screen's period and line, for key list 1 when no order
-- was typed. Each switch is a parameter, so the text never changes with the filters.
select distinct l.id_tabela_pcp
  from korva_pcp.lote_entrada l
 where (:id_linha_producao = 0 or l.id_linha_producao = :id_linha_producao)
   and (:filtrar_data_producao = 0 or l.data_producao between :data_producao_inicial and :data_producao_final)
   and (:filtrar_data_abate = 0 or l.data_abate between :data_abate_inicial and :data_abate_final)
   and l.id_tabela_pcp is not null
