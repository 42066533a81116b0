#pragma once

namespace platform::data {
class SqliteConnection;
}

namespace platform::productdb {

// Registers the product database's routines on an embedded connection, under the names the
// dialect gives their Oracle names, with the session state they keep (the current company).
// Their rules:
// - KORVA.SET_NLS_PARAMETERS: the session's date format is DD/MM/YYYY and numbers use '.'
//   and ','; the engine's built-ins already work so, so it only records the call.
// - KORVA.PKG_KORVA.SET_EMPRESA(c): the session's current company; 0 clears it; a company
//   that KORVA_FIS.EMPRESA does not have is refused (ORA-20001).
// - KORVA.PKG_KORVA.GET_EMPRESA: that company, null until one is set.
// - KORVA.PERMISSAO_EMPRESA(c): 1 when KORVA.USUARIO_EMPRESA lets the session's user see c.
// - KORVA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(carcass, side, entry lot): the markets
//   (KORVA_PEC.MERCADO through DESTINO_ABATE_MERCADO) of the quarter's habilitation, joined
//   with ", ". The habilitation is the entry lot's own (LOTE_ENTRADA.PROCEDENCIA) when set;
//   else for a carcass the side's final destination (PROCEDENCIA_FINAL for "A",
//   PROCEDENCIA_FINAL_B then PROCEDENCIA_FINAL for "B") or the slaughter lot's; for "AB" the
//   markets both sides conform to; without a carcass, the lot's reception's destination.
// - KORVA_VEN.NOTAS_PEDIDO(order): the order's invoice numbers that are not cancelled, in
//   ascending order, joined with ", ".
// - KORVA_PCP.PKG_PARAMETROS.FORMATA_ / REFORMATA_COD_RASTREABILIDADE: see TraceabilityCode.h.
// - SET ROLE: the embedded file has no roles; enabling KORVA_USER succeeds with any password
//   (the file's permissions are its access control); another role is refused.
void registerProductRoutines(platform::data::SqliteConnection& connection);

} // namespace platform::productdb
