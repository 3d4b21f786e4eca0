// The lot, serial and position requests of a voucher checked against a small
// model of the stock they hand out.
//
// A case is a warehouse's stock of one article by lot and serial and by
// position and lot (codes that differ only in letter case or trailing
// blanks, hold accents or "*", or hold a list separator "|" or U+00FF; one
// position and lot in two units; rows with nothing), a voucher grid of up to
// four lines (of the article, in either letter case, or of another one) and
// a run of requests: outgoing lot and serial requests for any line, with the
// grid's current row on that line or another, the line being edited given or
// not, the dialog shown or accepted unseen, accepted as it loads, with
// quantities typed (whole numbers, and texts a quantity cell must refuse:
// not finite, out of range, "1,2,3"), or cancelled; position requests
// (positions, or positions and lots) accepted, typed into, proposed anew or
// cancelled; serial entry requests whose serials hold "%"; entry requests
// reopened on lots and serials joined, as an outgoing list writes them;
// lines copied onto another line of the article, their lists held by the
// caller; and reopenings of a line on its lists, naming its row or not.
//
// After every request:
//  1. no lot and serial, and no position and lot, is handed out beyond its
//     stock, across all the lines of the voucher (the lot and serial
//     requests) or within the line (the position requests, which know no
//     other line); no entry that gives a quantity names a lot, serial or
//     position holding a separator; an accepted line's entries add up to
//     the quantity handed back;
//  2. a new request accepted as it loads takes what the clean rows can give
//     (a request accepted unseen is accepted exactly when they cover it);
//  3. a line reopened on its own lists and accepted at once gives back the
//     same lists and the same quantity;
//  4. a quantity cell keeps its editor open on a text that is no finite
//     number or is out of range, and never stores it as 0;
//  5. a message about a serial names the serial as it was typed;
//  6. an entry request on lots and serials joined is accepted, and the
//     posting reads what it hands back as what it was given.
//
// It runs a fixed number of cases in the suite; RC_PARAMS="max_success=N"
// runs N (see support/propiedad.h).
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QRegularExpression>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "base_lotes.h"
#include "lots/columnas_lotes.h"
#include "platform/celdas.h"
#include "platform/datos/cls_datos.h"
#include "platform/interaccion.h"
#include "support/modelo_numeros.h"
#include "support/propiedad.h"
#include "vouchers/columnas_cptes.h"
#include "vouchers/posteo_stock.h"

