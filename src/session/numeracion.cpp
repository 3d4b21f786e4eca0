/*
 * Hands out, checks and records voucher numbers kept in the books (talonarios) of the type tables.
 * A voucher key is a zero-padded branch, a zero-padded number and one letter.
 * Obtener_Nro_Comprobante_Contable picks the first usable book of a type and gives its next
 * number. Obtener_Nro_Comprobante can then move past numbers already used in accounting entries or
 * purchase orders, and drop a reservation left on the number. ValidaNumeracionComprobante finds
 * the book that holds a typed number, and GrabaNumeroComprobante, which calls it first, writes
 * that number back as the book's last one. gTalonario carries the book found from one of these
 * calls to the next.
 */
#include "session/numeracion.h"

#include <QDateTime>
#include <algorithm>

#include "platform/cls_util.h"
#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/interaccion.h"
#include "platform/vb.h"
#include "session/stuff.h"

// The book last found, 0 for none. Obtener_Nro_Comprobante_Contable sets it when it gives a
// number. ValidaNumeracionComprobante resets it to 0 and then sets it. GrabaNumeroComprobante
// reads it right after its own validation call.
int gTalonario = 0;

namespace ClaveComprobante {

// The parts of a key, at 1-based positions as vb::Mid takes them: the branch from the first
// character, the number from kDesdeNumero, and the single letter right after the number.
QString Sucursal(const QString& clave) { return vb::Mid(clave, 1, kLargoSucursal); }
QString Numero(const QString& clave) { return vb::Mid(clave, kDesdeNumero, kLargoNumero); }
QString Letra(const QString& clave) { return vb::Mid(clave, kDesdeNumero + kLargoNumero, 1); }

namespace {
// Masks of as many zeros as each part has characters, so that Format pads with leading zeros: with
// a four-zero mask, 7 becomes 0007.
const QString kFormatoSucursal = QString(kLargoSucursal, u'0');
const QString kFormatoNumero = QString(kLargoNumero, u'0');
}  // namespace

QString FormateaSucursal(double sucursal) { return vb::Format(sucursal, kFormatoSucursal); }
QString FormateaNumero(double numero) { return vb::Format(numero, kFormatoNumero); }

// Sucursal and numero are texts that go through the same masks, so "7" and "42" come out padded;
// the letter is appended as given, untrimmed.
QString Compone(const QString& sucursal, const QString& numero, const QString& letra) {
  return vb::Format(sucursal, kFormatoSucursal) + vb::Format(numero, kFormatoNumero) + letra;
}

}  // namespace ClaveComprobante

