#include "platform/datos/sqlite_funciones.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sqlite_sql {

namespace {

int SinBlancosFinales(const char* s, int n) {
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}

bool Ascii(const char* s, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

// The character of UTF-8 at b[i] (b holding that many bytes), as the
// UTF-16 units it stands for: its code point, and the bytes it takes. A
// byte that begins none (nor the shortest form of one, nor a half of a
// pair) stands for U+FFFD, as the program reads it.
int LeeUtf8(const unsigned char* b, int i, int bytes, char32_t& cp) {
  int largo = b[i] >= 0xF0 ? 4 : b[i] >= 0xE0 ? 3 : b[i] >= 0xC0 ? 2 : 1;
  cp = largo == 4 ? b[i] & 0x07 : largo == 3 ? b[i] & 0x0F : b[i] & 0x1F;
  bool valido = largo > 1 && b[i] < 0xF8 && i + largo <= bytes;
  for (int k = 1; valido && k < largo; ++k) {
    valido = (b[i + k] & 0xC0) == 0x80;
    cp = (cp << 6) | (b[i + k] & 0x3F);
  }
  constexpr char32_t kMenor[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!valido || cp > 0x10FFFF || cp < kMenor[largo] || QChar::isSurrogate(cp)) {
    cp = 0xFFFD;
    largo = 1;
  }
  return largo;
}

int CollationCI(void*, int na, const void* a, int nb, const void* b) {
  return ComparaCI(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

QString Texto(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  if (!t) return QString();
  return TextoUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v));
}

// What folding letter case does to the UTF-16 units, read once: each unit
// folded; the units that fold to another, by the one they fold to; the
// ASCII characters some character beyond ASCII folds to (the Kelvin sign to
// "k", the long s to "s": a piece that takes one of them takes a character
// beyond ASCII too); and the units no other unit folds with (ideographs,
// digits, blanks...; neither half of a pair nor U+FFFD, which stands for a
// byte that begins no character): a run of them is found in a value's
// UTF-8 as it stands.
struct Plegado {
  std::vector<char16_t> plegada;
  std::vector<std::pair<char16_t, char16_t>> otras;  // (folded, unit), sorted
  std::array<bool, 128> asciiConAjenas{};
  std::vector<bool> sinOtroCaso;
};

const Plegado& Plegados() {
  static const Plegado tabla = [] {
    Plegado t;
    t.plegada.resize(0x10000);
    std::vector<uint8_t> cuantas(0x10000, 0);  // the units that fold to each, up to 2
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
      const char16_t f = t.plegada[u] = QChar(static_cast<char16_t>(u)).toCaseFolded().unicode();
      if (cuantas[f] < 2) ++cuantas[f];
      if (f != u) t.otras.emplace_back(f, static_cast<char16_t>(u));
      if (u >= 0x80 && f < 0x80) t.asciiConAjenas[f] = true;
    }
    std::sort(t.otras.begin(), t.otras.end());
    t.sinOtroCaso.resize(0x10000);
    for (char32_t u = 0; u <= 0xFFFF; ++u)
      t.sinOtroCaso[u] = cuantas[u] == 1 && t.plegada[u] == u && !QChar::isSurrogate(u) && u != 0xFFFD;
    return t;
  }();
  return tabla;
}

// A LIKE pattern read once and matched against any number of values, in
// time bounded by the value's length times the pattern's: the pattern's
// pieces (a letter, "_" any one character, "[set]") are the steps of an
// automaton whose states are "the first k pieces matched", and a "%"
// before piece k lets state k stay on any character. Every state a value
// can reach is followed at once, one bit each, so nothing is ever tried
// twice. Letter case is ignored as the collation ignores it (each UTF-16
// unit folded); the value's trailing blanks may be left unmatched, as the
// server ignores them, the pattern's own blanks count.
//
// Which pieces a character matches (its mask) is looked up among the
// pattern's letters, sorted, and tested against its sets, never against
// every piece; a character that is none of its letters, in a pattern
// without sets, matches the "_" alone. The masks are kept for a whole
// block of 256 characters while the pattern lives (a statement's rows):
// their first word (all a step reads while the states reached are among
// the first 63) for every block, the whole masks up to 2 MB; past that a
// character's mask is worked out as it comes, up to the words the states
// reached need.
//
// While the one state reached stays on any character (after a "%"), what
// cannot move it is passed over by a search. When the pieces after it
// begin with a run of letters no other character folds with (ideographs,
// digits), the search is for the run's bytes, and when a "%" follows the
// run the match goes on past its first occurrence (an earlier occurrence
// of what follows a "%" never loses a match). Otherwise it is for the
// bytes that may begin a character its piece takes (for a letter, those
// of its forms: ж and Ж, k and the Kelvin sign), each character beyond
// ASCII found tested. "%_" is read as "_%", which takes the same, so that
// a "%" waits before a piece that can be searched for.
class PatronLike {
 public:
  PatronLike(const QString& patron, QChar escape);
  QChar Escape() const { return escape_; }
  // Whether the value (UTF-8 followed by a NUL, as SQLite and QByteArray
  // hand it) matches the pattern.
  bool Coincide(const char* valor, int bytes);
  // The tests of a character against a piece made so far, and the UTF-16
  // units of the values read one by one (not passed over by a search).
  long Comparaciones() const { return comparaciones_; }
  long Pasos() const { return pasos_; }

