// Layout of the voucher item grids and the binding of their editors. The
// columns and what each holds are named in columnas_cptes.h.
#include <algorithm>
#include <vector>

#include "platform/cls_util.h"
#include "platform/controles/msflexgrid.h"
#include "platform/controles/textbox.h"
#include "platform/datos/cls_datos.h"
#include "platform/form.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "session/mod_global.h"
#include "vouchers/cls_cmn_cptes.h"
#include "vouchers/columnas_cptes.h"

namespace {

bool EsSi(const QString& clave) { return vb::Igual(Cfg(clave), QStringLiteral("SI")); }

// First letter of each word capital, the others small.
QString TipoTitulo(const QString& t) {
  QString r;
  r.reserve(t.size());
  bool inicio = true;
  for (QChar c : t) {
    const ushort u = c.unicode();
    const bool separador = u == 0 || u == 9 || u == 10 || u == 11 || u == 12 || u == 13 || u == 32;
    r += inicio ? c.toUpper() : c.toLower();
    inicio = separador;
  }
  return r;
}

[[noreturn]] void FaltaObjeto(const char* cual) {
  vb::Raise(vb::ErrObjectRequired, QStringLiteral("Se requiere un objeto: ") + QLatin1String(cual),
            QStringLiteral("InicializaGrids"));
}

// Widths and headers of one grid, read back from the grid itself so each
// step acts on the widths the previous ones left.
class Columnas {
 public:
  // Clears the grid and gives it its rows and columns.
  Columnas(MSFlexGrid& g, Form* obj, int filas, int columnas) : g_(g), obj_(obj) {
    g_.Clear();
    g_.SetRows(filas);
    g_.SetCols(columnas);
  }
  int w(int n) const { return n == 0 ? 0 : obj_->TextWidth(QString(n, u'X')); }
  int w(const QString& texto) const { return obj_->TextWidth(texto); }
  void Pon(int col, int ancho, const QString& titulo) {
    g_.SetColWidth(col, ancho);
    g_.SetTextArray(col, titulo);
  }
  void Ancho(int col, int ancho) { g_.SetColWidth(col, ancho); }
  void Suma(int col, int delta) { g_.SetColWidth(col, g_.ColWidth(col) + delta); }
  // Moves the width of columna into destino and hides it.
  void Pasa(int columna, int destino) {
    Suma(destino, g_.ColWidth(columna));
    g_.SetColWidth(columna, 0);
  }
  // Hidden columns with their headers.
  void Ocultas(std::initializer_list<std::pair<int, const char*>> columnas) {
    for (const auto& [col, titulo] : columnas) Pon(col, 0, QString::fromUtf8(titulo));
  }
  // Hides the columns, giving their widths to destino.
  void Oculta(std::initializer_list<int> columnas, int destino) {
    for (int col : columnas) Pasa(col, destino);
  }
  int De(int col) const { return g_.ColWidth(col); }
  void Izquierda(int col) { g_.SetColAlignment(col, flex::AlignLeftCenter); }

 private:
  MSFlexGrid& g_;
  Form* obj_;
};

// What the layout of a voucher type depends on: its system and the
// configuration.
struct Disposicion {
  QString tc;                // as the caller gave it
  bool stock = false;        // a type of the stock system
  bool ventas = false;       // a type of the sales system
  bool deposito = false;     // lines carry their own warehouse
  bool sinImportes = false;  // amounts are not shown
  QString tituloCodigo;      // header of the article code
};

// The system of the voucher type; a type without a row has none.
QString SistemaDelTipo(const QString& TC) {
  Recordset rs;
  gDatos.AbreRecordset(QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE CODIGO = ") +
                           ClsDatos::Literal(gUtil.FormateaCodigo(vb::Trim(TC), 4)),
                       rs, nullptr, 0, 1, -1);
  QString sistema;
  if (!rs.Bof() && !rs.Eof())
    sistema = vb::Trim(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("Sistema")))));
  gDatos.CierraRecordset(rs);
  return sistema;
}

Disposicion LeeDisposicion(const QString& TC) {
  Disposicion d;
  d.tc = TC;
  const QString sistema = SistemaDelTipo(TC);
  d.stock = vb::Igual(sistema, QStringLiteral("STOCK"));
  d.ventas = vb::Igual(sistema, QStringLiteral("VENTAS"));
  d.deposito = EsSi(QStringLiteral("PideDepositoEnCptes"));
  if (vb::Igual(TC, QStringLiteral("OP")) || vb::Igual(TC, QStringLiteral("OC"))) {
    d.sinImportes = true;
  } else if (vb::Igual(TC, QStringLiteral("OT"))) {
    d.sinImportes = EsSi(QStringLiteral("NoMostrarImportesEnOT"));
    d.deposito = false;
  } else if (vb::Igual(TC, QStringLiteral("PR"))) {
    d.deposito = false;
  }
  const QString nombre = Cfg(QStringLiteral("NombreArticulos"));
  d.tituloCodigo = TipoTitulo(vb::Trim(nombre).isEmpty() ? QStringLiteral("Código") : nombre);
  return d;
}

