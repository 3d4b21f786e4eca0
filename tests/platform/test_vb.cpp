// Text, number and date conversions the program's code relies on.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/cls_util.h"
#include "platform/moneda.h"
#include "platform/vb.h"
#include "platform/vb_error.h"
#include "support/errores.h"

using namespace vb;

// Val reads only the number at the start, skipping blanks before and inside it; a text with no
// number gives 0.
TEST(Vb, ValReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(Val("  12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(Val("1 2"), 12.0);  // blanks inside are skipped
  EXPECT_DOUBLE_EQ(Val("-3"), -3.0);
  EXPECT_DOUBLE_EQ(Val("1,50"), 1.0);  // only "." is a decimal point
  EXPECT_DOUBLE_EQ(Val("abc"), 0.0);
  EXPECT_DOUBLE_EQ(Val(""), 0.0);
  EXPECT_DOUBLE_EQ(Val(".5"), 0.5);
  EXPECT_DOUBLE_EQ(Val("2e3x"), 2000.0);
  // An "e" counts as an exponent only with digits after it, so "2ex" stops at 2.
  EXPECT_DOUBLE_EQ(Val("2ex"), 2.0);
}

// Only spaces are removed: a tab or carriage return at either end stays.
TEST(Vb, TrimTouchesOnlyBlanks) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\r"), "\ta\r");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(TrimVista(u"  a b  "), u"a b");
  EXPECT_EQ(TrimVista(u"\ta\r "), u"\ta\r");
  EXPECT_TRUE(TrimVista(u"   ").isEmpty());
}

// CInt rounds halves to the even neighbour (2.5 to 2, -2.5 to -2); an empty or non-numeric text
// throws Error, and 40000 overflows CInt though CLng takes it.
TEST(Vb, WholeNumbersRoundTiesToEven) {
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CInt(3.5), 4);
  EXPECT_EQ(CInt(-2.5), -2);
  EXPECT_EQ(CInt(QStringLiteral(" 2026 ")), 2026);
  EXPECT_THROW(CInt(QStringLiteral("")), Error);
  EXPECT_THROW(CInt(QStringLiteral("dos")), Error);
  try {
    CInt(40000.0);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number, ErrOverflow);
  }
  EXPECT_EQ(CLng(40000.4), 40000);
}

// With both marks present, as in "1.234,5" and "1,234.5", the one written last is the decimal,
// either way giving 1234.5.
TEST(Vb, NumbersAcceptCommaOrPointAsDecimal) {
  EXPECT_DOUBLE_EQ(CDbl("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(CDbl("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(CDbl("1.234,5"), 1234.5);
  EXPECT_DOUBLE_EQ(CDbl("1,234.5"), 1234.5);
  EXPECT_FALSE(IsNumeric("1,2,3x"));
  EXPECT_FALSE(IsNumeric(""));
  EXPECT_TRUE(IsNumeric(" -7 "));
  // The form of a number: digits with or without a decimal part, a decimal
  // part alone, an exponent after either; and long runs of digits, whole or
  // followed by what is not a number.
  const QString largo(20000, u'7');
  // An empty second text means not a number, so IsNumeric must hold exactly when it is non-empty.
  // A comma becomes a point, the points of "1.2.3" are dropped to give "123", and the 20000-digit
  // texts check that length alone changes nothing.
  const std::pair<QString, QString> formas[] = {
      {"5.", "5."},        {".5", ".5"},        {"+.5", "+.5"},          {"-5,", "-5."},     {"1e5", "1e5"},
      {"1.5E-3", "1.5E-3"}, {"2.e+4", "2.e+4"}, {".5e1", ".5e1"},         {".", ""},          {"e5", ""},
      {"1e", ""},          {"1e+", ""},         {"--1", ""},             {"1 2", ""},        {"1.2.3", "123"},
      {largo, largo},      {largo + "x", ""},   {largo + "." + largo + "x", ""}, {largo + "e" + largo, largo + "e" + largo},
  };
  for (const auto& [texto, normal] : formas) {
    // Only 30 characters are printed so that failures on the long texts stay readable.
    EXPECT_EQ(NormalizaNumero(texto), normal) << texto.left(30).toStdString();
    EXPECT_EQ(IsNumeric(texto), !normal.isEmpty()) << texto.left(30).toStdString();
  }
}

// A text is padded only when it is a number. In a pattern "0" always writes a digit and "#" only a
// significant one: 8 with "#####00" gives "08", 0.5 with "#####.00" gives ".50", and -1 gives
// "-01".
TEST(Vb, FormatPatterns) {
  EXPECT_EQ(Format(QStringLiteral("25"), "00000000"), "00000025");
  EXPECT_EQ(Format(QStringLiteral("1"), "0000"), "0001");
  EXPECT_EQ(Format(QStringLiteral(""), "0000"), "");
  EXPECT_EQ(Format(QStringLiteral("A1"), "0000"), "A1");  // not a number: unchanged
  EXPECT_EQ(Format(8.0, "#####00"), "08");
  EXPECT_EQ(Format(100.0, "#####00"), "100");
  EXPECT_EQ(Format(-1.0, "#####00"), "-01");
  EXPECT_EQ(Format(8.5, "#####.00"), "8.50");
  EXPECT_EQ(Format(0.5, "#####.00"), ".50");
  EXPECT_EQ(Format(3.0, "########0.00"), "3.00");
  EXPECT_EQ(Format(2.0, "########0.0"), "2.0");
  EXPECT_EQ(Format(2.25, "0.0"), "2.3");  // Format rounds half away from zero
}

// QLocale::setDefault acts on the whole process, so the C locale is put back for the later tests.
TEST(Vb, FormatWritesTheLocaleDecimalSeparator) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  EXPECT_EQ(Format(1.5, "0.00"), "1,50");
  EXPECT_EQ(Texto(QVariant(2.5)), "2,5");
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Format(1.5, "0.00"), "1.50");
}