 private:
  struct Pieza {
    enum Tipo { Letra, Cualquiera, Conjunto } tipo = Letra;
    char16_t letra = 0;  // folded
    bool negado = false;
    std::vector<std::pair<char16_t, char16_t>> rangos;  // folded; a single character is a range of one
  };
  // A run of letters found in a value as it stands (see Plegados), from a
  // state after a "%": its UTF-8, its pieces, and whether a "%" follows.
  struct Tramo {
    std::string texto;
    size_t piezas = 0;
    bool antesDeComodin = false;
  };
  char16_t Pliega(char16_t u) const { return plegada_[u]; }
  bool Acepta(const Pieza& p, char16_t plegada) const;
  bool AceptaNoAscii(const Pieza& p) const;
  bool Comodin(size_t estado) const { return (comodin_[estado / 64] >> (estado % 64)) & 1; }
  void Tramos();
  // The pieces the character matches, one bit per piece, in the first
  // words given of m.
  void Mascara(char16_t u, uint64_t* m, size_t palabras);
  // Its mask, of at least the words given: the first word alone from the
  // blocks' first words, more from the whole masks.
  const uint64_t* MascaraDe(char16_t u, size_t palabras) {
    const bool entera = palabras > 1;
    if (const uint64_t* pagina = paginas_[entera][u >> 8].get()) return pagina + (u & 0xFF) * (entera ? palabras_ : 1);
    return MascaraNueva(u, palabras);
  }
  bool EsLetra(char16_t x) const { return (enLetras_[x / 64] >> (x % 64)) & 1; }
  const uint64_t* MascaraNueva(char16_t u, size_t palabras);
  // For the one state reached, after a "%": the bytes at which a value
  // must be read again (the ASCII characters its piece takes, the first
  // bytes of those beyond ASCII it may take, and the NUL that ends the
  // value), into parada_.
  void Paradas(size_t estado);
  bool Para(unsigned char c) const { return (parada_[c >> 6] >> (c & 63)) & 1; }
  // The first character from b[i] on (the NUL after the value at the end)
  // that the piece after the state may take: the next byte that stops, and
  // where that begins a character beyond ASCII, the character decoded as
  // a step would and tested against that piece alone.
  int Salta(const unsigned char* b, int i, int bytes, size_t estado) const;
  // The states a value has reached: one word for up to 63 pieces, else
  // as many as it takes. Paso reads one character (its mask): every state
  // moves on or stays; false when no state is left. A state after a "%"
  // does whatever the states before it may still do (it stays until they
  // would reach it, and goes on from there as they would), so once one is
  // reached those before it are dropped. Final: all pieces matched.
  // Saltable: the one state reached, when it stays on any character. Fija:
  // that state alone reached. Necesarias: the words of a mask Paso reads.
  struct UnaPalabra {
    uint64_t activos, comodin, fin;
    static size_t Necesarias() { return 1; }
    void Fija(size_t estado) { activos = uint64_t{1} << estado; }
    bool Paso(const uint64_t* m) {
      activos = ((activos & *m) << 1) | (activos & comodin);
      if (const uint64_t quedan = activos & comodin) activos &= ~(std::bit_floor(quedan) - 1);
      return activos != 0;
    }
    bool Final() const { return (activos & fin) != 0; }
    bool Saltable(size_t& estado) const {
      estado = static_cast<size_t>(std::countr_zero(activos));
      return (activos & ~comodin) == 0;
    }
  };
  // Only the words up to the one after the highest state reached are
  // stepped.
  struct Palabras {
    PatronLike& p;
    bool Paso(const uint64_t* m);
    bool Final() const;
    size_t Necesarias() const {
      return p.alto_ == 0 && (p.activos_[0] >> 63) == 0 ? 1 : std::min(p.alto_ + 1, p.palabras_ - 1) + 1;
    }
    void Fija(size_t estado) {
      p.activos_[p.alto_] = 0;  // the one word reached
      p.alto_ = estado / 64;
      p.activos_[p.alto_] = uint64_t{1} << (estado % 64);
    }
    bool Saltable(size_t& estado) const {
      const uint64_t alto = p.activos_[p.alto_];
      estado = p.alto_ * 64 + static_cast<size_t>(std::countr_zero(alto));
      return (alto & ~p.comodin_[p.alto_]) == 0;
    }
  };
  template <typename Estados>
  bool Recorre(Estados& e, const unsigned char* b, int bytes);