namespace {

using ClaveComprobante::kUltimoNumero;

// The SQL literal of a text, for the statements built below.
QString Lit(const QString& t) { return ClsDatos::Literal(t); }

// The type as its code column stores it, as an SQL literal.
QString CodigoTC(const QString& TC) { return Lit(gUtil.FormateaCodigo(vb::Trim(TC), 4)); }

// A whole number as text for SQL, cut toward zero: 41.9 gives "41".
QString Entero(double n) { return QString::number(static_cast<qlonglong>(n)); }

// A letter as keys store it: trimmed, upper case, "X" when blank.
QString LetraDeClave(const QString& letra) {
  const QString t = vb::Trim(letra).toUpper();
  return t.isEmpty() ? QStringLiteral("X") : t;
}

// Exactly one character that EsLetraComprobante accepts; "AB" and the empty text both fail.
bool EsLetraValida(const QString& letra) { return letra.size() == 1 && EsLetraComprobante(letra[0].unicode()); }

// The notice ends with the accepted letters, taken from kLetrasComprobante.
QString MensajeLetra() {
  return QStringLiteral(" La letra Informada no es Valida, la misma debe ser ") + QLatin1String(kLetrasComprobante);
}

// Reads a field as text through gUtil.ValorCampo; Valor converts that text with ConvierteDoble, so
// number columns of the books go through the same text reading.
QString Texto(const Recordset& rs, const QString& campo) { return vb::Texto(gUtil.ValorCampo(rs.Fields(campo))); }
double Valor(const Recordset& rs, const QString& campo) { return gUtil.ConvierteDoble(Texto(rs, campo)); }

// A stored date (a date column, or a date text); invalid when empty.
QDate FechaDe(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QDate();
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  // Any other value is parsed as trimmed text. Text that does not parse gives an invalid date,
  // which both callers treat as having no due date.
  QDateTime d;
  return vb::ParseDateTime(vb::Trim(v.toString()), d) ? d.date() : QDate();
}

bool Externo(const Recordset& rs) {
  const Field f = rs.Fields(QStringLiteral("Externo"));
  // A Null column is not external. Any other text that ConvierteBooleano does not read as false
  // counts as external, the empty text included.
  return !f.IsNull() && ConvierteBooleano(Texto(rs, QStringLiteral("Externo")));
}

// A book that hands out any number the user types.
bool NumeracionLibre(const Recordset& rs, const QString& L) {
  // Both range bounds are 0 and Modificanumeracion is true, so the book has no range to check a
  // number against.
  return Valor(rs, L + QStringLiteral("_NRO_DESDE")) == 0 && Valor(rs, L + QStringLiteral("_NRO_HASTA")) == 0 &&
         ConvierteBooleano(Texto(rs, QStringLiteral("Modificanumeracion")));
}

// The book of a type that holds a number for a branch and letter: the rows
// of the query in their order; a later row holding the number wins; a book
// numbered outside the program, or freely, ends the search (and is the book
// when none held the number before it).
struct Libro {
  // The book number stored in Talonario. It is 0 when no row held the number and no row ended the
  // search.
  int talonario = 0;
  bool ultimoExterno = false;  // the search ended on a book numbered outside
};

// Example: rows book 1 (1-100), book 2 (50-200), then book 3 external, with number 75. Books 1 and
// 2 both hold 75, and book 2 wins as the later row. Book 3 ends the loop with talonario 2 kept and
// ultimoExterno true. With number 300, no earlier book holds it, so the result is book 3.
Libro BuscaLibro(const QString& sql, const QString& L, double numero) {
  Libro libro;
  Recordset rs;
  gDatos.AbreRecordset(sql, rs, &gDatos.Conexion(), 0, 1, -1);
  for (; !rs.Eof(); rs.MoveNext()) {
    const int talonario = static_cast<int>(Valor(rs, QStringLiteral("Talonario")));
    // Set on each row, so a loop that runs to its end leaves it false; only the row that breaks
    // the loop can leave it true.
    libro.ultimoExterno = Externo(rs);
    if (libro.ultimoExterno || NumeracionLibre(rs, L)) {
      if (libro.talonario == 0) libro.talonario = talonario;
      break;
    }
    // The bounds are inclusive: 100 lies in 1-100.
    if (numero >= Valor(rs, L + QStringLiteral("_NRO_DESDE")) && numero <= Valor(rs, L + QStringLiteral("_NRO_HASTA")))
      libro.talonario = talonario;
  }
  gDatos.CierraRecordset(rs);
  return libro;
}

// The value for the time of a change of a book: a date-time column takes a
// date-time literal; a text column the suite's audit text.
QString ValorFechaHora(const QVariant& actual) {
  // The column's current value tells its type. A date or date-time value gets gUtil.FechaHoraSQL;
  // any other value gets the FormatoFechaHora text (day/month/two-digit year, hours:minutes) as a
  // literal.
  const QDateTime ahora = QDateTime::currentDateTime();
  if (actual.typeId() == QMetaType::QDateTime || actual.typeId() == QMetaType::QDate)
    return gUtil.FechaHoraSQL(ahora);
  return Lit(FormateaFechaHora(ahora, FormatoFechaHora()));
}

// A notice with only an OK button; the icon defaults to the exclamation mark.
void Aviso(const QString& texto, int icono = vbmsg::Exclamation, const QString& titulo = QString()) {
  Interaccion::Actual().MsgBox(texto, vbmsg::OKOnly | icono, titulo);
}

}  // namespace