// Dates are read day first, with "26" as 2026; a time alone parses and sets soloHora, while hour
// 25 and 31 February are not dates.
TEST(Vb, DatesAndTimes) {
  QDateTime d;
  EXPECT_TRUE(ParseDateTime("25/03/2026", d));
  EXPECT_EQ(d.date(), QDate(2026, 3, 25));
  EXPECT_TRUE(ParseDateTime("5-3-26", d));
  EXPECT_EQ(d.date(), QDate(2026, 3, 5));
  EXPECT_TRUE(ParseDateTime("2026-03-25 10:30:00", d));
  EXPECT_EQ(d.time(), QTime(10, 30));
  bool soloHora = false;
  EXPECT_TRUE(ParseDateTime("10:30", d, &soloHora));
  EXPECT_TRUE(soloHora);
  EXPECT_EQ(d.time(), QTime(10, 30));
  EXPECT_FALSE(IsDate("25:30"));
  EXPECT_FALSE(IsDate("31/02/2026"));
  EXPECT_FALSE(IsDate("hoy"));
  EXPECT_THROW(CDate("30/02/2026"), Error);
}

// A date-time shows its time only when it is not midnight; a qlonglong past 2^53, which a double
// cannot hold, keeps every digit.
TEST(Vb, TextOfValues) {
  EXPECT_EQ(Texto(QVariant()), "");
  EXPECT_EQ(Texto(QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0)))), "02/01/2026");
  EXPECT_EQ(Texto(QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 5, 1)))), "02/01/2026 08:05:01");
  EXPECT_EQ(Texto(QVariant(qlonglong(42))), "42");
  EXPECT_EQ(Texto(QVariant(qlonglong(-9007199254740993))), "-9007199254740993");
  EXPECT_EQ(Texto(QVariant(-7)), "-7");
  EXPECT_EQ(Texto(QVariant(QString("  x "))), "  x ");
  EXPECT_EQ(Texto(QVariant(QDate(1999, 12, 31))), "31/12/1999");
  // Appended to a text, each value reads the same.
  for (const QVariant& v : {QVariant(), QVariant(QMetaType::fromType<QDateTime>()), QVariant(QDateTime()),
                            QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0))),
                            QVariant(QDateTime(QDate(2026, 1, 2), QTime(8, 5, 1))),
                            QVariant(QDateTime(QDate(12026, 1, 2), QTime(0, 0))), QVariant(qlonglong(-9007199254740993)),
                            QVariant(-7), QVariant(2.5), QVariant(QString("  x ")), QVariant(true)}) {
    // AgregaTexto must append exactly what Texto gives, null and invalid values included.
    QString t = "<";
    AgregaTexto(t, v);
    EXPECT_EQ(t, "<" + Texto(v)) << v.typeName();
  }
}

