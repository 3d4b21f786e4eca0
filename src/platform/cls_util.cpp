/*
 * Helpers behind the global gUtil: field values with nulls replaced, padded codes, and SQL date
 * literals in the active engine's format. It also centres forms, reports errors so that a lock is
 * told once per action, converts text to numbers, replaces text and encodes text reversibly as
 * hex. Most methods hand the work to vb:: or to the current Interaccion.
 */
#include "platform/cls_util.h"

#include <QFont>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QScreen>

#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/datos/espera_bloqueo.h"
#include "platform/error_steps.h"
#include "platform/form.h"
#include "platform/interaccion.h"
#include "platform/vb.h"

ClsUtil gUtil;

QVariant ClsUtil::ValorCampo(const Field& campo) const { return ValorCampo(campo.Value()); }

QVariant ClsUtil::ValorCampo(const QVariant& valor) const { return vb::SinNulo(valor); }

// Right-justifies the trimmed code to ancho, e.g. " 12" at width 4 gives "  12"; a trimmed code
// longer than ancho comes back as given, untrimmed.
QString ClsUtil::FormateaCodigo(const QString& codigo, int ancho) const {
  const QString t = vb::Trim(codigo);
  if (t.size() > ancho) return codigo;
  return t.rightJustified(ancho, u' ');
}

// SQLite gets 'yyyy-MM-dd' plus " 23:59:59"; any other engine gets 'yyyyMMdd' plus "
// 23:59:59.997", so a date up to the end of the day reads e.g. '20240131 23:59:59.997'.
QString ClsUtil::FechaSQL(const QString& fecha, bool hastaFinDelDia) const {
  const QDate d = vb::CDate(fecha);
  if (gDatos.EsSqlite()) {
    QString t = d.toString(QStringLiteral("yyyy-MM-dd"));
    if (hastaFinDelDia) t += QStringLiteral(" 23:59:59");
    return u'\'' + t + u'\'';
  }
  QString t = d.toString(QStringLiteral("yyyyMMdd"));
  if (hastaFinDelDia) t += QStringLiteral(" 23:59:59.997");
  return u'\'' + t + u'\'';
}

QString ClsUtil::FechaHoraSQL(const QDateTime& momento) const {
  if (gDatos.EsSqlite()) return u'\'' + momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
  return u'\'' + momento.toString(QStringLiteral("yyyyMMdd HH:mm:ss")) + u'\'';
}

// fecha changes only when the dialog is confirmed; on cancel it keeps its value.
bool ClsUtil::PideFecha(QString& fecha) const {
  QString f = fecha;
  if (!Interaccion::Actual().PideFecha(f)) return false;
  fecha = f;
  return true;
}

// The second argument is not used; the form is centred on the primary screen's available area only
// when its frame is smaller than that area in both width and height.
void ClsUtil::PreparaFormulario(Form* form, bool) const {
  if (!form) return;
  form->setFont(FuenteFormularios());
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect r = s->availableGeometry();
    QRect g = form->frameGeometry();
    if (g.width() < r.width() && g.height() < r.height())
      form->move(r.center() - QPoint(g.width() / 2, g.height() / 2));
  }
}

int ClsUtil::ReportaError(const vb::Error& e, const QString& etiqueta) const {
  // A lock is told once per action: the statements after it in the same
  // action fail at once, and leave without telling it again. Retrying is
  // the person's next action: it waits, and is told, again.
  const bool bloqueo = e.Description.startsWith(ado::kMensajeBloqueo);
  // A lock already told in this action aborts at once, with no dialog.
  if (bloqueo && espera_bloqueo::Avisado()) return vb::kRespuestaAbortar;
  const int respuesta = Interaccion::Actual().ReportaError(e, etiqueta);
  if (bloqueo) espera_bloqueo::MarcaAvisado();
  if (bloqueo && respuesta == vb::kRespuestaReintentar) espera_bloqueo::NuevaAccion();
  return respuesta;
}

vb::Moneda ClsUtil::ConvierteMoneda(const QString& texto) const {
  if (vb::Trim(texto).isEmpty()) return vb::Moneda();
  // The digits as written, never through a double: one rounding, and an
  // amount beyond the range is an overflow, not a wrapped or zero value.
  // The text is read once: as a number, or else for the number it begins
  // with.
  QString numero = vb::NormalizaNumero(texto);
  if (numero.isEmpty()) numero = vb::TextoDeVal(texto);
  // Text with no readable number gives a zero Moneda.
  return numero.isEmpty() ? vb::Moneda() : vb::Moneda::DesdeNumero(numero);
}

double ClsUtil::ConvierteDoble(const QString& texto) const { return vb::ConvierteDoble(texto); }

// Goes through a double, so the rounding is CLng's.
long ClsUtil::ConvierteNumero(const QString& texto) const { return vb::CLng(ConvierteDoble(texto)); }

QString ClsUtil::ConvierteTexto(const QVariant& valor) const { return vb::Texto(valor); }

// The three strings are joined into one set of characters to remove.
QString ClsUtil::QuitaCaracteres(const QString& texto, const QString& c1, const QString& c2, const QString& c3) const {
  return vb::QuitaCaracteres(texto, c1 + c2 + c3);
}

// An empty viejo would match everywhere, so the text comes back unchanged.
QString ClsUtil::ReemplazaCaracter(const QString& texto, const QString& viejo, const QString& nuevo) const {
  if (viejo.isEmpty()) return texto;
  QString r = texto;
  return r.replace(viejo, nuevo);
}

// Same as ReemplazaCaracter, but matching ignores letter case.
QString ClsUtil::ReemplazaTexto(const QString& texto, const QString& viejo, const QString& nuevo) const {
  if (viejo.isEmpty()) return texto;
  QString r = texto;
  return r.replace(viejo, nuevo, Qt::CaseInsensitive);
}

QString ClsUtil::NormalizaRuta(const QString& ruta) const {
  // Either separator counts as an ending; otherwise '/' is appended.
  if (ruta.endsWith(u'/') || ruta.endsWith(u'\\')) return ruta;
  return ruta + u'/';
}

QString ClsUtil::FormateaImporte(const QString& importe, int ancho) const {
  // Pads on the left to ancho and never truncates a longer amount.
  return importe.size() >= ancho ? importe : importe.rightJustified(ancho, u' ');
}

namespace {
const QByteArray kClave = QByteArrayLiteral("Brelvix");
}

// Each UTF-8 byte is XORed with the key byte at i modulo the key's length, and the result is
// written as uppercase hex, two characters per byte.
QString ClsUtil::CodificaTexto(const QString& texto) const {
  QByteArray b = texto.toUtf8();
  for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(b[i] ^ kClave[i % kClave.size()]);
  return QString::fromLatin1(b.toHex().toUpper());
}

// XOR with the same bytes undoes CodificaTexto; text that is empty or is not whole pairs of hex
// digits comes back as given, untrimmed.
QString ClsUtil::DecodificaTexto(const QString& texto) const {
  static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
  const QString t = vb::Trim(texto);
  if (t.isEmpty() || !hex.match(t).hasMatch()) return texto;
  QByteArray b = QByteArray::fromHex(t.toLatin1());
  for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(b[i] ^ kClave[i % kClave.size()]);
  return QString::fromUtf8(b);
}