// Puts in Numero the number after a stored last value, read from character Desde for the number's
// width. Desde 1 takes a bare number; kDesdeNumero takes the number out of a whole key. An empty
// value starts at 1. When the next number passes kUltimoNumero, it returns false and leaves Numero
// as it was. Example: a last value of "41" with Desde 1 gives 42, formatted by FormateaNumero.
bool NumeroSiguienteA(const QVariant& Ultimo, int Desde, QString& Numero) {
  const QString ultimo = vb::Trim(vb::Texto(gUtil.ValorCampo(Ultimo)));
  if (ultimo.isEmpty()) {
    Numero = ClaveComprobante::FormateaNumero(1);
    return true;
  }
  const double siguiente = std::floor(vb::Val(vb::Mid(ultimo, Desde, ClaveComprobante::kLargoNumero))) + 1;
  if (siguiente > kUltimoNumero) return false;
  Numero = ClaveComprobante::FormateaNumero(siguiente);
  return true;
}

void AvisaTalonarioCompleto(const QString& TC, const QString& Sucursal, const QString& Letra) {
  Aviso(QStringLiteral("El talonario del comprobante ") + TC + QStringLiteral(" para la sucursal ") + Sucursal +
        QStringLiteral(" y la letra ") + Letra +
        QStringLiteral(" está completo (no quedan números después del 99999999), debe dar de alta un nuevo "
                       "talonario para el comprobante ") +
        TC);
}

// Gives the next number of the first usable book of type TC, in TALONARIO order, in Sucursal,
// Numero and Letra, and sets gTalonario and ModificaNumeracion from that book. Letra is both input
// and output: a blank one becomes "X", and a book's Letras list can replace it. A book is skipped
// when it is used up, badly configured or, when Fecha is given, past its due date. When no book is
// left, the reason is shown and false is returned; a failing step also returns false.
bool Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& ModificaNumeracion, const QString& Fecha) {
  vb::ErrorSteps paso(QStringLiteral("Obtener_Nro_Comprobante_Contable"));
  bool dado = false, agotados = false, vencidos = false, malConfigurados = false, letraInvalida = false;
  QDate fecha;
  Recordset rs;
  if (vb::Trim(Letra).isEmpty()) Letra = QStringLiteral("X");
  // An empty Fecha leaves fecha invalid, which turns off the due date check below. The parse runs
  // inside a step, so a failure there ends the call with false.
  if (!paso.step([&] {
        if (!vb::Trim(Fecha).isEmpty()) fecha = vb::CDate(Fecha);
      }))
    return false;
  if (!paso.step([&] {
        gDatos.AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ") + CodigoTC(TC) +
                                 QStringLiteral(" ORDER BY TALONARIO"),
                             rs, &gDatos.Conexion(), 0, 1, -1);
      }))
    return false;
  if (!paso.step([&] {
        if (rs.Bof()) {
          // A type without books still gets a well-formed key.
          Sucursal = ClaveComprobante::FormateaSucursal(1);
          Numero = ClaveComprobante::FormateaNumero(1);
          Letra = QStringLiteral("X");
          // This path returns true without touching gTalonario or ModificaNumeracion, which keep
          // their earlier values.
          dado = true;
          return;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
          const Field letras = rs.Fields(QStringLiteral("Letras"));
          if (!letras.IsNull()) {
            const QString l = Texto(rs, QStringLiteral("Letras"));
            // A letter the book's Letras list lacks becomes the list's first letter: Letra "A"
            // with Letras "BC" becomes "B". Letra itself is overwritten, so the change carries
            // into the following rows.
            if (vb::InStr(l, Letra) == 0) Letra = vb::Left(l, 1);
          }
          Letra = LetraDeClave(Letra);
          // An invalid letter stops the whole search, not just this book.
          if (!EsLetraValida(Letra)) {
            letraInvalida = true;
            break;
          }
          const QString& L = Letra;
          // The columns are those of the letter: with letter B they are B_ULTIMO_NRO, B_NRO_DESDE,
          // B_NRO_HASTA, B_SUC_DEFAULT and VenceB.
          const double ultimo = Valor(rs, L + QStringLiteral("_ULTIMO_NRO"));
          const double desde = Valor(rs, L + QStringLiteral("_NRO_DESDE"));
          const double hasta = Valor(rs, L + QStringLiteral("_NRO_HASTA"));
          const double sucursal = Valor(rs, L + QStringLiteral("_SUC_DEFAULT"));
          // A book never used starts at its first number.
          const double proximo = std::floor(std::max({ultimo, desde, 1.0}));
          // The upper bound itself is never handed out: in range 1-200, a last number of 200, or a
          // next number of 200, counts as used up. A range is real when its upper bound reaches
          // max(desde, 1). Otherwise, as with 0-0 or 50-10, the book counts as misconfigured, and
          // books with free numbering fall under this case too.
          if (ultimo >= hasta || proximo >= hasta || proximo > kUltimoNumero) {
            if (hasta >= std::max(desde, 1.0)) agotados = true;
            else malConfigurados = true;  // an empty or inverted range
            continue;
          }
          // The branch must lie in 0-9999.
          if (sucursal < 0 || sucursal > 9999) {
            malConfigurados = true;
            continue;
          }
          const QDate vence = FechaDe(rs.Fields(QStringLiteral("Vence") + L).Value());
          // A book without a due date, or a call without Fecha, is never expired. The comparison
          // is strict, so a book is still usable on its due date.
          if (fecha.isValid() && vence.isValid() && fecha > vence) {
            vencidos = true;
            continue;
          }
          Sucursal = ClaveComprobante::FormateaSucursal(sucursal);
          Numero = ClaveComprobante::FormateaNumero(proximo);
          gTalonario = static_cast<int>(Valor(rs, QStringLiteral("Talonario")));
          ModificaNumeracion = ConvierteBooleano(Texto(rs, QStringLiteral("Modificanumeracion")));
          dado = true;
          // Flags raised by earlier books stop mattering once a number is given, because dado
          // returns true before any notice.
          agotados = false;
          break;
        }
      }))
    return false;
  Letra = vb::Trim(Letra);
  gDatos.CierraRecordset(rs);
  if (dado) return true;
  // Only one notice is shown, by priority: invalid letter, then all used up, then all expired,
  // then misconfigured. One used-up book plus one expired book therefore reports "used up".
  if (letraInvalida) {
    Aviso(MensajeLetra());
  } else if (agotados) {
    Aviso(QStringLiteral("Todos los talonarios del comprobante ") + TC +
          QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante ") + TC);
  } else if (vencidos) {
    Aviso(QStringLiteral("Todos los talonarios del comprobante ") + TC +
          QStringLiteral(" se encuentran vencidos, debe dar de alta un nuevo talonario para el comprobante ") + TC);
  } else if (malConfigurados) {
    Aviso(QStringLiteral("Los talonarios del comprobante ") + TC +
          QStringLiteral(" no tienen un rango de numeración o una sucursal válidos. Verifique los datos desde la "
                         "TABLA DE COMPROBANTES"));
  }
  return false;
}

