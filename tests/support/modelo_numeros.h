#pragma once
// Numbers as a user types them into a cell, and what the suite must make of
// them: the decimal written, rounded once, half away from zero, to the four
// decimals of the currency, within its range (+-922,337,203,685,477.5807);
// a text that is no finite number, or falls outside that range, is refused.
// The generators give each text together with the value it stands for, so a
// property never reads a text the way the program under test reads it.
#include <rapidcheck.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace modelo {

// Ten-thousandths.
using Dz = int64_t;

// A typed text and the value it stands for (none: refused).
struct Tecleado {
  std::string texto;
  std::optional<Dz> valor;
  QString Texto() const { return QString::fromStdString(texto); }
  bool Rechazado() const { return !valor.has_value(); }
};
std::ostream& operator<<(std::ostream& os, const Tecleado& t);

// The value of a decimal written as digits: sign, integer digits and
// fraction digits (any number of each), rounded once, half away from zero,
// to four decimals; none beyond the currency's range.
std::optional<Dz> Redondea(bool negativo, const std::string& enteros, const std::string& fraccion);

// The value of an SQL number literal ([-]digits[.digits]) exactly, scaled to
// ten-thousandths when it has no more than four decimals; none when it is
// not such a literal or carries more decimals (its exact value is then not
// a four-decimal amount).
std::optional<Dz> LiteralExacto(const QString& literal);

// A decimal text of a value ("-12.3456", "0.0001").
std::string Texto(Dz valor);

// a * b / c rounded half away from zero (c not 0): the share of a quantity.
Dz Proporcion(Dz a, Dz b, Dz c);

// Amounts as typed into a price, cost, tax or discount cell: decimals of any
// size with either decimal point, ties at the fifth decimal, the range's
// edges, group separators, blanks around, junk (0) and texts that must be
// refused (not finite, out of range).
rc::Gen<Tecleado> Importe();
// A line's quantity: small and positive mostly, with decimals and ties, now
// and then negative, 0, empty, junk or a text that must be refused.
rc::Gen<Tecleado> CantidadLinea(bool conRechazos);
// A quantity typed into a lot dialog's quantity cell: whole numbers mostly,
// and the texts such a cell must refuse.
rc::Gen<Tecleado> CantidadCelda();

}  // namespace modelo
