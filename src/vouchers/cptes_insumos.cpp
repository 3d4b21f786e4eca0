// The discharge of components: the articles of a posted voucher that are made
// of other articles (V_MA_INSUMOS) consume them as a stock voucher of its
// own, type "PE", branch "0001", letter "X", drawing each component from the
// lots in stock of the warehouse the movement is posted into, first lot
// first. An article made by percentages is also posted back itself with the
// opposite sign, so that it is turned into its components.
#include <cmath>
#include <cstdlib>

#include "platform/cls_util.h"
#include "platform/controles/msflexgrid.h"
#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/moneda.h"
#include "platform/vb.h"
#include "session/listas.h"
#include "session/numeracion.h"
#include "vouchers/columnas_cptes.h"
#include "vouchers/posteo_stock.h"
#include "vouchers/stock.h"
#include "vouchers/stock_unidades.h"

namespace posteo {

namespace {

namespace col = ColArticulos;

const QString kTipoDescarga = QStringLiteral("PE");

Diezmilesimos DeDoble(double d) { return vb::Moneda::DesdeDoble(d).Diezmilesimos(); }

double NumeroDe(const QString& clave) { return vb::Val(ClaveComprobante::Numero(clave)); }

// A lot of a component as its stock row stores it, trimmed: every character
// of it counts (a lot holding U+00FF is not the lot without it), but for NUL
// characters, which no lot holds (a lot made of them alone is no lot).
QString LoteDeStock(const QString& lote) { return vb::Trim(vb::QuitaCaracteres(lote, QString(QChar(0)))); }

}  // namespace

void Posteo::LeeComponentes(const QStringList& articulos) {
  QStringList pedidos = SinLeer(articulos, [&](const QString& clave) { return Marca(componentes_, clave); });
  if (pedidos.isEmpty()) return;
  Vacia();
  pedidos.sort();  // the database looks them up in its own order
  QHash<QString, std::vector<ItemCantidad>> leidos;
  InsumosDeArticulos(pedidos, leidos);
  AbandonaSiHuboFalla();
  QStringList suyos;
  for (auto it = leidos.cbegin(); it != leidos.cend(); ++it) {
    componentes_[it.key()] = {true, it.value()};
    for (const ItemCantidad& c : it.value()) suyos << LimpiaCaracteres(c.CodigoItem);
  }
  suyos.removeIf([](const QString& c) { return c.isEmpty(); });
  LeeArticulos(suyos);
}

const Componentes& Posteo::ComponentesDe(const QString& articulo) {
  const QString clave = ClaveArticulo(articulo);
  if (!componentes_.contains(clave)) LeeComponentes({articulo});
  const Componentes& c = *componentes_.constFind(clave);
  gInsumos = c.lista;
  return c;
}

// The key of the "PE" voucher of one discharge: a key no movement uses and
// no posting under the lock held (this one included) was handed (the batch
// road writes nothing before the caller runs it, so the book would propose
// the same number twice).
QString Posteo::ClaveDescarga() {
  Vacia();
  QString lote;
  const QString clave = AsignarNumeroComprobante(kTipoDescarga, QStringLiteral("0001"), QStringLiteral("X"),
                                                 enLote_ ? &lote : nullptr);
  AbandonaSiHuboFalla();
  if (clave.size() != ClaveComprobante::kLargo) throw Abandono{};  // no number was given; the user has been told why
  if (!lote.isEmpty()) ClsDatos::AgregaSentencia(lote_, lote, ClsDatos::Union::Retorno);
  return clave;
}

// The lots a component is drawn from for one movement: what the earlier
// movements of this posting drew from the same lots is no longer there. The
// lots of a component in a warehouse are read once for the posting.
std::vector<ItemCantidad> Posteo::TomaLotes(const QString& componente, const QString& dep,
                                            Diezmilesimos necesidad) {
  if (necesidad <= 0) return {{QString(), QString(), ADoble(necesidad)}};  // a give-back takes no lot
  const QString clave = gUtil.FormateaCodigo(componente, 25) + u'|' + dep;
  const Diezmilesimos antes = tomado_.value(clave, 0);
  auto enStock = lotesEnStock_.find(clave);
  if (enStock == lotesEnStock_.end()) {
    std::vector<ItemCantidad> lotes;
    bool tiene = false;
    Vacia();
    LotesEnStock(componente, dep, lotes, tiene);
    AbandonaSiHuboFalla();
    enStock = lotesEnStock_.insert(clave, std::move(lotes));
  }
  std::vector<ItemCantidad> todos;
  SacaDeLotes(*enStock, ADoble(antes + necesidad), todos);
  tomado_[clave] = antes + necesidad;
  // The lots are drawn in lot order: what was drawn before is the front of
  // the list; what is left of it is this movement's.
  std::vector<ItemCantidad> propios;
  Diezmilesimos saltar = antes, puesto = 0;
  for (ItemCantidad& i : todos) {
    Diezmilesimos q = DeDoble(i.CantidadItem);
    const QString lote = LoteDeStock(i.CodigoItem);
    if (saltar > 0) {
      const Diezmilesimos s = std::min(saltar, q);
      saltar -= s;
      q -= s;
    }
    if (q <= 0) continue;
    propios.push_back({lote, QString(), ADoble(q)});
    puesto += q;
  }
  // The quantities add up to the need, to the ten-thousandth.
  if (puesto != necesidad) {
    if (!propios.empty() && vb::Trim(propios.back().CodigoItem).isEmpty())
      propios.back().CantidadItem = ADoble(DeDoble(propios.back().CantidadItem) + necesidad - puesto);
    else if (necesidad > puesto)
      propios.push_back({QString(), QString(), ADoble(necesidad - puesto)});
  }
  return propios;
}

void Posteo::DescargaInsumos(short signoDescarga, bool enDestino, bool lotesDeLaAnterior) {
  // The discharge of a voucher of one pass is a voucher of its own; after
  // the two passes of a transfer or production order it goes on with their
  // sequence.
  if (!enDestino) secuencia_ = 0;
  // The components of the lines' articles, read together before the first
  // row of the discharge.
  LeeComponentes(ArticulosDeLaGrilla());
  Descarga d{signoDescarga, enDestino, lotesDeLaAnterior};
  for (int fila = 1; fila < grilla_->Rows(); ++fila) DescargaLinea(fila, d);
  RegistraNumeroDescarga(d);
}

void Posteo::DescargaLinea(int fila, Descarga& d) {
  const QString articulo = vb::Trim(Celda(fila, col::kArticulo));
  if (articulo.isEmpty()) return;
  Diezmilesimos q = 0, base = 0;
  const bool porPorcentaje = Bandera(Celda(fila, col::kInsumosPorPorcentaje));
  DeLinea(fila, [&] {
    // A line that posts nothing is not read further.
    q = base = Cantidad(Celda(fila, col::kCantidad));
    if (q != 0 && porPorcentaje && Cantidad(Celda(fila, col::kCantidadUd)) > 0)
      base = Cantidad(Celda(fila, col::kCantidadUd));
  });
  if (q == 0) return;
  const Componentes& componentes = ComponentesDe(articulo);
  if (!componentes.tiene) return;
  if (d.clave.isEmpty()) d.clave = ClaveDescarga();
  const QString dep = d.enDestino ? destino : DepositoDeLinea(fila);
  ExigeDeposito(dep, articulo);
  const LineaDescargada linea{fila, articulo, dep, base, porPorcentaje};
  if (porPorcentaje) DescargaMezcla(linea, q, d);
  for (size_t k = 0; k < componentes.lista.size(); ++k) DescargaComponente(linea, k, componentes.lista[k], d);
}

void Posteo::ComienzaFilaDescarga(Descarga& d, const QString& dep, std::vector<Campo>& campos) {
  ++secuencia_;
  ++d.movimientos;
  campos.clear();
  campos.push_back({"TC", Valor::De(gUtil.FormateaCodigo(kTipoDescarga, 4))});
  campos.push_back({"IdComprobante", Valor::De(d.clave)});
  if (!compras) campos.push_back({"IdComplemento", complemento});
  campos.push_back({"Secuencia", Valor::Entero(secuencia_)});
  campos.push_back({"Fecha", fecha});
  campos.push_back({"IdDeposito", Valor::De(dep)});
}

// An article made by percentages goes back out (or in) as it turns into its
// components.
void Posteo::DescargaMezcla(const LineaDescargada& l, Diezmilesimos q, Descarga& d) {
  const int contrario = d.signo == -1 ? 1 : -1;
  std::vector<Campo> campos;
  ComienzaFilaDescarga(d, l.deposito, campos);
  campos.push_back({"IdArticulo", Valor::De(gUtil.FormateaCodigo(l.articulo, 25))});
  campos.push_back({"Descripcion", Valor::De(vb::Trim(Celda(l.fila, col::kDescripcion)))});
  campos.push_back({"IdUnidad", Valor::TextoONulo(Codigo4(Celda(l.fila, col::kUnidad)))});
  if (const std::optional<OtraUnidad> ud = OtraUnidadDeLinea(l.fila)) {
    campos.push_back({"CantidadUD", Valor::Num(ud->cantidad, contrario)});
    campos.push_back({"IdUnidadBase", ud->unidad});
  }
  campos.push_back({"Cantidad", Valor::Num(q, contrario)});
  campos.push_back(
      {"CuentaProveedor", cuentaPorArticulo ? Valor::TextoONulo(DatosArticulo(l.articulo).cuenta) : cuenta});
  campos.push_back({"IdMotivoStock", motivo});
  campos.push_back({"PrecioVenta", Valor::Num(0.0)});
  campos.push_back({"Costo", Valor::Num(Cantidad(Celda(l.fila, col::kCosto)), 1)});
  campos.push_back({"Tc_Origen", Valor::De(tc)});
  campos.push_back({"IdComprobante_Origen", Valor::De(clave)});
  campos.push_back({"ControladoPor", Valor::De(l.articulo)});
  Escribe(campos);
}

// The k-th component of a line, one row per lot it is drawn from.
void Posteo::DescargaComponente(const LineaDescargada& l, size_t k, const ItemCantidad& c, Descarga& d) {
  const QString codigo = LimpiaCaracteres(c.CodigoItem);
  if (codigo.isEmpty()) return;
  const Diezmilesimos necesidad = static_cast<Diezmilesimos>(
      std::llround(static_cast<long double>(l.base) * c.CantidadItem / (l.porPorcentaje ? 100.0L : 1.0L)));
  if (necesidad == 0) return;
  const Articulo& componente = DatosArticulo(codigo);
  const Valor idUnidad = Valor::TextoONulo(Codigo4(LimpiaCaracteres(c.UnidadItem)));
  const Valor cuentaComponente = cuentaPorArticulo ? Valor::TextoONulo(componente.cuenta) : cuenta;
  // Drawn anew, after what the earlier lines drew, or the same lots as the
  // discharge before.
  std::vector<ItemCantidad>& lotes = lotesDeLinea_[{l.fila, k}];
  if (!d.lotesDeLaAnterior) lotes = TomaLotes(codigo, l.deposito, necesidad);
  std::vector<Campo> campos;
  for (const ItemCantidad& lote : lotes) {
    const Diezmilesimos cantidad = DeDoble(lote.CantidadItem);
    if (cantidad == 0) continue;
    ComienzaFilaDescarga(d, l.deposito, campos);
    campos.push_back({"IdArticulo", Valor::De(gUtil.FormateaCodigo(codigo, 25))});
    campos.push_back({"Descripcion", Valor::De(vb::QuitaCaracteres(componente.descripcion, QStringLiteral("'")))});
    const QString nroLote = LoteDeStock(lote.CodigoItem);
    campos.push_back({"NroLote", nroLote.isEmpty() ? Valor::Null() : Valor::De(gUtil.FormateaCodigo(nroLote, 25))});
    campos.push_back({"IdUnidad", idUnidad});
    campos.push_back({"Cantidad", Valor::Num(cantidad, d.signo)});
    campos.push_back({"CuentaProveedor", cuentaComponente});
    campos.push_back({"IdMotivoStock", motivo});
    campos.push_back({"PrecioVenta", Valor::Num(0.0)});
    campos.push_back({"Costo", Valor::Num(DeDoble(componente.costo), 1)});
    campos.push_back({"Tc_Origen", Valor::De(tc)});
    campos.push_back({"IdComprobante_Origen", Valor::De(clave)});
    campos.push_back({"ControladoPor", Valor::De(l.articulo)});
    Escribe(campos);
  }
}

// The number used is recorded in its book, in the same transaction or batch
// as the movements.
void Posteo::RegistraNumeroDescarga(const Descarga& d) {
  if (d.movimientos == 0 || d.clave.isEmpty()) return;
  QString lote;
  const QString siguiente = u' ' + QString::number(static_cast<qlonglong>(NumeroDe(d.clave)) + 1);
  // A batch run after a later number was recorded under the same lock
  // leaves the book where that one put it.
  Vacia();
  const bool grabado =
      GrabaNumeroComprobante(kTipoDescarga, QStringLiteral("STOCK"), ClaveComprobante::Sucursal(d.clave), siguiente,
                             ClaveComprobante::Letra(d.clave), true, lote, false, true);
  AbandonaSiHuboFalla();
  if (!grabado) throw Abandono{};  // the user has been told why
  if (!vb::Trim(lote).isEmpty()) EjecutaTexto(lote);
}

}  // namespace posteo
