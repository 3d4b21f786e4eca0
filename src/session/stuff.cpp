/*
 * Small shared helpers of the voucher code: the letter of a voucher from two codes, the accounting
 * entry that uses a voucher key, the configured equivalent of a type, the reading of yes/no texts,
 * and turning a VB-style date-time mask into a Qt one for QDateTime::toString.
 */
#include "session/stuff.h"

#include <QDateTime>

#include "platform/cls_util.h"
#include "platform/datos/cls_datos.h"
#include "platform/vb.h"
#include "session/mod_global.h"

QString gFechaElegida;

// Only a Codigo1 equal to 1 gives A or B, chosen by Codigo2: ("1","2") gives A, ("1","3") gives B,
// and ("2", anything) gives C.
QString ObtieneLetraComprobante(const QString& Codigo1, const QString& Codigo2) {
  if (vb::Val(Codigo1) != 1) return QStringLiteral("C");
  if (vb::Val(Codigo2) > 2) return QStringLiteral("B");
  return QStringLiteral("A");
}

// Finds an MV_ASIENTOS row for the voucher key, optionally of one account, and gives it as month
// and entry number: month 3 and entry 125 give "03 - 000125". With no row it returns false and
// leaves Asiento untouched.
bool ObtieneAsientoComprobante(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                               QString& Asiento, const QString& Cuenta) {
  const QString filtro = Cuenta.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + ClsDatos::Literal(Cuenta);
  const QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ") +
                      ClsDatos::Literal(gUtil.FormateaCodigo(TC, 4)) + QStringLiteral(" AND SUCURSAL = ") +
                      ClsDatos::Literal(Sucursal) + QStringLiteral(" AND NUMERO = ") + ClsDatos::Literal(Numero) +
                      QStringLiteral(" AND LETRA = ") + ClsDatos::Literal(Letra) + filtro;
  Recordset rs;
  gDatos.AbreRecordset(sql, rs, &gDatos.Conexion(), 0, 1, -1);
  if (rs.Bof()) return false;
  Asiento = vb::Format(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("MES_OPERATIVO")))),
                       QStringLiteral("00")) +
            QStringLiteral(" - ") +
            vb::Format(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("NUMERO ASIENTO")))),
                       QStringLiteral("000000"));
  return true;
}

// Types of the first list answer with the trimmed configuration value EQU_<type>, so a missing
// key, which Cfg answers with one blank, gives the empty text. Types of the second list answer
// with themselves, trimmed. Any other type gets the empty text.
QString ObtieneEquivalenciaTC(const QString& TC) {
  static const QStringList conClave = {"FCC", "FPC", "FP", "NCC", "NDC", "PG", "FC", "NC", "ND", "CB", "CBCT", "TK", "TKFC"};
  static const QStringList propios = {"CBFP", "PGFP", "NCFP", "NCCP", "GF"};
  const QString t = vb::Trim(TC);
  for (const QString& c : conClave)
    if (vb::Igual(t, c)) return vb::Trim(Cfg(QStringLiteral("EQU_") + c));
  for (const QString& c : propios)
    if (vb::Igual(t, c)) return t;
  return QString();
}

// Only FALSE, FALSO, 0, NO and N, in any case, are false. Everything else is true, including the
// empty text and an untrimmed " NO".
bool ConvierteBooleano(const QString& Texto) {
  const QString t = Texto.toUpper();
  return !(t == QLatin1String("FALSE") || t == QLatin1String("FALSO") || t == QLatin1String("0") ||
           t == QLatin1String("NO") || t == QLatin1String("N"));
}

QString FormatoFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }

// Walks the VB-style mask token by token. nn means minutes; mm means minutes right after an hh
// token and months otherwise; any other letter is quoted, so Qt prints it as it is. Separators do
// not reset trasHora, so "hh:mm" still reads minutes: "dd/mm/yy hh:mm" becomes "dd/MM/yy hh:mm".
QString FormateaFechaHora(const QDateTime& momento, const QString& formato) {
  QString qt;
  bool trasHora = false;
  for (int i = 0; i < formato.size();) {
    auto sigue = [&](const char* t) { return formato.mid(i, int(qstrlen(t))).compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
    // yyyy is tried before yy; otherwise a four-digit year would be read as two yy tokens.
    if (sigue("yyyy")) { qt += QStringLiteral("yyyy"); i += 4; trasHora = false; }
    else if (sigue("yy")) { qt += QStringLiteral("yy"); i += 2; trasHora = false; }
    else if (sigue("dd")) { qt += QStringLiteral("dd"); i += 2; trasHora = false; }
    else if (sigue("hh")) { qt += QStringLiteral("hh"); i += 2; trasHora = true; }
    else if (sigue("nn")) { qt += QStringLiteral("mm"); i += 2; trasHora = false; }
    else if (sigue("ss")) { qt += QStringLiteral("ss"); i += 2; trasHora = false; }
    else if (sigue("mm")) { qt += trasHora ? QStringLiteral("mm") : QStringLiteral("MM"); i += 2; trasHora = false; }
    else {
      const QChar c = formato[i++];
      if (c.isLetter()) qt += u'\'' + QString(c) + u'\'';
      else qt += c;
    }
  }
  return momento.toString(qt);
}