namespace {

using propiedad::Entre;
using propiedad::Varios;
using modelo::Tecleado;
namespace col = ColArticulos;

const QChar kY(0x00FF);
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Norm(const QString& t) { return t.trimmed().toCaseFolded(); }
bool ConSeparador(const QString& t) { return t.contains(u'|') || t.contains(kY); }

// ------------------------------------------------------------------ the world

struct FilaStock {
  std::string lote, serie;  // "" NULL
  int cantidad = 0;
  int deposito = 1;
};
struct FilaSaldo {
  std::string posicion;  // "" the warehouse's stock outside any position
  std::string lote;      // "" NULL
  std::string unidad;
  int saldo = 0;
};
struct Mundo {
  std::vector<FilaStock> stock;
  std::vector<FilaSaldo> saldos;
};

// One box (CJ) holds ten units (UN).
constexpr int kUnidadesPorCaja = 10;

enum class Tipo { Salida, Posicion, Entrada, Reabre, Copia };
enum class Accion { AceptaYa, Teclea, Cancela, Propone };

struct Tecleo {
  int fila = 0;  // among the data rows (taken modulo their count)
  Tecleado texto;
  bool pegado = false;  // put into the editor as a whole, as a paste does
};

struct Pedido {
  Tipo tipo = Tipo::Salida;
  int linea = 1;
  int filaActual = 1;
  bool conFilaEditada = false;
  int cantidad = 1;
  bool mostrar = true;
  Accion accion = Accion::AceptaYa;
  std::vector<Tecleo> tecleos;
  bool lote = true, serie = false, talle = false;  // outgoing kinds
  bool posLote = false;                            // positions and lots
  std::vector<std::string> series;                 // entry: the serials typed, one per row
  std::vector<std::string> seriesPrevias;          // entry: the previous list
  bool sinTeclear = false;                         // entry: the previous list accepted as it stands
  bool reabreLuego = false;                        // reopened at once when accepted
  std::vector<std::string> unidas;                 // entry: a previous lot list of lots and serials joined
  int origen = 1;                                  // copy: the line copied
};

struct Caso {
  Mundo mundo;
  std::vector<std::string> articulos;  // of the grid's lines
  std::vector<Pedido> pedidos;
};

const std::string kYU = QString(kY).toStdString();

Mundo GeneraMundo() {
  Mundo m;
  m.stock = Varios(6, [] {
    FilaStock f;
    f.lote = *rc::gen::weightedElement<std::string>({{4, "L1"}, {1, "l1"}, {1, "L1  "}, {3, "L2"},
                                                     {1, "\xc3\x91" "1" /* Ñ1 */}, {1, "\xc3\xb1" "1" /* ñ1 */},
                                                     {1, "A*1"}, {1, "L|3"}, {1, "L" + kYU + "4"}, {2, ""}});
    f.serie = *rc::gen::weightedElement<std::string>({{6, ""}, {1, "S1"}, {1, "s1"}, {1, "S2"}, {1, "S|9"}});
    f.cantidad = *rc::gen::element(1, 2, 3, 5, 0, -1);
    f.deposito = *rc::gen::weightedElement<int>({{5, 1}, {1, 2}});
    return f;
  }, false);
  m.saldos = Varios(5, [] {
    FilaSaldo f;
    f.posicion = *rc::gen::weightedElement<std::string>({{3, "P1"}, {1, "p1"}, {4, "P2"}, {1, "P*3"}, {1, "P|4"}});
    f.lote = *rc::gen::weightedElement<std::string>({{5, ""}, {2, "L1"}, {1, "l1"}, {1, "L2"}, {1, "L|5"}});
    f.unidad = *rc::gen::weightedElement<std::string>({{3, "UN"}, {1, "CJ"}});
    f.saldo = Entre(1, 9);
    return f;
  }, false);
  if (*rc::gen::weightedElement<bool>({{2, false}, {1, true}}))
    m.saldos.push_back({"", "", "UN", Entre(-1, 6)});  // the warehouse's own balance
  return m;
}

Pedido GeneraPedido(int lineas) {
  Pedido p;
  p.tipo = *rc::gen::weightedElement<Tipo>(
      {{5, Tipo::Salida}, {4, Tipo::Posicion}, {4, Tipo::Reabre}, {2, Tipo::Entrada}, {2, Tipo::Copia}});
  p.origen = Entre(1, lineas + 1);
  p.linea = Entre(1, lineas + 1);
  // The grid's current row is the line asked for or, as often, another.
  p.filaActual = lineas > 1 && *rc::gen::element(false, true) ? 1 + (p.linea + Entre(0, lineas - 1)) % lineas
                                                               : p.linea;
  p.conFilaEditada = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
  p.cantidad = *rc::gen::weightedElement<int>({{8, Entre(1, 9)}, {1, -Entre(1, 5)}});
  p.mostrar = *rc::gen::element(true, false);
  p.accion = *rc::gen::weightedElement<Accion>(
      {{3, Accion::AceptaYa}, {2, Accion::Teclea}, {1, Accion::Cancela}, {1, Accion::Propone}});
  p.tecleos = Varios(3, [] {
    Tecleo t;
    t.fila = Entre(0, 8);
    t.texto = *modelo::CantidadCelda();
    t.pegado = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
    return t;
  });
  const int clase = *rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {1, 2}, {1, 3}});  // lot, serial, both, size
  p.lote = clase == 0 || clase == 2;
  p.serie = clase == 1 || clase == 2;
  p.talle = clase == 3;
  p.posLote = *rc::gen::element(false, true);
  p.reabreLuego = *rc::gen::element(false, true);
  p.sinTeclear = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
  const int unidades = Entre(2, 5);
  for (int i = 0; i < unidades; ++i) {
    p.series.push_back(*rc::gen::element<std::string>("S1", "s1", "S%1", "S%2", "%1", "A%1b", "S2"));
    if (*rc::gen::weightedElement<bool>({{3, false}, {1, true}}))
      p.seriesPrevias.push_back(*rc::gen::element<std::string>("S%1", "S%1", "S1", "%2"));
  }
  // Lots and serials joined; no serial in two entries (the table of serial
  // messages has that).
  const bool unidas = p.tipo == Tipo::Entrada && *rc::gen::element(false, true);
  for (const std::string& x : {"L1" + kYU + "S1", "L1" + kYU, kYU + "S2", "l2" + kYU + "s3", kYU, " L3 " + kYU + " S4 ",
                               "L1" + kYU, "LOTE-00000000000000000001" + kYU + "SERIE-0000000000000000001"})
    if (unidas && *rc::gen::element(false, true)) p.unidas.push_back(x);
  return p;
}

Caso GeneraCaso() {
  Caso c;
  c.mundo = GeneraMundo();
  c.articulos = Varios(4, [] { return *rc::gen::weightedElement<std::string>({{4, "ART"}, {1, "art"}, {1, "OTRO"}}); });
  const int lineas = static_cast<int>(c.articulos.size());
  c.pedidos = Varios(6, [lineas] { return GeneraPedido(lineas); });
  return c;
}

// ------------------------------------------------------------- description

// An entry request's previous lot list of lots and serials joined.
QString Unidas(const Pedido& p) {
  QString l = "|";
  for (const auto& x : p.unidas) l += Q(x) + "|";
  return l;
}

