// Module Stock: units of an article, their equivalences and the balances by
// unit.
#include "vouchers/stock_unidades.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/celdas.h"
#include "platform/cls_util.h"
#include "platform/controles/msflexgrid.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/moneda.h"
#include "platform/vb.h"
#include "session/mod_global.h"
#include "vouchers/columnas_cptes.h"

// What an EquivalenciasLeidas holds: by article (the key of its code at its
// width), the usable coefficient of each of its rows by the keys of the
// row's two units; and each article's own unit once read.
struct FilasDeEquivalencias {
  // Per article key (ClaveDeCodigo of the code at width 25), the usable coefficient of each stored
  // row, keyed by the keys of its IDUNIDAD and IDUNIDAD_EQUIV. An article that is present with no
  // pairs has been read and has no usable row, so it is answered "none" without a query.
  QHash<QString, QHash<std::pair<QString, QString>, double>> porArticulo;
  // Article key to its unit, trimmed as read or as SabeUnidad gave it. A blank unit is stored too,
  // so an article without a unit is not read again.
  QHash<QString, QString> unidades;
};

namespace {

// The rows in force: those of the innermost EquivalenciasLeidas alive.
FilasDeEquivalencias* gLeidas = nullptr;

// Codes a statement asks for at most.
constexpr qsizetype kCodigosPorSentencia = 500;

// Formats the code to its width and turns it into an SQL literal. The statements in
// ObtieneUnidadArticulo and ControlStock are built as text this way rather than bound.
QString Codigo(const QString& codigo, int ancho) { return ClsDatos::Literal(gUtil.FormateaCodigo(codigo, ancho)); }

// The codes as a look-up binds them.
QString ArticuloBuscado(const QString& IdArticulo) { return gUtil.FormateaCodigo(vb::Trim(IdArticulo), 25); }
QString UnidadBuscada(const QString& unidad) { return gUtil.FormateaCodigo(vb::Trim(unidad), 4); }

// A row's coefficient when it is usable: a number other than 0 (a Null
// one, or one that is no number, is no equivalence).
std::optional<double> Usable(const Field& f) {
  // A Null coefficient is taken as 0, so it ends up as no equivalence, like a stored 0.
  const double k = f.IsNull() ? 0.0 : gUtil.ConvierteDoble(gUtil.ConvierteTexto(f.Value()));
  // Rejecting NaN and infinity here means Convierte never multiplies or divides by a non-finite
  // coefficient.
  if (std::isfinite(k) && k != 0.0) return k;
  return std::nullopt;
}

// The coefficient of the equivalence row from unidad to equivalente, when
// there is one and it is usable.
bool CoeficienteDeFila(const QString& IdArticulo, const QString& unidad, const QString& equivalente,
                       double& coeficiente) {
  // If the article was read by the live EquivalenciasLeidas, the answer comes from memory. A
  // missing pair is a definite "no", because Lee kept only usable rows. An article that was not
  // read falls through to the database.
  if (gLeidas) {
    const auto a = gLeidas->porArticulo.constFind(ClaveDeCodigo(ArticuloBuscado(IdArticulo)));
    if (a != gLeidas->porArticulo.cend()) {
      const auto f = a->constFind({ClaveDeCodigo(UnidadBuscada(unidad)), ClaveDeCodigo(UnidadBuscada(equivalente))});
      if (f == a->cend()) return false;
      coeficiente = *f;
      return true;
    }
  }
  // Bound, so the statement is prepared once for every article and unit
  // (a voucher's measure columns ask it several times per line).
  Recordset rs;
  gDatos.AbreRecordsetPreparado(
      QStringLiteral("SELECT * FROM  S_TA_EQUIV WHERE IdArticulo = ? AND IDUNIDAD = ? AND IDUNIDAD_EQUIV = ?"),
      {ArticuloBuscado(IdArticulo), UnidadBuscada(unidad), UnidadBuscada(equivalente)}, rs);
  std::optional<double> k;
  // Only the first row is considered. An empty result leaves k empty, so the answer is false and
  // coeficiente is left untouched.
  if (!rs.Bof() && !rs.Eof()) k = Usable(rs.Fields(QStringLiteral("Coeficiente")));
  gDatos.CierraRecordset(rs);
  if (k) coeficiente = *k;
  return k.has_value();
}

// Shared body of both conversions. UnidadBase is passed by reference because the look-up may fill
// a blank one with the article's unit.
double Convierte(bool haciaEquivalente, const QString& IdArticulo, QString& UnidadBase, double Cantidad,
                 const QString& UnidadEquivalente) {
  // Returns before any look-up, so a blank UnidadBase stays blank for a zero quantity.
  if (Cantidad == 0.0) return 0.0;
  if (vb::Igual(vb::Trim(UnidadBase), vb::Trim(UnidadEquivalente))) return Cantidad;
  QString operador;
  double k = 0;
  bool sinUnidad = false;
  if (!IdArticuloTieneEquivalencias(IdArticulo, UnidadEquivalente, operador, UnidadBase, k, sinUnidad)) return 0.0;
  if (k == 0.0 || !std::isfinite(k)) return 0.0;
  // A row from the base unit ("/") says how many equivalent units one base
  // unit is worth; a row the other way ("*") how many base units one
  // equivalent unit is worth.
  const bool multiplica = (operador == QLatin1String("/")) == haciaEquivalente;
  const double r = multiplica ? Cantidad * k : Cantidad / k;
  // An overflow to infinity, or a NaN, comes back as 0, like a missing equivalence.
  return std::isfinite(r) ? r : 0.0;
}

}  // namespace

