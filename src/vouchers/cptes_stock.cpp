// Stock queries of the voucher class: the balance of an article in a unit
// and in an equivalent unit, and the balance by warehouse, lot, serial and
// position.
#include <optional>

#include "platform/cls_util.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/vb.h"
#include "session/mod_global.h"
#include "session/stuff.h"
#include "vouchers/cls_cmn_cptes.h"
#include "vouchers/stock_unidades.h"

namespace {

QString Codigo(const QString& codigo, int ancho) { return ClsDatos::Literal(gUtil.FormateaCodigo(codigo, ancho)); }

// A parameter equal to kIgnorar means that filter does not apply.
bool Ignora(const QString& valor) { return vb::Igual(valor, ClsCmnCptes::kIgnorar); }

// A tracking flag of an article (bit or number): unset when Null.
std::optional<bool> Marca(const QVariant& v) {
  // Invalid, Null or blank values give no flag. Numeric text is true when non-zero ("0" is false,
  // "2" is true). Other text goes through ConvierteBooleano, and non-text values use toBool.
  if (!v.isValid() || v.isNull()) return std::nullopt;
  if (v.typeId() == QMetaType::QString) {
    const QString t = vb::Trim(v.toString());
    if (t.isEmpty()) return std::nullopt;
    return vb::IsNumeric(t) ? vb::CDbl(t) != 0.0 : ConvierteBooleano(t);
  }
  return v.toBool();
}

}  // namespace

// UdBase is in/out. When it is blank and an article is given, it is filled with the article's
// unit, so the caller learns which unit the balance is in. If the article has no unit, UdBase
// stays blank.
void ClsCmnCptes::ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, QString& UdBase,
                                     const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv) {
  if (vb::Trim(UdBase).isEmpty() && !vb::Trim(IdArticulo).isEmpty()) {
    // The balance is asked in the article's own unit.
    const QString propia = vb::Trim(vb::Texto(gDatos.ObtieneValor(
        QStringLiteral("V_MA_ARTICULOS"), IdArticulo, QStringLiteral("IDUNIDAD"), QStringLiteral("IDARTICULO"))));
    if (!propia.isEmpty()) UdBase = propia;
  }
  // This is reset before ControlStock, which fills the balance through the reference.
  StockUdBase = 0;
  ControlStock(IdDeposito, IdArticulo, UdBase, StockUdBase);
  // The equivalent is computed only when a target unit is asked for; with no target it is 0.
  StockEquiv = udEquivBuscada.isEmpty() ? 0.0 : ConvierteAEquivalencia(IdArticulo, UdBase, StockUdBase, udEquivBuscada);
}

// Copies the const arguments so the by-reference overload can fill in the default warehouse and
// unit without touching the caller's strings.
double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, const QString& IdUnidad) {
  QString deposito = IdDeposito;
  QString unidad = IdUnidad;
  return ObtieneStock(IdArticulo, deposito, NroLote, NroSerie, IdPosicion, unidad);
}

double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, QString& IdUnidad) {
  vb::ErrorSteps paso(QStringLiteral("ObtieneStock"));
  double saldo = 0;

  // Neither lot nor serial matters: the balance by unit.
  if (Ignora(NroLote) && Ignora(NroSerie)) {
    // The steps are chained with &&. A failing step skips the rest, and the balance returned stays
    // 0. Warehouse and unit default only when passed as kIgnorar: the warehouse from
    // DepositoDefault, the unit from the article, each at width 4.
    paso.step([&] {
      if (Ignora(IdDeposito)) IdDeposito = gUtil.FormateaCodigo(vb::Trim(Cfg(QStringLiteral("DepositoDefault"))), 4);
    }) && paso.step([&] {
      if (Ignora(IdUnidad))
        IdUnidad = gUtil.FormateaCodigo(
            vb::Trim(vb::Texto(gDatos.ObtieneValor(QStringLiteral("v_ma_articulos"), IdArticulo,
                                                   QStringLiteral("IdUnidad"), QStringLiteral("IdArticulo"), 8,
                                                   QString()))),
            4);
    }) && paso.step([&] { ControlStock(IdDeposito, IdArticulo, IdUnidad, saldo); });
    return saldo;
  }

  // The lot-and-serial stock.
  const QString articulo = Codigo(vb::Trim(IdArticulo), 25);
  // The article's tracking flags. If reading them fails, 0 is returned before any balance query.
  std::optional<bool> usaSerie, usaLote;
  if (!paso.step([&] {
        Recordset rs = gDatos.Conexion().Execute(
            QStringLiteral("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + articulo +
            QStringLiteral(" "));
        usaSerie = Marca(rs.Fields(QStringLiteral("USASERIE")).Value());
        usaLote = Marca(rs.Fields(QStringLiteral("USALOTE")).Value());
      }))
    return saldo;

  QString sql = QStringLiteral(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES ") +
                QStringLiteral(" WHERE IDARTICULO = ") + articulo;
  // Here a filter applies only when its value is neither blank nor kIgnorar. For example, a blank
  // NroLote with a given serial sums every lot of that serial.
  auto dada = [](const QString& v) { return !vb::Trim(v).isEmpty() && !Ignora(vb::Trim(v)); };
  if (dada(IdDeposito)) sql += QStringLiteral(" AND IdDeposito = ") + Codigo(IdDeposito, 4) + QStringLiteral(" ");
  if (dada(NroLote)) sql += QStringLiteral(" AND NroLote = ") + Codigo(vb::Trim(NroLote), 25) + QStringLiteral(" ");
  if (dada(NroSerie)) sql += QStringLiteral(" AND NroSerie = ") + Codigo(vb::Trim(NroSerie), 25) + QStringLiteral(" ");
  if (dada(IdPosicion))
    sql += QStringLiteral(" AND IdPosicion = ") + Codigo(vb::Trim(IdPosicion), 15) + QStringLiteral(" ");
  // An article tracked by one key only counts the rows without the other.
  if (usaSerie && usaLote && *usaSerie && !*usaLote) sql += QStringLiteral(" AND NroLote is NULL ");
  // The extra conditions apply only when both flags are set. An article with USALOTE true and
  // USASERIE false counts only rows whose NroSerie is NULL. If either flag is Null, no condition
  // is added.
  if (usaSerie && usaLote && *usaLote && !*usaSerie) sql += QStringLiteral(" AND NroSerie is NULL ");

  Recordset rs;
  paso.step([&] { gDatos.AbreRecordset(sql, rs, nullptr, 0, 1, -1); }) &&
      paso.step([&] {
        saldo = gUtil.ConvierteDoble(gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("SaldoStock")))));
      });
  // The recordset is closed whether or not the reading steps succeeded. A failed step leaves the
  // balance at 0.
  gDatos.CierraRecordset(rs);
  return saldo;
}