// Takes a number as Obtener_Nro_Comprobante_Contable does, with no date, so due dates are not
// checked. With Verificar it then moves past numbers already taken. If an accounting entry already
// uses the number, it moves past the last entry; if a purchase order key is already stored, it
// moves past the highest stored key. Otherwise it deletes any reservation left on the number, at
// once or as a statement added to *TextoLote. The unnamed text parameter is not read.
bool Obtener_Nro_Comprobante(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool& ModificaNumeracion, bool Verificar, const QString&, QString* TextoLote) {
  if (!Obtener_Nro_Comprobante_Contable(TC, Sucursal, Numero, Letra, ModificaNumeracion, QString())) return false;
  if (!Verificar) return true;
  vb::ErrorSteps paso(QStringLiteral("Obtener_Nro_Comprobante"));
  const QString codigo = CodigoTC(TC);
  // The next free number after the highest one a query reads.
  auto siguienteLibre = [&](const QString& sql, int desde) {
    bool lleno = false;
    if (!paso.step([&] {
          Recordset rs;
          gDatos.AbreRecordset(sql, rs);
          // When the query returns no row, an empty QVariant is passed instead of the column. A
          // full book shows its notice and the whole call returns false, with Numero unchanged.
          lleno = !NumeroSiguienteA(rs.Bof() ? QVariant() : rs.Fields(QStringLiteral("ULTIMO")).Value(), desde, Numero);
          gDatos.CierraRecordset(rs);
        }))
      return false;
    if (lleno) AvisaTalonarioCompleto(TC, Sucursal, Letra);
    return !lleno;
  };

  bool conAsiento = false;
  QString asiento;
  // The accounting entry check runs for every type, before the types without reservation are let
  // through, and with no account filter.
  if (!paso.step([&] { conAsiento = ObtieneAsientoComprobante(TC, Sucursal, Numero, Letra, asiento, QString()); }))
    return false;
  if (conAsiento)
    return siguienteLibre(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS WHERE TC = ") + codigo +
                              QStringLiteral(" AND SUCURSAL= ") + Lit(Sucursal) + QStringLiteral(" AND LETRA = ") +
                              Lit(Letra),
                          1);

  static const QStringList sinReserva = {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK",
                                         "TKFC", "FP", "VJ", "IR", "VS", "SI", "AJP", "AJN", "TRP"};
  // Upper-cased so that the list, written in capitals, matches a type given in any case.
  const QString tc = vb::Trim(TC).toUpper();
  // Types in this list return true here; no reservation is deleted for them.
  if (sinReserva.contains(tc)) return true;
  if (tc == QLatin1String("OC")) {
    bool usado = false;
    if (!paso.step([&] {
          Recordset rs;
          gDatos.AbreRecordset(QStringLiteral("SELECT * From C_MV_CPTE WHERE TC = ") + codigo +
                                   QStringLiteral(" AND IDCOMPROBANTE = ") + Lit(Sucursal + Numero + Letra),
                               rs);
          // Any row means the order key is already stored.
          usado = !rs.Bof();
          gDatos.CierraRecordset(rs);
        }))
      return false;
    // The highest purchase voucher key of the branch and letter: its number
    // is the key's characters 5 to 12.
    if (usado)
      return siguienteLibre(QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From C_MV_CPTE WHERE TC = ") + codigo +
                                QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4) = ") + Lit(Sucursal) +
                                QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + Lit(Letra),
                            ClaveComprobante::kDesdeNumero);
  }
  // The number is free: a reservation left of it goes.
  const QString borra = QStringLiteral("DELETE V_MV_CTROL_CPTE WHERE TC = ") + codigo +
                        QStringLiteral(" AND SUCURSAL = ") + Lit(Sucursal) + QStringLiteral(" AND NUMERO = ") +
                        Lit(Numero) + QStringLiteral(" AND LETRA = ") + Lit(Letra);
  // With a batch, the DELETE is only appended and runs with the caller's other statements;
  // otherwise it runs at once, and a failed execution returns false.
  if (TextoLote) {
    ClsDatos::AgregaSentencia(*TextoLote, borra, ClsDatos::Union::Linea);
    return true;
  }
  return paso.step([&] { gDatos.Ejecuta(borra); });
}

