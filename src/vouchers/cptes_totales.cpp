// What a voucher screen asks while a person fills the item grids: whether
// the lines still fit the printed form, the item counts, the current row's
// detail in the status bar, and the summary grid of hours, articles and
// other concepts.
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "platform/celdas.h"
#include "platform/cls_util.h"
#include "platform/controles/msflexgrid.h"
#include "platform/controles/sstab.h"
#include "platform/controles/statusbar.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/moneda.h"
#include "platform/programa.h"
#include "platform/vb.h"
#include "session/formato.h"
#include "session/impresora_comprobante.h"
#include "session/listas.h"
#include "session/mod_global.h"
#include "vouchers/cls_cmn_cptes.h"
#include "vouchers/columnas_cptes.h"
#include "vouchers/stock_unidades.h"

namespace {

bool Usada(const MSFlexGrid& g, int fila) { return !vb::Trim(g.TextMatrix(fila, ColGrillas::kCodigo)).isEmpty(); }

long FilasUsadas(const MSFlexGrid* g) {
  if (!g) return 0;
  long n = 0;
  for (int r = 1; r < g->Rows(); ++r) n += Usada(*g, r);
  return n;
}

// A sum of quantities or minutes; beyond what a number holds it is the
// overflow error, never the 0 that an infinite total would show.
double Suma(double a, double b) {
  const double s = a + b;
  if (!std::isfinite(s)) vb::Raise(vb::ErrOverflow, QStringLiteral("Desbordamiento"));
  return s;
}

// The date-time of the printers file as the cache keeps it; empty when the
// program folder holds no such file.
QString FechaDelArchivoDeImpresoras() {
  const QFileInfo f(gUtil.NormalizaRuta(programa::Carpeta()) + QStringLiteral("PRINTERS.PRN"));
  if (!f.isFile()) return QString();
  return f.lastModified().toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

// ------------------------------------------------------------------ line limit and counts

bool ClsCmnCptes::ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, MSFlexGrid* MSFlexGrid1,
                                           MSFlexGrid* MSFlexGrid2, MSFlexGrid* MSFlexGrid3, int* CantLineas,
                                           int* CantLineasUsadas, long Agragarle, int* LineasAnteriores) {
  vb::ErrorSteps paso(QStringLiteral("ValidaCantidadLineasCpte"));
  int lineas = CantLineas ? *CantLineas : 0;
  int anteriores = LineasAnteriores ? *LineasAnteriores : 0;
  bool cabe = false;
  auto devuelve = [&] {
    if (CantLineas) *CantLineas = lineas;
    if (LineasAnteriores) *LineasAnteriores = anteriores;
    return cabe;
  };

  if (anteriores != -1) {
    QString fecha;
    if (!paso.step([&] { fecha = FechaDelArchivoDeImpresoras(); })) return devuelve();
    if (fecha.isEmpty()) {
      lineas = 0;
    } else {
      // The limit belongs to one type and letter: another pair reads its own.
      const QString de = vb::Trim(TC).toUpper() + u'|' + vb::Trim(Letra).toUpper();
      if (!vb::Igual(fecha, FechaArchivoImpresoras) || de != impresorasDe_) {
        QString impresora, destino, usuario;
        int copias = 0;
        if (!paso.step([&] { ObtieneImpresoraComprobante(TC, Letra, impresora, copias, lineas, destino, usuario); }))
          return devuelve();
        FechaArchivoImpresoras = fecha;
        impresorasDe_ = de;
        anteriores = lineas;
      } else {
        lineas = anteriores;
      }
    }
  }
  if (lineas == 0) {
    cabe = true;
    return devuelve();
  }
  long usadas = 0;
  for (MSFlexGrid* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
    if (!paso.step([&] { usadas += FilasUsadas(g); })) return devuelve();
  if (CantLineasUsadas) *CantLineasUsadas = static_cast<int>(usadas);
  cabe = usadas + Agragarle <= lineas;
  return devuelve();
}

long ClsCmnCptes::CuentaItems(MSFlexGrid* MSFlexGrid1, MSFlexGrid* MSFlexGrid2, MSFlexGrid* MSFlexGrid3,
                              long* CantTareas, long* CantArticulos, long* CantOtrosConceptos, long* TotUnidades) {
  vb::ErrorSteps paso(QStringLiteral("CuentaItems&"));
  long tareas = 0, articulos = 0, otros = 0;
  // The units are summed at four decimals and rounded once at the end.
  vb::Moneda unidades;
  auto devuelve = [&] {
    if (CantTareas) *CantTareas = tareas;
    if (CantArticulos) *CantArticulos = articulos;
    if (CantOtrosConceptos) *CantOtrosConceptos = otros;
    if (TotUnidades) *TotUnidades = static_cast<long>(unidades.Entero());
    return tareas + articulos + otros;
  };
  if (!paso.step([&] { tareas = FilasUsadas(MSFlexGrid1); })) return devuelve();
  if (MSFlexGrid2) {
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
      if (!paso.step([&] {
            if (!Usada(*MSFlexGrid2, r)) return;
            ++articulos;
            unidades = unidades + DecimalCelda(MSFlexGrid2->TextMatrix(r, ColArticulos::kCantidad));
          }))
        return devuelve();
    }
  }
  paso.step([&] { otros = FilasUsadas(MSFlexGrid3); });
  return devuelve();
}

// ------------------------------------------------------------------ status bar

void ClsCmnCptes::MuestraDetalle(const QString& Detalle, StatusBar& StatB, long Columna) {
  StatB.Panels()(static_cast<int>(Columna))->SetText(Detalle);
}

void ClsCmnCptes::MuestraDetalleTareas(MSFlexGrid& MSFlexGrid1, StatusBar& StatB) {
  const int r = MSFlexGrid1.Row();
  MuestraDetalle(vb::Trim(MSFlexGrid1.TextMatrix(r, ColTareas::kCodigo)) + QStringLiteral(" - ") +
                     vb::Trim(MSFlexGrid1.TextMatrix(r, ColTareas::kDescripcion)),
                 StatB, 4);
}

void ClsCmnCptes::MuestraDetalleOtrosConceptos(MSFlexGrid& MSFlexGrid3, StatusBar& StatB) {
  MuestraDetalle(vb::Trim(MSFlexGrid3.TextMatrix(MSFlexGrid3.Row(), ColOtrosConceptos::kDetalle)), StatB, 4);
}

void ClsCmnCptes::MuestraDetalleArticulos(MSFlexGrid& MSFlexGrid2, StatusBar& StatB, long Columna) {
  const int r = MSFlexGrid2.Row();
  vb::PasaPorAlto([&] {
    MuestraDetalle(vb::Trim(MSFlexGrid2.TextMatrix(r, ColArticulos::kArticulo)) + QStringLiteral(" - ") +
                       vb::Trim(MSFlexGrid2.TextMatrix(r, ColArticulos::kDescripcion)),
                   StatB, Columna);
  });
  QString stock;
  vb::PasaPorAlto([&] {
    stock = QStringLiteral("Stock: ") +
            TextoCelda(NumeroCelda(MSFlexGrid2.TextMatrix(r, ColArticulos::kStockDisponible)));
  });
  if (stock.isEmpty()) return;
  for (int i = 1; i <= StatB.Panels().Count(); ++i) {
    Panel* p = StatB.Panels()(i);
    if (vb::Igual(p->Key, QStringLiteral("Stock"))) {
      p->SetText(stock);
      return;
    }
  }
}

// ------------------------------------------------------------------ summary grid

namespace {

// The summary grid as it is rebuilt: each line written, coloured and
// followed by an empty one, as a step of the procedure.
class Resumen {
 public:
  Resumen(ClsCmnCptes& cptes, MSFlexGrid& g, vb::ErrorSteps& paso) : cptes_(cptes), g_(g), paso_(paso) {}
  // The header and one empty line.
  bool Vacia() {
    return paso_.step([&] {
      g_.SetRows(2);
      for (int c = 0; c < g_.Cols(); ++c) g_.SetTextMatrix(1, c, QString());
    });
  }
  bool Linea(const QString& descripcion, const QString& items, const QString& cantidad, long color) {
    return paso_.step([&] {
      const int r = g_.Rows() - 1;
      g_.SetTextMatrix(r, ColResumen::kDescripcion, descripcion);
      g_.SetTextMatrix(r, ColResumen::kItems, items);
      g_.SetTextMatrix(r, ColResumen::kCantidad, cantidad);
      cptes_.PintarFila(r, g_, color);
      g_.SetRows(g_.Rows() + 1);
    });
  }
  // The last, empty line in the closing colour.
  void Cierra() { paso_.step([&] { cptes_.PintarFila(g_.Rows() - 1, g_, ClsCmnCptes::kColorCierre); }); }