std::string Describe(const Caso& c) {
  std::ostringstream s;
  s << "stock by lot and serial:";
  for (const FilaStock& f : c.mundo.stock)
    s << " [dep " << f.deposito << " '" << f.lote << "' '" << f.serie << "' " << f.cantidad << "]";
  s << "\nbalances by position:";
  for (const FilaSaldo& f : c.mundo.saldos)
    s << " ['" << f.posicion << "' '" << f.lote << "' " << f.unidad << " " << f.saldo << "]";
  s << "\ngrid lines:";
  for (const auto& a : c.articulos) s << " " << a;
  s << "\n";
  for (const Pedido& p : c.pedidos) {
    switch (p.tipo) {
      case Tipo::Salida:
        s << "outgoing request for line " << p.linea << " (current row " << p.filaActual
          << (p.conFilaEditada ? ", edited line given" : ", no edited line") << "), quantity " << p.cantidad
          << (p.lote && p.serie ? ", lots and serials" : p.serie ? ", serials" : p.talle ? ", sizes" : ", lots")
          << (p.mostrar ? ", shown: " : ", unseen");
        break;
      case Tipo::Posicion:
        s << "position request for line " << p.linea << ", quantity " << p.cantidad
          << (p.posLote ? ", positions and lots: " : ", positions: ");
        break;
      case Tipo::Entrada:
        if (!p.unidas.empty()) {
          s << "entry request (lot " << p.lote << " serial " << p.serie << " size " << p.talle << ") on lots '"
            << Unidas(p).toStdString() << (p.sinTeclear ? "' accepted at once" : "' walked through with Enter");
          break;
        }
        s << (p.sinTeclear ? "serial entry request, nothing typed (" : "serial entry request, serials typed");
        for (const auto& x : p.series) s << " '" << x << "'";
        s << ", previous list '";
        for (const auto& x : p.seriesPrevias) s << "|" << x;
        s << "|'" << (p.sinTeclear ? ")" : "");
        break;
      case Tipo::Reabre:
      case Tipo::Copia:
        s << (p.tipo == Tipo::Copia ? "copy line " + std::to_string(p.origen) + " onto" : "reopen") << " line " << p.linea
          << (p.conFilaEditada ? " (row given)" : "") << (p.mostrar ? " shown" : " unseen");
        break;
    }
    if ((p.tipo == Tipo::Salida && p.mostrar) || p.tipo == Tipo::Posicion) {
      switch (p.accion) {
        case Accion::AceptaYa: s << "accepted at once"; break;
        case Accion::Cancela: s << "cancelled"; break;
        case Accion::Propone:
          s << (p.tipo == Tipo::Posicion ? "proposed anew and accepted" : "accepted at once");
          break;
        case Accion::Teclea:
          s << "typed";
          for (const Tecleo& t : p.tecleos) s << " row " << t.fila << (t.pegado ? " pasted " : " ") << t.texto;
          s << ", accepted";
          break;
      }
      if (p.reabreLuego) s << ", then reopened as it stands";
    }
    s << "\n";
  }
  return s.str();
}

// ----------------------------------------------------------------- reading

// The entries of a list text.
QStringList Entradas(const QString& lista) {
  QString t = lista.trimmed();
  if (t.startsWith(u'|')) t.remove(0, 1);
  QStringList e = t.split(u'|');
  if (!e.isEmpty()) e.removeLast();  // what follows the last "|"
  return e;
}

// A quantity of a list or a cell as the dialogs write them: "-" or empty 0.
bool Cantidad(const QString& texto, double& valor) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t == "-") {
    valor = 0;
    return true;
  }
  bool ok = false;
  valor = QString(t).replace(u',', u'.').toDouble(&ok);
  return ok;
}

// A lot and serial entry's two parts.
struct LoteSerie {
  QString lote, serie;
  int uniones = 0;
};
LoteSerie Partes(const QString& e) {
  const qsizetype k = e.indexOf(kY);
  return {k < 0 ? e.trimmed() : e.left(k).trimmed(), k < 0 ? QString() : e.mid(k + 1).trimmed(),
          static_cast<int>(e.count(kY))};
}

using ClaveLS = std::pair<QString, QString>;

// -------------------------------------------------------------- the run

class Lotes : public ConLotes {
 public:
  void TestBody() override {}
  void Abre() { SetUp(); }

  void Instala(const Mundo& m, const std::vector<std::string>& articulos) {
    Articulo("ART");
    Articulo("OTRO");
    Equiv("ART", "CJ", "UN", kUnidadesPorCaja);
    for (const FilaStock& f : m.stock)
      Stock("ART", QString::number(f.deposito), Q(f.lote), Q(f.serie), QString::number(f.cantidad));
    Stock("OTRO", "1", "L1", "", "9");
    int orden = 0;
    for (const char* p : {"P1", "P2", "P*3", "P|4"}) Posicion("1", p, ++orden);
    for (const FilaSaldo& f : m.saldos)
      Saldo("1", "ART", Q(f.posicion), Q(f.lote), Q(f.unidad), QString::number(f.saldo));
    for (size_t i = 0; i < articulos.size(); ++i) FilaDeGrilla(static_cast<int>(i) + 1, Q(articulos[i]), "", "");
  }

  using ConLotes::AlMostrarLotes;
  using ConLotes::AlMostrarPosiciones;
  using ConLotes::Teclea;
  using ConLotes::c;
  using ConLotes::e;
  using ConLotes::grilla;
  using ConLotes::Mensajes;
};