// Only trailing blanks are dropped before case folding: "  un " gives "  un", while leading blanks
// stay part of the key.
QString ClaveDeCodigo(const QString& codigo) {
  qsizetype n = codigo.size();
  while (n > 0 && codigo[n - 1] == u' ') --n;
  return codigo.left(n).toCaseFolded();
}

void LeePorCodigos(const QString& inicio, const QString& fin, const QStringList& codigos,
                   const std::function<void(Recordset&, const QStringList&)>& lee) {
  LeePorCodigos(1, [&](const QString& lista) { return inicio + QStringLiteral(" IN ") + lista + fin; }, codigos, lee);
}

void LeePorCodigos(int veces, const std::function<QString(const QString& lista)>& sentencia,
                   const QStringList& codigos, const std::function<void(Recordset&, const QStringList&)>& lee) {
  // Codes per statement are min(500, 1800/veces), but at least 1. For example, veces 1 gives 500,
  // veces 4 gives 450, and veces 2000 gives 1.
  const qsizetype porParte = std::max<qsizetype>(1, std::min(kCodigosPorSentencia, kValoresPorSentencia / veces));
  // An empty code list runs no statement, and lee is never called.
  for (qsizetype desde = 0; desde < codigos.size(); desde += porParte) {
    const QStringList parte = codigos.mid(desde, porParte);
    // One placeholder per code in the part: three codes give "(?, ?, ?)".
    QString lista = QStringLiteral("(?");
    for (qsizetype i = 1; i < parte.size(); ++i) lista += QStringLiteral(", ?");
    lista += u')';
    QVariantList valores;
    // The part's codes are appended veces times in the same order, one run for each time sentencia
    // writes the list.
    for (int v = 0; v < veces; ++v) valores.append(QVariantList(parte.cbegin(), parte.cend()));
    Recordset rs;
    gDatos.AbreRecordsetPreparado(sentencia(lista), valores, rs);
    lee(rs, parte);
    gDatos.CierraRecordset(rs);
  }
}

QHash<QString, QString> ValoresPorCodigo(const QString& tabla, const QString& clave, const QString& campo,
                                         const QStringList& codigos) {
  QHash<QString, QString> valores;
  LeePorCodigos(
      1,
      [&](const QString& lista) {
        // The table and column names go into the text as given; only the codes are bound through
        // the list.
        return QStringLiteral("SELECT ") + clave + QStringLiteral(", ") + campo + QStringLiteral(" FROM ") + tabla +
               QStringLiteral(" WHERE ") + gDatos.CodigoEnLista(clave, lista);
      },
      codigos, [&](Recordset& rs, const QStringList&) {
        for (; !rs.Eof(); rs.MoveNext()) {
          // The key drops leading blanks (LTrim) as well as trailing ones, so a stored "  UN" and
          // a wanted "UN" meet.
          const QString codigo = ClaveDeCodigo(vb::LTrim(gUtil.ConvierteTexto(rs.Fields(0).Value())));
          // When several rows share a key, the first one returned wins.
          if (!valores.contains(codigo))
            valores.insert(codigo, vb::Trim(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(1)))));
        }
      });
  return valores;
}

