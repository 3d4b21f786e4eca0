// The stock and VAT-book sign of a voucher type.
#include "platform/cls_util.h"
#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/interaccion.h"
#include "platform/vb.h"
#include "vouchers/cls_cmn_cptes.h"

namespace {

// Signs of the types whose row leaves them open: VAT book, stock.
struct SignoPorTipo {
  const char* tipo;
  short libroIva;
  short stock;
};
// The first sign goes to the VAT book and the second to stock. Every listed type enters the VAT
// book as +1 except NC and NCC (-1). Stock is +1 for FCC, NDC, NC, IR, AJP, FPC and RMC, and -1
// for the rest.
constexpr SignoPorTipo kSignos[] = {
    {"FCC", 1, 1}, {"NDC", 1, 1}, {"FC", 1, -1}, {"ND", 1, -1},  {"NC", -1, 1},  {"NCC", -1, -1}, {"IR", 1, 1},
    {"AJP", 1, 1}, {"FPC", 1, 1}, {"RMC", 1, 1}, {"VS", 1, -1},  {"AJN", 1, -1}, {"FP", 1, -1},   {"RM", 1, -1},
};

// TC is trimmed and then compared with vb::Igual. For example, " NC " finds the NC entry and gives
// -1 for the VAT book and 1 for stock.
short SignoDelTipo(const QString& TC, bool libroIva) {
  const QString t = vb::Trim(TC);
  for (const SignoPorTipo& s : kSignos)
    if (vb::Igual(t, QLatin1String(s.tipo))) return libroIva ? s.libroIva : s.stock;
  // Every other type enters the VAT book positively and has no stock sign.
  return libroIva ? 1 : 0;
}

}  // namespace

// Reads the type's row from V_TA_CPTE, with the code trimmed and brought to width 4. It returns 0
// when the read fails, or when the type is missing after warning the operator.
short ClsCmnCptes::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
  vb::ErrorSteps paso(QStringLiteral("ObtieneSignoComprobante%"));
  short signo = 0;
  Recordset rs;
  if (!paso.step([&] {
        gDatos.AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO=") +
                                 ClsDatos::Literal(gUtil.FormateaCodigo(vb::Trim(TC), 4)),
                             rs, nullptr, 0, 1, -1);
      }))
    return signo;
  paso.step([&] {
    if (rs.Bof()) {
      Interaccion::Actual().MsgBox(QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes"),
                                   vbmsg::Critical | vbmsg::OKOnly, QStringLiteral("Aviso al operador!!!"));
      return;
    }
    if (LibroIVA) {
      const Field f = rs.Fields(QStringLiteral("Signo"));
      // A non-Null Signo is read as text, converted to a double and then to a whole number. A Null
      // Signo falls back to the sign table.
      signo = f.IsNull() ? SignoDelTipo(TC, true) : static_cast<short>(vb::CInt(gUtil.ConvierteDoble(vb::Texto(f.Value()))));
      return;
    }
    // For stock, ES = "E" gives +1 and ES = "S" gives -1. Any other value, including blank, falls
    // back to the sign table.
    const QString es = vb::Trim(vb::Texto(gUtil.ValorCampo(rs.Fields(QStringLiteral("ES")))));
    if (vb::Igual(es, QStringLiteral("E"))) signo = 1;
    else if (vb::Igual(es, QStringLiteral("S"))) signo = -1;
    else signo = SignoDelTipo(TC, false);
  });
  // This runs even when the second step failed, so an opened recordset is always closed.
  gDatos.CierraRecordset(rs);
  return signo;
}
