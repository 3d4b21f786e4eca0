/*
 * Builds the statement for a look-up window and runs that window. Construction reads the four
 * stock levels and the show-stock setting from the look-up configuration. ConsultaSearch has
 * ArmaSentencia turn a table name or a statement into a SELECT TOP statement. It hands that
 * statement, with the caller's settings, to the tree form or the list form and shows it, then
 * copies back the chosen value, the values and the quantities. Both paths end in Cierra, which
 * clears the returned field, the check flag and the caller's collection.
 */
#include "lookup/lib_cls_cons3.h"

#include <QFileInfo>
#include <memory>

#include "lookup/cfg_consultas.h"
#include "lookup/consultas_bvx.h"
#include "lookup/lib_frm_cons3.h"
#include "lookup/lib_frm_cons3_tree.h"
#include "platform/cls_util.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/interaccion.h"
#include "platform/vb.h"

namespace {

using vb::PasaPorAlto;

// A stock level from the configuration key: the number 0 when the key gives an empty text,
// otherwise the text as it stands.
QVariant NivelStock(const QString& clave) {
  const QString v = CfgConsultas(clave);
  if (v.isEmpty()) return QVariant(0);
  return QVariant(v);
}

}  // namespace

Lib_ClsCons3::Lib_ClsCons3() {
  // Without a connection there is no configuration to read (and nothing to
  // report: the values are those of a failed read).
  if (!gDatos.Conectado()) {
    // MuestraStock keeps its initial value here.
    StkNivel1 = StkNivel2 = StkNivel3 = StkNivel4 = QVariant(0);
    return;
  }
  MuestraStock = CfgConsultas(QStringLiteral("MostrarStockenConsultas"));
  StkNivel1 = NivelStock(QStringLiteral("Stk_Nivel1"));
  StkNivel2 = NivelStock(QStringLiteral("Stk_Nivel2"));
  StkNivel3 = NivelStock(QStringLiteral("Stk_Nivel3"));
  StkNivel4 = NivelStock(QStringLiteral("Stk_Nivel4"));
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

bool Lib_ClsCons3::ArmaSentencia(const QString& Sql, QString& CampoBusqueda, const QString& Where,
                                 const QString& SentenciaOpcional, QString& Sentencia) {
  // Row limit: TopConsArt, 1000 when it is not a positive number.
  long n = 0;
  // Val takes the leading number of the text, so "250 filas" gives 250, while an empty or
  // non-numeric setting gives 0 and then the default.
  PasaPorAlto([&] { n = vb::CLng(vb::Val(vb::Trim(CfgConsultas(QStringLiteral("TopConsArt"))))); });
  if (n <= 0) n = 1000;
  const QString top = QStringLiteral("SELECT TOP ") + QString::number(n) + u' ';

  Sentencia = Sql;
  bool automatico = false;
  // Without SELECT, Sql is taken as a table name and looked up in the masks, from the file when it
  // exists and otherwise from MascarasEnMemoria.
  if (!vb::Contiene(Sql, QStringLiteral("SELECT"))) {
    std::optional<QConsulta> registro;
    if (gUsarMascarasConsultas) {
      PasaPorAlto([&] {
        if (QFileInfo(gRutaMascaraConsultas).isFile())
          registro = consultas_bvx::BuscaTabla(gRutaMascaraConsultas, Sql);
        else
          registro = consultas_bvx::BuscaTabla(MascarasEnMemoria, Sql);
      });
    }
    if (registro) {
      QString tabla = registro->Clave();
      const QString cols = registro->Columnas();
      if (CampoBusqueda.isEmpty()) {
        // The first column must end at a comma to become the search column; a single-column record
        // stops the look-up with the notice.
        if (!cols.contains(u',')) {
          Interaccion::Actual().MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"),
                                       vbmsg::Information | vbmsg::OKOnly, QStringLiteral("Aviso al operador"));
          return false;
        }
        CampoBusqueda = cols.left(cols.indexOf(u','));
      }
      QString filtro = registro->Filtro();
      // The record's own filter wins, and the caller's Where is used only when the record has
      // none.
      if (vb::Trim(filtro).isEmpty() && !vb::Trim(Where).isEmpty()) filtro = Where;
      // These tables get a default filter only when neither the record nor the caller gave one;
      // V_MA_ARTICULOS is also read from VT_MA_ARTICULOS.
      if (vb::Igual(tabla, QStringLiteral("VT_PROVEEDORES")) || vb::Igual(tabla, QStringLiteral("VT_CLIENTES"))) {
        if (vb::Trim(filtro).isEmpty()) filtro = QStringLiteral("Dada_De_Baja = 0");
      } else if (vb::Igual(tabla, QStringLiteral("V_MA_ARTICULOS"))) {
        tabla = QStringLiteral("VT_MA_ARTICULOS");
        if (vb::Trim(filtro).isEmpty()) filtro = QStringLiteral("SUSPENDIDO = 0");
      }
      // With n = 1000, columns "CODIGO,NOMBRE", table VT_CLIENTES and no filter, this gives
      // "SELECT TOP 1000 CODIGO,NOMBRE FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY CODIGO".
      Sentencia = top + cols + QStringLiteral(" FROM ") + tabla;
      if (!vb::Trim(filtro).isEmpty()) Sentencia += QStringLiteral(" WHERE ") + filtro;
      if (!CampoBusqueda.isEmpty()) Sentencia += QStringLiteral(" ORDER BY ") + CampoBusqueda;
    } else {
      // No record, the file not in use, or no file at all: the table's own
      // columns (or the caller's statement) make the look-up.
      automatico = true;
    }
  } else if (vb::Contiene(Sentencia, QStringLiteral("V_MA_ARTICULOS"))) {
    // A caller's statement keeps its text, but reads the articles from VT_MA_ARTICULOS.
    Sentencia = gUtil.ReemplazaTexto(Sentencia, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"));
  }

  if (automatico) {
    if (!SentenciaOpcional.isEmpty()) {
      Sentencia = SentenciaOpcional;
    } else {
      // The columns of the table, last first, without the id and audit
      // columns; the search column is the last description-like one, or the
      // first one kept.
      QString cols;
      bool alguno = false;
      PasaPorAlto([&] {
        Recordset rs;
        // Only one row is asked for, since only the field names are used.
        gDatos.AbreRecordset(QStringLiteral("select top 1 * from ") + Sql, rs, nullptr, 0, 1, -1);
        for (int i = 0; i < rs.FieldCount(); ++i) {
          const QString nombre = rs.FieldName(i);
          if (vb::Igual(nombre, QStringLiteral("ID")) || vb::Igual(nombre, QStringLiteral("FECHAHORA_MODIFICACION")) ||
              vb::Igual(nombre, QStringLiteral("FECHAHORA_GRABACION")))
            continue;
          // Prepending reverses the order: fields ID, CODIGO, NOMBRE, PRECIO give
          // "PRECIO,NOMBRE,CODIGO," and, after the chop, "PRECIO,NOMBRE,CODIGO".
          cols = nombre + u',' + cols;
          // This replaces any search column the caller passed, so in that example CODIGO is taken
          // first and NOMBRE then overrides it.
          if (!alguno) CampoBusqueda = nombre;
          alguno = true;
          if (vb::Igual(nombre, QStringLiteral("DESCRIPCION")) || vb::Igual(nombre, QStringLiteral("NOMBRE")) ||
              vb::Igual(nombre, QStringLiteral("DETALLE")))
            CampoBusqueda = nombre;
        }
        gDatos.CierraRecordset(rs);
      });
      if (alguno)
        cols.chop(1);
      else
        cols = QStringLiteral(" * ");
      Sentencia = top + cols + QStringLiteral(" FROM ") + Sql;
      // Without a search column there is nothing to sort by: no bare ORDER BY.
      if (!CampoBusqueda.isEmpty()) Sentencia += QStringLiteral(" ORDER BY ") + CampoBusqueda;
    }
  }
  return true;
}

void Lib_ClsCons3::ConsultaSearch(const QString& Sql, ColeccionTextos* CmpsDevueltos, const QString& Clave,
                                  QString* CampoBusqueda, const QString& Where, const QString& SentenciaOpcional,
                                  bool TreeView, const QString& ValoresDefault) {
  // The caller's search column goes in, and the one ArmaSentencia chose is written back through
  // the same pointer.
  QString campoBusqueda = CampoBusqueda ? *CampoBusqueda : QString();
  QString sentencia;
  bool mostrar = true;
  PasaPorAlto([&] { mostrar = ArmaSentencia(Sql, campoBusqueda, Where, SentenciaOpcional, sentencia); });
  if (CampoBusqueda) *CampoBusqueda = campoBusqueda;

  if (!mostrar) {
    // Not configured: ends as a cancelled look-up ends.
    ValorDevuelto = QString();
    Valores.reset();
    Cantidades.reset();
    Cierra(CmpsDevueltos);
    return;
  }

  if (TreeView) {
    auto f = std::make_unique<Lib_FrmCons3Tree>();
    PasaPorAlto([&] {
      f->Sql = sentencia;
      f->CampoDevuelto = CampoDevuelto;
      f->CheckBoxes = Checks;
      Valores.reset();
    });
    PasaPorAlto([&] { f->Show(1); });
    PasaPorAlto([&] {
      ValorDevuelto = f->ValorDevuelto.isValid() ? f->ValorDevuelto : QVariant(QString());
      Valores = f->Valores;
      Checks = false;
    });
    PasaPorAlto([&] {
      if (f->Cargado()) f->Unload();
    });
  } else {
    auto f = std::make_unique<Lib_FrmCons3>();
    PasaPorAlto([&] {
      f->StkNivel1 = StkNivel1;
      f->StkNivel2 = StkNivel2;
      f->StkNivel3 = StkNivel3;
      f->StkNivel4 = StkNivel4;
      f->MuestraStock = MuestraStock;
      // The list form does its own sorting only when the statement has no ORDER BY.
      f->OrdenarPorLwv = !vb::Contiene(sentencia, QStringLiteral("ORDER BY"));
      f->FiltroInicial = Clave;
      f->CampoBusqueda = campoBusqueda;
      f->Sql = sentencia;
      f->gConnString = gConnString;
      f->CampoDevuelto = CampoDevuelto;
      f->CheckBoxes = Checks;
      f->UsaCantidades = UsaCantidades;
      f->ValoresDefault = ValoresDefault;
      Valores.reset();
      Cantidades.reset();
      // The form gets a copy of the caller's collection, which Cierra later resets on the caller's
      // side.
      f->CmpsDevueltos = CmpsDevueltos ? *CmpsDevueltos : ColeccionTextos();
      f->Valores = Valores;
      f->Cantidades = Cantidades;
    });
    PasaPorAlto([&] { f->Show(1); });
    PasaPorAlto([&] {
      Checks = false;
      Valores = f->Valores;
      Cantidades = f->Cantidades;
      // A form that set no value gives back an empty text rather than an invalid value.
      ValorDevuelto = f->ValorDevuelto.isValid() ? f->ValorDevuelto : QVariant(QString());
      f->CampoDevuelto.clear();
    });
    PasaPorAlto([&] {
      f->Valores.reset();
      f->Cantidades.reset();
      if (f->Cargado()) f->Unload();
    });
  }
  Cierra(CmpsDevueltos);
}

// Runs after every look-up, configured or not, so the next look-up starts with no returned field
// and no check boxes unless the caller sets them again.
void Lib_ClsCons3::Cierra(ColeccionTextos* CmpsDevueltos) {
  CampoDevuelto.clear();
  Checks = false;
  if (CmpsDevueltos) CmpsDevueltos->reset();
}
