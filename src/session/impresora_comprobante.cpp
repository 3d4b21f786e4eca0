/*
 * Looks up the printer set for a voucher type and letter, first for the given user and then for
 * the row with no user, and fills the caller's printer, copies, lines and default destination from
 * it. When neither row exists, the printer is cleared and copies set to 0, while the line count
 * and destination keep the caller's values. A failed step clears every override cursor and reports
 * the error, and the function returns when a step answers false.
 */
#include "session/impresora_comprobante.h"

#include <QGuiApplication>

#include "platform/cls_entorno.h"
#include "platform/cls_util.h"
#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/vb.h"

void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora, int& CantCopias,
                                 int& CantLineas, QString& DestinoDefault, QString& Usuario) {
  vb::ErrorSteps paso(QStringLiteral("ObtieneImpresoraComprobante"), [](const vb::Error& e) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    return gUtil.ReportaError(e, QStringLiteral("ObtieneImpresoraComprobante"));
  });
  // Usuario is read and written: a blank one becomes "PC|user", so the caller sees the key that
  // was searched.
  if (vb::Trim(Usuario).isEmpty()) Usuario = gEntorno.NombrePC() + u'|' + gEntorno.NombreUsuario();
  const QString tc = vb::Trim(TC), letra = vb::Trim(Letra);
  const QString base = QStringLiteral("SELECT * FROM TA_CONFIG_IMP_CPTE WHERE TC = ? AND LETRA = ? AND ");

  Recordset rs;
  if (!paso.step([&] {
        gDatos.AbreRecordsetPreparado(base + QStringLiteral("USUARIO = ?"), {tc, letra, Usuario}, rs);
      }))
    return;
  bool sinFila = true;
  if (!paso.step([&] { sinFila = rs.Bof(); })) return;
  // With no row for this user, the same query runs again for the shared row whose USUARIO is null.
  if (sinFila) {
    if (!paso.step([&] {
          gDatos.AbreRecordsetPreparado(base + QStringLiteral("USUARIO IS NULL"), {tc, letra}, rs);
        }) ||
        !paso.step([&] { sinFila = rs.Bof(); }))
      return;
  }
  auto texto = [&](const char* campo) {
    return gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QLatin1String(campo))));
  };
  if (sinFila) {
    Impresora.clear();
    CantCopias = 0;
  } else {
    // The && chain stops at the first field whose step fails, leaving the later outputs as the
    // caller passed them.
    paso.step([&] { Impresora = vb::Trim(texto("Impresora")); }) &&
        paso.step([&] { CantCopias = vb::CInt(vb::Val(texto("CantCopias"))); }) &&
        paso.step([&] { CantLineas = vb::CInt(vb::Val(texto("CantLineas"))); }) &&
        paso.step([&] { DestinoDefault = vb::Trim(texto("DestinoDefault")); });
  }
  gDatos.CierraRecordset(rs);
}
