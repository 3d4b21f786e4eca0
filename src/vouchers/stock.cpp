#include "vouchers/stock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/celdas.h"
#include "platform/cls_util.h"
#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/vb.h"
#include "session/numeracion.h"
#include "vouchers/stock_unidades.h"

std::vector<ItemCantidad> gInsumos;

namespace {

QString TextoCampo(const Recordset& rs, const QString& campo) { return vb::Texto(gUtil.ValorCampo(rs.Fields(campo))); }

// A warehouse code from the code itself or from its SQL literal.
QString CodigoDeposito(const QString& deposito) { return gUtil.FormateaCodigo(ClsDatos::DeshaceLiteral(deposito), 4); }

// Locks held by this program run on the shared connection.
int gBloqueosAbiertos = 0;

// What is handed out under the levels open, innermost last: keys by type
// and key, the last sequence by type and key (types at width 4).
struct Entregado {
  std::set<QString> claves;
  std::map<QString, long> secuencias;
};
std::vector<Entregado> gEntregas;
// What outermost levels whose statements may be written after them handed
// out (batches made without a lock, locks joined to the caller's own
// transaction): their callers run them later, when and in the order they
// choose, so it counts for as long as the program stays on that database.
Entregado gSinBloqueo;
QString gBaseSinBloqueo;

// The levels that count now: the batches without a lock on this database,
// then the levels open.
std::vector<const Entregado*> Niveles() {
  std::vector<const Entregado*> n;
  if (gBaseSinBloqueo == gDatos.Conexion().ConnectionString()) n.push_back(&gSinBloqueo);
  for (const Entregado& e : gEntregas) n.push_back(&e);
  return n;
}

void Suma(Entregado& a, Entregado& propio) {
  a.claves.merge(propio.claves);
  for (const auto& [clave, secuencia] : propio.secuencias) a.secuencias[clave] = std::max(a.secuencias[clave], secuencia);
}

QString Tipo(const QString& TC) { return gUtil.FormateaCodigo(vb::Trim(TC), 4); }
QString ClaveDe(const QString& TC, const QString& clave) { return Tipo(TC) + u'|' + clave; }

}  // namespace

// ------------------------------------------------------------ handed out

EntregasStock::EntregasStock(bool despues) : nivel_(gEntregas.size()), despues_(despues) {
  gEntregas.emplace_back();
}

EntregasStock::~EntregasStock() {
  if (gEntregas.size() != nivel_ + 1) return;  // levels end innermost first
  if (confirmada_ && nivel_ > 0) Suma(gEntregas[nivel_ - 1], gEntregas.back());
  if (confirmada_ && nivel_ == 0 && despues_) {
    const QString base = gDatos.Conexion().ConnectionString();
    if (gBaseSinBloqueo != base) gSinBloqueo = Entregado();
    gBaseSinBloqueo = base;
    Suma(gSinBloqueo, gEntregas.back());
  }
  gEntregas.pop_back();
}

void EntregasStock::Clave(const QString& TC, const QString& clave) {
  if (!gEntregas.empty()) gEntregas.back().claves.insert(ClaveDe(TC, clave));
}

bool EntregasStock::ClaveEntregada(const QString& TC, const QString& clave) {
  const QString buscada = ClaveDe(TC, clave);
  const auto niveles = Niveles();
  return std::any_of(niveles.cbegin(), niveles.cend(),
                     [&](const Entregado* e) { return e->claves.count(buscada) > 0; });
}

QString EntregasStock::UltimaClave(const QString& TC, const QString& Sucursal, const QString& Letra) {
  const QString desde = ClaveDe(TC, Sucursal);
  QString ultima;
  for (const Entregado* e : Niveles())
    for (auto it = e->claves.lower_bound(desde); it != e->claves.cend() && it->startsWith(desde); ++it) {
      const QString clave = it->mid(desde.size() - Sucursal.size());
      if (clave.size() == ClaveComprobante::kLargo && ClaveComprobante::Letra(clave) == Letra && clave > ultima)
        ultima = clave;
    }
  return ultima;
}

void EntregasStock::Secuencia(const QString& TC, const QString& clave, long secuencia) {
  if (gEntregas.empty()) return;
  long& s = gEntregas.back().secuencias[ClaveDe(TC, clave)];
  s = std::max(s, secuencia);
}

long EntregasStock::UltimaSecuencia(const QString& TC, const QString& clave) {
  const QString buscada = ClaveDe(TC, clave);
  long ultima = 0;
  for (const Entregado* e : Niveles()) {
    const auto it = e->secuencias.find(buscada);
    if (it != e->secuencias.cend()) ultima = std::max(ultima, it->second);
  }
  return ultima;
}

QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra,
                                 QString* TextoLote) {
  QString sucursal = Sucursal, numero, letra = Letra, lote;
  bool modifica = false;
  if (!Obtener_Nro_Comprobante(TC, sucursal, numero, letra, modifica, true, QString(), TextoLote ? &lote : nullptr))
    return QString();
  vb::ErrorSteps paso(QStringLiteral("AsignarNumeroComprobante"));
  const QString tipo = ClsDatos::Literal(Tipo(TC));
  // A number proposed again after it was handed out under the lock held:
  // its reservation is its holder's to keep.
  if (EntregasStock::ClaveEntregada(TC, sucursal + numero + letra)) lote.clear();
  bool lleno = false;
  // The number moves on until neither a movement uses it nor the lock held
  // handed it out; each move goes past the highest number of what it
  // looked at, so this ends.
  for (;;) {
    Recordset rs;
    bool usado = false;
    if (!paso.step([&] {
          gDatos.AbreRecordset(QStringLiteral("SELECT TC,IDCOMPROBANTE From V_MV_STOCK WHERE TC = ") + tipo +
                                   QStringLiteral(" AND IDCOMPROBANTE = ") +
                                   ClsDatos::Literal(sucursal + numero + letra),
                               rs, nullptr, 0, 1, -1);
          usado = !rs.Bof();
        }))
      return QString();
    // Taken by a movement: the number after the highest key of the type,
    // branch and letter.
    if (usado && !paso.step([&] {
          gDatos.AbreRecordset(QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK WHERE TC = ") +
                                   tipo + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4)= ") +
                                   ClsDatos::Literal(sucursal) +
                                   QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 13, 1)= ") + ClsDatos::Literal(letra),
                               rs, nullptr, 0, 1, -1);
          lleno = !NumeroSiguienteA(rs.Bof() ? QVariant() : rs.Fields(QStringLiteral("ULTIMO")).Value(),
                                     ClaveComprobante::kDesdeNumero, numero);
        }))
      return QString();
    gDatos.CierraRecordset(rs);
    if (lleno || !EntregasStock::ClaveEntregada(TC, sucursal + numero + letra)) break;
    // Handed out under the lock held, though not yet written: the number
    // after the highest key handed out there, which a movement may use.
    lleno = !NumeroSiguienteA(EntregasStock::UltimaClave(TC, sucursal, letra), ClaveComprobante::kDesdeNumero, numero);
    if (lleno) break;
  }
  if (lleno) {
    AvisaTalonarioCompleto(TC, sucursal, letra);
    return QString();
  }
  EntregasStock::Clave(TC, sucursal + numero + letra);
  // What the numbering would have run, as it would have run it.
  if (TextoLote && !lote.isEmpty()) ClsDatos::AgregaSentencia(*TextoLote, lote, ClsDatos::Union::Linea);
  return sucursal + numero + letra;
}

bool LotesEnStock(const QString& IdArticulo, const QString& IdDeposito, std::vector<ItemCantidad>& EnStock,
                  bool& Tiene) {
  vb::ErrorSteps paso(QStringLiteral("ArticuloTieneLotes"));
  EnStock.clear();
  Tiene = false;
  Recordset rs;
  if (!paso.step([&] {
        gDatos.AbreRecordsetPreparado(
            QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ? AND CANTIDAD > 0 AND IDDEPOSITO = ? "
                           "AND NOT NROLOTE IS NULL AND NROLOTE <> '' ORDER BY NROLOTE"),
            {gUtil.FormateaCodigo(IdArticulo, 25), CodigoDeposito(IdDeposito)}, rs);
        Tiene = !rs.Bof();
      }))
    return false;
  if (!paso.step([&] {
        for (; Tiene && !rs.Eof(); rs.MoveNext())
          EnStock.push_back({TextoCampo(rs, QStringLiteral("NroLote")), QString(),
                             gUtil.ConvierteDoble(TextoCampo(rs, QStringLiteral("Cantidad")))});
      }))
    return false;
  gDatos.CierraRecordset(rs);
  return true;
}

void SacaDeLotes(const std::vector<ItemCantidad>& EnStock, double CantidadRequerida,
                 std::vector<ItemCantidad>& LotesArticulo) {
  LotesArticulo.clear();
  double tomado = 0;
  for (size_t i = 0; i < EnStock.size() && tomado < CantidadRequerida - kToleranciaCantidad; ++i) {
    const double q = std::min(EnStock[i].CantidadItem, CantidadRequerida - tomado);
    if (q <= kToleranciaCantidad) continue;
    LotesArticulo.push_back({EnStock[i].CodigoItem, QString(), q});
    tomado += q;
  }
  const double falta = CantidadRequerida - tomado;
  if (std::fabs(falta) > kToleranciaCantidad) LotesArticulo.push_back({QString(), QString(), falta});
}

bool ArticuloTieneLotes(const QString& IdArticulo, const QString& IdDeposito, std::vector<ItemCantidad>& LotesArticulo,
                        double CantidadRequerida) {
  LotesArticulo.clear();
  std::vector<ItemCantidad> enStock;
  bool tiene = false;
  if (LotesEnStock(IdArticulo, IdDeposito, enStock, tiene)) SacaDeLotes(enStock, CantidadRequerida, LotesArticulo);
  return tiene;
}