 private:
  ClsCmnCptes& cptes_;
  MSFlexGrid& g_;
  vb::ErrorSteps& paso_;
};

// A number of minutes as the summary shows it: minutes beyond 59 carried
// into the hours, which are a plain number, and the minutes always with two
// digits (3 h 05 min is "3:05", never "3:5"); with decimal hours, as the
// tasks grid shows them.
QString TextoDeTiempo(double minutos) {
  const double total = vb::RoundHalfEven(minutos);
  // Hours beyond what a whole number holds cannot be shown.
  if (!(std::fabs(total) < 9.2e18)) vb::Raise(vb::ErrOverflow, QStringLiteral("Desbordamiento"));
  if (vb::Trim(Cfg(QStringLiteral("SeparadorHora"))) == QLatin1String(".")) return vb::Trim(MinutosAHoras(total));
  const double absoluto = std::fabs(total);
  const long horas = static_cast<long>(std::trunc(absoluto / 60.0));
  const long resto = static_cast<long>(absoluto - horas * 60.0);
  return (total < 0 ? QStringLiteral("-") : QString()) + QString::number(horas) + u':' +
         QStringLiteral("%1").arg(resto, 2, 10, QChar(u'0'));
}

// The tasks' block: their count and their time.
bool BloqueDeTareas(vb::ErrorSteps& paso, Resumen& resumen, const MSFlexGrid& g, const QString& titulo) {
  long cantidad = 0;
  double minutos = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    if (!paso.step([&] {
          if (!Usada(g, r)) return;
          minutos = Suma(minutos, ConvierteAMinutos(g.TextMatrix(r, ColTareas::kHoras), QStringLiteral("HHHH"),
                                                    QStringLiteral("MM"), true));
          ++cantidad;
        }))
      return false;
  }
  QString tiempo;
  return paso.step([&] { tiempo = TextoDeTiempo(minutos); }) &&
         resumen.Linea(titulo, QString::number(cantidad), tiempo, ClsCmnCptes::kColorBloque);
}

// How the articles' quantities are broken down: by rubro or by type (each
// group's description read from its table), else by article (described
// as its first row in the grid).
struct Desglose {
  int columna = ColArticulos::kArticulo;
  QString tabla, clave;
};

Desglose DesgloseDe(bool porRubro, bool porTipo) {
  if (porRubro) return {ColArticulos::kRubroArticulo, QStringLiteral("V_ta_Rubros"), QStringLiteral("IdRubro")};
  if (porTipo) return {ColArticulos::kTipoArticulo, QStringLiteral("V_ta_TipoArticulo"), QStringLiteral("IdTipo")};
  return {};
}

// Sums the used rows' quantities, in all and by group into gListaItems
// (entry 0: the rows without a group); an article group's description is
// that of its first row, by the group's key (ClaveDeCodigo).
bool SumaPorGrupo(vb::ErrorSteps& paso, const MSFlexGrid& g, const Desglose& d, long& cantidad, double& total,
                  QHash<QString, QString>& descripciones) {
  gListaItems.assign(1, ParNombreValor{});
  for (int r = 1; r < g.Rows(); ++r) {
    if (!paso.step([&] {
          if (!Usada(g, r)) return;
          const QString grupo = vb::Trim(g.TextMatrix(r, d.columna));
          const double q = NumeroCelda(g.TextMatrix(r, ColArticulos::kCantidad));
          const int i = BuscaEnListaItems(grupo);
          // Both sums first: a row beyond the range counts nowhere.
          const double nuevoTotal = Suma(total, q);
          if (i < 0) {
            gListaItems.push_back(ParNombreValor{grupo, TextoCelda(q)});
            if (d.tabla.isEmpty())
              descripciones.insert(ClaveDeCodigo(grupo), vb::Trim(g.TextMatrix(r, ColArticulos::kDescripcion)));
          } else {
            gListaItems[i].ValorItem = TextoCelda(Suma(q, NumeroCelda(gListaItems[i].ValorItem)));
          }
          total = nuevoTotal;
          ++cantidad;
        }))
      return false;
  }
  return true;
}

// A group's code as its table holds it.
QString CodigoDeGrupo(const ParNombreValor& grupo) {
  return vb::Trim(gUtil.QuitaCaracteres(grupo.NombreItem, QString(QChar(0xFF)), QString(QChar(0))));
}

// The articles' block: their count and quantity, and a line per group
// with its description and quantity; the descriptions a table holds are
// read at once.
bool BloqueDeArticulos(vb::ErrorSteps& paso, Resumen& resumen, const MSFlexGrid& g, const QString& titulo,
                       const Desglose& d) {
  QHash<QString, QString> descripciones;
  long cantidad = 0;
  double total = 0;
  if (!SumaPorGrupo(paso, g, d, cantidad, total, descripciones) ||
      !resumen.Linea(titulo, QString::number(cantidad), TextoCelda(total), ClsCmnCptes::kColorBloque))
    return false;
  if (cantidad == 0) return true;
  if (!d.tabla.isEmpty()) {
    QStringList codigos;
    for (const ParNombreValor& grupo : gListaItems) codigos << CodigoDeGrupo(grupo);
    if (!paso.step([&] {
          descripciones = ValoresPorCodigo(d.tabla, d.clave, QStringLiteral("Descripcion"), codigos);
        }))
      return false;
  }
  for (const ParNombreValor& grupo : gListaItems) {
    const QString descripcion = descripciones.value(ClaveDeCodigo(CodigoDeGrupo(grupo)));
    if (!resumen.Linea(grupo.NombreItem + u'-' + descripcion, QString(), grupo.ValorItem, ClsCmnCptes::kColorDesglose))
      return false;
  }
  return true;
}

}  // namespace