// ---- tasks

void DisponeTareas(MSFlexGrid& g, Form* obj, const Disposicion& d) {
  using namespace ColTareas;
  Columnas c(g, obj, 2, kCantidadColumnas);
  c.Pon(kCodigo, c.w(7), QStringLiteral("Código"));
  c.Pon(kDescripcion, c.w(37), QStringLiteral("Descripción"));
  c.Izquierda(kDescripcion);
  c.Pon(kHoras, c.w(7), QStringLiteral("Horas"));
  c.Pon(kValorHora, c.w(11), QStringLiteral("Valor/Hora"));
  c.Pon(kTotal, c.w(11), QStringLiteral("Total"));
  if (d.sinImportes) {
    c.Oculta({kValorHora, kTotal}, kDescripcion);
    if (vb::Igual(vb::Trim(d.tc), QStringLiteral("OT"))) c.Pasa(kHoras, kDescripcion);
  }
  c.Ocultas({{kImporteSinIva, "ImporteSinIVA"},
             {kObservAdic, "AuxObservAdic"},
             {kEsExento, "AuxEsExento"},
             {kFechaInicio, "AuxFechaInicio"},
             {kFechaFin, "AuxFechaFin"},
             {kIdTecnico, "AuxIdTecnico"},
             {kCodigoOriginal, "CodigoOriginal"},
             {kFechaRealInicio, "AuxFechaREALInicio"},
             {kFechaRealFin, "AuxFechaREALFin"},
             {kTasaIva, "AuxTasaIVA"}});
  g.Refresh();
}

// ---- articles, in the order the widths build on each other

// Code, description and the line's price list.
void ArticuloYLista(Columnas& c, const Disposicion& d) {
  using namespace ColArticulos;
  c.Pon(kArticulo, c.w(15), d.tituloCodigo);
  c.Izquierda(kArticulo);
  c.Pon(kDescripcion, d.stock ? c.w(39) : c.w(29), QStringLiteral("Descripción"));
  c.Izquierda(kDescripcion);
  c.Pon(kLista, 0, QStringLiteral("Lista"));
  if (EsSi(QStringLiteral("V_ListaPreciosPorItemArticulos")) && d.ventas) {
    c.Suma(kArticulo, -c.w(1));
    c.Suma(kDescripcion, -c.w(3));
    c.Ancho(kLista, c.w(4));
  }
}

// Unit, quantity, equivalent unit and warehouse of the line.
void UnidadesYDeposito(Columnas& c, const Disposicion& d) {
  using namespace ColArticulos;
  c.Pon(kUnidad, c.w(4), QStringLiteral("UD"));
  c.Pon(kCantidad, c.w(6), QStringLiteral("Cant."));
  c.Pon(kUdEquiv, 0, QString());
  c.Pon(kCantidadEquiv, 0, QString());
  if (EsSi(QStringLiteral("ConfirmaUDEquiv"))) {
    c.Pon(kUdEquiv, c.w(7), QStringLiteral("UDEquiv"));
    c.Pon(kCantidadEquiv, c.w(9), QStringLiteral("Cant. Equiv"));
  }
  c.Pon(kDeposito, d.deposito ? c.w(4) : 0, QStringLiteral("Dep."));
}

// Discount, amount, totals and taxes of the line.
void Importes(Columnas& c, const Disposicion& d) {
  using namespace ColArticulos;
  if (!d.stock) {
    c.Pon(kPorcDto, 0, QStringLiteral("% Dto."));
    if (EsSi(QStringLiteral("V_DescuentoPorArticulos"))) {
      c.Suma(kArticulo, -c.w(1));
      c.Suma(kDescripcion, -c.w(3));
      c.Ancho(kPorcDto, c.w(5));
    }
  } else {
    c.Pon(kPorcDto, 0, QString());
  }
  c.Pon(kImporte, c.w(11), QStringLiteral("Importe"));
  c.Pon(kTotal, 0, QStringLiteral("Total"));
  c.Pon(kTotalConImpuestos, d.stock ? 0 : c.w(10), d.stock ? QString() : QStringLiteral("TOTAL"));
  if (d.sinImportes) c.Oculta({kImporte, kTotal, kTotalConImpuestos}, kDescripcion);
  c.Pon(kEsExento, 0, QStringLiteral("AuxEsExento"));
  c.Pon(kPrecioSinIva, 0, QStringLiteral("AuxPrecioSinIVA"));
  c.Pon(kImpuestos, d.stock ? 0 : c.w(10), d.stock ? QString() : QStringLiteral("Impuestos"));
}