namespace {

// A component as a row of V_MA_INSUMOS gives it.
ItemCantidad Insumo(const Recordset& rs) {
  return {TextoCampo(rs, QStringLiteral("IdArticuloInsumo")), TextoCampo(rs, QStringLiteral("IdUnidadInsumo")),
          gUtil.ConvierteDoble(TextoCampo(rs, QStringLiteral("Cantidad")))};
}

}  // namespace

bool InsumosDeArticulos(const QStringList& IdArticulos, QHash<QString, std::vector<ItemCantidad>>& Insumos) {
  vb::ErrorSteps paso(QStringLiteral("IdArticuloTieneInsumos"));
  Insumos.clear();
  QStringList codigos;
  for (const QString& a : IdArticulos) codigos << gUtil.FormateaCodigo(vb::Trim(a), 25);
  return paso.step([&] {
    LeePorCodigos(QStringLiteral("SELECT * FROM V_MA_INSUMOS WHERE IDARTICULO"), QString(), codigos,
                  [&](Recordset& rs, const QStringList&) {
                    for (; !rs.Eof(); rs.MoveNext())
                      Insumos[ClaveDeCodigo(TextoCampo(rs, QStringLiteral("IdArticulo")))].push_back(Insumo(rs));
                  });
  });
}

bool IdArticuloTieneInsumos(const QString& IdArticulo, std::vector<ItemCantidad>& Insumos, bool SoloVerifica) {
  vb::ErrorSteps paso(QStringLiteral("IdArticuloTieneInsumos"));
  Insumos.clear();
  Recordset rs;
  bool tiene = false;
  if (!paso.step([&] {
        gDatos.AbreRecordsetPreparado(QStringLiteral("SELECT * FROM V_MA_INSUMOS WHERE IDARTICULO = ?"),
                                      {gUtil.FormateaCodigo(vb::Trim(IdArticulo), 25)}, rs);
        tiene = !rs.Bof();
      }))
    return false;
  if (tiene && !SoloVerifica)
    paso.step([&] {
      for (; !rs.Eof(); rs.MoveNext()) Insumos.push_back(Insumo(rs));
    });
  gDatos.CierraRecordset(rs);
  return tiene;
}

// ------------------------------------------------------------ write lock

TransaccionStock::PuntoDeGuardado TransaccionStock::Sentencias(int nivel) {
  const QString nombre = QStringLiteral("PosteoStock%1").arg(nivel);
  return {QStringLiteral("SAVE TRANSACTION ") + nombre, QStringLiteral("ROLLBACK TRANSACTION ") + nombre};
}

namespace {

// Takes the write lock inside the transaction open. The server's holds the
// numbering lock of every program that posts stock until it ends; the
// embedded database's file lock comes with the first write, so one that
// changes nothing takes it.
void TomaBloqueo() {
  if (gDatos.EsSqlite()) {
    gDatos.Conexion().Execute(QStringLiteral("UPDATE V_TA_CPTE SET CODIGO = CODIGO WHERE 1 = 0"));
    return;
  }
  gDatos.Ejecuta(QStringLiteral("EXEC sp_getapplock @Resource = 'NumeracionStock', @LockMode = 'Exclusive', "
                                "@LockOwner = 'Transaction'"));
}

}  // namespace

TransaccionStock::TransaccionStock() : entregas_(gBloqueosAbiertos == 0 && gDatos.Conexion().EnTransaccion()) {
  Connection& con = gDatos.Conexion();
  if (gBloqueosAbiertos > 0 || con.EnTransaccion()) {
    // Joins the lock held, or the caller's own transaction (where it takes
    // the write lock first): what is written from here on can be taken back
    // alone.
    if (gBloqueosAbiertos == 0) TomaBloqueo();
    punto_ = Sentencias(gBloqueosAbiertos);
    con.Execute(punto_.marca);
    ++gBloqueosAbiertos;
    return;
  }
  con.BeginTrans(ado::Bloqueo::EscrituraPrimero);
  if (!gDatos.EsSqlite()) {
    try {
      TomaBloqueo();
    } catch (...) {
      con.RollbackTrans();
      throw;
    }
  }
  propia_ = true;
  ++gBloqueosAbiertos;
}

TransaccionStock::~TransaccionStock() {
  if (terminada_) return;
  --gBloqueosAbiertos;
  Connection& con = gDatos.Conexion();
  if (propia_) {
    con.RollbackTrans();
    return;
  }
  // A failed statement already took the whole transaction back (its holder
  // is told so when it commits); else only the work of this lock goes. A
  // savepoint that cannot be rolled back to takes the whole transaction with
  // it, so nothing of this lock is ever committed.
  if (!con.EnTransaccion()) return;
  vb::PasaPorAlto([&] { con.Execute(punto_.vuelta); });
}

void TransaccionStock::Confirma() {
  if (terminada_) return;
  terminada_ = true;
  --gBloqueosAbiertos;
  // The connection rolls back by itself when the commit fails, and says
  // that nothing was written.
  if (propia_) gDatos.Conexion().CommitTrans();
  entregas_.Confirma();
}