// What the stock model knows of the world.
class Modelo {
 public:
  explicit Modelo(const Mundo& m) : m_(m) {
    for (const FilaStock& f : m.stock)
      if (f.deposito == 1 && f.cantidad > 0) stock_[{Norm(Q(f.lote)), Norm(Q(f.serie))}] += f.cantidad;
  }
  // The stock of a lot and serial in the warehouse.
  int Stock(const ClaveLS& k) const {
    const auto i = stock_.find(k);
    return i == stock_.end() ? 0 : i->second;
  }
  const std::map<ClaveLS, int>& StockPorClave() const { return stock_; }
  static bool Limpia(const ClaveLS& k) { return !ConSeparador(k.first) && !ConSeparador(k.second); }

  // What a position (and lot, in the combined mode) holds in units; the key
  // of the warehouse's own stock is ("", "").
  std::map<ClaveLS, int> Disponible(bool conLote) const {
    std::map<ClaveLS, int> d;
    for (const FilaSaldo& f : m_.saldos) {
      if (f.posicion.empty()) continue;
      if (f.saldo <= 0) continue;
      d[{Norm(Q(f.posicion)), conLote ? Norm(Q(f.lote)) : QString()}] +=
          f.saldo * (f.unidad == "CJ" ? kUnidadesPorCaja : 1);
    }
    for (const FilaSaldo& f : m_.saldos)
      if (f.posicion.empty()) d[{QString(), QString()}] += std::max(0, f.saldo);
    return d;
  }
  // The rows the position dialog shows.
  int FilasDePosicion() const {
    int n = 0;
    for (const FilaSaldo& f : m_.saldos) n += f.posicion.empty() ? 1 : (f.saldo > 0 ? 1 : 0);
    return n;
  }

 private:
  Mundo m_;
  std::map<ClaveLS, int> stock_;
};

// A line's breakdowns, as the voucher screen keeps them.
struct EstadoLinea {
  double cantidad = 0;
  bool conSalida = false;
  bool lote = true, serie = false, talle = false;
  QString posiciones, lotesPos;
  double cantidadPos = 0;
  bool posLote = false;
  bool conPosicion = false;
  QString series, lotes;  // entry
  double cantidadEntrada = 0;
  bool conEntrada = false;
};

class Corrida {
 public:
  Corrida(Lotes& c, const Caso& caso) : c_(c), caso_(caso), m_(caso.mundo), lineas_(caso.articulos.size() + 1) {}

  void Todo() {
    for (const Pedido& p : caso_.pedidos) {
      switch (p.tipo) {
        case Tipo::Salida: Salida(p, false); break;
        case Tipo::Posicion: Posicion(p, false); break;
        case Tipo::Entrada: Entrada(p); break;
        case Tipo::Reabre: Reabre(p); break;
        case Tipo::Copia: Copia(p); break;
      }
    }
  }

 private:
  MSFlexGrid& G() { return c_.grilla; }
  bool DelArticulo(int linea) const { return Norm(Q(caso_.articulos[size_t(linea) - 1])) == "art"; }

  // Types the planned texts into quantity cells of the open dialog and
  // checks that one a cell must refuse is refused.
  void Teclea(FrmGrillaLotes& f, int colCantidad, const std::vector<Tecleo>& tecleos) {
    MSFlexGrid* g = f.MSFlexGrid1;
    if (g->Rows() < 2) return;
    for (const Tecleo& t : tecleos) {
      const int fila = 1 + t.fila % (g->Rows() - 1);
      g->SetRow(fila);
      g->SetCol(colCantidad);
      const QString antes = g->TextMatrix(fila, colCantidad);
      const QString texto = t.texto.Texto();
      if (t.pegado) {
        QTest::keyClick(g, Qt::Key_Return);  // opens the editor with the cell's text
        if (!f.EditorAbierto()) continue;
        f.TxtEdit->SetText(texto);
        QTest::keyClick(f.TxtEdit, Qt::Key_Return);
      } else {
        Lotes::Teclea(f, texto);
      }
      // Typed key by key, a character that is no part of a number is never
      // taken ("1e309" reaches the cell as 1309): only a text wholly of such
      // characters, or pasted, reaches the check as it stands.
      const bool entero = t.pegado || !texto.contains(QRegularExpression("[^0-9.,+-]"));
      if (t.texto.Rechazado() && entero) {
        if (!f.EditorAbierto() || g->TextMatrix(fila, colCantidad) != antes)
          falla_ = "the quantity text \"" + t.texto.texto + "\" was taken: the cell holds \"" +
                   g->TextMatrix(fila, colCantidad).toStdString() + "\"";
      }
      if (f.EditorAbierto()) QTest::keyClick(f.TxtEdit, Qt::Key_Escape);
    }
  }

