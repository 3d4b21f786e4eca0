/*
 * A reference model for amounts kept as ten-thousandths. It parses digit strings exactly with
 * 128-bit arithmetic, rounds once half away from zero, formats values back, and computes
 * proportions. RapidCheck generators return each typed text paired with the value the model
 * expects. Each generator draws a class with Entre, so its mix of cases does not depend on
 * RapidCheck's generation size.
 */
#include "support/modelo_numeros.h"

#include "support/propiedad.h"

#include <algorithm>
#include <limits>

namespace modelo {

using propiedad::Entre;

namespace {

using Grande = __int128;
// The largest amount, 922337203685477.5807 in ten-thousandths.
constexpr Dz kMaximo = std::numeric_limits<Dz>::max();

// Draws n digits; when sinCeroInicial and n > 1 the first is 1 to 9, so "0" can appear alone but
// "07" never does.
std::string Digitos(int n, bool sinCeroInicial) {
  std::string d;
  for (int i = 0; i < n; ++i) {
    const int minimo = (i == 0 && sinCeroInicial && n > 1) ? 1 : 0;
    d += static_cast<char>('0' + Entre(minimo, 10));
  }
  return d;
}

// The text joins prefix, sign, integer digits, separator and fraction, and suffix, while the value
// comes from the digits alone, so '.' and ',' both count as the decimal point here.
Tecleado De(bool negativo, const std::string& enteros, const std::string& fraccion, char punto,
            const std::string& prefijo = std::string(), const std::string& sufijo = std::string()) {
  std::string t = prefijo + (negativo ? "-" : "") + enteros;
  if (!fraccion.empty()) t += punto + fraccion;
  return {t + sufijo, Redondea(negativo, enteros, fraccion)};
}

Tecleado Rechazado(const std::string& t) { return {t, std::nullopt}; }

}  // namespace

std::ostream& operator<<(std::ostream& os, const Tecleado& t) {
  os << '"' << t.texto << '"';
  if (t.valor) os << " = " << Texto(*t.valor);
  else os << " (refused)";
  return os;
}

std::optional<Dz> Redondea(bool negativo, const std::string& enteros, const std::string& fraccion) {
  std::string e = enteros;
  // std::min keeps an all-zero string from passing npos to erase; "000" becomes empty and counts
  // as 0.
  e.erase(0, std::min(e.find_first_not_of('0'), e.size()));
  // Anything with over sixteen integer digits is refused before the loop; shorter values are
  // range-checked after rounding.
  if (e.size() > 16) return std::nullopt;
  Grande v = 0;
  for (char c : e) v = v * 10 + (c - '0');
  for (size_t i = 0; i < 4; ++i) v = v * 10 + (i < fraccion.size() ? fraccion[i] - '0' : 0);
  // Only the fifth decimal decides: ("12", "34567") gives 123456 plus 1, that is 12.3457, and
  // "00004999" gives 0, rounded once with no carry from later digits. The sign is applied
  // afterwards, so a tie rounds away from zero for negatives too.
  if (fraccion.size() > 4 && fraccion[4] >= '5') v += 1;  // half away from zero
  // Checked on the magnitude, so the range is symmetric: 922337203685477.5808 with a minus sign is
  // refused.
  if (v > kMaximo) return std::nullopt;
  return static_cast<Dz>(negativo ? -v : v);
}

// Trailing zeros of the fraction are dropped before the four-decimal check, so "1.50000" gives
// 15000 while "1.00001" is refused rather than rounded; ".5", "+3" and a lone "-" are refused.
std::optional<Dz> LiteralExacto(const QString& literal) {
  QString t = literal.trimmed();
  bool negativo = false;
  if (t.startsWith(u'-')) {
    negativo = true;
    t.remove(0, 1);
  }
  const qsizetype punto = t.indexOf(u'.');
  QString enteros = punto < 0 ? t : t.left(punto), fraccion = punto < 0 ? QString() : t.mid(punto + 1);
  if (enteros.isEmpty()) return std::nullopt;
  for (const QString& parte : {enteros, fraccion})
    for (QChar c : parte)
      if (c < u'0' || c > u'9') return std::nullopt;
  while (fraccion.endsWith(u'0')) fraccion.chop(1);
  if (fraccion.size() > 4) return std::nullopt;
  return Redondea(negativo, enteros.toStdString(), fraccion.toStdString());
}

// Works in 128 bits so negating the most negative value cannot overflow. For -123400 the whole
// part is 12 and the fraction 3400, giving "-12.34"; 5 gives "0.0005".
std::string Texto(Dz valor) {
  const bool negativo = valor < 0;
  Grande v = valor;
  if (negativo) v = -v;
  const Grande enteros = v / 10000;
  const int fraccion = static_cast<int>(v % 10000);
  std::string e;
  Grande x = enteros;
  do {
    e.insert(e.begin(), static_cast<char>('0' + static_cast<int>(x % 10)));
    x /= 10;
  } while (x > 0);
  std::string f = std::to_string(fraccion);
  // Pads the fraction on the left to four digits before trailing zeros are trimmed.
  f.insert(0, 4 - f.size(), '0');
  while (!f.empty() && f.back() == '0') f.pop_back();
  return (negativo ? "-" : "") + e + (f.empty() ? "" : "." + f);
}

rc::Gen<Tecleado> Importe() {
  return rc::gen::exec([]() -> Tecleado {
    // A text to refuse one time in forty: a line carries five amounts, and
    // most postings are to go through.
    const int clase = Entre(0, 40);
    const char punto = *rc::gen::element('.', ',');
    // The classes split the forty draws as 22 any decimal, 8 ties, 9 edge texts and 1 refused
    // text.
    if (clase < 22) {
      // Any decimal: up to fifteen whole digits, up to six decimals.
      const int largo = *rc::gen::weightedElement<int>({{6, 1}, {4, 3}, {2, 7}, {1, 13}, {1, 15}});
      const bool negativo = *rc::gen::weightedElement<bool>({{1, true}, {4, false}});
      const std::string blancos = *rc::gen::weightedElement<std::string>({{6, ""}, {1, " "}});
      // The same blanks go before and after the number.
      return De(negativo, Digitos(largo, true), Digitos(Entre(0, 7), false), punto, blancos, blancos);
    }
    if (clase < 30) {
      // A tie at the fifth decimal: rounded away from zero.
      const bool negativo = *rc::gen::element(true, false);
      const int largo = *rc::gen::element(1, 4, 13);
      // Four random decimals and then a 5, so the fifth decimal is always a tie: "2.00005" is
      // expected as 20001.
      return De(negativo, Digitos(largo, true), Digitos(4, false) + "5", punto);
    }
    if (clase < 39) {
      // The expected values come from Redondea, so "922337203685477,58074" rounds down to the
      // maximum, both "1.234,5" and "1,234.5" are expected as 1234.5, the empty text as 0 and "+3"
      // as 3.
      static const std::vector<Tecleado> bordes = {
          {"922337203685477.5807", Redondea(false, "922337203685477", "5807")},
          {"-922337203685477.5807", Redondea(true, "922337203685477", "5807")},
          {"922337203685477,58074", Redondea(false, "922337203685477", "58074")},
          {"9999999999999.9999", Redondea(false, "9999999999999", "9999")},
          {"1234567890123.4567", Redondea(false, "1234567890123", "4567")},
          {"1234567890123,45675", Redondea(false, "1234567890123", "45675")},
          {"0.00015", Redondea(false, "0", "00015")},
          {"-0,00015", Redondea(true, "0", "00015")},
          {"0,00005", Redondea(false, "0", "00005")},
          {"0.00004999", Redondea(false, "0", "00004999")},
          {"1.234,5", Redondea(false, "1234", "5")},
          {"1,234.5", Redondea(false, "1234", "5")},
          {"", Dz{0}},
          {" 7,5 ", Redondea(false, "7", "5")},
          {"+3", Redondea(false, "3", "")},
      };
      return *rc::gen::elementOf(bordes);
    }
    static const std::vector<Tecleado> rechazados = {
        Rechazado("922337203685477.58075"), Rechazado("-922337203685477.5808"), Rechazado("922337203685478"),
        Rechazado("100000000000000000000"), Rechazado("1e309"), Rechazado("-1E400"), Rechazado("inf"),
        Rechazado("-inf"), Rechazado("Infinity"), Rechazado("nan"), Rechazado("NaN"), Rechazado(std::string(309, '9')),
        Rechazado("1,2,3")};
    return *rc::gen::elementOf(rechazados);
  });
}

// Multiplies in 128 bits, and (2|n| + |c|) / (2|c|) is |n|/|c| rounded half up; the sign is then
// applied. For a = 3, b = 1, c = 2, n = 3 and the result is (6 + 2) / 4 = 2.
Dz Proporcion(Dz a, Dz b, Dz c) {
  const __int128 n = static_cast<__int128>(a) * b;
  const bool negativo = (n < 0) != (c < 0);
  const __int128 absN = n < 0 ? -n : n, absC = c < 0 ? -static_cast<__int128>(c) : c;
  const auto q = static_cast<Dz>((2 * absN + absC) / (2 * absC));
  return negativo ? -q : q;
}

rc::Gen<Tecleado> CantidadLinea(bool conRechazos) {
  return rc::gen::exec([conRechazos]() -> Tecleado {
    // Entre excludes its upper bound, so class 19, the refused texts, comes up only with
    // conRechazos; without it, 12 of 19 draws are 1 to 6, 4 are decimals, 1 negative and 2 zero or
    // empty.
    const int clase = Entre(0, conRechazos ? 20 : 19);
    if (clase < 12) {
      const std::string n = std::to_string(Entre(1, 7));
      return {n, Redondea(false, n, "")};
    }
    if (clase < 16) {
      static const std::vector<Tecleado> decimales = {
          {"2,5", Redondea(false, "2", "5")},         {"0,5", Redondea(false, "0", "5")},
          {"1.25", Redondea(false, "1", "25")},       {"2,00005", Redondea(false, "2", "00005")},
          {"3.00015", Redondea(false, "3", "00015")}, {"1,99995", Redondea(false, "1", "99995")},
          {" 4 ", Redondea(false, "4", "")}};
      return *rc::gen::elementOf(decimales);
    }
    if (clase < 17) return *rc::gen::element(Tecleado{"-2", Dz{-20000}}, Tecleado{"-1", Dz{-10000}});
    if (clase < 19) return *rc::gen::element(Tecleado{"0", Dz{0}}, Tecleado{"", Dz{0}});
    return *rc::gen::element(Rechazado("1e309"), Rechazado("inf"), Rechazado("-inf"), Rechazado("nan"),
                             Rechazado(std::string(309, '9')), Rechazado("100000000000000000000"));
  });
}

rc::Gen<Tecleado> CantidadCelda() {
  return rc::gen::exec([]() -> Tecleado {
    // 10 of 12 draws are a whole number 0 to 9, the other 2 a text the cell must refuse.
    const int clase = Entre(0, 12);
    if (clase < 10) {
      const std::string n = std::to_string(Entre(0, 9));
      return {n, Redondea(false, n, "")};
    }
    return *rc::gen::element(Rechazado("1e309"), Rechazado("inf"), Rechazado("nan"),
                             Rechazado(std::string(309, '9')), Rechazado("1,2,3"));
  });
}

}  // namespace modelo
