/*
 * Loads a small known database through a connection of its own, then opens the main window through
 * its real start-up, and releases every window after each test. SetUp fills the tables while
 * connected and disconnects before Show, which then has to connect again by itself. The free
 * helpers find text boxes by field name and read the listed report ids, so tests on any database
 * can share them. Marca chains a fresh search, the approver box and the ticks.
 */
#include "ventana_principal.h"

#include <QApplication>

#include "approval/frm_datos_adic_tareas.h"
#include "approval/frm_detalle_tareas.h"
#include "platform/datos/cls_campos.h"
#include "platform/datos/cls_datos.h"
#include "platform/programa.h"
#include "session/mod_global.h"
#include "support/lineas.h"

void VentanaPrincipal::SetUp() {
  e.CreaBase();
  programa::FijaLineaDeComando("@Server=; @DbName=prueba.db; @Usuario=supervisor; @Password=;");
  // The close hook only sets cerrado, so a test can see that the program asked to end without it
  // quitting; TearDown clears the hook.
  programa::FijaCierre([this] { cerrado = true; });
  // The data go in through a connection of their own before the window loads.
  gDatos.BaseDeDatos = "prueba.db";
  ASSERT_TRUE(gDatos.Conectar(true, 3, QString()));
  CargaDatos();
  gDatos.Desconecta();
  w = &FrmZamolid::Global();
  w->Show();
  QApplication::setActiveWindow(w);
  // Show has to have connected from the command line's @DbName, since SetUp disconnected before
  // it.
  ASSERT_TRUE(gDatos.Conectado());
}

void CierraVentanas() {
  FrmDatosAdicTareas::LiberaGlobal();
  FrmDetalleTareas::LiberaGlobal();
  if (FrmZamolid::Existente()) {
    FrmZamolid::Existente()->hide();
    FrmZamolid::LiberaGlobal();
  }
  // Processing the deferred deletions now keeps a released window from lasting into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The box's index comes from its field name among txtFields, such as "Fecha_Desde".
TextBox& CajaDe(FrmZamolid* w, const QString& nombre) { return w->txtFields(gCampos.IndiceCampo(nombre, w->txtFields)); }

QStringList IdsDe(FrmZamolid* w) {
  QStringList r;
  // Items are numbered from 1, and sub-item 1 holds the report id.
  for (int i = 1; i <= w->ListView1->ListItems().Count(); ++i) r << w->ListView1->ListItems()(i)->SubItems(1);
  return r;
}

void PoneOrden(FrmZamolid* w, const QString& extremo, const QString& sucursal, const QString& numero,
               const QString& letra) {
  CajaDe(w, "Sucursal_" + extremo).SetText(sucursal);
  CajaDe(w, "Nro_" + extremo).SetText(numero);
  CajaDe(w, "Letra_" + extremo).SetText(letra);
}

void VentanaPrincipal::TearDown() {
  // A window a test left loaded does not reach the next test.
  CierraVentanas();
  programa::FijaCierre({});
}

void VentanaPrincipal::CargaDatos() {
  // Emptying the three tables first makes the rows exactly these, whatever CreaBase left in them.
  e.Sql("DELETE FROM V_MV_DIARIOS");
  e.Sql("DELETE FROM V_TA_TECNICOS");
  e.Sql("DELETE FROM V_MV_CPTETAREAS");
  // Codes keep their leading blanks as stored, and O''Neill doubles the quote inside the SQL text.
  e.Sql("INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   1', 'Juan Pérez'), ('   2', 'María Gómez'), "
        "('  12', 'Patricio O''Neill')");
  const char* filas[] = {
      "(7, '2026-03-10', 'OT', '000100000025A', 0, '   1', '   5', 'Cambio de filtros', 90, 'Sin novedad', NULL)",
      "(7, '2026-03-10', 'OT', '000100000025A', 0, '   1', '  12', 'Limpieza de serpentina', 510, NULL, NULL)",
      "(9, '2026-03-15', 'OT', '000100000030A', 1, '   2', '   5', 'Revisión general', 45, 'Cliente ausente', '   ')",
      "(11, '2026-03-20', 'OT', '000200000001B', 0, '  12', '   7', 'Instalación', 240, '', 'Ana')",
      "(13, '2026-03-22', 'PR', '000100000040A', 0, '   3', '   5', 'Presupuesto', 30, '', NULL)",
      "(15, '2026-04-02', 'OT', '000300000002A', 2, '   2', '   9', 'Ajuste', 60, NULL, NULL)",
  };
  for (const char* f : filas)
    e.Sql(QString("INSERT INTO V_MV_DIARIOS (IDDIARIO, FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTECNICO, IDTAREA, "
                  "DESCRIPCION, MINUTOS, OBSERVACIONES, AUTORIZADOPOR) VALUES ") +
          f);
  // The first task text holds a CR LF line break, and the second one is null.
  e.Sql("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCIONADICIONAL) VALUES "
        "('OT', '000100000025A', 0, '   5', 'Usar filtros originales' || char(13) || char(10) || 'Llamar antes'), "
        "('OT', '000100000030A', 1, '   5', NULL)");
}

TextBox& VentanaPrincipal::Caja(const QString& nombre) { return CajaDe(w, nombre); }

ListItem* VentanaPrincipal::Linea(const QString& idDiario) { return &LineaExistente(w->ListView1, 1, idDiario); }

QStringList VentanaPrincipal::Ids() { return IdsDe(w); }

QString VentanaPrincipal::Aprobador(int idDiario) {
  QVariant v = e.Valor(QString("SELECT AUTORIZADOPOR FROM V_MV_DIARIOS WHERE IDDIARIO = %1").arg(idDiario));
  // A null shows as "<NULL>" so it differs from an empty or blank approver, such as report 9's '
  // '.
  return v.isNull() ? QStringLiteral("<NULL>") : v.toString();
}

void VentanaPrincipal::Busca() { w->CmdBuscar_Click(); }

void VentanaPrincipal::Marca(const QString& aprobador, const QStringList& ids) {
  // Clearing the recorded calls means only those made from here on are counted.
  e.ui().llamadas.clear();
  Busca();
  Caja("Responsable").SetText(aprobador);
  for (const QString& id : ids) Linea(id)->SetChecked(true);
}

void VentanaPrincipal::AgregaReportes(int desde, int hasta, const QString& tc) {
  // The recursive count inserts one row per id from desde to hasta, so 20 and 22 give 20, 21 and
  // 22. The type goes through ClsDatos::Literal because %3 has no quotes of its own.
  e.Sql(QString("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                "INSERT INTO V_MV_DIARIOS (IDDIARIO, FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTECNICO) "
                "SELECT i, '2026-05-01', %3, '000100000099A', 0, '   1' FROM n")
            .arg(desde)
            .arg(hasta)
            .arg(ClsDatos::Literal(tc)));
}