  // An outgoing lot and serial request for a line (a reopening: on its own
  // lists and quantity, as the line is being edited; a copy is reopened on
  // the lists the caller holds while its row stands without them).
  void Salida(const Pedido& p, bool reabre) {
    EstadoLinea& l = lineas_[size_t(p.linea)];
    const QString lotesAnt = G().TextMatrix(p.linea, col::kNroLote), cantAnt = G().TextMatrix(p.linea, col::kNroSerie);
    const bool copia = p.tipo == Tipo::Copia;
    for (const int c : {col::kNroLote, col::kNroSerie})
      if (copia) G().SetTextMatrix(p.linea, c, "");
    // The model knows the stock of the article; requests for another one are
    // only checked for what they hand back.
    const bool nueva = lotesAnt.isEmpty() && DelArticulo(p.linea);
    double q = reabre ? l.cantidad : p.cantidad;
    const bool lote = reabre ? l.lote : p.lote, serie = reabre ? l.serie : p.serie, talle = reabre ? l.talle : p.talle;
    const int filaActual = reabre ? p.linea : p.filaActual;
    G().SetRow(filaActual);
    const long editada = p.conFilaEditada ? p.linea : -1;
    const Accion accion = reabre ? Accion::AceptaYa : p.accion;
    if (p.mostrar)
      c_.AlMostrarLotes([&, accion](FrmCargaLotesySeries& f) {
        if (accion == Accion::Teclea) Teclea(f, ColSalidas::kCantidad, p.tecleos);
        if (accion == Accion::Cancela) f.CmdCancelar->click();
        else QTest::keyClick(f.MSFlexGrid1, Qt::Key_F2);
      });
    // What the clean rows can give a new line: the stock of each lot and
    // serial less what the other lines of the article took.
    int puede = 0;
    if (nueva) {
      for (const auto& [k, s] : m_.StockPorClave()) {
        if (!Modelo::Limpia(k)) continue;
        puede += k == ClaveLS() ? s : std::max(0, s - TomadoPorOtras(p.linea, k));
      }
    }
    QString lotesNvo, cantNvo, deposito = "1";
    c_.e.ui().llamadas.clear();
    const bool ok = c_.c->PideSerieLote_Salidas(G(), Q(caso_.articulos[size_t(p.linea) - 1]), "Artículo", q, lotesAnt,
                                                cantAnt, lotesNvo, cantNvo, lote, serie, talle, &deposito, p.mostrar,
                                                editada);
    c_.e.ui().accionesModales.clear();
    if (!falla_.empty()) RC_FAIL(falla_);
    if (reabre && !copia) {
      if (!ok) RC_FAIL("line " + std::to_string(p.linea) + " reopened on its own lists was not accepted" + Dicho());
      ComparaListas(lotesAnt, cantAnt, lotesNvo, cantNvo, q, l.cantidad, false);
      return;
    }
    if (!ok) {
      RC_ASSERT(lotesNvo == lotesAnt);
      RC_ASSERT(cantNvo == cantAnt);
      l.conSalida &= !copia;
    }
    const int pedida = std::abs(p.cantidad);
    if (nueva && (!p.mostrar || accion == Accion::AceptaYa || accion == Accion::Propone)) {
      // Accepted as it loads: what the clean rows can give.
      const bool alcanza = puede >= pedida;
      if (!p.mostrar && ok != alcanza)
        RC_FAIL("an unseen request of " + std::to_string(pedida) + " for line " + std::to_string(p.linea) + " was " +
                (ok ? "accepted" : "refused") + "; the clean rows can give " + std::to_string(puede) + Dicho());
      if (p.mostrar && !ok)
        RC_FAIL("a request of " + std::to_string(pedida) + " for line " + std::to_string(p.linea) +
                " accepted as it loads was refused; the clean rows can give " + std::to_string(puede) + Dicho());
      if (ok && std::fabs(q) != std::min(pedida, puede))
        RC_FAIL("a request of " + std::to_string(pedida) + " accepted as it loads hands back " +
                QString::number(q).toStdString() + "; the clean rows can give " + std::to_string(puede) + Dicho());
    }
    if (!ok) return;
    if ((q < 0) != ((reabre ? l.cantidad : p.cantidad) < 0) && q != 0) RC_FAIL("the quantity handed back lost its sign");
    G().SetTextMatrix(p.linea, col::kNroLote, lotesNvo);
    G().SetTextMatrix(p.linea, col::kNroSerie, cantNvo);
    l.cantidad = q;
    l.conSalida = true;
    l.lote = lote;
    l.serie = serie;
    l.talle = talle;
    CompruebaSalidas(p.linea, q);
    if (p.reabreLuego && q != 0 && !copia) Salida(p, true);
  }

  // A line copied onto another line of the article, with its lists.
  void Copia(const Pedido& p) {
    if (p.origen == p.linea || G().TextMatrix(p.origen, col::kNroLote).isEmpty() || !DelArticulo(p.origen) ||
        !DelArticulo(p.linea))
      return;
    lineas_[size_t(p.linea)] = lineas_[size_t(p.origen)];
    for (const int c : {col::kNroLote, col::kNroSerie}) G().SetTextMatrix(p.linea, c, G().TextMatrix(p.origen, c));
    Salida(p, true);
  }

  // What the other lines of the article took of a lot and serial.
  int TomadoPorOtras(int linea, const ClaveLS& k) {
    double t = 0;
    for (int r = 1; r < G().Rows(); ++r) {
      if (r == linea || !DelArticulo(r)) continue;
      const QStringList e = Entradas(G().TextMatrix(r, col::kNroLote));
      const QStringList q = Entradas(G().TextMatrix(r, col::kNroSerie));
      for (qsizetype i = 0; i < e.size(); ++i) {
        const LoteSerie x = Partes(e[i]);
        double v = 0;
        if (i < q.size() && Cantidad(q[i], v) && ClaveLS{Norm(x.lote), Norm(x.serie)} == k) t += v;
      }
    }
    return static_cast<int>(t);
  }