// The article's flags and the line's lot and serial lists, shown only on
// returns of purchase orders.
void MarcasYLotes(Columnas& c, const Disposicion& d) {
  using namespace ColArticulos;
  c.Ocultas({{kPideSerie, "AuxPideSerie"},
             {kPideLote, "AuxPidelote"},
             {kPerecedero, "Auxesperecedero"},
             {kPideTalle, "AuxPideTalle"},
             {kInsumosPorPorcentaje, "Aux_InsumosPorPorcentaje"}});
  const bool devolucion = vb::Igual(d.tc, QStringLiteral("DVPE"));
  c.Pon(kNroLote, devolucion ? c.w(QStringLiteral("Nro. de Lote")) : 0,
        devolucion ? QStringLiteral("Nro. Lote") : QStringLiteral("AuxNroLote"));
  c.Pon(kNroSerie, devolucion ? c.w(QStringLiteral("Nro. de Serie")) : 0,
        devolucion ? QStringLiteral("Nro. Serie") : QStringLiteral("AuxNroSerie"));
  c.Pon(kRestoPorAplicar, 0, QStringLiteral("AuxRestoPorAplicar"));
}

// A stock voucher shows no amount: its room goes to the description, unit
// and quantity.
void SinImportesDeStock(Columnas& c) {
  using namespace ColArticulos;
  c.Suma(kDescripcion, c.De(kImporte) - 480);
  c.Ancho(kImporte, 0);
  c.Pasa(kTotal, kDescripcion);
  c.Suma(kUnidad, c.w(4));
  c.Suma(kCantidad, c.w(7));
}

// The working columns: hidden. Those without a header lose theirs (the
// perishable, size and percentage flags among them).
void ColumnasDeTrabajo(Columnas& c) {
  using namespace ColArticulos;
  c.Ocultas({{kRubroArticulo, "AuxRubroArticulo"},
             {kTipoArticulo, "AuxTipoArticulo"},
             {kListaConIva, "AuxListaConIVA"},
             {kPrecioConIva, "AuxPrecioConIVA"},
             {kCantidadInsumo, "AuxCantidadInsumo"},
             {kImporteDescuentoArticulo, "AuxImporteDescuentoArticulo"},
             {kTipoCoeficiente, "AuxTipoCoeficiente"},
             {kCoeficiente, "AuxCoeficiente"},
             {kStockDisponible, "AuxStockDisponible"},
             {kStockMinimo, "AuxStockMinimo"},
             {kTasaIva, "AuxTasaIVA"},
             {kCpteOrigen, "AuxCpteOrigen"},
             {kIdCpteOrigen, "AuxIdCpteOrigen"},
             {kCodigoPercepcion, "AuxCodigoPercepcion"},
             {kLoteOrigen, "Lote_Origen"},
             {kLoteAduana, "Lote_Aduana"}});
  for (int col = kDesdeSinTitulo; col <= kHastaSinTitulo; ++col)
    if (col != kImpuestos) c.Pon(col, 0, QString());
}

void DisponeArticulos(MSFlexGrid& g, Form* obj, const Disposicion& d) {
  Columnas c(g, obj, 2, ColArticulos::kCantidadColumnas);
  ArticuloYLista(c, d);
  UnidadesYDeposito(c, d);
  Importes(c, d);
  MarcasYLotes(c, d);
  if (d.stock) SinImportesDeStock(c);
  ColumnasDeTrabajo(c);
  g.Refresh();
}

// ---- other concepts and item counts

void DisponeOtrosConceptos(MSFlexGrid& g, Form* obj, const Disposicion& d) {
  using namespace ColOtrosConceptos;
  Columnas c(g, obj, 2, kCantidadColumnas);
  c.Pon(kDetalle, c.w(49), QStringLiteral("Detalle"));
  c.Izquierda(kDetalle);
  c.Pon(kImporteSinIva, c.w(11), QStringLiteral("Importe S/Iva"));
  c.Pon(kImporte, c.w(11), QStringLiteral("Importe"));
  c.Pon(kCuenta, 0, QStringLiteral("Cuenta"));
  if (d.sinImportes) c.Oculta({kImporteSinIva, kImporte}, kDetalle);
  // The columns after the account: hidden, without header.
  for (int col = kCantidadColumnas - 1; col > kCuenta; --col) c.Pon(col, 0, QString());
}

void DisponeResumen(MSFlexGrid& g, Form* obj) {
  using namespace ColResumen;
  Columnas c(g, obj, 5, kCantidadColumnas);
  c.Pon(kDescripcion, c.w(50), QStringLiteral("Descripcion"));
  c.Izquierda(kDescripcion);
  c.Pon(kItems, c.w(15), QStringLiteral("Cantidad ITEM'S"));
  c.Pon(kCantidad, c.w(10), QStringLiteral("Cantidad"));
}

}  // namespace

