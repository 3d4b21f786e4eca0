/*
 * Test fixture helpers for lot and serial tests. SetUp creates and starts the test database and a
 * voucher object with a one-row article grid. The insert helpers then seed articles, stock by lot
 * and serial, positions, balances and unit equivalences, padding each code to a fixed width before
 * quoting it. The AlMostrar methods queue actions that the UI harness runs on a modal form, cast
 * to the expected form type, so they must be queued before the call that opens the dialog.
 */
#include "base_lotes.h"

#include "platform/datos/cls_datos.h"
#include "vouchers/columnas_cptes.h"

namespace {
QString L(const QString& t) { return ClsDatos::Literal(t); }
// Empty text becomes SQL NULL rather than a quoted blank; other text is right-justified to the
// width, e.g. "L1" at width 25 becomes 23 spaces followed by L1.
QString O(const QString& t, int ancho) { return t.isEmpty() ? QString("NULL") : L(t.rightJustified(ancho)); }
}  // namespace

void ConLotes::SetUp() {
  e.CreaBase();
  e.Inicia();
  // ASSERT ends SetUp here on failure, so nothing below runs without a connection.
  ASSERT_TRUE(gDatos.Conectado());
  c = std::make_unique<ClsCmnCptes>();
  grilla.SetCols(ClsCmnCptes::kColsArticulos);
  grilla.SetRows(1);
}

void ConLotes::Articulo(const QString& codigo, const QString& unidad, const QString& descripcion) {
  e.Sql(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (%1, %2, %3)")
            .arg(L(codigo.rightJustified(25)), L(descripcion), O(unidad, 4)));
}

void ConLotes::Stock(const QString& art, const QString& deposito, const QString& lote, const QString& serie,
                     const QString& cantidad) {
  e.Sql(QString("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, CANTIDAD) VALUES "
                "(%1, %2, %3, %4, %5)")
            .arg(L(art.rightJustified(25)), L(deposito.rightJustified(4)), O(lote, 25), O(serie, 25),
                 cantidad));
}

void ConLotes::Posicion(const QString& deposito, const QString& posicion, int orden) {
  e.Sql(QString("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO) VALUES (%1, %2, 'x', %3)")
            .arg(L(deposito.rightJustified(4)), L(posicion.rightJustified(15)))
            .arg(orden));
}

void ConLotes::Saldo(const QString& deposito, const QString& art, const QString& posicion, const QString& lote,
                     const QString& unidad, const QString& saldo) {
  e.Sql(QString("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDARTICULO, IDPOSICION, NROLOTE, IDUNIDADBASE, SALDO) "
                "VALUES (%1, %2, %3, %4, %5, %6)")
            .arg(L(deposito.rightJustified(4)), L(art.rightJustified(25)), O(posicion, 15), O(lote, 25), O(unidad, 4),
                 saldo));
}

void ConLotes::Equiv(const QString& art, const QString& de, const QString& a, double coeficiente) {
  e.Sql(QString("INSERT INTO S_TA_EQUIV VALUES (%1, %2, %3, %4)")
            .arg(L(art.rightJustified(25)), L(de.rightJustified(4)), L(a.rightJustified(4)),
                 ClsDatos::Numero(coeficiente)));
}

void ConLotes::AlMostrarLotes(std::function<void(FrmCargaLotesySeries&)> accion) {
  // The lambda keeps its own copy of accion, so the caller's function object need not outlive this
  // call; the cast assumes the modal shown is a FrmCargaLotesySeries.
  e.ui().accionesModales.push_back([accion](Form& f) { accion(static_cast<FrmCargaLotesySeries&>(f)); });
}

void ConLotes::AlMostrarPosiciones(std::function<void(FrmLoteyPosicion&)> accion) {
  e.ui().accionesModales.push_back([accion](Form& f) { accion(static_cast<FrmLoteyPosicion&>(f)); });
}

void ConLotes::AlMostrarLotesAnotaYAcepta(int col, QStringList& columna) {
  // columna is captured by reference, so the caller's list must still exist when the dialog opens.
  AlMostrarLotes([col, &columna](FrmCargaLotesySeries& f) {
    columna = Columna(f.MSFlexGrid1, col);
    QTest::keyClick(f.MSFlexGrid1, Qt::Key_F2);
  });
}

void ConLotes::Teclea(FrmGrillaLotes& f, const QString& texto, Qt::Key fin) {
  if (!texto.isEmpty()) {
    // The first character goes to the grid, which opens the editor; the rest is typed into that
    // editor.
    QTest::keyClicks(f.MSFlexGrid1, texto.left(1));
    if (texto.size() > 1) QTest::keyClicks(f.TxtEdit, texto.mid(1));
  }
  // The ending key goes to the editor if it is still open, otherwise to the grid.
  QTest::keyClick(f.EditorAbierto() ? static_cast<QWidget*>(f.TxtEdit) : f.MSFlexGrid1, fin);
}

QStringList ConLotes::Columna(const MSFlexGrid* g, int col) {
  QStringList r;
  // Starts at row 1 to skip the header row 0.
  for (int i = 1; i < g->Rows(); ++i) r << g->TextMatrix(i, col);
  return r;
}

QStringList ConLotes::Fila(const MSFlexGrid* g, int fila) {
  QStringList r;
  for (int c = 0; c < g->Cols(); ++c) r << g->TextMatrix(fila, c);
  return r;
}

QStringList ConLotes::Mensajes() {
  QStringList r;
  for (const auto& l : e.ui().De("MsgBox")) r << l.texto;
  return r;
}

void ConLotes::FilaDeGrilla(int fila, const QString& articulo, const QString& lotes, const QString& cantidades) {
  // Grows the grid only when the row is past the end; it never shrinks it.
  if (grilla.Rows() <= fila) grilla.SetRows(fila + 1);
  grilla.SetTextMatrix(fila, ColArticulos::kArticulo, articulo);
  grilla.SetTextMatrix(fila, ColArticulos::kNroLote, lotes);
  // The quantities list is stored in the kNroSerie column.
  grilla.SetTextMatrix(fila, ColArticulos::kNroSerie, cantidades);
}