  // No lot and serial handed out beyond its stock across the lines of the
  // article; every entry that gives something is a lot and a serial free of
  // separators; the line's entries add up to its quantity.
  void CompruebaSalidas(int linea, double cantidad) {
    std::map<ClaveLS, double> tomado;
    for (int r = 1; r < G().Rows(); ++r) {
      if (!DelArticulo(r)) continue;
      const QStringList e = Entradas(G().TextMatrix(r, col::kNroLote));
      const QStringList q = Entradas(G().TextMatrix(r, col::kNroSerie));
      if (e.size() != q.size())
        RC_FAIL("line " + std::to_string(r) + " holds " + std::to_string(e.size()) + " lots and " +
                std::to_string(q.size()) + " quantities" + Dicho());
      double suma = 0;
      for (qsizetype i = 0; i < e.size(); ++i) {
        double v = 0;
        if (!Cantidad(q[i], v)) RC_FAIL("line " + std::to_string(r) + " holds the quantity \"" + q[i].toStdString() + "\"");
        if (v == 0) continue;
        const LoteSerie x = Partes(e[i]);
        if (x.uniones != 1 || ConSeparador(x.lote) || ConSeparador(x.serie))
          RC_FAIL("line " + std::to_string(r) + " takes " + QString::number(v).toStdString() + " of the entry \"" +
                  e[i].toStdString() + "\", which holds a separator" + Dicho());
        tomado[{Norm(x.lote), Norm(x.serie)}] += v;
        suma += v;
      }
      if (r == linea && suma != std::fabs(cantidad))
        RC_FAIL("line " + std::to_string(r) + "'s entries add up to " + QString::number(suma).toStdString() +
                " for a quantity of " + QString::number(cantidad).toStdString() + Dicho());
    }
    for (const auto& [k, t] : tomado) {
      if (k == ClaveLS()) continue;  // stock outside any lot: not counted by lot
      if (t > m_.Stock(k))
        RC_FAIL("the lines take " + QString::number(t).toStdString() + " of lot '" + k.first.toStdString() +
                "' serial '" + k.second.toStdString() + "', which holds " + std::to_string(m_.Stock(k)) + Dicho());
    }
  }

  // A position request for a line.
  void Posicion(const Pedido& p, bool reabre) {
    EstadoLinea& l = lineas_[size_t(p.linea)];
    const QString posAnt = reabre ? l.posiciones : QString(), lotAnt = reabre ? l.lotesPos : QString();
    double q = reabre ? l.cantidadPos : p.cantidad;
    const bool conLote = reabre ? l.posLote : p.posLote;
    const Accion accion = reabre ? Accion::AceptaYa : p.accion;
    c_.AlMostrarPosiciones([&, accion](FrmLoteyPosicion& f) {
      if (accion == Accion::Teclea) Teclea(f, ColPosiciones::kCantidad, p.tecleos);
      if (accion == Accion::Propone) f.Toolbar1->Buttons()(3)->Accion()->trigger();
      if (accion == Accion::Cancela) f.CmdCancelar->click();
      else f.CmdAceptar->click();
    });
    QString posNvo, lotNvo;
    c_.e.ui().llamadas.clear();
    const bool ok = c_.c->PidePosicionLote("ART", "UN", q, "1", posAnt, lotAnt, posNvo, lotNvo, true, conLote);
    c_.e.ui().accionesModales.clear();
    if (!falla_.empty()) RC_FAIL(falla_);
    if (reabre) {
      if (!ok) RC_FAIL("line " + std::to_string(p.linea) + "'s positions reopened were not accepted" + Dicho());
      ComparaListas(posAnt, lotAnt, posNvo, lotNvo, q, l.cantidadPos, true);
      return;
    }
    const auto disponible = m_.Disponible(conLote);
    int puede = 0;
    for (const auto& [k, d] : disponible)
      if (Modelo::Limpia(k)) puede += d;
    const int pedida = std::abs(p.cantidad);
    // The dialog refuses a short sum without asking (it is never told it is
    // shown).
    if ((accion == Accion::AceptaYa || accion == Accion::Propone) && m_.FilasDePosicion() > 1) {
      if (ok != (puede >= pedida))
        RC_FAIL("a position request of " + std::to_string(pedida) + " accepted as it loads was " +
                (ok ? "accepted" : "refused") + "; the clean rows hold " + std::to_string(puede) + Dicho());
      if (ok && std::fabs(q) != pedida)
        RC_FAIL("a position request of " + std::to_string(pedida) + " accepted as it loads hands back " +
                QString::number(q).toStdString() + "; the clean rows hold " + std::to_string(puede) + Dicho());
    }
    if (!ok) return;
    l.posiciones = posNvo;
    l.lotesPos = lotNvo;
    l.cantidadPos = q;
    l.posLote = conLote;
    l.conPosicion = true;
    // Within the line: no position and lot beyond what it holds.
    const QStringList e = Entradas(posNvo), lt = Entradas(lotNvo);
    if (conLote && e.size() != lt.size())
      RC_FAIL("the position list has " + std::to_string(e.size()) + " entries, the lot list " +
              std::to_string(lt.size()) + Dicho());
    std::map<ClaveLS, double> tomado;
    double suma = 0;
    for (qsizetype i = 0; i < e.size(); ++i) {
      const qsizetype estrella = e[i].lastIndexOf(u'*');
      double v = 0;
      if (estrella < 0 || !Cantidad(e[i].mid(estrella + 1), v))
        RC_FAIL("the position entry \"" + e[i].toStdString() + "\" is no position and quantity" + Dicho());
      const QString pos = e[i].left(estrella);
      const QString lote = conLote && i < lt.size() ? lt[i] : QString();
      if (ConSeparador(pos) || ConSeparador(lote))
        RC_FAIL("the position entry \"" + e[i].toStdString() + "\" names a separator" + Dicho());
      tomado[{Norm(pos), Norm(lote)}] += v;
      suma += v;
    }
    if (suma != std::fabs(q))
      RC_FAIL("the position entries add up to " + QString::number(suma).toStdString() + " for " +
              QString::number(q).toStdString() + Dicho());
    for (const auto& [k, t] : tomado) {
      const auto d = disponible.find(k);
      const int hay = d == disponible.end() ? 0 : d->second;
      if (t > hay)
        RC_FAIL("the line takes " + QString::number(t).toStdString() + " of position '" + k.first.toStdString() +
                "' lot '" + k.second.toStdString() + "', which holds " + std::to_string(hay) + Dicho());
    }
    if (p.reabreLuego && q != 0) Posicion(p, true);
  }

