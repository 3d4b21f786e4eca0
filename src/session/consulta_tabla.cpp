/*
 * Picks the columns that describe and identify the rows of a table, then opens a search over that
 * table and returns the value the person chose. EligeColumnasConsulta maps a table name to a
 * description, code and extra column, trying exact names first, then lists of related tables, then
 * name prefixes. ConsultaTabla calls it, checks that the table can be read, and hands a select of
 * the two columns to the shared gConsulta search, setting its CampoDevuelto before the search and
 * reading its ValorDevuelto after it. Which way the search opens depends on a consultas.bvx file
 * beside the program and on the running program's name.
 */
#include "session/consulta_tabla.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/cls_util.h"
#include "platform/datos/cls_datos.h"
#include "platform/interaccion.h"
#include "platform/programa.h"
#include "platform/vb.h"
#include "session/mod_global.h"

namespace {

// Compares each entry ignoring case, so a caller may spell the table name in any case.
bool EnLista(const QString& tabla, const QStringList& nombres) {
  for (const QString& n : nombres)
    if (vb::Igual(tabla, n)) return true;
  return false;
}

// "ID" and the name from a 1-based position on, as the caller spelled it,
// without its final "S" / "s" when asked.
QString Derivado(const QString& tabla, int desde, bool sinS) {
  // Mid counts from 1, so desde 6 skips a five-character prefix such as V_TA_ and desde 4 skips
  // TA_; a name no longer than the prefix gives just "ID".
  QString parte = vb::Mid(tabla, desde);
  // Example: V_TA_Bancos from 6 gives Bancos and then IDBanco; P_TA_TITULOs gives IDTITULO,
  // because a lowercase final s is dropped too.
  if (sinS && (parte.endsWith(u'S') || parte.endsWith(u's'))) parte.chop(1);
  return QStringLiteral("ID") + parte;
}

// The programs that always take the fallback path.
bool ProgramaSinArchivo() {
  // These programs open the search without consultas.bvx even when the file exists; the name is
  // compared ignoring case.
  const QString nombre = programa::NombreEjecutable();
  return vb::Igual(nombre, QStringLiteral("tarvix")) || vb::Igual(nombre, QStringLiteral("qel")) ||
         vb::Igual(nombre, QStringLiteral("bxtrans"));
}

// Whether the table can be read; shows why not when it cannot.
bool TablaLegible(const QString& Tabla) {
  try {
    Recordset rs;
    // At most one row is read, only to learn whether the query fails; the recordset is closed at
    // once and its rows are not used.
    gDatos.AbreRecordset(QStringLiteral("select top 1 * from ") + Tabla, rs, nullptr, 0, 1, -1);
    gDatos.CierraRecordset(rs);
    return true;
  } catch (const vb::Error& e) {
    Interaccion::Actual().MsgBox(QStringLiteral("No se puede consultar la tabla %1.\r\n\r\n%2").arg(vb::Trim(Tabla), e.Description),
                                 vbmsg::Exclamation, QStringLiteral("Aviso al Operador"));
    return false;
  }
}

// Sets the three out columns together, so every branch below sets all of them, with an empty extra
// column where the table has none.
void Elige(QString& d, QString& c, QString& x, const QString& desc, const QString& cod, const QString& extra) {
  d = desc;
  c = cod;
  x = extra;
}

}  // namespace