EquivalenciasLeidas::EquivalenciasLeidas()
    : filas_(std::make_unique<FilasDeEquivalencias>()), anteriores_(gLeidas) {
  gLeidas = filas_.get();
}

EquivalenciasLeidas::~EquivalenciasLeidas() { gLeidas = anteriores_; }

void EquivalenciasLeidas::Lee(const QStringList& articulos) {
  // Each article asked once, at its width as a look-up binds it.
  QStringList codigos;
  // Lets each part's bound codes be mapped back to the keys used in porArticulo.
  QHash<QString, QString> claves;  // bound code -> its key
  QSet<QString> pedidas;
  for (const QString& a : articulos) {
    const QString codigo = ArticuloBuscado(a);
    const QString clave = ClaveDeCodigo(codigo);
    // Articles already held, or repeated in the list, are asked for only once.
    if (filas_->porArticulo.contains(clave) || pedidas.contains(clave)) continue;
    pedidas.insert(clave);
    claves.insert(codigo, clave);
    codigos << codigo;
  }
  LeePorCodigos(
      QStringLiteral("SELECT IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente FROM S_TA_EQUIV WHERE IdArticulo"),
      QString(), codigos, [&](Recordset& rs, const QStringList& parte) {
        // An article's rows are taken only once the statement has read
        // them all; an article without rows has none to give.
        QHash<QString, QHash<std::pair<QString, QString>, double>> leidas;
        // Every article asked for gets an entry, even one that has no rows, so later look-ups of
        // it never query.
        for (const QString& c : parte) leidas.insert(claves.value(c), {});
        for (; !rs.Eof(); rs.MoveNext()) {
          auto clave = [&](int i) { return ClaveDeCodigo(gUtil.ConvierteTexto(rs.Fields(i).Value())); };
          const auto a = leidas.find(clave(0));
          const std::optional<double> k = Usable(rs.Fields(3));
          // Skips rows whose article was not asked for in this part, and rows whose coefficient is
          // unusable.
          if (a == leidas.end() || !k) continue;
          const std::pair<QString, QString> unidades{clave(1), clave(2)};
          // For a repeated unit pair, the first usable row is kept.
          if (!a->contains(unidades)) a->insert(unidades, *k);
        }
        // Reached only after the loop ends. If reading fails midway, nothing from this part is
        // stored, and its articles are then queried one at a time.
        filas_->porArticulo.insert(leidas);
      });
}

void EquivalenciasLeidas::SabeUnidad(const QString& IdArticulo, const QString& unidad) {
  // The stored unit is returned as given by ObtieneUnidadArticulo, with no query.
  filas_->unidades.insert(ClaveDeCodigo(gUtil.FormateaCodigo(IdArticulo, 25)), unidad);
}

QString ObtieneUnidadArticulo(const QString& IdArticulo) {
  // The key is only needed when there is a cache to look in or fill.
  const QString clave = gLeidas ? ClaveDeCodigo(gUtil.FormateaCodigo(IdArticulo, 25)) : QString();
  if (gLeidas) {
    const auto u = gLeidas->unidades.constFind(clave);
    if (u != gLeidas->unidades.cend()) return *u;
  }
  Recordset rs;
  gDatos.AbreRecordset(
      QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + Codigo(IdArticulo, 25), rs,
      nullptr, 0, 1, -1);
  const QString unidad = vb::Trim(vb::Texto(gUtil.ValorCampo(rs.Fields(QStringLiteral("IdUnidad")))));
  gDatos.CierraRecordset(rs);
  // The unit is remembered even when blank, so the next call for this article does not read again.
  if (gLeidas) gLeidas->unidades.insert(clave, unidad);
  return unidad;
}

bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& UnidadEquivalente, QString& Operador,
                                  QString& UnidadBase, double& Coeficiente, bool& SinUnidad) {
  vb::ErrorSteps paso(QStringLiteral("IdArticuloTieneEquivalencias"));
  Coeficiente = 0;
  SinUnidad = false;
  // Works on a copy, so UnidadBase is written only once the base unit is known to be non-blank.
  QString base = UnidadBase;
  if (!paso.step([&] {
        if (vb::Trim(base).isEmpty()) base = ObtieneUnidadArticulo(IdArticulo);
      }))
    return false;
  SinUnidad = vb::Trim(base).isEmpty();
  if (SinUnidad) return false;
  UnidadBase = base;
  // Same unit on both sides: the answer is 1 without a query.
  if (vb::Igual(vb::Trim(base), vb::Trim(UnidadEquivalente))) {
    Coeficiente = 1;
    Operador = QStringLiteral("/");
    return true;
  }
  bool hay = false;
  double k = 0;
  // The row from the base unit is tried first, so when both directions are stored it decides, with
  // "/".
  if (!paso.step([&] { hay = CoeficienteDeFila(IdArticulo, base, UnidadEquivalente, k); })) return false;
  if (hay) {
    Coeficiente = k;
    Operador = QStringLiteral("/");
    return true;
  }
  // Only when there is no usable row from the base unit is the reverse row tried, and its result
  // is marked "*".
  if (!paso.step([&] { hay = CoeficienteDeFila(IdArticulo, UnidadEquivalente, base, k); })) return false;
  if (hay) {
    Coeficiente = k;
    Operador = QStringLiteral("*");
  }
  return hay;
}

double ConvierteAEquivalencia(const QString& IdArticulo, QString& UnidadBase, double Cantidad,
                              const QString& UnidadEquivalente) {
  return Convierte(true, IdArticulo, UnidadBase, Cantidad, UnidadEquivalente);
}

double ConvierteDesdeEquivalencia(const QString& IdArticulo, QString& UnidadBase, double Cantidad,
                                  const QString& UnidadEquivalente) {
  return Convierte(false, IdArticulo, UnidadBase, Cantidad, UnidadEquivalente);
}

void ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& Equivalencia, double& Saldo) {
  // A blank article returns before any step is set up, leaving Saldo untouched.
  if (vb::Trim(IdArticulo).isEmpty()) return;
  vb::ErrorSteps paso(QStringLiteral("ControlStock"));
  QString sql;
  // With a warehouse, the sum covers that warehouse only; without one, it covers every warehouse
  // holding the article in that unit.
  if (!vb::Trim(IdDeposito).isEmpty())
    sql = QStringLiteral("SELECT SUM(STOCK) AS STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = ") +
          Codigo(IdArticulo, 25) + QStringLiteral(" AND EQUIVALENCIA = ") + Codigo(Equivalencia, 4) +
          QStringLiteral(" AND IDDEPOSITO = ") + Codigo(IdDeposito, 4);
  else
    sql = QStringLiteral("SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = ") +
          Codigo(IdArticulo, 25) + QStringLiteral(" AND EQUIVALENCIA = ") + Codigo(Equivalencia, 4) +
          QStringLiteral(" ");
  Recordset rs;
  if (paso.step([&] { gDatos.AbreRecordset(sql, rs, nullptr, 0, 1, -1); }))
    paso.step([&] {
      // An empty result set gives a balance of 0.
      Saldo = !rs.Bof() && !rs.Eof()
                  ? gUtil.ConvierteDoble(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("Stock")))))
                  : 0.0;
    });
  // The recordset is closed only if it was opened, since opening is a step that may fail.
  if (rs.Abierto()) gDatos.CierraRecordset(rs);
}

std::vector<std::pair<int, QString>> CantidadesEquivalentes(const QString& articulo, const QString& unidad,
                                                            const QString& cantidad) {
  // The quantity at the precision of an amount (four decimals).
  const double q = DecimalCelda(cantidad).ADoble();
  std::vector<std::pair<int, QString>> medidas{
      {ColArticulos::kCantidadBL, gUnidadMedidaBL}, {ColArticulos::kCantidadM3, gUnidadMedidaM3},
      {ColArticulos::kCantidadKG, gUnidadMedidaKG}};
  for (auto& [columna, texto] : medidas) {
    // A fresh copy of the row's unit for each measure, because the call may write the article's
    // unit into it.
    QString base = vb::Trim(unidad);
    texto = TextoCelda(ConvierteAEquivalencia(articulo, base, q, texto));
  }
  return medidas;
}

void CalculaCantidadEquivalenteFila(MSFlexGrid& Grilla) {
  // Only the grid's current row is filled.
  const int r = Grilla.Row();
  using namespace ColArticulos;
  // Every conversion is worked out before the first cell is written.
  for (const auto& [columna, texto] : CantidadesEquivalentes(Grilla.TextMatrix(r, kArticulo),
                                                             Grilla.TextMatrix(r, kUnidad),
                                                             Grilla.TextMatrix(r, kCantidad)))
    Grilla.SetTextMatrix(r, columna, texto);
}