  // A serial entry request: serials typed one per row, a serial that another
  // row holds is refused with a message naming it, and a previous list that
  // repeats one is refused at acceptance, named as well.
  void Entrada(const Pedido& p) {
    if (!p.unidas.empty()) return EntradaUnida(p);
    const int unidades = static_cast<int>(p.series.size());
    QString previas;
    if (!p.seriesPrevias.empty()) {
      previas = "|";
      for (const auto& s : p.seriesPrevias) previas += Q(s) + "|";
    }
    QStringList esperados;  // the messages a serial must produce
    bool repetidaPrevia = false;
    c_.AlMostrarLotes([&](FrmCargaLotesySeries& f) {
      MSFlexGrid* g = f.MSFlexGrid1;
      for (int r = 1; r < g->Rows() && !p.sinTeclear; ++r) {
        const QString s = Q(p.series[size_t(r) - 1]);
        // The first other row holding it (as the editor looks for it).
        int otra = 0;
        for (int k = 1; k < g->Rows() && otra == 0; ++k)
          if (k != r && Norm(g->TextMatrix(k, ColIngresos::kNumero)) == Norm(s)) otra = k;
        g->SetRow(r);
        g->SetCol(ColIngresos::kNumero);
        Lotes::Teclea(f, s);
        if (otra != 0)
          esperados << "El Número de Serie " + s + " ya está informado en el ítem " + QString::number(otra);
        if (f.EditorAbierto()) QTest::keyClick(f.TxtEdit, Qt::Key_Escape);
      }
      // The serial repeated first (by its first row) and its next row.
      std::map<QString, std::vector<int>> filas;
      for (int r = 1; r < g->Rows(); ++r) {
        const QString v = g->TextMatrix(r, ColIngresos::kNumero).trimmed();
        if (!v.isEmpty() && v != "-") filas[Norm(v)].push_back(r);
      }
      int primera = 0, siguiente = 0;
      for (const auto& [k, rs] : filas)
        if (rs.size() > 1 && (primera == 0 || rs[0] < primera)) {
          primera = rs[0];
          siguiente = rs[1];
        }
      if (primera != 0) {
        repetidaPrevia = true;
        esperados << "El Número de Serie " + g->TextMatrix(primera, ColIngresos::kNumero).trimmed() + " está repetido en los ítems " +
                         QString::number(primera) + " y " + QString::number(siguiente);
      }
      f.CmdAceptar->click();
    });
    QString seriesNvo, lotesNvo;
    c_.e.ui().llamadas.clear();
    const bool ok = c_.c->PideSerieLote("ART", unidades, previas, "", seriesNvo, lotesNvo, true, false, false);
    c_.e.ui().accionesModales.clear();
    const QStringList mensajes = c_.Mensajes();
    for (const QString& m : esperados)
      if (!mensajes.contains(m))
        RC_FAIL("expected the message \"" + m.toStdString() + "\"; shown: \"" + mensajes.join("\", \"").toStdString() +
                "\"");
    RC_ASSERT(ok == !repetidaPrevia);
    if (!ok) return;
    // Reopened on its own lists and accepted at once: the same lists.
    c_.AlMostrarLotes([](FrmCargaLotesySeries& f) { f.CmdAceptar->click(); });
    QString series2, lotes2;
    const bool ok2 = c_.c->PideSerieLote("ART", unidades, seriesNvo, lotesNvo, series2, lotes2, true, false, false);
    c_.e.ui().accionesModales.clear();
    if (!ok2 || series2 != seriesNvo || lotes2 != lotesNvo)
      RC_FAIL("serials " + seriesNvo.toStdString() + " reopened came back as " + series2.toStdString());
  }

