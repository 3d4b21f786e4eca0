// The stock posting checked against a small model of what it must do.
//
// A case is a world (kits and blends, the lots their components are drawn
// from, with codes that differ only in letter case or trailing blanks or hold
// accents, "*", "|" or U+00FF, the book of the "PE" vouchers with keys
// already used, and whether lines carry an equivalent unit) and a run of
// postings of every kind (purchase, sale, stock adjustment, transfer,
// production order, and types that move no stock or do not exist), each of
// up to four lines in any direction with the lists the lot dialogs write,
// some weighed or in an equivalent unit as well, quantities and amounts as a
// user types them: posted at
// once or as a batch, alone or several under one stock lock or in the
// caller's own transaction, nested, a lock or transaction committed or
// abandoned, batches made without a lock run later in either order, and a
// database failure at a random statement of a random step.
//
// The model keeps the balance of every article, warehouse, lot and serial
// (codes compared as the database compares them: trimmed, letter case
// folded), in the line's unit and in its other unit, and the "PE" vouchers
// stored. After every step:
//  1. the sums of V_MV_STOCK equal the model's balances: a committed posting
//     changed them by exactly its lines (and its components), a line's
//     quantity in its other unit shared by its movements in proportion,
//     each share rounded half away from zero and the shares adding up to
//     it; a refused or failed one (or an abandoned lock) changed nothing;
//  2. no voucher repeats a sequence, no "PE" key serves two discharges, the
//     number of "PE" keys is the number of discharges stored and the book
//     stands one above the highest key used;
//  3. every amount stored (price, cost, taxes, discount, VAT for
//     non-registered buyers) is the typed decimal rounded once, half away
//     from zero, to four decimals, and a batch's text carries it exactly; a
//     quantity or amount that is no finite number or is out of range makes
//     the posting refuse, never a 0.
//
// It runs a fixed number of cases in the suite; RC_PARAMS="max_success=N"
// runs N (see support/propiedad.h).
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "base_posteo.h"
#include "platform/cls_util.h"
#include "platform/controles/msflexgrid.h"
#include "platform/datos/ado.h"
#include "platform/datos/cls_datos.h"
#include "platform/vb_error.h"
#include "support/falla_sentencia.h"
#include "support/modelo_numeros.h"
#include "support/propiedad.h"
#include "vouchers/cls_cmn_cptes.h"
#include "vouchers/columnas_cptes.h"
#include "vouchers/stock.h"