// Checks that Numero belongs to a book of type TC for this branch and letter, and that the book
// allows it. On false, Mensaje tells why; on true, Mensaje is cleared. gTalonario is left at the
// book found, or 0, for GrabaNumeroComprobante to read. No notice is shown here.
bool ValidaNumeracionComprobante(const QString& TC, const QString& Sucursal, const QString& Numero,
                                 const QString& Letra, QString& Mensaje, const QString& Fecha) {
  // Reset first, so every early return leaves 0.
  gTalonario = 0;
  // Val keeps only the leading number: "00000042" gives 42.
  const double numero = vb::Val(Numero);
  const QString L = LetraDeClave(Letra);
  if (!EsLetraValida(L)) {
    Mensaje = MensajeLetra();
    return false;
  }
  const QString codigo = CodigoTC(TC);
  // Only books whose default branch equals Sucursal read as a number are searched, so "0003" and
  // "3" match alike. This query has no ORDER BY, so which of two overlapping books wins follows
  // the order in which the database returns the rows.
  const Libro libro = BuscaLibro(QStringLiteral("Select * from v_ta_cpte where codigo = ") + codigo +
                                     QStringLiteral(" and ") + L + QStringLiteral("_SUC_DEFAULT = ") +
                                     ClsDatos::Numero(gUtil.ConvierteMoneda(Sucursal).ADoble()),
                                 L, numero);
  gTalonario = libro.talonario;
  Recordset rs;
  // The book is read again by its number from V_TA_CPTE, to check its range and due date.
  if (gTalonario != 0)
    gDatos.AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ") + codigo +
                             QStringLiteral(" and Talonario = ") + QString::number(gTalonario),
                         rs, &gDatos.Conexion(), 0, 1, -1);
  if (gTalonario == 0 || rs.Bof()) {
    Mensaje = QStringLiteral("Debe configurar la numeracióN de Comprobantes");
    return false;
  }
  // A search that ended on an external book, or a book with free numbering, accepts any number, 0
  // included.
  bool valido = libro.ultimoExterno || NumeracionLibre(rs, L);
  if (!valido) {
    QString m;
    // Zero or a negative number fails, with only the closing line as the message.
    valido = numero > 0;
    const QDate vence = FechaDe(rs.Fields(QStringLiteral("Vence") + L).Value());
    // The number is expired when the due date is before Fecha; on the due date itself it still
    // passes.
    if (!vb::Trim(Fecha).isEmpty() && vence.isValid() && vence < vb::CDate(Fecha)) {
      valido = false;
      m = QStringLiteral("El rango de numeracion del comprobante ") + TC + QStringLiteral(" Control nro: ") +
          QString::number(gTalonario) +
          QStringLiteral(" se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante ") + TC;
    }
    const double desde = Valor(rs, L + QStringLiteral("_NRO_DESDE"));
    const double hasta = Valor(rs, L + QStringLiteral("_NRO_HASTA"));
    // The bounds are inclusive: in 1-200, both 1 and 200 pass. Each check needs valido still true,
    // so at most one reason line, starting with \r, is added.
    if (valido && numero < desde) {
      valido = false;
      m += QStringLiteral("\rEl Número de comprobante (") + vb::Trim(Numero) +
           QStringLiteral(") no respeta el parametro NRO DESDE del comprobante (") + Entero(desde) +
           QStringLiteral(") , Nro de Control: ") + QString::number(gTalonario);
    }
    if (valido && numero > hasta) {
      valido = false;
      m += QStringLiteral("\rEl Número de comprobante (") + vb::Trim(Numero) +
           QStringLiteral(") no respeta el parametro NRO HASTA del comprobante (") + Entero(hasta) +
           QStringLiteral(") , Nro de Control: ") + QString::number(gTalonario);
    }
    Mensaje = m + QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
  }
  gDatos.CierraRecordset(rs);
  if (valido) Mensaje.clear();
  return valido;
}