void ClsCmnCptes::TotalizadorControl(MSFlexGrid& MSFlexGrid1, MSFlexGrid& MSFlexGrid2, MSFlexGrid& MSFlexGrid3,
                                     MSFlexGrid& MSFlexGrid4, SSTab& SSTab1, bool AbiertoPorRubro,
                                     bool AbiertoPorTipo) {
  vb::ErrorSteps paso(QStringLiteral("TotalizadorControl"));
  Resumen resumen(*this, MSFlexGrid4, paso);
  bool visible = false;
  auto pestana = [&](int i) { return paso.step([&] { visible = SSTab1.TabVisible(i); }); };
  if (!resumen.Vacia() || !pestana(0) || (visible && !BloqueDeTareas(paso, resumen, MSFlexGrid1, SSTab1.TabCaption(0))))
    return;
  if (!pestana(1) || (visible && !BloqueDeArticulos(paso, resumen, MSFlexGrid2, SSTab1.TabCaption(1),
                                                    DesgloseDe(AbiertoPorRubro, AbiertoPorTipo))))
    return;
  if (!pestana(2) ||
      (visible && !resumen.Linea(SSTab1.TabCaption(2), QString::number(FilasUsadas(&MSFlexGrid3)), QString(),
                                 kColorBloque)))
    return;
  resumen.Cierra();
}