// The checks run in order and the first match wins, so exact names such as TA_Cpte or MA_ARTICULOS
// must stay above the TA_ and MA_ prefix rules that would also catch them. When no branch matches,
// the three out columns keep whatever the caller passed in.
void EligeColumnasConsulta(const QString& Tabla, QString& CampoDescripcion, QString& CampoCodigo, QString& CampoExtra) {
  static const QStringList kFilaVTa = {
      "V_TA_Cajas",       "V_TA_Bancos",       "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
      "V_TA_Tecnicos",    "V_TA_Tareas",       "V_TA_Unidad",    "V_TA_TipoArticulo", "V_TA_Rubros",
      "V_TA_MotivoStock", "V_TA_CPRA_VTA",     "V_TA_CATEGORIA", "V_TA_DESTINO",    "V_TA_ORIGEN"};
  static const QStringList kFilaPTa = {
      "P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
      "P_TA_FormasDePago", "P_MA_Empresas",      "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
      "P_TA_MotivoEgreso", "P_TA_Grupos",        "P_TA_EstadoBusqueda", "P_TA_Areas",
      "P_TA_IDIOMAS",      "P_TA_TITULOs",       "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco",
      "P_TA_EstadoCivil"};
  static const QStringList kFilaTa = {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"};
  static const QStringList kMaRazonSocial = {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"};

  QString& d = CampoDescripcion;
  QString& c = CampoCodigo;
  QString& x = CampoExtra;
  const QString& t = Tabla;
  auto es = [&](const char* nombre) { return vb::Igual(t, QString::fromLatin1(nombre)); };
  // tres is compared ignoring case; seis is uppercased so it can be compared exactly with the
  // uppercase keys below (ma_proveedores gives MA_PRO).
  const QString tres = vb::Left(t, 3);
  const QString seis = vb::Left(t, 6).toUpper();

  if (es("V_TA_Cpte")) {
    Elige(d, c, x, "Descripcion", "Codigo", "");
  } else if (es("V_TA_PERCEPCION")) {
    Elige(d, c, x, "DESCRIPCION", "IDPERCEPCION", "");
  } else if (es("V_TA_RETENCIONES")) {
    Elige(d, c, x, "DESCRIPCION", "IDRETENCION", "");
  } else if (es("V_TA_UNIDADNEGOCIO")) {
    Elige(d, c, x, "DESCRIPCION", "CODIGO", "");
  } else if (es("V_ta_PoliticaPrecios")) {
    Elige(d, c, x, "Descripcion", "codigo", "");
  } else if (EnLista(t, kFilaVTa)) {
    // The code column is derived from the name without V_TA_ and without its final S (V_TA_Rubros
    // gives IDRubro); the three tables below whose code column does not follow that rule are set
    // by name.
    QString codigo = Derivado(t, 6, true);
    if (es("V_TA_CPRA_VTA"))
      codigo = QStringLiteral("IDCOND_CPRA_VTA");
    else if (es("V_TA_TipoArticulo"))
      codigo = QStringLiteral("IDTIPO");
    else if (es("V_TA_Cajas"))
      codigo = QStringLiteral("IDCajas");
    Elige(d, c, x, es("V_TA_Tecnicos") ? QStringLiteral("NOMBRE") : QStringLiteral("DESCRIPCION"), codigo, "");
  } else if (EnLista(t, kFilaPTa)) {
    // P_TA_Areas keeps its final s and gives IDAreas; the others lose it, so P_MA_Empresas gives
    // IDEmpresa.
    Elige(d, c, x, es("P_MA_Empresas") ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion"),
          Derivado(t, 6, !es("P_TA_Areas")), "");
  } else if (es("P_SINDICATOS")) {
    Elige(d, c, x, "Descripcion", "IdSindicato", "");
  } else if (es("P_TA_Funciones")) {
    Elige(d, c, x, "DESCRIPCION", Derivado(t, 6, false), "");
  } else if (EnLista(t, kFilaTa)) {
    // Skips TA_: TA_Rubros gives IDRubro, while TA_MotivoStock has no final S and gives
    // IDMotivoStock.
    Elige(d, c, x, "DESCRIPCION", es("TA_TipoArticulo") ? QStringLiteral("IDTIPO") : Derivado(t, 4, true), "");
  } else if (es("P_MA_Clientes")) {
    Elige(d, c, x, "RAZON_SOCIAL", "IDCLIENTE", "");
  } else if (es("TA_Cpte")) {
    Elige(d, c, x, "DESCRIPCION", "CODIGO", "DESCRIPCION");
  } else if (es("V_MA_ARTICULOS")) {
    // Both article tables give IDARTICULO: this form skips five characters, MA_ARTICULOS below
    // skips three.
    Elige(d, c, x, "DESCRIPCION", Derivado(t, 6, true), "DESCRIPCION");
  } else if (es("V_MV_COTIZAR")) {
    Elige(d, c, x, "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES");
  } else if (es("MA_ARTICULOS")) {
    Elige(d, c, x, "DESCRIPCION", Derivado(t, 4, true), "DESCRIPCION");
  } else if (es("MA_MODELOS")) {
    Elige(d, c, x, "NOMBRE", "NOMBRE", "NOMBRE");
  } else if (es("MA_CHOFERES")) {
    Elige(d, c, x, "APELLIDO", "CODIGO", "NOMBRES");
  } else if (es("MA_DESTINATARIOS")) {
    Elige(d, c, x, "NOMBRE", "CODIGO", "NOMBRE");
  } else if (es("MA_VEHICULOS")) {
    Elige(d, c, x, "PATENTE", "PATENTE", "MODELO");
  } else if (es("MV_EJERCICIOS")) {
    Elige(d, c, x, "DESCRIPCION", "PERIODO", "DESCRIPCION");
  } else if (es("TA_USUARIOS")) {
    Elige(d, c, x, "NOMBRE", "NOMBRE", "");
  } else if (vb::Igual(tres, QStringLiteral("TA_"))) {
    Elige(d, c, x, "DESCRIPCION", "CODIGO", "DESCRIPCION");
  } else if (vb::Igual(tres, QStringLiteral("MA_"))) {
    // MA_CLI gets the branch office code as its extra column instead of the business name.
    if (kMaRazonSocial.contains(seis))
      Elige(d, c, x, "Razon_Social", "Codigo", "Razon_Social");
    else if (seis == QLatin1String("MA_CLI"))
      Elige(d, c, x, "Razon_Social", "Codigo", "Codigo_sucursal");
    else
      Elige(d, c, x, "Descripcion", "Codigo", "Descripcion");
  } else if (vb::Igual(tres, QStringLiteral("[MA")) && seis == QLatin1String("[MA_CA")) {
    Elige(d, c, x, "nombre", "Codigo", "nombre");
  } else if (vb::Igual(tres, QStringLiteral("MV_")) && seis == QLatin1String("MV_PRO")) {
    Elige(d, c, x, "ASUNTO", "ID", "ASUNTO");
  }
}

// CampoCodigo comes out as the chosen value, or empty when the table cannot be read. Without
// consultas.bvx and with MostrarConsulta false, the call only fills the three column names and
// shows nothing.
void ConsultaTabla(const QString& Tabla, QString& CampoDescripcion, QString& CampoCodigo, QString& CampoExtra,
                   bool MostrarConsulta, const QString& Where) {
  EligeColumnasConsulta(Tabla, CampoDescripcion, CampoCodigo, CampoExtra);

  const QString archivo = gUtil.NormalizaRuta(programa::Carpeta()) + QStringLiteral("consultas.bvx");
  const bool conArchivo = QFileInfo(archivo).isFile() && !ProgramaSinArchivo();
  if (conArchivo) {
    // Only on this path do these two views take CODIGO as their code column in place of the one
    // chosen above.
    if (vb::Igual(Tabla, QStringLiteral("VT_CLIENTES")) || vb::Igual(Tabla, QStringLiteral("VT_PROVEEDORES")))
      CampoCodigo = QStringLiteral("CODIGO");
    // Example: V_TA_Bancos with an empty Where gives "select DESCRIPCION,IDBanco from V_TA_Bancos
    // ".
    const QString sentencia = QStringLiteral("select ") + CampoDescripcion + u',' + CampoCodigo +
                              QStringLiteral(" from ") + Tabla + u' ' + Where;
    // Clearing CampoCodigo tells the caller that no value was chosen; TablaLegible has already
    // shown the warning.
    if (!TablaLegible(Tabla)) {
      CampoCodigo.clear();
      return;
    }
    // CampoDevuelto is set before the search starts, to the same code column that the select
    // names.
    gConsulta->CampoDevuelto = CampoCodigo;
    gConsulta->ConsultaSearch(Tabla, nullptr, QString(), nullptr, Where, sentencia, false, QString());
  } else {
    if (!MostrarConsulta) return;
    // A blank description column becomes *, so the select still lists columns: "select  * ,IDBanco
    // from ...".
    if (vb::Trim(CampoDescripcion).isEmpty()) CampoDescripcion = QStringLiteral(" * ");
    if (!TablaLegible(Tabla)) {
      CampoCodigo.clear();
      return;
    }
    gConsulta->CampoDevuelto = CampoCodigo;
    // The search writes a field into this text through the pointer; that text is not read
    // afterwards.
    QString campoBusqueda;
    gConsulta->ConsultaSearch(QStringLiteral("select ") + CampoDescripcion + u',' + CampoCodigo +
                                  QStringLiteral(" from ") + Tabla + u' ' + Where,
                              nullptr, QString(), &campoBusqueda, QString(), QString(), false, QString());
  }
  // Both paths end here. Texto writes dates as dd/mm/yyyy and Null as the empty text, and an empty
  // answer is stored as a null QString.
  const QString valor = vb::Texto(gConsulta->ValorDevuelto);
  CampoCodigo = valor.isEmpty() ? QString() : valor;
}