// Records Numero as the last number of the book that holds it. It first uses the book found by
// ValidaNumeracionComprobante in V_TA_CPTE, and otherwise a TA_Comprobantes book for this Sistema,
// branch and letter. It returns true when the number is written, when it is appended to TextoLote,
// or when the book is numbered outside the program. Otherwise it shows why and returns false.
bool GrabaNumeroComprobante(const QString& TC, const QString& Sistema, const QString& Sucursal, const QString& Numero,
                            const QString& Letra, bool EnLote, QString& TextoLote, bool ForzarReserva,
                            bool SoloAvanza) {
  vb::ErrorSteps paso(QStringLiteral("ConsultaComprobante"));
  const QString codigo = CodigoTC(TC);
  const QString L = LetraDeClave(Letra);
  const double numero = std::floor(vb::Val(Numero));
  QString mensaje;
  // The validation's return value is not used; only gTalonario and, for the notice, mensaje are.
  if (!paso.step([&] { ValidaNumeracionComprobante(TC, Sucursal, Numero, Letra, mensaje, QString()); })) return false;

  // The book: in V_TA_CPTE, or else among the system's own books.
  Recordset rs;
  QString tabla, dondeLibro;
  if (!paso.step([&] {
        if (gTalonario != 0) {
          dondeLibro = QStringLiteral(" WHERE CODIGO = ") + codigo + QStringLiteral(" AND TALONARIO=") +
                       QString::number(gTalonario);
          gDatos.AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE") + dondeLibro, rs, &gDatos.Conexion());
          if (!rs.Bof()) tabla = QStringLiteral("V_TA_CPTE");
        }
        // The second table is searched only with a valid letter, because the letter names its
        // columns.
        if (tabla.isEmpty() && EsLetraValida(L)) {
          const QString delSistema = QStringLiteral(" WHERE CODIGO = ") + codigo + QStringLiteral(" AND SISTEMA = ") +
                                     Lit(vb::Trim(Sistema));
          const int talonario = BuscaLibro(QStringLiteral("SELECT * FROM TA_Comprobantes") + delSistema +
                                               QStringLiteral(" AND ") + L + QStringLiteral("_SUC_DEFAULT = ") +
                                               ClsDatos::Numero(gUtil.ConvierteMoneda(Sucursal).ADoble()) +
                                               QStringLiteral(" ORDER BY TALONARIO"),
                                           L, numero)
                                    .talonario;
          if (talonario != 0) {
            dondeLibro = delSistema + QStringLiteral(" AND TALONARIO =") + QString::number(talonario);
            gDatos.AbreRecordset(QStringLiteral("SELECT * FROM TA_Comprobantes") + dondeLibro, rs, &gDatos.Conexion());
            if (!rs.Bof()) tabla = QStringLiteral("TA_Comprobantes");
          }
        }
      }))
    return false;

  if (tabla.isEmpty()) {
    // No book of the branch and letter holds the number (a branch that is
    // not the book's comes here too): nothing is recorded.
    bool hayLibros = false, externo = false;
    if (!paso.step([&] {
          Recordset tipo;
          gDatos.AbreRecordset(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ") + codigo, tipo,
                               &gDatos.Conexion());
          hayLibros = !tipo.Bof();
          // Any external book of the type, whatever its branch, makes the call succeed without
          // writing.
          for (; !tipo.Eof() && !externo; tipo.MoveNext()) externo = Externo(tipo);
        }))
      return false;
    if (externo) return true;  // numbered outside the program
    if (!hayLibros) {
      Aviso(QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado"),
            vbmsg::Critical, QStringLiteral("ATENCION"));
      return false;
    }
    Aviso(QStringLiteral("No se grabó la numeración del comprobante ") + TC + QStringLiteral(": ningún talonario de la sucursal ") +
          Sucursal + QStringLiteral(" y la letra ") + L + QStringLiteral(" contiene el número ") + vb::Trim(Numero) +
          QStringLiteral(".\r") + mensaje);
    return false;
  }

  bool grabado = false;
  // This step's own result is not checked: grabado stays false if the step fails before setting
  // it.
  paso.step([&] {
    if (Externo(rs)) {
      grabado = true;  // numbered outside the program: nothing to record
      return;
    }
    const QString actualiza = QStringLiteral(" UPDATE ") + tabla + QStringLiteral(" SET ") + L +
                              QStringLiteral("_ULTIMO_NRO = ") + Entero(numero);
    // With SoloAvanza the update only moves the counter forward: a stored 50 and a numero of 45
    // change no row, and the call still reports it as recorded.
    const QString donde =
        SoloAvanza ? dondeLibro + QStringLiteral(" AND ") + L + QStringLiteral("_ULTIMO_NRO < ") + Entero(numero)
                   : dondeLibro;
    // Direct writes also stamp fechahora_modificacion in the form its column takes; the batched
    // update leaves that column as it is.
    if (!EnLote) {
      gDatos.Ejecuta(actualiza + QStringLiteral(", fechahora_modificacion = ") +
                     ValorFechaHora(rs.Fields(QStringLiteral("fechahora_modificacion")).Value()) + donde);
      grabado = true;
      return;
    }
    QString lote = actualiza + donde;
    // A reservation row with numero - 1 is added for books of the Contable system, on
    // ForzarReserva, or for type OC: numero 42 reserves 41.
    if (vb::Igual(vb::Trim(Texto(rs, QStringLiteral("Sistema"))), QStringLiteral("Contable")) || ForzarReserva ||
        vb::Igual(vb::Trim(TC), QStringLiteral("OC")))
      lote += QStringLiteral("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES (") + codigo + u',' +
              Lit(ClaveComprobante::FormateaSucursal(gUtil.ConvierteDoble(Sucursal))) + u',' +
              Lit(ClaveComprobante::FormateaNumero(numero - 1)) + u',' + Lit(L) + QStringLiteral(")\r\n");
    // The caller's batch is kept: the statements are appended to it.
    ClsDatos::AgregaSentencia(TextoLote, lote, ClsDatos::Union::Linea);
    grabado = true;
  });
  gDatos.CierraRecordset(rs);
  return grabado;
}