// InStr and Mid count from 1; InStr ignores case and gives 0 when the text is absent, and Mid past
// the end gives an empty text.
TEST(Vb, CaseInsensitiveTextHelpers) {
  EXPECT_EQ(InStr("abcABC", "C"), 3);
  EXPECT_EQ(InStr("abcABC", "c", 4), 6);
  EXPECT_EQ(InStr("abc", "x"), 0);
  EXPECT_EQ(Mid("000100000025A", 5, 8), "00000025");
  EXPECT_EQ(Mid("000100000025A", 13), "A");
  EXPECT_EQ(Mid("abc", 9), "");
  EXPECT_EQ(QuitaCaracteres(QString("a|b") + QChar(255) + "c", QString("|") + QChar(255)), "abc");
}

// Moneda counts ten-thousandths: a text rounds half away from zero at the fourth decimal, while
// Texto(n) rounds ties to even, so 0.125 shows 0.12 and 0.135 shows 0.14.
TEST(Moneda, KeepsFourDecimalsAndRoundsTiesToEvenOnRequest) {
  EXPECT_EQ(Moneda::DesdeTexto("1234.5").Texto(2), "1234.50");
  EXPECT_EQ(Moneda::DesdeTexto("0.125").Texto(2), "0.12");
  EXPECT_EQ(Moneda::DesdeTexto("0.135").Texto(2), "0.14");
  EXPECT_EQ(Moneda::DesdeTexto("-0.125").Texto(2), "-0.12");
  EXPECT_EQ(Moneda::DesdeTexto("1,5").Texto(1), "1.5");
  EXPECT_EQ(Moneda::DesdeTexto("0.00005").Diezmilesimos(), 1);  // half away from zero at 4 decimals
  EXPECT_EQ(Moneda::DesdeTexto("").Diezmilesimos(), 0);
  EXPECT_EQ((Moneda::DesdeTexto("0.1") + Moneda::DesdeTexto("0.2")).Texto(4), "0.3000");
  EXPECT_THROW(Moneda::DesdeTexto("uno"), Error);
  EXPECT_EQ(Moneda::DesdeTexto("2.5").RedondeaPar(0).Texto(0), "2");
  EXPECT_EQ(Moneda::DesdeTexto("3.5").RedondeaPar(0).Texto(0), "4");
}