  static constexpr size_t kPalabrasEnMascaras = size_t{1} << 18;  // 2 MB

  const char16_t* plegada_ = Plegados().plegada.data();
  QChar escape_;
  std::vector<Pieza> piezas_;
  std::vector<uint64_t> ascii_;    // per piece, two words: the ASCII characters it takes
  size_t palabras_ = 1;            // 64-bit words of a set of states (pieces + 1)
  bool finalComodin_ = false;      // the last piece is followed by a "%"
  std::vector<uint64_t> comodin_;  // states a "%" lets stay
  std::vector<uint64_t> cualquiera_;  // the "_" pieces
  std::vector<std::pair<char16_t, uint32_t>> letras_;  // the letter pieces: (folded letter, piece), sorted
  std::vector<uint32_t> conjuntos_;  // the set pieces, in order
  std::vector<uint64_t> enLetras_ = std::vector<uint64_t>(0x10000 / 64);  // the pattern's letters, a bit each
  std::vector<Tramo> tramos_;
  std::vector<int32_t> tramoDe_;  // per state, its run in tramos_, else -1
  // Per block of 256 characters, the first word of their masks, and their
  // whole masks (up to the bound).
  std::array<std::array<std::unique_ptr<uint64_t[]>, 256>, 2> paginas_;
  size_t palabrasEnPaginas_ = 0;
  std::vector<uint64_t> activos_, mascara_;
  size_t alto_ = 0;       // the highest word of activos_ that is not 0
  size_t paradaDe_ = SIZE_MAX;  // the state parada_ is for
  uint64_t parada_[4] = {};
  // The same stops, when they are 16 bytes at most besides the NUL, as a
  // text for the C library's search.
  std::array<char, 17> paradaTexto_{};
  bool paradaEnTexto_ = false;
  long comparaciones_ = 0;
  long pasos_ = 0;
};

PatronLike::PatronLike(const QString& p, QChar esc) : escape_(esc) {
  std::vector<size_t> comodines;  // states with a "%" after them
  const int n = static_cast<int>(p.size());
  for (int i = 0; i < n;) {
    const QChar c = p[i];
    Pieza pieza;
    if (!esc.isNull() && c == esc && i + 1 < n) {
      pieza.letra = Pliega(p[i + 1].unicode());
      i += 2;
    } else if (c == u'%') {
      if (comodines.empty() || comodines.back() != piezas_.size()) comodines.push_back(piezas_.size());
      ++i;
      continue;
    } else if (c == u'_') {
      pieza.tipo = Pieza::Cualquiera;
      ++i;
      // "%_" takes what "_%" takes: the "%" goes after, so that the one
      // character is read at once and the search waits at what follows.
      if (!comodines.empty() && comodines.back() == piezas_.size()) ++comodines.back();
    } else if (const int cierre = c == u'[' ? static_cast<int>(p.indexOf(u']', i + 1)) : -1; cierre > i + 1) {
      // [abc], [a-z], [^a]: the characters up to the first "]".
      QStringView set = QStringView(p).mid(i + 1, cierre - i - 1);
      pieza.tipo = Pieza::Conjunto;
      pieza.negado = set.startsWith(u'^');
      if (pieza.negado) set = set.mid(1);
      for (qsizetype k = 0; k < set.size(); ++k) {
        if (k + 2 < set.size() && set[k + 1] == u'-') {
          pieza.rangos.emplace_back(Pliega(set[k].unicode()), Pliega(set[k + 2].unicode()));
          k += 2;
        } else {
          pieza.rangos.emplace_back(Pliega(set[k].unicode()), Pliega(set[k].unicode()));
        }
      }
      i = cierre + 1;
    } else {
      pieza.letra = Pliega(c.unicode());
      ++i;
    }
    piezas_.push_back(std::move(pieza));
  }
  palabras_ = piezas_.size() / 64 + 1;
  comodin_.assign(palabras_, 0);
  for (size_t k : comodines) comodin_[k / 64] |= uint64_t{1} << (k % 64);
  finalComodin_ = (comodin_[piezas_.size() / 64] >> (piezas_.size() % 64)) & 1;
  activos_.assign(palabras_, 0);
  mascara_.assign(palabras_, 0);
  cualquiera_.assign(palabras_, 0);
  for (size_t k = 0; k < piezas_.size(); ++k) {
    const Pieza& pieza = piezas_[k];
    if (pieza.tipo == Pieza::Cualquiera) {
      cualquiera_[k / 64] |= uint64_t{1} << (k % 64);
    } else if (pieza.tipo == Pieza::Letra) {
      letras_.emplace_back(pieza.letra, static_cast<uint32_t>(k));
      enLetras_[pieza.letra / 64] |= uint64_t{1} << (pieza.letra % 64);
    } else {
      conjuntos_.push_back(static_cast<uint32_t>(k));
    }
  }
  std::sort(letras_.begin(), letras_.end());
  Tramos();
}

void PatronLike::Tramos() {
  const std::vector<bool>& sinOtroCaso = Plegados().sinOtroCaso;
  tramoDe_.assign(piezas_.size() + 1, -1);
  for (size_t k = 0; k < piezas_.size(); ++k) {
    if (!Comodin(k)) continue;
    QString texto;
    size_t j = k;
    while (j < piezas_.size() && piezas_[j].tipo == Pieza::Letra && sinOtroCaso[piezas_[j].letra] &&
           (j == k || !Comodin(j)))
      texto += QChar(piezas_[j++].letra);
    if (j == k) continue;
    tramoDe_[k] = static_cast<int32_t>(tramos_.size());
    tramos_.push_back({texto.toStdString(), j - k, Comodin(j)});
  }
}

bool PatronLike::Acepta(const Pieza& p, char16_t x) const {
  switch (p.tipo) {
    case Pieza::Letra: return p.letra == x;
    case Pieza::Cualquiera: return true;
    case Pieza::Conjunto: break;
  }
  bool dentro = false;
  for (const auto& [desde, hasta] : p.rangos)
    if (x >= desde && x <= hasta) dentro = true;
  return dentro != p.negado;
}

bool PatronLike::AceptaNoAscii(const Pieza& p) const {
  const std::array<bool, 128>& ajenas = Plegados().asciiConAjenas;
  switch (p.tipo) {
    case Pieza::Cualquiera: return true;
    case Pieza::Letra: return p.letra >= 0x80 || ajenas[p.letra];
    case Pieza::Conjunto: break;
  }
  if (p.negado) return true;
  for (const auto& [desde, hasta] : p.rangos) {
    if (hasta >= 0x80) return true;
    for (char16_t x = desde; x <= hasta && x < 0x80; ++x)
      if (ajenas[x]) return true;
  }
  return false;
}

void PatronLike::Mascara(char16_t u, uint64_t* m, size_t palabras) {
  const char16_t x = Pliega(u);
  std::copy_n(cualquiera_.begin(), palabras, m);
  const size_t hasta = palabras * 64;
  // The pieces of that letter, then each set.
  auto l = letras_.end();
  if (EsLetra(x)) l = std::lower_bound(letras_.begin(), letras_.end(), std::make_pair(x, uint32_t{0}));
  for (; l != letras_.end() && l->first == x && l->second < hasta; ++l) {
    m[l->second / 64] |= uint64_t{1} << (l->second % 64);
    ++comparaciones_;
  }
  for (const uint32_t k : conjuntos_) {
    if (k >= hasta) break;
    ++comparaciones_;
    if (Acepta(piezas_[k], x)) m[k / 64] |= uint64_t{1} << (k % 64);
  }
}

const uint64_t* PatronLike::MascaraNueva(char16_t u, size_t palabras) {
  // With no sets, a character that is no letter of the pattern matches the
  // "_" alone.
  if (conjuntos_.empty() && !EsLetra(Pliega(u))) return cualquiera_.data();
  const bool entera = palabras > 1;
  const size_t ancho = entera ? palabras_ : 1;
  const size_t tam = 256 * ancho;
  if (!entera || palabrasEnPaginas_ + tam <= kPalabrasEnMascaras) {
    auto pagina = std::make_unique<uint64_t[]>(tam);
    const char16_t base = u & 0xFF00;
    for (size_t c = 0; c < 256; ++c) Mascara(static_cast<char16_t>(base + c), &pagina[c * ancho], ancho);
    if (entera) palabrasEnPaginas_ += tam;
    const std::unique_ptr<uint64_t[]>& nueva = paginas_[entera][u >> 8] = std::move(pagina);
    return nueva.get() + (u & 0xFF) * ancho;
  }
  Mascara(u, mascara_.data(), palabras);
  return mascara_.data();
}

void PatronLike::Paradas(size_t estado) {
  // The ASCII characters each piece takes, read once from their masks.
  if (ascii_.empty()) {
    ascii_.assign(2 * piezas_.size(), 0);
    for (unsigned c = 0; c < 0x80; ++c) {
      const uint64_t* m = MascaraDe(static_cast<char16_t>(c), palabras_);
      for (size_t w = 0; w < palabras_; ++w)
        for (uint64_t bits = m[w]; bits != 0; bits &= bits - 1)
          ascii_[2 * (w * 64 + std::countr_zero(bits)) + c / 64] |= uint64_t{1} << (c % 64);
    }
  }
  parada_[0] = ascii_[2 * estado] | 1;  // and the NUL after the value
  parada_[1] = ascii_[2 * estado + 1];
  parada_[2] = parada_[3] = 0;
  // Beyond ASCII: for a letter, the first bytes of its forms there (ж and
  // Ж, the Kelvin sign for a k); else any byte.
  const Pieza& pieza = piezas_[estado];
  if (!AceptaNoAscii(pieza)) {
  } else if (pieza.tipo != Pieza::Letra || QChar::isSurrogate(pieza.letra) || pieza.letra == 0xFFFD) {
    parada_[2] = parada_[3] = ~uint64_t{0};
  } else {
    const auto marca = [this](char16_t x) {
      if (x < 0x80) return;  // among the ASCII ones already
      const unsigned primero = x < 0x800 ? 0xC0 | x >> 6 : 0xE0 | x >> 12;
      parada_[primero >> 6] |= uint64_t{1} << (primero & 63);
    };
    if (Pliega(pieza.letra) == pieza.letra) marca(pieza.letra);
    const auto& otras = Plegados().otras;
    for (auto o = std::lower_bound(otras.begin(), otras.end(), std::make_pair(pieza.letra, char16_t{0}));
         o != otras.end() && o->first == pieza.letra; ++o)
      marca(o->second);
  }
  paradaTexto_.fill(0);
  int n = 0;
  for (const uint64_t w : parada_) n += std::popcount(w);
  paradaEnTexto_ = n <= static_cast<int>(paradaTexto_.size());
  if (!paradaEnTexto_) return;
  n = 0;
  for (int w = 0; w < 4; ++w)
    for (uint64_t bits = parada_[w] & ~uint64_t{w == 0}; bits != 0; bits &= bits - 1)
      paradaTexto_[n++] = static_cast<char>(w * 64 + std::countr_zero(bits));
}

bool PatronLike::Palabras::Paso(const uint64_t* m) {
  uint64_t& primera = p.activos_[0];
  if (p.alto_ == 0 && (primera >> 63) == 0) {
    // Every state reached in the first word, none that carries into the
    // next: one word steps, as for a short pattern.
    primera = ((primera & m[0]) << 1) | (primera & p.comodin_[0]);
    if (const uint64_t quedan = primera & p.comodin_[0]) primera &= ~(std::bit_floor(quedan) - 1);
    return primera != 0;
  }
  const size_t hasta = std::min(p.alto_ + 1, p.palabras_ - 1);
  uint64_t acarreo = 0;
  size_t alto = 0;
  bool vivos = false;
  for (size_t w = 0; w <= hasta; ++w) {
    const uint64_t d = p.activos_[w];
    const uint64_t avanza = d & m[w];
    const uint64_t nuevo = (avanza << 1) | acarreo | (d & p.comodin_[w]);
    p.activos_[w] = nuevo;
    acarreo = avanza >> 63;
    if (nuevo != 0) {
      alto = w;
      vivos = true;
    }
  }
  p.alto_ = alto;
  // The states before the last one reached after a "%" are dropped.
  for (size_t w = alto + 1; w-- > 0;) {
    if (const uint64_t quedan = p.activos_[w] & p.comodin_[w]) {
      p.activos_[w] &= ~(std::bit_floor(quedan) - 1);
      std::fill(p.activos_.begin(), p.activos_.begin() + static_cast<std::ptrdiff_t>(w), 0);
      break;
    }
  }
  return vivos;
}

bool PatronLike::Palabras::Final() const {
  return (p.activos_[p.piezas_.size() / 64] >> (p.piezas_.size() % 64)) & 1;
}

bool PatronLike::Coincide(const char* v, int bytes) {
  // Each piece takes one UTF-16 unit of the value, and a value has no more
  // units than bytes: a pattern longer than the value (a long text pasted
  // into a search) is told at once, without a step.
  if (static_cast<size_t>(bytes) < piezas_.size()) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(v);
  if (palabras_ == 1) {
    UnaPalabra e{1, comodin_[0], uint64_t{1} << piezas_.size()};
    return Recorre(e, b, bytes);
  }
  std::fill(activos_.begin(), activos_.end(), 0);
  activos_[0] = 1;
  alto_ = 0;
  Palabras e{*this};
  return Recorre(e, b, bytes);
}

int PatronLike::Salta(const unsigned char* b, int i, int bytes, size_t estado) const {
  const Pieza& pieza = piezas_[estado];
  for (;;) {
    if (paradaEnTexto_)
      i += static_cast<int>(std::strcspn(reinterpret_cast<const char*>(b + i), paradaTexto_.data()));
    else
      while (!Para(b[i])) ++i;
    if (b[i] < 0x80) return i;
    char32_t cp;
    const int largo = LeeUtf8(b, i, bytes, cp);
    if (cp >= 0x10000 ? Acepta(pieza, QChar::highSurrogate(cp)) || Acepta(pieza, QChar::lowSurrogate(cp))
                      : Acepta(pieza, Pliega(static_cast<char16_t>(cp))))
      return i;
    i += largo;
  }
}

template <typename Estados>
bool PatronLike::Recorre(Estados& e, const unsigned char* b, int bytes) {
  const int sinBlancos = SinBlancosFinales(reinterpret_cast<const char*>(b), bytes);
  int i = 0;
  for (;;) {
    // From the trailing blanks on, the value may end here; after a last
    // "%" nothing that follows can undo the match.
    if (e.Final() && (i >= sinBlancos || finalComodin_)) return true;
    if (i >= bytes) return false;
    // Not final here, so no state reached is: what is passed over changes
    // nothing, and the NUL after the value stops the search.
    if (size_t estado; e.Saltable(estado)) {
      if (const int32_t t = tramoDe_[estado]; t >= 0) {
        const Tramo& tramo = tramos_[static_cast<size_t>(t)];
        const void* hallado = memmem(b + i, static_cast<size_t>(bytes - i), tramo.texto.data(), tramo.texto.size());
        if (!hallado) return false;
        i = static_cast<int>(static_cast<const unsigned char*>(hallado) - b);
        if (tramo.antesDeComodin) {
          e.Fija(estado + tramo.piezas);
          i += static_cast<int>(tramo.texto.size());
          continue;
        }
      } else {
        if (estado != paradaDe_) {
          Paradas(estado);
          paradaDe_ = estado;
        }
        i = Salta(b, i, bytes, estado);
        if (i >= bytes) return false;
      }
    }
    ++pasos_;
    if (b[i] < 0x80) {
      if (!e.Paso(MascaraDe(b[i], e.Necesarias()))) return false;
      ++i;
      continue;
    }
    char32_t cp;
    i += LeeUtf8(b, i, bytes, cp);
    if (cp >= 0x10000) {
      ++pasos_;
      if (!e.Paso(MascaraDe(QChar::highSurrogate(cp), e.Necesarias())) ||
          !e.Paso(MascaraDe(QChar::lowSurrogate(cp), e.Necesarias())))
        return false;
    } else if (!e.Paso(MascaraDe(static_cast<char16_t>(cp), e.Necesarias()))) {
      return false;
    }
  }
}

void FuncionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // like(pattern, value[, escape]) as SQLite calls it for "value LIKE pattern".
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  QChar esc;
  if (argc == 3) {
    QString e = Texto(argv[2]);
    if (e.size() != 1) {
      sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
      return;
    }
    esc = e[0];
  }
  // The pattern is read once per statement: SQLite keeps it beside a
  // constant argument from row to row (and drops it after the row when the
  // argument is not constant).
  auto* patron = static_cast<PatronLike*>(sqlite3_get_auxdata(ctx, 0));
  std::unique_ptr<PatronLike> nuevo;
  if (!patron || patron->Escape() != esc) {
    nuevo = std::make_unique<PatronLike>(Texto(argv[0]), esc);
    patron = nuevo.get();
  }
  const char* valor = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  const bool coincide = valor && patron->Coincide(valor, sqlite3_value_bytes(argv[1]));
  if (nuevo) sqlite3_set_auxdata(ctx, 0, nuevo.release(), [](void* p) { delete static_cast<PatronLike*>(p); });
  sqlite3_result_int(ctx, coincide ? 1 : 0);
}

