// Saves pictures of the lot and serial dialog and of the position dialog, in
// each mode and kind, opened through the voucher class's requests on
// articles of a demo database, for looking at them without a display:
//   captura_lotes CARPETA_SALIDA [CARPETA_CON_demo.db]
// One PNG per dialog and mode (and one with the cell editor open).
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "aplicacion_captura.h"
#include "demo_db.h"
#include "lots/columnas_lotes.h"
#include "lots/frm_grilla_lotes.h"
#include "lots/registro_lotes.h"
#include "platform/controles/commandbutton.h"
#include "platform/controles/msflexgrid.h"
#include "platform/controles/textbox.h"
#include "platform/datos/cls_datos.h"
#include "platform/interaccion_guionada.h"
#include "platform/programa.h"
#include "session/mod_global.h"
#include "vouchers/cls_cmn_cptes.h"
#include "vouchers/columnas_cptes.h"

namespace {

// Output folder, set from the first argument before any capture is queued; each queued action
// reads it only when its dialog opens.
QString salida;
// Counts failed saves and article kinds with no demo article; main ends with 1 when any happened.
int errores = 0;

// Gives the statement's first value, trimmed. main treats an empty result as no matching article,
// and callers pad ids back to 25 with rightJustified before quoting them as keys.
QString Valor(const QString& sql) { return PrimerValor(sql).trimmed(); }

// Plans the next modal dialog: saves its picture under the name (after the
// preparation, when given) and cancels it.
void Captura(InteraccionGuionada& ui, const QString& nombre, std::function<void(FrmGrillaLotes&)> prepara = {}) {
  // The action is only queued and runs when the next modal form opens, so each Captura must come
  // right before the request that opens the dialog it names.
  ui.accionesModales.push_back([nombre, prepara](Form& f) {
    // The cast relies on every request in main opening a FrmGrillaLotes.
    auto& d = static_cast<FrmGrillaLotes&>(f);
    // Events are processed before the preparation, so the dialog is laid out for its key clicks,
    // and again after it, so the picture shows their effect.
    QApplication::processEvents();
    if (prepara) prepara(d);
    QApplication::processEvents();
    const QString archivo = QDir(salida).filePath(nombre + QStringLiteral(".png"));
    // A failed save is counted, but the dialog is still cancelled below, so the request returns
    // and the run goes on.
    if (!d.grab().save(archivo)) ++errores;
    std::printf("%s  %s\n", qPrintable(archivo), qPrintable(d.Caption()));
    // Cancelling closes the dialog, so the request that opened it returns to main.
    d.CmdCancelar->click();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: captura_lotes CARPETA_SALIDA [CARPETA]\n");
    return 2;
  }
  AplicacionCaptura app(argc, argv);
  RegistraDialogosLotes();
  salida = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parent folders; the saves into salida need the folder to exist.
  QDir().mkpath(salida);
  QTemporaryDir tmp;
  IniciaEnDemo(CarpetaDemo(argc, argv, tmp));
  auto ui = std::make_unique<InteraccionGuionada>();
  // The reference is taken before the move, since ui is empty afterwards; Captura queues on guion
  // for the rest of the run.
  InteraccionGuionada& guion = *ui;
  Interaccion::Instala(std::move(ui));

  ClsCmnCptes c;
  // An article of each kind with stock in the central warehouse.
  auto articulo = [&](const QString& condicion) {
    // Picks an article that matches the condition and has positive stock in warehouse '   1'. The
    // one with the most lot and serial rows wins, and ties go to the lowest id. The result is
    // empty when none qualifies.
    return Valor(QStringLiteral("SELECT a.IDARTICULO FROM V_MA_ARTICULOS a WHERE ") + condicion +
                 QStringLiteral(" AND EXISTS (SELECT 1 FROM STK_SERIES_Y_LOTES s WHERE s.IDARTICULO = a.IDARTICULO "
                                "AND s.IDDEPOSITO = '   1' AND s.CANTIDAD > 0) ORDER BY (SELECT COUNT(*) FROM "
                                "STK_SERIES_Y_LOTES s WHERE s.IDARTICULO = a.IDARTICULO) DESC, 1"));
  };
  auto descripcion = [&](const QString& art) {
    // The trimmed id is padded back to 25 characters before ClsDatos::Literal quotes it.
    return Valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                 ClsDatos::Literal(art.rightJustified(25)));
  };
  // Each kind pairs the SQL that picks its article with the serial, lot and size flags the
  // requests get; the size kind also sets the lot flag.
  const struct {
    const char* nombre;
    const char* condicion;
    bool serie, lote, talle;
  } clases[] = {
      {"lote", "a.USALOTE = 1 AND a.USASERIE = 0 AND IFNULL(a.USATALLE, 0) = 0", false, true, false},
      {"serie", "a.USASERIE = 1 AND a.USALOTE = 0", true, false, false},
      {"lote_y_serie", "a.USASERIE = 1 AND a.USALOTE = 1", true, true, false},
      {"talle", "a.USATALLE = 1", false, true, true},
  };
  MSFlexGrid grilla;
  // A one-row article grid: row 1 holds the article, because the exit request takes the grid along
  // with the id.
  grilla.SetCols(ClsCmnCptes::kColsArticulos);
  grilla.SetRows(2);
  for (const auto& k : clases) {
    const QString art = articulo(QString::fromLatin1(k.condicion));
    // A kind with no article is counted as an error and skipped; the other kinds still get their
    // pictures.
    if (art.isEmpty()) {
      std::fprintf(stderr, "sin artículo de la clase %s\n", k.nombre);
      ++errores;
      continue;
    }
    grilla.SetTextMatrix(1, ColArticulos::kArticulo, art);
    const QString clase = QString::fromLatin1(k.nombre);
    // Three units are asked to leave warehouse "1"; the entry request below asks for four.
    double cantidad = 3;
    QString lotes, cantidades, deposito = QStringLiteral("1");
    Captura(guion, QStringLiteral("salida_") + clase);
    // The flags go lot, serial, size here, but serial, lot, size in PideSerieLote below; each call
    // keeps its own order.
    c.PideSerieLote_Salidas(grilla, art, descripcion(art), cantidad, QString(), QString(), lotes, cantidades, k.lote,
                            k.serie, k.talle, &deposito);
    QString series, lotesNuevos;
    Captura(guion, QStringLiteral("ingreso_") + clase);
    c.PideSerieLote(art, 4, QString(), QString(), series, lotesNuevos, k.serie, k.lote, k.talle);
  }
  // The editor open on a quantity cell, and on a lot cell.
  if (const QString art = articulo(QString::fromLatin1(clases[0].condicion)); !art.isEmpty()) {
    grilla.SetTextMatrix(1, ColArticulos::kArticulo, art);
    double cantidad = 2;
    QString lotes, cantidades, deposito = QStringLiteral("1");
    Captura(guion, QStringLiteral("salida_lote_editor"), [](FrmGrillaLotes& d) {
      // The key on the grid starts editing the current cell and the next key goes to TxtEdit, so
      // the picture shows the editor holding text.
      QTest::keyClick(d.MSFlexGrid1, Qt::Key_1);
      QTest::keyClick(d.TxtEdit, Qt::Key_2);
    });
    c.PideSerieLote_Salidas(grilla, art, descripcion(art), cantidad, QString(), QString(), lotes, cantidades, true,
                            false, false, &deposito);
    QString series, lotesNuevos;
    Captura(guion, QStringLiteral("ingreso_lote_editor"), [](FrmGrillaLotes& d) {
      QTest::keyClicks(d.MSFlexGrid1, QStringLiteral("L"));
      QTest::keyClicks(d.TxtEdit, QStringLiteral("2026-A"));
    });
    c.PideSerieLote(art, 4, QString(), QString(), series, lotesNuevos, false, true, false);
    // Acceptance refused: a row asked for more than its stock (the message
    // goes through the scripted seam), the current cell on that row.
    Captura(guion, QStringLiteral("salida_lote_rechazada"), [](FrmGrillaLotes& d) {
      // Without a second data row there is nothing to overfill, and the picture is taken
      // unchanged.
      if (d.MSFlexGrid1->Rows() < 3) return;
      // Row 2 asks for 9999 units. F2 then asks to accept, and the refusal leaves the dialog open
      // for the picture.
      d.MSFlexGrid1->SetTextMatrix(2, ColSalidas::kCantidad, QStringLiteral("9999"));
      QTest::keyClick(d.MSFlexGrid1, Qt::Key_F2);
    });
    c.PideSerieLote_Salidas(grilla, art, descripcion(art), cantidad, QString(), QString(), lotes, cantidades, true,
                            false, false, &deposito);
  }

  // Positions: an article at positions of the central warehouse, one with lots.
  auto posicionado = [&](const QString& condicion) {
    // Finds articles with a positive balance at some position of warehouse '   1', narrowed by the
    // lot condition. The article with the most such rows comes first.
    return Valor(QStringLiteral("SELECT IDARTICULO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO = '   1' AND IDPOSICION IS NOT "
                                "NULL AND SALDO > 0 ") +
                 condicion + QStringLiteral(" GROUP BY IDARTICULO ORDER BY COUNT(*) DESC, 1"));
  };
  const QString porPosicion = posicionado(QStringLiteral("AND NROLOTE IS NULL"));
  const QString conLote = posicionado(QStringLiteral("AND NROLOTE IS NOT NULL"));
  // Three modes, two of them on the article with lots; posicion and lote become the last two
  // arguments of PidePosicionLote.
  const struct {
    const char* nombre;
    QString articulo;
    bool posicion, lote;
  } modos[] = {{"posiciones", porPosicion, true, false},
               {"posiciones_y_lotes", conLote, true, true},
               {"lotes", conLote, false, true}};
  for (const auto& m : modos) {
    if (m.articulo.isEmpty()) {
      std::fprintf(stderr, "sin artículo para %s\n", m.nombre);
      ++errores;
      continue;
    }
    const QString unidad = Valor(QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                 ClsDatos::Literal(m.articulo.rightJustified(25)));
    double cantidad = 5;
    QString posiciones, lotes;
    // Row 1 is made current when the grid has a data row, so the picture shows a selected line.
    Captura(guion, QStringLiteral("posicion_") + QString::fromLatin1(m.nombre), [](FrmGrillaLotes& d) {
      if (d.MSFlexGrid1->Rows() > 1) d.MSFlexGrid1->SetRow(1);
    });
    c.PidePosicionLote(m.articulo, unidad, cantidad, QStringLiteral("1"), QString(), QString(), posiciones, lotes,
                       m.posicion, m.lote);
  }
  // The position dialog refusing a position that gives more than it holds.
  if (!porPosicion.isEmpty()) {
    const QString unidad = Valor(QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                 ClsDatos::Literal(porPosicion.rightJustified(25)));
    double cantidad = 5;
    QString posiciones, lotes;
    Captura(guion, QStringLiteral("posicion_rechazada"), [](FrmGrillaLotes& d) {
      if (d.MSFlexGrid1->Rows() < 3) return;
      // Row 2 is given 9999 and Aceptar is clicked, so the dialog refuses the position and stays
      // open for the picture.
      d.MSFlexGrid1->SetTextMatrix(2, ColPosiciones::kCantidad, QStringLiteral("9999"));
      d.CmdAceptar->click();
    });
    // The last two flags are left out here, so the call takes PidePosicionLote's defaults for
    // them.
    c.PidePosicionLote(porPosicion, unidad, cantidad, QStringLiteral("1"), QString(), QString(), posiciones, lotes);
  }
  return errores == 0 ? 0 : 1;
}