// The whole range converts exactly; one ten-thousandth beyond it, in a text,
// a double or a sum, is the overflow error, never a wrapped or zero amount.
// A text is rounded once, half away from zero at the fourth decimal, from its
// digits as written.
TEST(Moneda, TheRangeIsKeptAndATextRoundsOnceFromItsDigits) {
  // kMaximo equals 922337203685477.5807 in ten-thousandths, the largest 64-bit value; the lowest
  // amount is its negative, so -922337203685477.5808 overflows.
  constexpr int64_t kMax = Moneda::kMaximo;
  const std::optional<int64_t> desborda;
  // One rounding from the written digits: ".58074" stays at kMax, ".58075" passes it,
  // "0.000049999" is 0 rather than rounded twice up to 1, and "-2.50005" goes to -25001.
  const std::pair<const char*, std::optional<int64_t>> textos[] = {
      {"922337203685477.5807", kMax},
      {"-922337203685477.5807", -kMax},
      {"922337203685477.58074", kMax},
      {"922337203685477.5808", desborda},
      {"-922337203685477.5808", desborda},
      {"922337203685477.58075", desborda},
      {"1000000000000000", desborda},
      {"9999999999999999", desborda},  // 16 whole digits: beyond 64 bits in ten-thousandths
      {"99999999999999999999e-4", desborda},
      {"12345678901234567890", desborda},
      {"1e20", desborda},
      {"1E15", desborda},
      {"9.22337203685477e14", 9223372036854770000},
      {"0.000049999", 0},
      {"0.00005", 1},
      {"-0.00005", -1},
      {"-2.50005", -25001},
      {"1.5e-4", 2},
      {"0e99", 0},
      {"1e-30", 0},
      {"-0.00001", 0},
      {"1.234,56", 12345600},
      {"00000000000000000000012", 120000},
  };
  for (const auto& [texto, esperado] : textos) {
    SCOPED_TRACE(texto);
    // The unary plus makes both capture-less lambdas function pointers of one type, so each text
    // goes through DesdeTexto and ConvierteMoneda alike.
    for (auto convierte : {+[](const QString& t) { return Moneda::DesdeTexto(t); },
                           +[](const QString& t) { return gUtil.ConvierteMoneda(t); }}) {
      if (!esperado)
        EXPECT_EQ(NumeroDeError([&] { convierte(texto); }), ErrOverflow);
      else
        EXPECT_EQ(convierte(texto).Diezmilesimos(), *esperado);
    }
  }
  // A text that only begins with a number converts its leading number the same way.
  EXPECT_EQ(gUtil.ConvierteMoneda("0.000049999 kg").Diezmilesimos(), 0);
  // "12,5" is 12.5, that is 120000 ten-thousandths.
  EXPECT_EQ(gUtil.ConvierteMoneda("12,5 kg").Diezmilesimos(), 120000);
  for (const char* t : {"1e20 kg", "1e400 kg", "99999999999999999999 u"})
    EXPECT_EQ(NumeroDeError([&] { gUtil.ConvierteMoneda(t); }), ErrOverflow) << t;

  const Moneda max = Moneda::DesdeDiezmilesimos(kMax), menor = Moneda::DesdeDiezmilesimos(1);
  const Moneda nueveE14 = Moneda::DesdeTexto("900000000000000");
  // Each case goes one step past the range: a sum or difference beyond either end, 1e15, NaN or
  // infinity from a double, max rounded to whole units, or max times -1.0001.
  for (auto suma : std::initializer_list<std::function<Moneda()>>{
           [&] { return max + menor; }, [&] { return Moneda() - max - menor; },
           [&] { return (Moneda() - max) + Moneda::DesdeDiezmilesimos(-1); }, [&] { return nueveE14 + nueveE14; },
           [&] { return max - Moneda::DesdeDiezmilesimos(-1); }, [] { return Moneda::DesdeDoble(1e15); },
           [] { return Moneda::DesdeDoble(-1e15); }, [] { return Moneda::DesdeDoble(std::nan("")); },
           [] { return Moneda::DesdeDoble(HUGE_VAL); }, [&] { return max.RedondeaPar(0); },
           [&] { return max.Por(Moneda::DesdeTexto("-1.0001")); }})
    EXPECT_EQ(NumeroDeError(suma), ErrOverflow);
  EXPECT_EQ((max + (Moneda() - max)).Diezmilesimos(), 0);
  // 9e14 is 9e18 ten-thousandths, still inside the range.
  EXPECT_EQ(Moneda::DesdeDoble(9e14).Diezmilesimos(), 9000000000000000000);
  // A product is rounded once, half away from zero; the range's edge is in it.
  EXPECT_EQ(Moneda::DesdeTexto("0.0005").Por(Moneda::DesdeTexto("-0.1")).Diezmilesimos(), -1);
  EXPECT_EQ((Moneda() - max).Por(Moneda::DesdeTexto("-1")).Diezmilesimos(), kMax);
  // An amount of the range always shows, rounded as it is shown.
  EXPECT_EQ(max.Texto(0), "922337203685478");
  // Shown or taken whole, an amount may round beyond the range: max shows as 922337203685478,
  // while Entero rounds -2.5 to -2.
  EXPECT_EQ((Moneda() - max).Texto(2), "-922337203685477.58");
  EXPECT_EQ(max.Entero(), 922337203685478);
  EXPECT_EQ(Moneda::DesdeTexto("-2.5").Entero(), -2);
}
