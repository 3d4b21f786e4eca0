// Vouchers made from a voucher: a derived voucher carries its origin in
// TCORIGEN, COMPROBANTEORIGEN and COMPLEMENTOORIGEN of V_MV_CPTE.
#include "platform/cls_util.h"
#include "platform/datos/cls_datos.h"
#include "platform/vb.h"
#include "vouchers/cls_cmn_cptes.h"

namespace {

// Builds the SELECT for vouchers derived from the given one: origin type trimmed and at width 4,
// origin number trimmed. Callers append further AND conditions.
QString CondicionOrigen(const QString& TC, const QString& SucNroLetra) {
  return QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TCORIGEN = ") +
         ClsDatos::Literal(gUtil.FormateaCodigo(vb::Trim(TC), 4)) + QStringLiteral(" AND COMPROBANTEORIGEN = ") +
         ClsDatos::Literal(vb::Trim(SucNroLetra));
}

}  // namespace

bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) {
  // Complemento is quoted as given, without trimming. Annulled derived vouchers count only when
  // TenerEnCuentaAnulados is true.
  const QString sql = CondicionOrigen(TC, SucNroLetra) + QStringLiteral(" AND COMPLEMENTOORIGEN = ") +
                      ClsDatos::Literal(Complemento) + QStringLiteral(" ") +
                      (TenerEnCuentaAnulados ? QString() : QStringLiteral(" AND ANULADA = 0"));
  Recordset rs;
  gDatos.AbreRecordset(sql, rs, nullptr, 0, 1, -1);
  // Any single matching row makes the voucher related.
  const bool relacionado = !rs.Bof();
  gDatos.CierraRecordset(rs);
  return relacionado;
}

// Sums Importe over the non-annulled derived vouchers in vb::Moneda. With no derived voucher the
// result is 0.
vb::Moneda ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) {
  Recordset rs;
  gDatos.AbreRecordset(CondicionOrigen(TC, SucNroLetra) + QStringLiteral(" AND ANULADA = 0"), rs, nullptr, 0, 1, -1);
  vb::Moneda total;
  // The Bof check skips the loop on an empty recordset. Each row's Importe is read as text and
  // then converted to currency.
  if (!rs.Bof()) {
    while (!rs.Eof()) {
      total = total + gUtil.ConvierteMoneda(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("Importe")))));
      rs.MoveNext();
    }
  }
  gDatos.CierraRecordset(rs);
  return total;
}