namespace {

using propiedad::Entre;
using propiedad::Varios;
using modelo::Dz;
using modelo::Tecleado;
namespace col = ColArticulos;

const QChar kUnion(0x00FF);

// A code as the database compares it: blanks around it dropped (stored codes
// are right-aligned to their width), letter case folded.
QString Norm(const QString& t) { return t.trimmed().toCaseFolded(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
// A stock lot as a code column stores it: right-aligned to its width.
QString Almacenado(const std::string& lote) { return Q(lote).rightJustified(25); }

// ------------------------------------------------------------------ the world

// A component: its article, unit and quantity per unit of the article as a
// fraction (a percentage for a blend).
struct Componente {
  std::string articulo, unidad;
  int num = 1, den = 1;
};

struct LoteStock {
  std::string articulo;
  int deposito = 1;
  std::string lote;  // as stored (no leading blanks: stored codes are right-aligned)
  int medios = 0;    // quantity in halves
};

struct Mundo {
  std::vector<Componente> kit2;
  std::vector<LoteStock> lotes;
  int libroPE = 0;              // X_ULTIMO_NRO of the "PE" book
  std::vector<int> usadasPE;    // "PE" keys already in V_MV_STOCK
  bool udEquiv = false;         // ConfirmaUDEquiv: a line not weighed posts its equivalent unit
};

// The articles of the fixture and their components.
const std::map<QString, std::vector<Componente>>& ComponentesFijos() {
  static const std::map<QString, std::vector<Componente>> c = {
      {"kit", {{"TORNILLO", "UN", 2, 1}, {"ACEITE", "LT", 1, 2}}},
      {"r407c", {{"R410A", "KG", 48, 1}, {"R134A", "KG", 52, 1}}},
  };
  return c;
}
const std::set<QString>& ArticulosConocidos() {
  static const std::set<QString> a = {"tornillo", "aceite", "taladro", "guante", "kit",
                                      "r407c",    "r410a",  "r134a",   "llave", "kit2"};
  return a;
}

// ------------------------------------------------------------------ vouchers

// A line's other unit: none, weighed (its quantity in the base unit, KG) or
// an equivalent unit (CJ).
enum class Otra { Ninguna, Pesable, Equivalente };

struct LineaGen {
  std::string articulo;
  Tecleado cantidad;
  Otra otra = Otra::Ninguna;
  Tecleado cantidadUd;  // in the other unit
  std::string deposito;  // column 4: "" the voucher's
  bool serie = false, talle = false, perecedero = false, porcentaje = false, producido = false;
  std::vector<std::string> lotes, series;  // the entries of columns 16 and 17
  std::string loteSimple;                   // a perishable line's lot, typed as it is
  Tecleado precio, costo, impuestos, descuento, ivarni;
};

struct PosteoGen {
  std::string tipo;
  std::string destino;
  bool transferencia = false;
  std::vector<LineaGen> lineas;
  int numero = 0;  // of the voucher's key
  QString Clave() const { return "0002" + QString::number(numero).rightJustified(8, u'0') + "X"; }
};

enum class Que { Ya, Lote, Corre, Anidado };
struct Accion {
  Que que = Que::Ya;
  PosteoGen posteo;
  std::vector<Accion> dentro;  // Anidado
  bool confirma = true;        // Anidado
  bool correDespues = false;   // Anidado, committed: its batches run after it, under the outer lock
  int indice = -1;             // Ya, Lote, Corre: the step's number, for the injected failure
  bool ultimoPrimero = false;  // Corre without a lock: the batches run last first
};
// How the caller holds its steps: not at all, under the stock lock, or in
// its own transaction of the connection.
enum class Retencion { Ninguna, Bloqueo, Propia };
struct Bloque {
  Retencion retencion = Retencion::Ninguna;
  std::vector<Accion> acciones;  // without either: one Ya, Lote or Corre
  bool confirma = true;
};
struct Caso {
  Mundo mundo;
  std::vector<Bloque> bloques;
  int pasoFalla = -1;  // the step at which a statement fails (-1: none)
  int sentenciaFalla = 0;
};

std::string Lista(const std::vector<std::string>& e) {
  if (e.empty()) return std::string();
  std::string t = "|";
  for (const auto& x : e) t += x + "|";
  return t;
}

// -------------------------------------------------------------- generation

const std::string kY = QString(kUnion).toStdString();

rc::Gen<std::string> LoteDeLista() {
  return rc::gen::element<std::string>("L1", "l1", "L2", "L1 ", "\xc3\x91" "1" /* Ñ1 */, "\xc3\xb1" "1" /* ñ1 */,
                                       "\xc3\x81" "1" /* Á1 */, "A*1");
}
rc::Gen<std::string> SerieDeLista() { return rc::gen::element<std::string>("S1", "s1", "S2", "S3 "); }
rc::Gen<std::string> Talle() { return rc::gen::element<std::string>("40-AZUL-M", "40-azul-m", "42-GRIS-F"); }

LineaGen GeneraLinea(bool entrada, bool op) {
  LineaGen l;
  l.articulo = *rc::gen::weightedElement<std::string>({{4, "TORNILLO"}, {3, "ACEITE"}, {2, "TALADRO"}, {2, "GUANTE"},
                                                       {3, "KIT"}, {2, "KIT2"}, {2, "R407C"}, {1, "LLAVE"},
                                                       {1, "tornillo"}, {1, "Aceite  "}, {1, "kit"},
                                                       {1, "NOEXISTE"}, {1, ""}, {1, "   "}});
  const bool conArticulo = !Q(l.articulo).trimmed().isEmpty();
  l.cantidad = *modelo::CantidadLinea(conArticulo);
  l.otra = *rc::gen::weightedElement<Otra>({{4, Otra::Ninguna}, {1, Otra::Pesable}, {1, Otra::Equivalente}});
  if (l.otra != Otra::Ninguna) l.cantidadUd = *modelo::CantidadLinea(true);
  l.deposito = *rc::gen::weightedElement<std::string>({{8, ""}, {1, "1"}, {1, "2"}, {1, "3"}, {1, "9"}});
  if (op) {
    l.producido = *rc::gen::element(true, false);
    entrada = l.producido;
  }
  l.porcentaje = Norm(Q(l.articulo)) == "r407c" ? *rc::gen::weightedElement<bool>({{3, true}, {1, false}})
                                                 : *rc::gen::weightedElement<bool>({{12, false}, {1, true}});
  const int tipo = Entre(0, entrada ? 4 : 3);  // 0 plain, 1 serial, 2 size, 3 perishable
  l.serie = tipo == 1;
  l.talle = tipo == 2;
  l.perecedero = tipo == 3;
  if (!entrada) {
    // What the outgoing dialog writes: lot and serial joined, the quantity of
    // each entry.
    const int n = Entre(0, 4);
    for (int j = 0; j < n; ++j) {
      const std::string lote = l.talle ? *Talle() : *rc::gen::weightedElement<std::string>({{4, *LoteDeLista()}, {1, ""}});
      const std::string serie = l.serie || *rc::gen::weightedElement<bool>({{1, true}, {4, false}}) ? *SerieDeLista()
                                                                                                    : std::string();
      l.lotes.push_back(lote + kY + serie);
      l.series.push_back(*rc::gen::element<std::string>("1", "2", "0,5", "0", "-", "3"));
    }
  } else if (l.talle) {
    const int n = Entre(0, 4);
    for (int j = 0; j < n; ++j) {
      l.lotes.push_back(*Talle());
      l.series.push_back(*rc::gen::element<std::string>("1", "2", "0"));
    }
  } else if (l.perecedero) {
    l.loteSimple = *rc::gen::element<std::string>("", "V1", "v1 ", "V2");
  } else if (l.serie) {
    const int n = Entre(0, 5);
    const int lotes = Entre(0, 3);  // none, parallel lots, "-"
    for (int j = 0; j < n; ++j) {
      l.series.push_back(*rc::gen::weightedElement<std::string>({{4, *SerieDeLista()}, {1, "-"}}));
      if (lotes == 1) l.lotes.push_back(*LoteDeLista());
      if (lotes == 2) l.lotes.push_back("-");
    }
  } else {
    // What the entry dialog writes: a lot per unit ("-" an empty cell), and
    // a parallel serial list of "-" (empty cells) or serials; a lot copied
    // from an outgoing line carries its serial after U+00FF.
    const int n = Entre(0, 5);
    const int series = Entre(0, 3);  // none, "-", serials
    for (int j = 0; j < n; ++j) {
      l.lotes.push_back(*rc::gen::weightedElement<std::string>(
          {{6, *LoteDeLista()}, {1, *LoteDeLista() + kY + *SerieDeLista()}, {1, "-"}}));
      if (series == 1) l.series.push_back("-");
      if (series == 2) l.series.push_back(*rc::gen::weightedElement<std::string>({{3, *SerieDeLista()}, {1, "-"}}));
    }
  }
  const bool conImportes = *rc::gen::weightedElement<bool>({{2, true}, {1, false}});
  const Tecleado cero{"", Dz{0}};
  l.precio = conImportes ? *modelo::Importe() : cero;
  l.costo = conImportes ? *modelo::Importe() : cero;
  l.impuestos = conImportes ? *modelo::Importe() : cero;
  l.descuento = conImportes ? *modelo::Importe() : cero;
  l.ivarni = conImportes ? *modelo::Importe() : cero;
  return l;
}

PosteoGen GeneraPosteo() {
  PosteoGen p;
  p.tipo = *rc::gen::weightedElement<std::string>(
      {{4, "AJP"}, {4, "FC"}, {2, "FCC"}, {1, "RMC"}, {3, "TRP"}, {2, "OP"}, {1, "OT"}, {1, "ZZ"}});
  p.transferencia = p.tipo == "TRP";
  if (p.transferencia) p.destino = *rc::gen::weightedElement<std::string>({{4, "2"}, {2, "3"}, {1, "1"}, {1, ""}});
  const bool entrada = p.tipo == "AJP" || p.tipo == "FCC" || p.tipo == "RMC";
  const bool op = p.tipo == "OP";
  p.lineas = Varios(4, [=] { return GeneraLinea(entrada, op); });
  return p;
}

Mundo GeneraMundo() {
  Mundo m;
  m.kit2 = Varios(2, [] {
    Componente c;
    c.articulo = *rc::gen::element<std::string>("GUANTE", "LLAVE", "TALADRO", "TORNILLO");
    c.unidad = "UN";
    std::tie(c.num, c.den) = *rc::gen::element(std::make_pair(1, 1), std::make_pair(2, 1), std::make_pair(1, 2),
                                               std::make_pair(3, 1), std::make_pair(1, 4));
    return c;
  });
  m.lotes = Varios(6, [] {
    LoteStock l;
    l.articulo = *rc::gen::element<std::string>("TORNILLO", "ACEITE", "R410A", "R134A", "GUANTE", "LLAVE", "TALADRO");
    l.deposito = *rc::gen::element(1, 2);
    l.lote = *rc::gen::element<std::string>("T1", "t1", "T1  ", "T2", "\xc3\x91" "1", "\xc3\xb1" "1",
                                            "\xc3\x81" "1", "T*1", "T|1", "T" "\xc3\xbf" "1" /* Tÿ1 */,
                                            "\xc5\xb8" "2" /* Ÿ2 */);
    l.medios = *rc::gen::element(1, 2, 4, 6, 10, 0, -2);
    return l;
  }, false);
  m.libroPE = *rc::gen::element(0, 1, 3, 10);
  m.udEquiv = *rc::gen::element(false, true);
  const int primera = std::max(m.libroPE, 1);
  for (int k : {primera, primera - 1})
    if (k >= 1 && *rc::gen::weightedElement<bool>({{1, true}, {2, false}})) m.usadasPE.push_back(k);
  return m;
}

Accion GeneraAccion(bool anidable) {
  Accion a;
  a.que = anidable ? *rc::gen::weightedElement<Que>({{3, Que::Ya}, {4, Que::Lote}, {1, Que::Corre}, {2, Que::Anidado}})
                   : *rc::gen::weightedElement<Que>({{3, Que::Ya}, {3, Que::Lote}, {1, Que::Corre}});
  if (a.que == Que::Ya || a.que == Que::Lote) a.posteo = GeneraPosteo();
  if (a.que == Que::Anidado) {
    a.dentro = Varios(3, [] { return GeneraAccion(false); });
    a.confirma = *rc::gen::weightedElement<bool>({{3, true}, {1, false}});
    a.correDespues = a.confirma && *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
  }
  return a;
}

Caso GeneraCaso() {
  Caso c;
  c.mundo = GeneraMundo();
  c.bloques = Varios(4, [] {
    Bloque b;
    b.retencion = *rc::gen::weightedElement<Retencion>(
        {{2, Retencion::Ninguna}, {3, Retencion::Bloqueo}, {1, Retencion::Propia}});
    if (b.retencion == Retencion::Ninguna) {
      Accion a = GeneraAccion(false);
      a.ultimoPrimero = *rc::gen::element(false, true);
      b.acciones.push_back(a);
    } else {
      b.acciones = Varios(4, [] { return GeneraAccion(true); });
      b.confirma = *rc::gen::weightedElement<bool>({{5, true}, {1, false}});
    }
    return b;
  });
  // Keys and step numbers in the order the steps run.
  // A production order may be posted again under its key, going on with
  // its sequence.
  int numero = 0, pasos = 0, ordenAnterior = 0;
  std::function<void(Accion&)> numera = [&](Accion& a) {
    if (a.que == Que::Anidado) {
      for (Accion& b : a.dentro) numera(b);
      return;
    }
    a.indice = pasos++;
    if (a.que == Que::Corre) return;
    a.posteo.numero = ++numero;
    if (a.posteo.tipo != "OP") return;
    if (ordenAnterior != 0 && *rc::gen::element(false, true)) a.posteo.numero = ordenAnterior;
    ordenAnterior = a.posteo.numero;
  };
  for (Bloque& b : c.bloques)
    for (Accion& a : b.acciones) numera(a);
  if (*rc::gen::weightedElement<bool>({{3, false}, {2, true}})) {
    c.pasoFalla = Entre(0, pasos);
    c.sentenciaFalla = Entre(1, 30);
  }
  return c;
}

// --------------------------------------------------------------- the model

struct Clave {
  QString art, dep, lote, serie;
  bool operator<(const Clave& o) const { return std::tie(art, dep, lote, serie) < std::tie(o.art, o.dep, o.lote, o.serie); }
  bool operator==(const Clave& o) const = default;
};
using Saldos = std::map<Clave, Dz>;

struct Item {
  QString lote, serie;
  Dz cantidad = 0;
};

// A lot or serial entry of a list: blanks around it dropped; "-" is an
// empty cell.
QString Entrada(const std::string& e) {
  const QString t = Q(e).trimmed();
  return t == "-" ? QString() : t;
}
void Divide(const std::string& e, QString& lote, QString& serie) {
  const QString t = Q(e);
  const qsizetype k = t.indexOf(kUnion);
  lote = Entrada((k < 0 ? t : t.left(k)).toStdString());
  serie = k < 0 ? QString() : Entrada(t.mid(k + 1).toStdString());
}
// A quantity of an outgoing or size list: "-" and empty are 0.
Dz CantidadDeLista(const std::string& e) {
  const QString t = Q(e).trimmed();
  if (t.isEmpty() || t == "-") return 0;
  const qsizetype p = t.indexOf(u',') >= 0 ? t.indexOf(u',') : t.indexOf(u'.');
  return *modelo::Redondea(false, (p < 0 ? t : t.left(p)).toStdString(), p < 0 ? std::string() : t.mid(p + 1).toStdString());
}

// The movements of one line (a size, with the line's sign): one per lot,
// serial or size of its lists, the quantities adding up to the line's.
std::vector<Item> Expande(const LineaGen& l, bool entrada, Dz total) {
  std::vector<Item> items;
  Dz resto = total < 0 ? -total : total;
  const int signo = total < 0 ? -1 : 1;
  auto toma = [&](const QString& lote, const QString& serie, Dz q) {
    q = std::min(q < 0 ? -q : q, resto);
    if (q <= 0) return;
    items.push_back({lote, serie, q * signo});
    resto -= q;
  };
  auto en = [](const std::vector<std::string>& v, size_t j) { return j < v.size() ? v[j] : std::string(); };
  if (!entrada || l.talle) {
    // Entries (lot and serial, or a size) with the quantity of each.
    for (size_t j = 0; j < l.lotes.size() && resto > 0; ++j) {
      QString lote, serie;
      Divide(l.lotes[j], lote, serie);
      if (l.talle) serie.clear();
      toma(lote, serie, CantidadDeLista(en(l.series, j)));
    }
    toma(QString(), QString(), resto);
    return items;
  }
  if (l.perecedero) {
    toma(Entrada(l.loteSimple), QString(), resto);
    return items;
  }
  if (l.serie) {
    // One unit per serial number (per lot when no serial was given).
    const bool porSerie = !l.series.empty();
    const auto& e = porSerie ? l.series : l.lotes;
    for (size_t j = 0; j < e.size() && resto > 0; ++j) {
      if (porSerie) toma(Entrada(en(l.lotes, j)), Entrada(e[j]), 10000);
      else toma(Entrada(e[j]), QString(), 10000);
    }
    toma(QString(), QString(), resto);
    return items;
  }
  // Lots and serials taken position by position (a serial given with its
  // lot when the serial list has none); as many movements as distinct pairs,
  // a unit with neither being one of them: one pair (maybe repeated) or none
  // is one movement of the whole line, more are a unit per entry.
  std::vector<std::pair<QString, QString>> pares;
  std::set<std::pair<QString, QString>> distintos;
  for (size_t j = 0; j < std::max(l.lotes.size(), l.series.size()); ++j) {
    QString lote, serieDelLote;
    Divide(en(l.lotes, j), lote, serieDelLote);
    QString serie = Entrada(en(l.series, j));
    if (serie.isEmpty()) serie = serieDelLote;
    pares.push_back({lote, serie});
    distintos.insert({Norm(lote), Norm(serie)});
  }
  if (distintos.size() <= 1) {
    std::pair<QString, QString> p;
    for (const auto& x : pares)
      if (!x.first.isEmpty() || !x.second.isEmpty()) {
        p = x;
        break;
      }
    toma(p.first, p.second, resto);
    return items;
  }
  for (const auto& p : pares) toma(p.first, p.second, 10000);
  toma(QString(), QString(), resto);
  return items;
}

// The sign with which a voucher type moves stock; unknown types have none.
std::optional<int> Signo(const std::string& tipo) {
  static const std::map<std::string, int> signos = {{"AJP", 1}, {"FC", -1}, {"FCC", 1}, {"RMC", 1},
                                                    {"TRP", 0}, {"OP", 0},  {"OT", 0}};
  const auto s = signos.find(tipo);
  if (s == signos.end()) return std::nullopt;
  return s->second;
}

bool Conocido(const QString& articulo) { return ArticulosConocidos().count(Norm(articulo)) > 0; }
bool DepositoConocido(const QString& d) { return d == "1" || d == "2" || d == "3"; }

// A posting's expected outcome.
struct Efecto {
  bool aceptado = false;
  Saldos delta, deltaUd;  // in the line's unit and in its other unit
  int descargas = 0;
  // The amounts each posted article's rows may carry.
  std::multimap<QString, std::vector<Dz>> importes;
};

class Modelo {
 public:
  explicit Modelo(const Mundo& m) : mundo_(m) {
    for (size_t k = 0; k < m.usadasPE.size(); ++k) saldos[{"guante", "1", "", ""}] += 10000;
  }

  Saldos saldos, saldosUd;
  int descargas = 0;

  // A line's quantity in its other unit: a weighed line's, or, where the
  // configuration posts equivalent units, what its equivalent-unit cell
  // holds (0 when empty); none when the line has no other unit. A text that
  // is no number refuses the posting.
  std::optional<Tecleado> OtraUnidad(const LineaGen& l) const {
    if (l.otra == Otra::Pesable) return l.cantidadUd;
    if (!mundo_.udEquiv) return std::nullopt;
    return l.otra == Otra::Equivalente ? l.cantidadUd : Tecleado{"", Dz{0}};
  }

  Efecto Calcula(const PosteoGen& p) const {
    Efecto e;
    const std::optional<int> signo = Signo(p.tipo);
    if (!signo) return e;
    const bool op = p.tipo == "OP";
    if (*signo == 0 && !p.transferencia && !op) return e;
    const QString deposito = "1";
    const QString destino = op ? deposito : Q(p.destino).trimmed();
    if (p.transferencia && !op && destino.isEmpty()) return e;
    // Every line posted is checked before anything counts.
    struct Posteada {
      const LineaGen* l;
      Dz q;
      QString dep;
    };
    std::vector<Posteada> lineas;
    for (const LineaGen& l : p.lineas) {
      if (Q(l.articulo).trimmed().isEmpty()) continue;
      if (l.cantidad.Rechazado()) return e;
      if (*l.cantidad.valor == 0) continue;
      if (!Conocido(Q(l.articulo))) return e;
      for (const Tecleado* t : {&l.precio, &l.costo, &l.impuestos, &l.descuento, &l.ivarni})
        if (t->Rechazado()) return e;
      if (const auto ud = OtraUnidad(l); ud && ud->Rechazado()) return e;
      const QString propio = Q(l.deposito).trimmed();
      const QString dep = propio.isEmpty() ? deposito : propio;
      // A production order's inputs go out of its own warehouse, whatever
      // their line says.
      if (!(op && !l.producido) && !DepositoConocido(dep)) return e;
      if (p.transferencia && !DepositoConocido(destino)) return e;
      lineas.push_back({&l, *l.cantidad.valor, dep});
      e.importes.insert({Norm(Q(l.articulo)), {*l.precio.valor, *l.costo.valor, *l.impuestos.valor,
                                               *l.descuento.valor, *l.ivarni.valor}});
    }
    auto suma = [&](const QString& art, const QString& dep, const QString& lote, const QString& serie, Dz q,
                    Dz ud = 0) {
      e.delta[{Norm(art), Norm(dep), Norm(lote), Norm(serie)}] += q;
      e.deltaUd[{Norm(art), Norm(dep), Norm(lote), Norm(serie)}] += ud;
    };
    // The movements of a line posted with sign s: each takes its share of
    // the line's quantity in the other unit, ud * (what the movements up to
    // it take) / total rounded half away from zero, less what those before
    // it took.
    auto mueve = [&](const LineaGen& l, const QString& dep, bool entrada, Dz total, int s) {
      const std::optional<Tecleado> ud = OtraUnidad(l);
      Dz acumulado = 0, antes = 0;
      for (const Item& i : Expande(l, entrada, total)) {
        Dz parte = 0;
        if (ud) {
          acumulado += i.cantidad;
          const Dz hasta = modelo::Proporcion(*ud->valor, acumulado, total);
          parte = hasta - antes;
          antes = hasta;
        }
        suma(Q(l.articulo), dep, i.lote, i.serie, s * i.cantidad, s * parte);
      }
    };
    // The lines: a transfer out of the origin and into the destination, a
    // production order its product in and its inputs out.
    for (const Posteada& x : lineas) {
      const LineaGen& l = *x.l;
      if (p.transferencia && !op) {
        mueve(l, x.dep, false, x.q, -1);
        mueve(l, destino, false, x.q, 1);
      } else if (op) {
        mueve(l, l.producido ? x.dep : destino, l.producido, x.q, l.producido ? 1 : -1);
      } else {
        mueve(l, x.dep, *signo > 0, x.q, *signo);
      }
    }
    // The components: drawn from the lots of the warehouse, first lot first,
    // after what the earlier lines drew. A transfer's two discharges put the
    // same lots in and take them out again: they change no balance.
    const int s = op ? -1 : (p.transferencia ? 1 : *signo);
    std::map<std::pair<QString, QString>, Dz> tomado;
    bool hayDescarga = false;
    for (const Posteada& x : lineas) {
      const LineaGen& l = *x.l;
      const std::vector<Componente>* comps = Componentes(Q(l.articulo));
      if (!comps) continue;
      hayDescarga = true;
      const QString dep = (p.transferencia || op) ? destino : x.dep;
      if (p.transferencia && !op) continue;  // nets to zero
      // A blend goes back out (or in) as it turns into its components, in
      // its other unit too; its components follow a weighed line's quantity
      // in the base unit when it has one.
      const std::optional<Tecleado> ud = OtraUnidad(l);
      if (l.porcentaje)
        suma(Q(l.articulo), dep, QString(), QString(), x.q * (s == -1 ? 1 : -1), ud ? *ud->valor * (s == -1 ? 1 : -1) : 0);
      const Dz base = l.porcentaje && l.otra == Otra::Pesable && *ud->valor > 0 ? *ud->valor : x.q;
      for (const Componente& c : *comps) {
        const int den = c.den * (l.porcentaje ? 100 : 1);
        const __int128 producto = static_cast<__int128>(base) * c.num;
        const __int128 mitad = producto < 0 ? -producto : producto;
        Dz necesidad = static_cast<Dz>((2 * mitad + den) / (2 * den));  // half away from zero
        if (producto < 0) necesidad = -necesidad;
        if (necesidad == 0) continue;
        if (necesidad < 0) {
          suma(Q(c.articulo), dep, QString(), QString(), s * necesidad);
          continue;
        }
        Dz& antes = tomado[{Norm(Q(c.articulo)), Norm(dep)}];
        Dz acumulado = 0, puesto = 0;
        for (const auto& [lote, q] : LotesEnStock(Q(c.articulo), dep)) {
          const Dz desde = std::max(acumulado, antes), hasta = std::min(acumulado + q, antes + necesidad);
          if (hasta > desde) {
            suma(Q(c.articulo), dep, lote, QString(), s * (hasta - desde));
            puesto += hasta - desde;
          }
          acumulado += q;
        }
        if (puesto < necesidad) suma(Q(c.articulo), dep, QString(), QString(), s * (necesidad - puesto));
        antes += necesidad;
      }
    }
    if (hayDescarga) e.descargas = p.transferencia && !op ? 2 : 1;
    e.aceptado = true;
    return e;
  }

  int aplicados = 0;
  void Aplica(const Efecto& e) {
    aplicados++;
    for (const auto& [k, q] : e.delta) saldos[k] += q;
    for (const auto& [k, q] : e.deltaUd) saldosUd[k] += q;
    descargas += e.descargas;
  }

 private:
  const std::vector<Componente>* Componentes(const QString& articulo) const {
    const QString n = Norm(articulo);
    if (n == "kit2") return &mundo_.kit2;
    const auto c = ComponentesFijos().find(n);
    return c == ComponentesFijos().end() ? nullptr : &c->second;
  }
  // The lots of an article in stock in a warehouse, in lot order as the
  // database orders them (trailing blanks and letter case aside), each
  // with its quantity.
  std::vector<std::pair<QString, Dz>> LotesEnStock(const QString& articulo, const QString& dep) const {
    std::vector<std::pair<QString, Dz>> r;
    for (const LoteStock& l : mundo_.lotes)
      if (Norm(Q(l.articulo)) == Norm(articulo) && QString::number(l.deposito) == dep && l.medios > 0)
        r.push_back({Almacenado(l.lote), Dz{l.medios} * 5000});
    auto ci = [](const QString& t) {
      QString x = t;
      while (x.endsWith(u' ')) x.chop(1);
      return x.toCaseFolded();
    };
    std::stable_sort(r.begin(), r.end(), [&](const auto& a, const auto& b) { return ci(a.first).compare(ci(b.first)) < 0; });
    return r;
  }
  Mundo mundo_;
};

// ------------------------------------------------------------- description

std::string Describe(const LineaGen& l) {
  std::ostringstream s;
  s << "'" << l.articulo << "' " << l.cantidad;
  if (!l.deposito.empty()) s << " dep " << l.deposito;
  if (l.serie) s << " serial";
  if (l.otra == Otra::Pesable) s << " weighed " << l.cantidadUd << " KG";
  if (l.otra == Otra::Equivalente) s << " equivalent " << l.cantidadUd << " CJ";
  if (l.talle) s << " size";
  if (l.perecedero) s << " perishable '" << l.loteSimple << "'";
  if (l.porcentaje) s << " by-percentage";
  if (l.producido) s << " produced";
  if (!l.lotes.empty()) s << " lots " << Lista(l.lotes);
  if (!l.series.empty()) s << " serials " << Lista(l.series);
  if (!l.precio.texto.empty() || !l.costo.texto.empty())
    s << " price " << l.precio << " cost " << l.costo << " taxes " << l.impuestos << " discount " << l.descuento
      << " ivarni " << l.ivarni;
  return s.str();
}

std::string Describe(const PosteoGen& p) {
  std::ostringstream s;
  s << p.tipo << " " << p.Clave().toStdString();
  if (p.transferencia) s << " to '" << p.destino << "'";
  for (const LineaGen& l : p.lineas) s << "\n      line " << Describe(l);
  return s.str();
}

void Describe(std::ostringstream& s, const Accion& a, const std::string& sangria) {
  switch (a.que) {
    case Que::Ya: s << sangria << "[" << a.indice << "] post at once " << Describe(a.posteo) << "\n"; break;
    case Que::Lote: s << sangria << "[" << a.indice << "] post as batch " << Describe(a.posteo) << "\n"; break;
    case Que::Corre:
      s << sangria << "[" << a.indice << "] run the batches" << (a.ultimoPrimero ? ", last first" : "") << "\n";
      break;
    case Que::Anidado:
      s << sangria << "nested lock (" << (a.confirma ? "committed" : "abandoned")
        << (a.correDespues ? ", its batches run after it" : "") << ")\n";
      for (const Accion& b : a.dentro) Describe(s, b, sangria + "  ");
      break;
  }
}

std::string Describe(const Caso& c) {
  std::ostringstream s;
  s << "KIT2 =";
  for (const Componente& k : c.mundo.kit2) s << " " << k.articulo << " x " << k.num << "/" << k.den;
  s << "\nstock lots:";
  for (const LoteStock& l : c.mundo.lotes)
    s << " [" << l.articulo << " dep " << l.deposito << " '" << l.lote << "' " << l.medios / 2.0 << "]";
  s << "\nPE book next " << c.mundo.libroPE << ", keys used:";
  for (int k : c.mundo.usadasPE) s << " " << k;
  if (c.mundo.udEquiv) s << "\nConfirmaUDEquiv SI";
  s << "\n";
  for (const Bloque& b : c.bloques) {
    if (b.retencion == Retencion::Ninguna) {
      s << "without lock: ";
      Describe(s, b.acciones[0], "");
      continue;
    }
    s << (b.retencion == Retencion::Bloqueo ? "lock (" : "the caller's own transaction (")
      << (b.confirma ? "committed" : "abandoned") << ")\n";
    for (const Accion& a : b.acciones) Describe(s, a, "  ");
  }
  if (c.pasoFalla >= 0) s << "failure at statement " << c.sentenciaFalla << " of step [" << c.pasoFalla << "]\n";
  return s.str();
}

// --------------------------------------------------------------- the run

class Posteos : public ConPosteo {
 public:
  void TestBody() override {}
  void Abre() { SetUp(); }
  void Cierra() { TearDown(); }

  void Instala(const Mundo& m) {
    Articulo("KIT2", "Kit de guardia");
    for (const Componente& c : m.kit2) Insumo("KIT2", Q(c.articulo), double(c.num) / c.den, Q(c.unidad));
    for (const LoteStock& l : m.lotes)
      e.Sql("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, CANTIDAD) VALUES (" +
            ClsDatos::Literal(gUtil.FormateaCodigo(Q(l.articulo), 25)) + ", " +
            ClsDatos::Literal(gUtil.FormateaCodigo(QString::number(l.deposito), 4)) + ", " +
            ClsDatos::Literal(Almacenado(l.lote)) + ", " + ClsDatos::Numero(l.medios / 2.0) + ")");
    e.Sql("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = " + QString::number(m.libroPE) + " WHERE CODIGO = '  PE'");
    if (m.udEquiv) Config("ConfirmaUDEquiv", "SI");
    for (int k : m.usadasPE)
      e.Sql("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDDEPOSITO, IDARTICULO, CANTIDAD) VALUES ('  PE', '0001" +
            QString::number(k).rightJustified(8, u'0') + "X', 1, '   1', " +
            ClsDatos::Literal(gUtil.FormateaCodigo("GUANTE", 25)) + ", 1)");
  }

  // Lays the voucher out in the articles grid and posts it; antes runs just
  // before the posting.
  bool Posta(const PosteoGen& p, bool enLote, QString* lote, const std::function<void()>& antes) {
    Grilla(Q(p.tipo));
    for (const LineaGen& l : p.lineas) {
      Linea(Q(l.articulo), l.cantidad.Texto());
      const int f = lineas;
      auto pon = [&](int c, const QString& t) { g->SetTextMatrix(f, c, t); };
      pon(col::kDeposito, Q(l.deposito));
      if (l.otra == Otra::Pesable) {
        pon(col::kPesable, "-1");
        pon(col::kUnidadBase, "KG");
        pon(col::kCantidadUd, l.cantidadUd.Texto());
      } else if (l.otra == Otra::Equivalente) {
        pon(col::kUdEquiv, "CJ");
        pon(col::kCantidadEquiv, l.cantidadUd.Texto());
      }
      if (l.serie) pon(col::kPideSerie, "-1");
      if (l.talle) pon(col::kPideTalle, "-1");
      if (l.perecedero) pon(col::kPerecedero, "-1");
      if (l.porcentaje) pon(col::kInsumosPorPorcentaje, "-1");
      if (l.producido) pon(col::kCantidadInsumo, "-1");
      pon(col::kNroLote, l.perecedero ? Q(l.loteSimple) : Q(Lista(l.lotes)));
      pon(col::kNroSerie, Q(Lista(l.series)));
      pon(col::kImporte, l.precio.Texto());
      pon(col::kCosto, l.costo.Texto());
      pon(col::kImpuestos, l.impuestos.Texto());
      pon(col::kPorcDto, l.descuento.Texto());
      pon(col::kIvaRni, l.ivarni.Texto());
    }
    hayError = false;
    antes();
    const bool ok = cptes->ActualizaStock(g, Q(p.tipo), p.Clave(), "0", "2026-11-20", "1", Q(p.destino), QString(),
                                          QString(), QString(), p.transferencia, "NULL", enLote, lote, &hayError);
    RC_ASSERT(ok != hayError);
    return ok;
  }

  struct Fila {
    QString tc, clave, art, dep, lote, serie, origen;
    long secuencia = 0;
    qint64 id = 0;
    double cantidad = 0, cantidadUd = 0;
    std::vector<double> importes;
  };

  std::vector<Fila> Filas() {
    Recordset rs;
    gDatos.AbreRecordset("SELECT TC, IDCOMPROBANTE, IDARTICULO, IDDEPOSITO, NROLOTE, NROSERIE, SECUENCIA, CANTIDAD, "
                         "IFNULL(TC_ORIGEN, '') || '/' || IFNULL(IDCOMPROBANTE_ORIGEN, ''), PRECIOVENTA, COSTO, "
                         "IMPUESTOS, DTOITEM, IVARNI, ID, IFNULL(CANTIDADUD, 0) FROM V_MV_STOCK",
                         rs);
    std::vector<Fila> r;
    auto texto = [&](int i) { return rs.Fields(i).IsNull() ? QString() : rs.Fields(i).Value().toString(); };
    for (; !rs.Eof(); rs.MoveNext()) {
      Fila f;
      f.tc = texto(0).trimmed();
      f.clave = texto(1).trimmed();
      f.art = texto(2);
      f.dep = texto(3);
      f.lote = texto(4);
      f.serie = texto(5);
      f.origen = texto(8);
      f.secuencia = rs.Fields(6).Value().toLongLong();
      f.cantidad = rs.Fields(7).Value().toDouble();
      for (int i = 9; i < 14; ++i) f.importes.push_back(rs.Fields(i).IsNull() ? 0.0 : rs.Fields(i).Value().toDouble());
      f.id = rs.Fields(14).Value().toLongLong();
      f.cantidadUd = rs.Fields(15).Value().toDouble();
      r.push_back(f);
    }
    return r;
  }

  int Libro() { return e.Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  PE'").toInt(); }
};

// Whether a stored amount is the model's: to the ten-thousandth where a
// double holds that many digits, else as near as a double gets.
bool MismoImporte(double guardado, Dz esperado) {
  if (std::llabs(esperado) < 100000000000000LL) return std::llround(guardado * 10000.0) == esperado;
  const double e = static_cast<double>(esperado) / 10000.0;
  return std::fabs(guardado - e) <= std::fabs(e) * 1e-14;
}

std::string Saldos_(const Saldos& s) {
  std::ostringstream o;
  for (const auto& [k, q] : s)
    if (q != 0)
      o << "  " << k.art.toStdString() << "|" << k.dep.toStdString() << "|" << k.lote.toStdString() << "|"
        << k.serie.toStdString() << " = " << modelo::Texto(q) << "\n";
  return o.str();
}


const QString kPropia = "UPDATE V_MA_ARTICULOS SET COSTO = COSTO WHERE 1 = 0";

class Corrida {
 public:
  Corrida(Posteos& c, FallaEnSentencia& falla, const Caso& caso) : c_(c), falla_(falla), caso_(caso), m_(caso.mundo) {
    libroInicial_ = caso.mundo.libroPE;
  }

  void Todo() {
    Compara("start");
    for (const Bloque& b : caso_.bloques) {
      if (b.retencion == Retencion::Ninguna) {
        bool perdido = false;
        Paso(b.acciones[0], perdido);
        continue;
      }
      Bloqueo(b);
    }
  }

 private:
  struct Pendiente {
    QString lote;
    Efecto efecto;
  };

  void Arma(int indice) {
    if (indice == caso_.pasoFalla) falla_.Arma(caso_.sentenciaFalla);
  }
  bool Desarma() {
    const bool disparada = falla_.Disparada();
    if (disparada) disparadas_++;
    falla_.Desarma();
    return disparada;
  }

  // A step at once, as a batch or the run of the batches. perdido: a
  // failure took the caller's transaction back.
  void Paso(const Accion& a, bool& perdido) {
    switch (a.que) {
      case Que::Ya: {
        const Efecto e = m_.Calcula(a.posteo);
        qint64 ultimoId = 0;
        for (const auto& f : c_.Filas()) ultimoId = std::max(ultimoId, f.id);
        const bool ok = c_.Posta(a.posteo, false, nullptr, [&] { Arma(a.indice); });
        if (Desarma()) {
          RC_ASSERT(!ok);
          perdido = enBloqueo_;
          if (!perdido) Compara("after posting " + a.posteo.Clave().toStdString() + " failed");
          return;
        }
        if (ok != e.aceptado) {
          RC_FAIL("the posting " + std::string(ok ? "went through" : "was refused") + ", the model says it " +
                  (e.aceptado ? "goes through" : "is refused") + ": " + Describe(a.posteo));
        }
        if (ok) {
          m_.Aplica(e);
          ComparaImportes(a.posteo, e, ultimoId);
        }
        Compara("after posting " + a.posteo.Clave().toStdString() + " at once");
        return;
      }
      case Que::Lote: {
        const Efecto e = m_.Calcula(a.posteo);
        QString lote = kPropia;  // the caller's own statement, kept first
        const bool ok = c_.Posta(a.posteo, true, &lote, [&] { Arma(a.indice); });
        if (Desarma()) {
          RC_ASSERT(!ok);
          RC_ASSERT(lote == kPropia);
          perdido = enBloqueo_;
          return;
        }
        if (ok != e.aceptado) {
          RC_FAIL("the batch posting " + std::string(ok ? "went through" : "was refused") + ", the model says it " +
                  (e.aceptado ? "goes through" : "is refused") + ": " + Describe(a.posteo));
        }
        if (!ok) RC_ASSERT(lote == kPropia);
        if (ok) {
          RC_ASSERT(lote == kPropia || lote.startsWith(kPropia + "\r"));
          CompruebaLiterales(a.posteo, lote.mid(kPropia.size()), e);
          (enBloqueo_ ? pendientes_ : sueltos_).push_back({lote, e});
        }
        Compara("after posting " + a.posteo.Clave().toStdString() + " as a batch (nothing runs)");
        return;
      }
      case Que::Corre: {
        Arma(a.indice);
        if (!enBloqueo_) {
          CorreSueltos(a.ultimoPrimero);
          Desarma();
          Compara("after running the batches made without a lock");
          return;
        }
        Corre(perdido);
        if (perdido) return;
        Desarma();
        Compara("after running the batches");
        return;
      }
      case Que::Anidado: break;
    }
  }

  // Runs the batches handed back so far, in order.
  void Corre(bool& perdido) {
    std::vector<Pendiente> lotes;
    lotes.swap(pendientes_);
    for (const Pendiente& p : lotes) {
      try {
        gDatos.Ejecuta(p.lote);
      } catch (const std::exception&) {
        RC_ASSERT(Desarma());
        perdido = true;
        return;
      }
      m_.Aplica(p.efecto);
    }
  }

  // Runs the batches made without a lock, in the order asked: each is one
  // transaction of its own, and one that fails writes nothing and is gone.
  void CorreSueltos(bool ultimoPrimero) {
    std::vector<Pendiente> lotes;
    lotes.swap(sueltos_);
    if (ultimoPrimero) std::reverse(lotes.begin(), lotes.end());
    for (const Pendiente& p : lotes) {
      try {
        gDatos.Ejecuta(p.lote);
        m_.Aplica(p.efecto);
      } catch (const std::exception&) {
        RC_ASSERT(falla_.Disparada());
      }
    }
  }

  // The caller's hold on its steps: the stock lock, or its own transaction.
  struct Retenida {
    std::unique_ptr<TransaccionStock> bloqueo;
    explicit Retenida(bool propia) {
      if (propia) gDatos.Conexion().BeginTrans();
      else bloqueo = std::make_unique<TransaccionStock>();
    }
    ~Retenida() {
      if (!bloqueo) gDatos.Conexion().RollbackTrans();
    }
    void Confirma() {
      if (bloqueo) bloqueo->Confirma();
      else gDatos.Conexion().CommitTrans();
    }
  };

  void Bloqueo(const Bloque& b) {
    const Modelo antes = m_;
    enBloqueo_ = true;
    bool perdido = false;
    {
      auto bloqueo = std::make_unique<Retenida>(b.retencion == Retencion::Propia);
      for (const Accion& a : b.acciones) {
        if (a.que != Que::Anidado) {
          Paso(a, perdido);
        } else {
          // Batches handed back before the nested lock run first: what the
          // nested lock takes back is its own work.
          Corre(perdido);
          if (perdido) break;
          const Modelo antesAnidado = m_;
          auto anidado = std::make_unique<TransaccionStock>();
          for (const Accion& x : a.dentro) {
            Paso(x, perdido);
            if (perdido) break;
          }
          if (!perdido && !a.correDespues) Corre(perdido);
          if (!perdido && a.confirma) anidado->Confirma();
          anidado.reset();
          if (!perdido && !a.confirma) {
            m_ = antesAnidado;
            Compara("after a nested lock was abandoned");
          }
        }
        if (perdido) break;
      }
      if (!perdido) Corre(perdido);
      if (perdido) {
        // The failure took the whole transaction back: the holder's commit
        // says so.
        bool fallo = false;
        try {
          bloqueo->Confirma();
        } catch (const std::exception&) {
          fallo = true;
        }
        RC_ASSERT(fallo);
        m_ = antes;
      } else if (b.confirma) {
        bloqueo->Confirma();
      } else {
        m_ = antes;
      }
    }
    enBloqueo_ = false;
    pendientes_.clear();
    RC_ASSERT(!gDatos.Conexion().EnTransaccion());
    const std::string que = b.retencion == Retencion::Propia ? "the caller's own transaction" : "a lock";
    Compara((perdido ? "after a failure inside " : "after ") + que + (perdido ? "" : b.confirma ? " committed" : " abandoned"));
  }

  void Compara(const std::string& cuando) {
    const std::vector<Posteos::Fila> filas = c_.Filas();
    Saldos db, dbUd;
    std::set<std::tuple<QString, QString, long>> secuencias;
    std::map<QString, std::set<QString>> origenesPE;
    int mayorPE = 0;
    for (const auto& f : filas) {
      db[{Norm(f.art), Norm(f.dep), Norm(f.lote), Norm(f.serie)}] += std::llround(f.cantidad * 10000.0);
      dbUd[{Norm(f.art), Norm(f.dep), Norm(f.lote), Norm(f.serie)}] += std::llround(f.cantidadUd * 10000.0);
      if (!secuencias.insert({Norm(f.tc), f.clave, f.secuencia}).second)
        RC_FAIL(cuando + ": sequence " + std::to_string(f.secuencia) + " of " + f.tc.toStdString() + " " +
                f.clave.toStdString() + " is written twice");
      if (Norm(f.tc) == "pe") {
        origenesPE[f.clave].insert(f.origen);
        mayorPE = std::max(mayorPE, f.clave.mid(4, 8).toInt());
      }
    }
    auto sinCeros = [](Saldos s) {
      for (auto i = s.begin(); i != s.end();) i = i->second == 0 ? s.erase(i) : std::next(i);
      return s;
    };
    if (sinCeros(db) != sinCeros(m_.saldos))
      RC_FAIL(cuando + ": the balances of V_MV_STOCK are\n" + Saldos_(db) + "the model's are\n" + Saldos_(m_.saldos));
    if (sinCeros(dbUd) != sinCeros(m_.saldosUd))
      RC_FAIL(cuando + ": the balances of V_MV_STOCK in the other unit are\n" + Saldos_(dbUd) + "the model's are\n" +
              Saldos_(m_.saldosUd));
    for (const auto& [clave, origenes] : origenesPE)
      if (origenes.size() > 1) RC_FAIL(cuando + ": the PE key " + clave.toStdString() + " serves two vouchers");
    const int claves = static_cast<int>(origenesPE.size());
    const int esperadas = static_cast<int>(caso_.mundo.usadasPE.size()) + m_.descargas;
    if (claves != esperadas)
      RC_FAIL(cuando + ": " + std::to_string(claves) + " PE keys stored for " + std::to_string(esperadas) +
              " discharges (and keys used before)");
    const int libro = c_.Libro();
    const int libroEsperado = m_.descargas > 0 ? mayorPE + 1 : libroInicial_;
    if (libro != libroEsperado)
      RC_FAIL(cuando + ": the PE book hands out " + std::to_string(libro) + " next, expected " +
              std::to_string(libroEsperado));
  }

  // The amounts of the rows a posting wrote at once (those after desdeId).
  void ComparaImportes(const PosteoGen& p, const Efecto& e, qint64 desdeId) {
    for (const auto& f : c_.Filas()) {
      if (f.id <= desdeId || f.clave != p.Clave() || Norm(f.tc) == "pe") continue;
      bool alguna = false;
      const auto [desde, hasta] = e.importes.equal_range(Norm(f.art));
      for (auto i = desde; i != hasta && !alguna; ++i) {
        bool igual = true;
        for (size_t k = 0; k < 5; ++k) igual = igual && MismoImporte(f.importes[k], i->second[k]);
        alguna = igual;
      }
      if (!alguna) {
        std::ostringstream s;
        s << "posting " << p.Clave().toStdString() << ": a row of " << f.art.trimmed().toStdString()
          << " stores price, cost, taxes, discount, ivarni =";
        for (double d : f.importes) s << " " << QString::number(d, 'f', 6).toStdString();
        s << "; the model's:";
        for (auto i = desde; i != hasta; ++i) {
          s << " [";
          for (Dz d : i->second) s << " " << modelo::Texto(d);
          s << " ]";
        }
        RC_FAIL(s.str());
      }
    }
  }

  // The statements of a batch carry every quantity as a decimal of four
  // decimals at most and every amount exactly as the model has it.
  void CompruebaLiterales(const PosteoGen& p, const QString& lote, const Efecto& e) {
    for (const QString& pieza : lote.split(u'\r', Qt::SkipEmptyParts)) {
      const QString sentencia = pieza.trimmed();
      if (!sentencia.startsWith("INSERT INTO V_MV_STOCK(")) continue;
      const qsizetype abre = sentencia.indexOf(u'('), cierra = sentencia.indexOf(u')');
      const QStringList columnas = sentencia.mid(abre + 1, cierra - abre - 1).split(u',');
      const qsizetype valores = sentencia.indexOf(" VALUES (", cierra);
      RC_ASSERT(valores > 0);
      QStringList v;
      QString actual;
      bool comillas = false;
      for (qsizetype i = valores + 9; i < sentencia.size(); ++i) {
        const QChar ch = sentencia[i];
        if (ch == u'\'') comillas = !comillas;
        if (!comillas && (ch == u',' || (ch == u')' && i == sentencia.size() - 1))) {
          v << actual.trimmed();
          actual.clear();
        } else {
          actual += ch;
        }
      }
      RC_ASSERT(v.size() == columnas.size());
      auto valor = [&](const char* nombre) { return v[columnas.indexOf(QLatin1String(nombre))]; };
      for (const char* nombre : {"Cantidad", "CantidadUD"}) {
        if (!columnas.contains(QLatin1String(nombre))) continue;
        const QString cantidad = valor(nombre);
        if (!modelo::LiteralExacto(cantidad))
          RC_FAIL("batch of " + p.Clave().toStdString() + ": " + nombre + " is written " + cantidad.toStdString());
      }
      if (ClsDatos::DeshaceLiteral(valor("TC")).trimmed() == "PE") continue;
      const QString art = Norm(ClsDatos::DeshaceLiteral(valor("IdArticulo")));
      bool alguna = false;
      const auto [desde, hasta] = e.importes.equal_range(art);
      QStringList escritos;
      for (const char* n : {"PrecioVenta", "Costo", "Impuestos", "DtoItem", "IVARNI"}) escritos << valor(n);
      for (auto i = desde; i != hasta && !alguna; ++i) {
        bool igual = true;
        for (int k = 0; k < 5; ++k) igual = igual && modelo::LiteralExacto(escritos[k]) == i->second[size_t(k)];
        alguna = igual;
      }
      if (!alguna) {
        std::string s = "batch of " + p.Clave().toStdString() + ": a row of " + art.toStdString() +
                        " writes price, cost, taxes, discount, ivarni " + escritos.join(" ").toStdString() +
                        "; the model's:";
        for (auto i = desde; i != hasta; ++i) {
          s += " [";
          for (Dz d : i->second) s += " " + modelo::Texto(d);
          s += " ]";
        }
        RC_FAIL(s);
      }
    }
  }

  Posteos& c_;
  FallaEnSentencia& falla_;
  const Caso& caso_;
  Modelo m_;
  int libroInicial_ = 0;
  bool enBloqueo_ = false;  // under the stock lock or in the caller's own transaction
  std::vector<Pendiente> pendientes_, sueltos_;  // batches made under a lock, and without one
 public:
  int disparadas_ = 0;
  int Aplicados() const { return m_.aplicados; }
  int Descargas() const { return m_.descargas; }
};

}  // namespace

TEST(ModeloPosteo, BalancesKeysAndAmountsFollowTheModel) {
  propiedad::Comprueba(250, [] {
    const Caso caso = GeneraCaso();
    RC_LOG() << Describe(caso);
    FallaEnSentencia falla;
    Posteos c;
    c.Abre();
    c.Instala(caso.mundo);
    Corrida corrida(c, falla, caso);
    corrida.Todo();
    RC_TAG(corrida.disparadas_ > 0 ? "failure injected" : "no failure", std::min(corrida.Aplicados(), 3), std::min(corrida.Descargas(), 2));
    c.Cierra();
  });
}