void ClsCmnCptes::InicializaGrids(MSFlexGrid* MSFlexGrid1, MSFlexGrid* MSFlexGrid2, MSFlexGrid* MSFlexGrid3,
                                  TextBox* TxtEdit, TextBox* txtEdit2, TextBox* txtEdit3, Form* Obj,
                                  const QString& TC, MSFlexGrid* MSFlexGrid4) {
  if (!Obj && (MSFlexGrid1 || MSFlexGrid2 || MSFlexGrid3 || MSFlexGrid4)) FaltaObjeto("Obj");
  const Disposicion d = LeeDisposicion(TC);
  if (MSFlexGrid1) {
    DisponeTareas(*MSFlexGrid1, Obj, d);
    if (!TxtEdit) FaltaObjeto("TxtEdit");
    TxtEdit->setVisible(false);
  }
  if (MSFlexGrid2) {
    DisponeArticulos(*MSFlexGrid2, Obj, d);
    if (txtEdit2) txtEdit2->setVisible(false);
  }
  if (MSFlexGrid3) {
    if (!txtEdit3) FaltaObjeto("txtEdit3");
    txtEdit3->SetText(QString());
    DisponeOtrosConceptos(*MSFlexGrid3, Obj, d);
  }
  if (MSFlexGrid4) DisponeResumen(*MSFlexGrid4, Obj);
}

void ClsCmnCptes::TextPropiedades(TextBox* Texto, long Columna) {
  if (!Texto) vb::Raise(vb::ErrObjectRequired, QStringLiteral("Se requiere un objeto"), QStringLiteral("TextPropiedades"));
  Texto->DataField.clear();
  Texto->Tag.clear();
  Texto->SetMaxLength(0);
  // The editable columns of each grid: the field the editor stands for, its
  // maximum length and its look-up table.
  struct Enlace {
    int columna;
    const char* campo;
    int largo;
    const char* tabla;
  };
  static const std::vector<Enlace> kTareas = {{ColTareas::kCodigo, "IdTarea", 4, "v_ta_tareas"},
                                              {ColTareas::kDescripcion, "Descripcion", 0, ""},
                                              {ColTareas::kHoras, "HorasEstimadas", 0, ""},
                                              {ColTareas::kValorHora, "ValorHora", 0, ""},
                                              {ColTareas::kTotal, "Total", 0, ""}};
  static const std::vector<Enlace> kArticulos = {
      {ColArticulos::kArticulo, "IdArticulo", 25, "v_ma_articulos"},
      {ColArticulos::kDescripcion, "Descripcion", 50, ""},
      {ColArticulos::kLista, "IdListaPrecioArticulo", 4, "V_MA_PRECIOS"},
      {ColArticulos::kUnidad, "IdUnidad", 4, "V_TA_UNIDAD"},
      {ColArticulos::kDeposito, "IdDepositoArt", 4, "V_TA_DEPOSITO"},
      {ColArticulos::kCantidad, "Cantidad", 0, ""},
      {ColArticulos::kUdEquiv, "IdUnidadEquiv", 4, "V_TA_UNIDAD"},
      {ColArticulos::kCantidadEquiv, "CantidadEquiv", 0, ""},
      {ColArticulos::kPorcDto, "PorcDtoArticulo", 0, ""},
      {ColArticulos::kImporte, "ArtImporte", 0, ""},
      {ColArticulos::kTotal, "Total", 0, ""}};
  static const std::vector<Enlace> kConceptos = {
      {ColOtrosConceptos::kDetalle, "OCDescripcion", 200, "MA_CUENTAS/SOLOIMPUTABLES"},
      {ColOtrosConceptos::kImporteSinIva, "OCImporteSinIva", 0, ""},
      {ColOtrosConceptos::kImporte, "OCImporte", 0, ""}};

  const QString nombre = vb::Trim(Texto->objectName());
  const std::vector<Enlace>* tabla = nullptr;
  if (vb::Igual(nombre, QStringLiteral("TxtEdit")))
    tabla = &kTareas;
  else if (vb::Igual(nombre, QStringLiteral("TxtEdit2")))
    tabla = &kArticulos;
  else if (vb::Igual(nombre, QStringLiteral("TxtEdit3")))
    tabla = &kConceptos;
  if (!tabla) return;
  const auto enlace =
      std::find_if(tabla->begin(), tabla->end(), [&](const Enlace& e) { return e.columna == Columna; });
  if (enlace == tabla->end()) return;
  const Enlace& e = *enlace;
  Texto->DataField = QString::fromLatin1(e.campo);
  Texto->SetMaxLength(e.largo);
  Texto->Tag = QString::fromLatin1(e.tabla);
}