void FuncionCaso(sqlite3_context* ctx, int, sqlite3_value** argv, bool mayusculas) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  QByteArray r = (mayusculas ? Texto(argv[0]).toUpper() : Texto(argv[0]).toLower()).toUtf8();
  sqlite3_result_text(ctx, r.constData(), r.size(), SQLITE_TRANSIENT);
}

void FuncionUpper(sqlite3_context* c, int n, sqlite3_value** v) { FuncionCaso(c, n, v, true); }
void FuncionLower(sqlite3_context* c, int n, sqlite3_value** v) { FuncionCaso(c, n, v, false); }

void FuncionLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  QString t = Texto(argv[0]);
  int n = t.size();
  while (n > 0 && t[n - 1] == u' ') --n;
  sqlite3_result_int(ctx, n);
}

void FuncionGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
  QByteArray r = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
  sqlite3_result_text(ctx, r.constData(), r.size(), SQLITE_TRANSIENT);
}

}  // namespace

void ConfiguraUnSoloHilo() {
  static const bool hecho =
      sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) == SQLITE_OK && sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)hecho;
}

QString TextoUtf8(const char* s, qsizetype n) {
  if (n < 3 || s[0] != '\xEF' || s[1] != '\xBB' || s[2] != '\xBF') return QString::fromUtf8(s, n);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return utf8(QByteArrayView(s, n));
}