  // An entry request reopened on lots and serials joined, one per unit,
  // accepted at once or walked through with Enter.
  void EntradaUnida(const Pedido& p) {
    const bool lote = p.lote || p.talle, serie = p.serie && !p.talle;
    const int unidades = static_cast<int>(p.unidas.size());
    const QString previa = Unidas(p);
    c_.AlMostrarLotes([&](FrmCargaLotesySeries& f) {
      for (int r = 1; r < f.MSFlexGrid1->Rows() && !p.sinTeclear; ++r) {
        f.MSFlexGrid1->SetRow(r);
        f.MSFlexGrid1->SetCol(ColIngresos::kNumero);
        Lotes::Teclea(f, "");  // Enter opens the editor on the cell's text; Enter stores it
        if (f.EditorAbierto()) Lotes::Teclea(f, "");
        if (f.EditorAbierto()) Lotes::Teclea(f, "", Qt::Key_Escape);
      }
      f.CmdAceptar->click();
    });
    QString seriesNvo, lotesNvo;
    c_.e.ui().llamadas.clear();
    const bool enSeries = serie && p.reabreLuego;  // given as the serial list, which serials read alike
    const QString lotesAnt = enSeries ? "" : previa, seriesAnt = enSeries ? previa : "";
    const bool ok = c_.c->PideSerieLote("ART", unidades, seriesAnt, lotesAnt, seriesNvo, lotesNvo, serie, lote, false);
    c_.e.ui().accionesModales.clear();
    if (!ok || !c_.Mensajes().isEmpty()) RC_FAIL("the lots and serials " + previa.toStdString() + " were refused" + Dicho());
    // What the posting reads: units by lot and serial.
    auto lee = [&](const QString& lotes, const QString& series) {
      std::map<ClaveLS, posteo::Diezmilesimos> r;
      for (const posteo::Item& i : posteo::ExpandeLinea(
               *c_.c, {QString::number(unidades), lotes, series, serie}, posteo::Lectura::Entrada, QString()))
        r[{Norm(i.lote), Norm(i.serie)}] += i.cantidad;
      return r;
    };
    if (lee(lotesNvo, seriesNvo) != lee(lotesAnt, seriesAnt))
      RC_FAIL("the lots and serials " + previa.toStdString() + " came back as " + lotesNvo.toStdString() + " " +
              seriesNvo.toStdString() + ", which the posting reads otherwise");
  }

  void Reabre(const Pedido& p) {
    const EstadoLinea& l = lineas_[size_t(p.linea)];
    if (l.conSalida && l.cantidad != 0) {
      Pedido x = p;
      Salida(x, true);
    }
    if (l.conPosicion && l.cantidadPos != 0) Posicion(p, true);
  }

  // Two pairs of lists hold the same entries (codes compared as the database
  // compares them) with the same quantities, and the quantities handed back
  // are the same.
  void ComparaListas(const QString& a1, const QString& a2, const QString& b1, const QString& b2, double qa, double qb,
                     bool posiciones) {
    auto partes = [&](const QString& l1, const QString& l2) {
      std::vector<std::pair<QString, double>> r;
      const QStringList e1 = Entradas(l1), e2 = Entradas(l2);
      for (qsizetype i = 0; i < e1.size(); ++i) {
        double v = 0;
        if (posiciones) {
          const qsizetype k = e1[i].lastIndexOf(u'*');
          Cantidad(e1[i].mid(k + 1), v);
          r.push_back({Norm(e1[i].left(k)) + "|" + Norm(i < e2.size() ? e2[i] : QString()), v});
        } else {
          Cantidad(i < e2.size() ? e2[i] : QString(), v);
          const LoteSerie x = Partes(e1[i]);
          r.push_back({Norm(x.lote) + kY + Norm(x.serie), v});
        }
      }
      return r;
    };
    if (partes(a1, a2) != partes(b1, b2) || qa != qb)
      RC_FAIL(std::string(posiciones ? "positions " : "lots ") + a1.toStdString() + " " + a2.toStdString() + " (" +
              QString::number(qb).toStdString() + ") reopened and accepted at once came back as " +
              b1.toStdString() + " " + b2.toStdString() + " (" + QString::number(qa).toStdString() + ")" + Dicho());
  }

  // The messages shown during the request.
  std::string Dicho() {
    const QStringList m = c_.Mensajes();
    return m.isEmpty() ? std::string() : "; told: \"" + m.join("\", \"").toStdString() + "\"";
  }

  Lotes& c_;
  const Caso& caso_;
  Modelo m_;
  std::vector<EstadoLinea> lineas_;
  std::string falla_;
};

}  // namespace

TEST(ModeloLotes, RequestsHandOutNoMoreThanTheStockAndReopenAsTheyWere) {
  propiedad::Comprueba(300, [] {
    const Caso caso = GeneraCaso();
    RC_LOG() << Describe(caso);
    Lotes c;
    c.Abre();
    c.Instala(caso.mundo, caso.articulos);
    Corrida(c, caso).Todo();
    // The dialogs a case released are deleted now: thousands of cases run
    // without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
}