int ComparaCI(const char* a, int na, const char* b, int nb) {
  na = SinBlancosFinales(a, na);
  nb = SinBlancosFinales(b, nb);
  if (Ascii(a, na) && Ascii(b, nb)) {
    int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
      int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 'A' && x <= 'Z') x += 32;
      if (y >= 'A' && y <= 'Z') y += 32;
      if (x != y) return x - y;
    }
    return na - nb;
  }
  QString x = TextoUtf8(a, na).toCaseFolded();
  QString y = TextoUtf8(b, nb).toCaseFolded();
  return x.compare(y);
}

bool Like(const QString& patron, const QString& valor, QChar escape) {
  const QByteArray v = valor.toUtf8();
  return PatronLike(patron, escape).Coincide(v.constData(), static_cast<int>(v.size()));
}

LikeRepetido LikeVarios(const QString& patron, const QStringList& valores, QChar escape) {
  PatronLike p(patron, escape);
  LikeRepetido r;
  for (const QString& valor : valores) {
    const QByteArray v = valor.toUtf8();
    r.coinciden.push_back(p.Coincide(v.constData(), static_cast<int>(v.size())));
  }
  r.comparaciones = p.Comparaciones();
  r.pasos = p.Pasos();
  return r;
}

void RegistraFunciones(sqlite3* db) {
  sqlite3_create_collation(db, "CI", SQLITE_UTF8, nullptr, CollationCI);
  const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "like", 2, f, nullptr, FuncionLike, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, f, nullptr, FuncionLike, nullptr, nullptr);
  sqlite3_create_function(db, "upper", 1, f, nullptr, FuncionUpper, nullptr, nullptr);
  sqlite3_create_function(db, "lower", 1, f, nullptr, FuncionLower, nullptr, nullptr);
  sqlite3_create_function(db, "len", 1, f, nullptr, FuncionLen, nullptr, nullptr);
  sqlite3_create_function(db, "getdate", 0, SQLITE_UTF8, nullptr, FuncionGetDate, nullptr, nullptr);
}

}  // namespace sqlite_sql
