// The embedded schema and the demo database: every object the program's
// statements name, the program's own statements running on them, and demo
// data that is complete, consistent and the same for the same seed.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "demo_db.h"
#include "platform/datos/ado.h"
#include "platform/vb_error.h"

namespace {

// Statements run through the program's own SQLite engine, which adapts the
// server's dialect (TOP, ISNULL, DELETE without FROM) as the program does.
class Base {
 public:
  explicit Base(QString archivo) : archivo_(std::move(archivo)) {}
  // Opens the engine on the first statement and reuses it for every later one, so one Base keeps
  // one connection for its lifetime. Any exception from opening or running passes through to the
  // caller; Debe is the variant that turns a vb::Error into a test failure.
  ado::Resultado Corre(const QString& sql) {
    if (!m_) m_ = ado::AbreSqlite(archivo_);  // opened on first use
    return m_->Ejecuta(sql);
  }
  // Number of result rows, used both to count matches and to check that a pick-list statement
  // returned something.
  int Filas(const QString& sql) { return Corre(sql).Filas(); }
  // Yields the first column of the first row, because valores is one flat row-major list (row i,
  // column j sits at i * column count + j). With no rows it yields a null QVariant, so Entero and
  // Real give 0 and Texto gives an empty string.
  QVariant Valor(const QString& sql) {
    ado::Resultado r = Corre(sql);
    return r.Filas() > 0 ? r.valores[0] : QVariant();
  }
  // An aggregate that finds nothing, such as MAX over no rows, returns one NULL row, which
  // converts to 0 here just as an empty result does.
  long long Entero(const QString& sql) { return Valor(sql).toLongLong(); }
  double Real(const QString& sql) { return Valor(sql).toDouble(); }
  QString Texto(const QString& sql) { return Valor(sql).toString(); }
  // A statement that must run; the failure names it.
  ado::Resultado Debe(const QString& sql) {
    try {
      return Corre(sql);
    } catch (const vb::Error& e) {
      ADD_FAILURE() << e.Description.toStdString();
      return {};
    }
  }

 private:
  // Path of the SQLite file; it need not exist when the Base is built, since nothing opens it
  // until Corre.
  QString archivo_;
  // Engine that owns the connection; null until the first statement.
  std::unique_ptr<ado::Motor> m_;
};

// Makes an SQL string literal by doubling each embedded quote, e.g. a'b becomes 'a''b'. Leading
// blanks are kept, which matters because codes are stored right-aligned. The copy is needed
// because replace changes the string in place.
QString Q(const QString& s) { return "'" + QString(s).replace("'", "''") + "'"; }

// One small demo database shared by the tests that only read it.
class Demo : public ::testing::Test {
 public:
  // Counts the demo is built with; the tests also check them exactly, e.g. 60 distinct report
  // numbers running 1 to 60.
  static constexpr int kReportes = 60;
  static constexpr int kArticulos = 150;

 protected:
  // Runs once before the first test of the suite. A generation error is stored instead of being
  // reported here, so that each test's SetUp can fail with the message.
  static void SetUpTestSuite() {
    // Held through a static pointer so the directory, and the demo file in it, lives until
    // TearDownTestSuite deletes it.
    dir_ = new QTemporaryDir;
    demo::Opciones o;
    o.reportes = kReportes;
    o.articulos = kArticulos;
    // A fixed seed keeps the shared demo identical on every run; the generator test checks that
    // one seed always gives the same rows.
    o.semilla = 424242;
    try {
      demo::CreaBaseDemo(Archivo(), o);
    } catch (const vb::Error& e) {
      error_ = e.Description;
    }
  }
  // Every test fails, rather than being skipped, when the demo could not be made.
  void SetUp() override {
    // An ASSERT in SetUp ends the test before its body runs, so no test queries a missing or
    // half-built file.
    ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();
  }
  // Deleting the directory removes the demo file; the pointer is cleared so Archivo cannot reach a
  // freed directory.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Valid only while dir_ is set, between SetUpTestSuite and TearDownTestSuite. The db member
  // below calls it when each fixture is constructed, which gtest does after the suite setup.
  static QString Archivo() { return dir_->filePath("demo.db"); }
  // A private copy for a test that writes.
  QString Copia() {
    // The copy lives in this test's own directory, so changes never reach the shared demo that the
    // read-only tests use.
    const QString c = propio_.filePath("copia.db");
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first; a
    // second call in the same test then starts again from the shared demo.
    QFile::remove(c);
    EXPECT_TRUE(QFile::copy(Archivo(), c));
    return c;
  }

  // Shared by every test of the suite; it is defined out of class below because it is not inline.
  static QTemporaryDir* dir_;
  // Stays empty when the demo was built; otherwise it holds the generator's error description.
  static inline QString error_;
  // Created for each test and removed with it, taking any private copy along.
  QTemporaryDir propio_;
  // Reads the shared demo; tests that write open a second Base on Copia() instead.
  Base db{Archivo()};
};
// Null until SetUpTestSuite runs.
QTemporaryDir* Demo::dir_ = nullptr;

// Each test gets a new empty schema in its own temporary directory, so the rows one test inserts
// never reach another.
class Esquema : public ::testing::Test {
 protected:
  // The schema is written before the Base exists, so its first statement opens the finished file.
  void SetUp() override {
    demo::CreaEsquema(Archivo());
    db = std::make_unique<Base>(Archivo());
  }
  QString Archivo() const { return dir_.filePath("esquema.db"); }
  QTemporaryDir dir_;
  // Held by pointer so a test can close the connection, by reset, before it recreates the file.
  std::unique_ptr<Base> db;
};

}  // namespace

// ---------------------------------------------------------------------------
// The schema

TEST_F(Esquema, EveryObjectHasTheColumnsTheStatementsName) {
  // Pairs of an object name and the columns the program's statements read from it.
  const char* const objetos[][2] = {
      {"V_MV_DIARIOS", "ID, IDDIARIO, FECHA, TC, IDCOMPROBANTE, IdComplemento, IDTECNICO, IDTAREA, DESCRIPCION, MINUTOS, "
                       "OBSERVACIONES, AUTORIZADOPOR"},
      {"V_TA_TECNICOS", "IdTecnico, Nombre"},
      {"TA_CONFIGURACION", "CLAVE, VALOR"},
      {"ta_usuarios", "nombre, UNegocio"},
      {"TA_CONFIG_IMP_CPTE", "TC, LETRA, USUARIO, Impresora, CantCopias, CantLineas, DestinoDefault"},
      {"V_MA_ARTICULOS",
       "IDARTICULO, DESCRIPCION, codigobarra, CODIGOBARRADUN, UD_TTE, CODIGOBARRA1, CODIGOBARRA2, CODIGOBARRA3, "
       "CODIGOBARRA4, UMCB1, UMCB2, UMCB3, UMCB4, USASERIE, USALOTE, IdUnidad, IdTipo, Presentacion, Exento, Perecedero, "
       "UsaTalle, pesable, CUENTAPROVEEDOR, Costo, PRECIO1, PRECIO8, PUNTOPEDIDO, SUSPENDIDO"},
      {"VT_MA_ARTICULOS", "DESCRIPCION, IDARTICULO, SUSPENDIDO, PUNTOPEDIDO, Stock, PRECIO1, PRECIO8"},
      {"VT_CLIENTES", "RAZON_SOCIAL, CODIGO, CONTACTO, NOMBRE, Dada_De_Baja"},
      {"VT_PROVEEDORES", "RAZON_SOCIAL, CODIGO, Codigo, NOMBRE, Dada_De_Baja"},
      {"MA_CONTACTOS", "Nombre_y_Apellido, Domicilio, Localidad, Telefono"},
      {"V_TA_VENDEDORES", "NOMBRE, IDVENDEDOR"},
      {"V_MA_MANTENIMIENTOS", "DESCRIPCION, CODIGO"},
      {"V_TA_FAMILIAS", "IDFAMILIA, DESCRIPCION"},
      {"MA_POSICIONES", "IDPOSICION, iddeposito, ordeningreso"},
      {"V_MV_FALTANTES", "FechaHora, IdArticulo, Descripcion, Usuario"},
      {"V_MV_CPTEACCIONES", "TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, Usuario, PC, SYSTEMUSER"},
      {"V_MV_CargosAplicados", "ID, CUENTA, SALDO, Fecha, Matricula, Concepto, Importe, Observaciones"},
      {"ma_cuentas", "Codigo, Descripcion"},
      {"V_MV_STOCK",
       "TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdCaja, IdDeposito, IDDEPOSITO_DESTINO, IdArticulo, "
       "Descripcion, NroLote, ControladoPor, IdOrigen, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, "
       "CuentaProveedor, IdMotivoStock, PrecioVenta, Costo, Impuestos, DtoItem, Tc_Origen, IdComprobante_Origen, "
       "Id_Origen, IVARI, IVARNI, IdTecnico, EQUIV_UDBASE, IDINSERT, IDCOMPULSA"},
      {"STK_SERIES_Y_LOTES", "IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD"},
      {"STK_SALDOS_UNIDADES", "IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK"},
      {"S_TA_EQUIV", "IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente"},
      {"AC_SALDOSLAYOUT", "idposicion, nrolote, idunidadbase, saldo, iddeposito, idarticulo"},
      {"V_TA_CPTE",
       "CODIGO, Talonario, Letras, Modificanumeracion, Externo, SISTEMA, Signo, ES, fechahora_modificacion, Descripcion, "
       "A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA, VenceA, B_ULTIMO_NRO, VenceB, C_ULTIMO_NRO, VenceC, "
       "E_ULTIMO_NRO, VenceE, R_ULTIMO_NRO, VenceR, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_DESDE, X_NRO_HASTA, VenceX, "
       "M_ULTIMO_NRO, VenceM"},
      {"TA_Comprobantes", "CODIGO, SISTEMA, TALONARIO, Letras, Modificanumeracion, Externo, A_SUC_DEFAULT, A_ULTIMO_NRO, "
                          "X_ULTIMO_NRO, X_NRO_HASTA, VenceX, fechahora_modificacion"},
      {"V_MV_CTROL_CPTE", "TC, SUCURSAL, NUMERO, LETRA"},
      {"MV_ASIENTOS", "TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], Fecha, Importe"},
      {"V_MA_INSUMOS", "IDARTICULO, IdArticuloInsumo, IdUnidadInsumo, Cantidad"},
      {"V_ta_Rubros", "IdRubro, Descripcion"},
      {"V_ta_TipoArticulo", "IdTipo, Tipo, Descripcion"},
      {"V_MV_CPTETERCEROS", "ID, Fecha, IdComprobante, IdComplemento, FECHAENVIADO, FECHARECIBIDO"},
      {"C_RemitosPendientes", "CUENTA, ANULADA, Nombre, TC, IDCOMPROBANTE, ID, FECHA, Importe"},
      {"V_RemitosPendientes", "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe"},
      {"V_OT_Pendientes", "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPlemento, ID, FECHA, Importe"},
      {"V_PR_PENDIENTES", "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, comentarios"},
      {"VT_V_MV_Insumos_RepartoPendiente", "pendiente, TC, IDCOMPROBANTE, IDARTICULO"},
      {"VT_V_MV_INSUMOS_APLICACION", "CantidadAplicada, TCO_ORIGEN, IDCOMPROBANTEORIGEN, IDARTICULO"},
      {"V_MA_PRECIOS", "IDARTICULO, IDLISTA, DESCRIPCION, PRECIO"},
  };
  // A WHERE 1 = 0 select returns no rows but still has to resolve every named column, so a missing
  // object or column fails through Debe. Here %1 takes the column list and %2 the object.
  for (auto& o : objetos) db->Debe(QString("SELECT %1 FROM %2 WHERE 1 = 0").arg(o[1], o[0]));

  // The voucher tables of both sides carry the same columns.
  for (const char* lado : {"V_", "C_"}) {
    // The same four voucher tables exist once with the V_ prefix and once with the C_ prefix. Each
    // select below is checked against both.
    const QString p = lado;
    // Header columns, including both FINALIZADA and FINALIZADO, which are read by different
    // statements.
    db->Debe("SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, NUMERO, FECHA, CUENTA, NOMBRE, IMPORTE, ANULADA, APROBADO, "
             "FINALIZADA, FINALIZADO, COMENTARIOS, Garantia, TCORIGEN, COMPROBANTEORIGEN, COMPLEMENTOORIGEN, IdReparto, "
             "CondicionIVA, FechaRecepcion FROM " + p + "MV_CPTE WHERE 1 = 0");
    // Task lines, with estimated and actual start and end.
    db->Debe("SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IdTarea, Descripcion, Horas, ValorHora, "
             "ValorHora_S_IVA, Total, Descripcionadicional, FechaEstInicio, FechaEstFin, IdTecnico, FechaREALInicio, "
             "FechaREALFin FROM " + p + "MV_CPTETAREAS WHERE 1 = 0");
    // Article lines, with units, equivalence, lot, serial and tax columns.
    db->Debe("SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IdArticulo, Descripcion, IdUnidad, Cantidad, "
             "IdUnidadBase, CantidadUD, Importe, Exento, PorcDto, EQUIV_UDBASE, Presentacion, Costo, Importe_S_IVA, "
             "Impuestos, Total, Nro_Lote, Nro_Serie, CONTROLADOPOR, IdOrigen, AlicIVA, Precio_Lista, PALLETS FROM " +
             p + "MV_CPTEINSUMOS WHERE 1 = 0");
    // Observation lines, filtered elsewhere by TIPO_OBS.
    db->Debe("SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, TIPO_OBS, Observacion, Importe, Importe_S_IVA FROM " +
             p + "MV_CPTE_Observ WHERE 1 = 0");
  }

  // The look-up dispatch's tables with their description and code columns.
  const char* const consultas[][3] = {
      {"V_TA_Cpte", "Descripcion", "Codigo"},
      {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION"},
      {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION"},
      {"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO"},
      {"V_ta_PoliticaPrecios", "Descripcion", "codigo"},
      {"V_TA_Cajas", "DESCRIPCION", "IDCajas"},
      {"V_TA_Bancos", "DESCRIPCION", "IDBanco"},
      {"V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta"},
      {"V_TA_MotivoCpra", "DESCRIPCION", "IDMotivoCpra"},
      {"V_TA_Deposito", "DESCRIPCION", "IDDeposito"},
      {"V_TA_Tecnicos", "NOMBRE", "IDTecnico"},
      {"V_TA_Tareas", "DESCRIPCION", "IDTarea"},
      {"V_TA_Unidad", "DESCRIPCION", "IDUnidad"},
      {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO"},
      {"V_TA_Rubros", "DESCRIPCION", "IDRubro"},
      {"V_TA_MotivoStock", "DESCRIPCION", "IDMotivoStock"},
      {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA"},
      {"V_TA_CATEGORIA", "DESCRIPCION", "IDCATEGORIA"},
      {"V_TA_DESTINO", "DESCRIPCION", "IDDESTINO"},
      {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN"},
      {"TA_Categoria", "DESCRIPCION", "IDCategoria"},
      {"TA_Deposito", "DESCRIPCION", "IDDeposito"},
      {"TA_MotivoStock", "DESCRIPCION", "IDMotivoStock"},
      {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO"},
      {"TA_Rubros", "DESCRIPCION", "IDRubro"},
      {"TA_Cpte", "DESCRIPCION", "CODIGO"},
      {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO"},
      {"MA_MODELOS", "NOMBRE", "NOMBRE"},
      {"MA_CHOFERES", "APELLIDO", "CODIGO, NOMBRES"},
      {"MA_DESTINATARIOS", "NOMBRE", "CODIGO"},
      {"MA_VEHICULOS", "PATENTE", "MODELO"},
      {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO"},
      {"TA_USUARIOS", "NOMBRE", "NOMBRE"},
      {"MA_CLIENTES", "Razon_Social", "Codigo, Codigo_sucursal"},
      {"MA_PROVEEDORES", "Razon_Social", "Codigo"},
      {"MA_CUENTAS", "Descripcion", "Codigo"},
  };
  // Builds each look-up as the dispatch does: %1 is the description column, %2 the code and %3 the
  // table. Entries whose code is two columns, such as CODIGO, NOMBRES, give a select with three
  // columns.
  for (auto& c : consultas) db->Debe(QString("select %1,%2 from %3 ").arg(c[1], c[2], c[0]));
}

// Checks the declared schema text itself, then the behaviour on a real row.
TEST_F(Esquema, TextColumnsCompareAsTheServerDoes) {
  // Every text column of every table declares the collation that ignores
  // letter case and trailing blanks.
  ado::Resultado r = db->Corre("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
  // Guards the loop below, which would pass with nothing to check if the catalogue query returned
  // no tables.
  ASSERT_GT(r.Filas(), 50);
  // Matches a column name followed by TEXT unless COLLATE CI comes straight after it. For example
  // NOMBRE TEXT COLLATE CI does not match, while NOMBRE TEXT, matches and captures NOMBRE.
  const QRegularExpression sinColacion(R"(\b(\w+)\s+TEXT\b(?!\s+COLLATE\s+CI\b))");
  for (int i = 0; i < r.Filas(); ++i) {
    // Two columns per row: name at i * 2, create statement at i * 2 + 1.
    const QString sql = r.valores[i * 2 + 1].toString();
    auto m = sinColacion.match(sql);
    // The message names the table and the offending column declaration.
    EXPECT_FALSE(m.hasMatch()) << r.valores[i * 2].toString().toStdString() << ": " << m.captured(0).toStdString();
  }
  // Codes are stored right-aligned, here with three leading blanks.
  db->Debe("INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   7', 'Lucía Ferreyra')");
  // Trailing blanks and letter case, the accented letter included, are ignored: the value with two
  // extra trailing blanks and the name in capitals still find the row.
  EXPECT_EQ(db->Filas("SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '   7  ' AND NOMBRE = 'LUCÍA FERREYRA'"), 1);
  EXPECT_EQ(db->Filas("SELECT * FROM V_TA_TECNICOS WHERE IDTECNICO = '7'"), 0);  // leading blanks count
}

TEST_F(Esquema, TheBaseConfigurationAndTheSupervisorAreWritten) {
  // Key and expected value of each configuration entry that CreaEsquema writes.
  const char* const valores[][2] = {
      {"PERIODO", "2026"},         {"SeparadorHora", ":"},        {"CantidadDecimales", "2"},
      {"MostrarStockenConsultas", "NO"}, {"TopConsArt", "1000"}, {"ModuloOrdenDeTrabajo", "SI"},
      {"UNIDADDEMEDIDA_M3", "M3"}, {"UNIDADDEMEDIDA_BL", "BL"},   {"UNIDADDEMEDIDA_KG", "KG"},
      {"DepositoDefault", "1"},    {"PIVA", "21"},                {"PIVARec", "10.5"},
      {"CFondo", "16777215"},      {"CLetra", "0"},               {"VALIDACODIGOBARRA", "NO"},
      {"TituloClientes", "Clientes"}, {"TituloProveedores", "Proveedores"}, {"CONDIVA", "1"},
  };
  // Texto returns an empty string for an absent key, so a missing entry fails showing the empty
  // value next to the key's name.
  for (auto& v : valores)
    EXPECT_EQ(db->Texto(QString("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(v[0])), v[1]) << v[0];
  // Keys the callers read as switches are present, so none falls back to
  // its missing-key meaning by accident.
  for (const char* clave : {"UsaReferenciaPresupuestos", "UsaRemitoContado", "EntregaParcialRemito", "PideNroReparto",
                            "ConfirmaUDEquiv", "DescargaInsumosProduccion", "MotivoStockDefault", "IR_Oblig",
                            "PideDepositoEnCptes", "NoMostrarImportesEnOT", "NombreArticulos", "NOM_PCLASE1",
                            "Stk_Nivel1", "Stk_Nivel4", "EXIGECLAVECONSULTALIKEARTICULOS", "UsaConsultaLike",
                            "UsaMultilesMonedas", "UsaFacturaProforma", "USACCOSTO", "V_ModificaCPrecio",
                            "C_ModificaCPrecio"})
    EXPECT_EQ(db->Filas(QString("SELECT VALOR FROM ta_configuracion WHERE CLAVE = '%1'").arg(clave)), 1) << clave;
  // The supervisor's business unit is a code right-aligned to four characters.
  EXPECT_EQ(db->Texto("SELECT UNegocio FROM ta_usuarios WHERE nombre = 'supervisor'"), "   1");
  // Nothing else: the schema alone holds no business data.
  EXPECT_EQ(db->Entero("SELECT COUNT(*) FROM V_MV_DIARIOS"), 0);
  // Articles are also empty, even though the configuration above is filled.
  EXPECT_EQ(db->Entero("SELECT COUNT(*) FROM V_MA_ARTICULOS"), 0);
}

TEST_F(Esquema, CreatingItAgainReplacesTheFile) {
  // A row that a fresh schema must not keep.
  db->Debe("INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   1', 'Juan')");
  // Closes this test's connection before the file under it is replaced.
  db.reset();
  demo::CreaEsquema(Archivo());
  // A new connection on the recreated file, since the old Base is gone.
  Base otra(Archivo());
  // The inserted technician is gone, while the base configuration was written again.
  EXPECT_EQ(otra.Entero("SELECT COUNT(*) FROM V_TA_TECNICOS"), 0);
  EXPECT_EQ(otra.Entero("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"), 1);
}

TEST_F(Esquema, DerivedViewsFollowTheirTables) {
  // A delivery note of 10 units, an invoice made from it for 4 and a voided
  // one for 3: 4 applied, 6 still to deliver; the type is asked for without
  // blanks and in any case.
  db->Debe("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, FINALIZADA) "
           "VALUES ('  RM', '000100000007R', 0, '2026-10-01', '100001', 0)");
  // Delivery line for 10 units. The article code is padded to the 25-character width that codes of
  // this kind use.
  db->Debe("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDAD) "
           "VALUES ('  RM', '000100000007R', 0, '               ROD-000001', 10)");
  // Each entry is invoice number, quantity and ANULADA flag: a live invoice for 4 and a voided one
  // for 3.
  const char* const facturas[][3] = {{"000100000003A", "4", "0"}, {"000100000004A", "3", "1"}};
  for (auto& f : facturas) {
    // %1 is the invoice number and %2 its voided flag; both point back to the same delivery note.
    db->Debe(QString("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, TCORIGEN, COMPROBANTEORIGEN, "
                     "COMPLEMENTOORIGEN, ANULADA) VALUES ('  FC', '%1', 0, '2026-10-05', '  RM', '000100000007R', 0, %2)")
                 .arg(f[0], f[2]));
    // %1 is the invoice number and %2 the quantity it invoices.
    db->Debe(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, CANTIDAD) "
                     "VALUES ('  FC', '%1', 0, '               ROD-000001', %2)")
                 .arg(f[0], f[1]));
  }
  // Literal with the padding kept, so it compares equal to the stored code.
  const QString art = Q("               ROD-000001");
  // Only the live invoice counts, so 4 is applied and the voided 3 is left out. The type is asked
  // for as RM without blanks and still finds the delivery note stored as '  RM'.
  EXPECT_DOUBLE_EQ(db->Real("SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or "
                            "TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = '000100000007R' AND IDARTICULO = " + art),
                   4.0);
  // Pending is 10 ordered minus 4 applied, which gives 6; the type is given in lower case.
  EXPECT_DOUBLE_EQ(db->Real("SELECT pendiente FROM VT_V_MV_Insumos_RepartoPendiente WHERE (TC = 'rm') AND "
                            "IDCOMPROBANTE = '000100000007R' AND IDARTICULO = " + art),
                   6.0);
  // The links of the voucher class find the live invoice only.
  EXPECT_EQ(db->Filas("SELECT * FROM V_MV_CPTE WHERE TCORIGEN = '  RM' AND COMPROBANTEORIGEN = '000100000007R' AND "
                      "COMPLEMENTOORIGEN = '0'  AND ANULADA = 0"),
            1);
  // The pending delivery notes and the key under its numbering name.
  EXPECT_EQ(db->Texto("SELECT IDCOMPROBANTE FROM V_RemitosPendientes WHERE TC = '  RM'"), "000100000007R");
  // The same key is exposed under the name NUMERO that the numbering code reads.
  EXPECT_EQ(db->Texto("SELECT NUMERO FROM V_MV_CPTE WHERE TC = '  RM'"), "000100000007R");
  // Marking the delivery note finished removes it from the pending view.
  db->Debe("UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = '  RM'");
  EXPECT_EQ(db->Filas("SELECT * FROM V_RemitosPendientes"), 0);
  // FINALIZADO follows FINALIZADA.
  EXPECT_EQ(db->Entero("SELECT FINALIZADO FROM V_MV_CPTE WHERE TC = '  RM'"), 1);

  // Stock shown by the pick lists: the article's own unit, every warehouse.
  db->Debe("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + art + ", 'Rodamiento', '  UN')");
  // Balances of 5 and 2 in the article's own unit in two warehouses, plus 1 in a different unit.
  db->Debe("INSERT INTO STK_SALDOS_UNIDADES VALUES (" + art + ", '  UN', '   1', 5), (" + art + ", '  UN', '   2', 2), (" +
           art + ", ' CAJ', '   1', 1)");
  // Stock adds only the article's own unit over every warehouse: 5 + 2 = 7, with the 1 in the
  // other unit left out.
  EXPECT_DOUBLE_EQ(db->Real("SELECT Stock FROM VT_MA_ARTICULOS WHERE IDARTICULO = " + art), 7.0);
  // Customers' accounts are accounts.
  db->Debe("INSERT INTO MA_CLIENTES (CODIGO, RAZON_SOCIAL) VALUES ('100001', 'Metalúrgica Varquel S.A.')");
  // The account view takes its rows from the customers table.
  EXPECT_EQ(db->Texto("SELECT Descripcion FROM ma_cuentas WHERE Codigo = '100001'"), "Metalúrgica Varquel S.A.");
  // Article types answer by either name of their code.
  db->Debe("INSERT INTO TA_TIPOARTICULO VALUES ('   2', 'Insumo')");
  // The insert had no column list, so it filled code then description; the view answers to the
  // code under the name Tipo.
  EXPECT_EQ(db->Texto("SELECT Descripcion FROM V_ta_TipoArticulo WHERE Tipo = '   2'"), "Insumo");
}

// ---------------------------------------------------------------------------
// The demo data

TEST_F(Demo, EveryTableTheDemoFillsHasRows) {
  // Tables first, then the views built on them; each one must have at least one row.
  const char* const tablas[] = {
      "TA_CONFIGURACION", "TA_USUARIOS", "TA_CONFIG_IMP_CPTE", "MV_EJERCICIOS", "V_TA_CPTE", "TA_COMPROBANTES",
      "V_MV_CTROL_CPTE", "MV_ASIENTOS", "V_MV_CPTEACCIONES", "V_TA_UNIDAD", "TA_DEPOSITO", "TA_RUBROS",
      "TA_TIPOARTICULO", "TA_MOTIVOSTOCK", "TA_CATEGORIA", "V_TA_FAMILIAS", "V_TA_CAJAS", "V_TA_BANCOS",
      "V_TA_MOTIVOVTA", "V_TA_MOTIVOCPRA", "V_TA_CPRA_VTA", "V_TA_DESTINO", "V_TA_ORIGEN", "V_TA_PERCEPCION",
      "V_TA_RETENCIONES", "V_TA_UNIDADNEGOCIO", "V_TA_POLITICAPRECIOS", "V_TA_TECNICOS", "V_TA_TAREAS",
      "V_TA_VENDEDORES", "V_MA_MANTENIMIENTOS", "MA_CLIENTES", "MA_PROVEEDORES", "MA_CONTACTOS", "MA_PLANCUENTAS",
      "V_MV_CARGOSAPLICADOS", "MA_MODELOS", "MA_CHOFERES", "MA_DESTINATARIOS", "MA_VEHICULOS", "V_MA_ARTICULOS",
      "STK_SALDOS_UNIDADES", "S_TA_EQUIV", "V_MA_INSUMOS", "MA_POSICIONES", "STK_SERIES_Y_LOTES", "AC_SALDOSLAYOUT",
      "V_MV_STOCK", "V_MV_FALTANTES", "V_MV_CPTE", "C_MV_CPTE", "V_MV_CPTETAREAS", "V_MV_CPTEINSUMOS",
      "C_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV", "C_MV_CPTE_OBSERV", "V_MV_CPTETERCEROS", "V_MV_DIARIOS",
      // views
      "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTAS", "VT_MA_ARTICULOS", "V_MA_PRECIOS", "V_OT_PENDIENTES",
      "V_REMITOSPENDIENTES", "C_REMITOSPENDIENTES", "V_PR_PENDIENTES", "VT_V_MV_INSUMOS_APLICACION",
      "VT_V_MV_INSUMOS_REPARTOPENDIENTE", "V_TA_DEPOSITO", "V_TA_RUBROS", "V_TA_TIPOARTICULO", "V_TA_MOTIVOSTOCK",
      "V_TA_CATEGORIA", "TA_CPTE"};
  // COUNT(*) always returns one row, so Entero reads the real count.
  for (const char* t : tablas) EXPECT_GT(db.Entero(QString("SELECT COUNT(*) FROM %1").arg(t)), 0) << t;
  // Exactly the requested number of articles, not just some.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MA_ARTICULOS"), kArticulos);
}

TEST_F(Demo, ReportsHaveSeveralTaskLinesSharingOneHeader) {
  // Together with the minimum and maximum below: 60 distinct numbers running from 1 to 60 leave no
  // gaps.
  EXPECT_EQ(db.Entero("SELECT COUNT(DISTINCT IDDIARIO) FROM V_MV_DIARIOS"), kReportes);
  EXPECT_EQ(db.Entero("SELECT MIN(IDDIARIO) FROM V_MV_DIARIOS"), 1);
  EXPECT_EQ(db.Entero("SELECT MAX(IDDIARIO) FROM V_MV_DIARIOS"), kReportes);
  // One to five task lines, and many reports with more than one.
  EXPECT_EQ(db.Filas("SELECT IDDIARIO FROM V_MV_DIARIOS GROUP BY IDDIARIO HAVING COUNT(*) > 5"), 0);
  // More than a third of the reports, that is more than 20 when there are 60, have two or more
  // lines.
  EXPECT_GT(db.Filas("SELECT IDDIARIO FROM V_MV_DIARIOS GROUP BY IDDIARIO HAVING COUNT(*) > 1"), kReportes / 3);
  // The lines of one report share its date, work order, technician and approver.
  EXPECT_EQ(db.Filas("SELECT IDDIARIO FROM V_MV_DIARIOS GROUP BY IDDIARIO HAVING COUNT(DISTINCT FECHA) > 1 OR "
                     "COUNT(DISTINCT IDCOMPROBANTE) > 1 OR COUNT(DISTINCT IDCOMPLEMENTO) > 1 OR "
                     "COUNT(DISTINCT IDTECNICO) > 1 OR COUNT(DISTINCT IFNULL(AUTORIZADOPOR, '<null>')) > 1"),
            0);
  // A report's tasks differ from each other.
  EXPECT_EQ(db.Filas("SELECT IDDIARIO FROM V_MV_DIARIOS GROUP BY IDDIARIO HAVING COUNT(DISTINCT IDTAREA) < COUNT(*)"), 0);
  // Work orders only, dates of the four months before December 2026,
  // minutes between a quarter of an hour and eight hours.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE TC <> 'OT'"), 0);
  // Dates are ISO text, so comparing them as strings orders them by date.
  EXPECT_GE(db.Texto("SELECT MIN(FECHA) FROM V_MV_DIARIOS"), "2026-08-01");
  EXPECT_LE(db.Texto("SELECT MAX(FECHA) FROM V_MV_DIARIOS"), "2026-11-30");
  // At least three distinct year-month prefixes, so the data spreads over several months.
  EXPECT_GE(db.Entero("SELECT COUNT(DISTINCT substr(FECHA, 1, 7)) FROM V_MV_DIARIOS"), 3);
  // Multiples of 15 from 15 to 480: 45 passes, while 50 or 495 fail.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE MINUTOS < 15 OR MINUTOS > 480 OR MINUTOS % 15 <> 0"), 0);
  // Every line describes its work.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE TRIM(IFNULL(DESCRIPCION, '')) = ''"), 0);
  // Some lines carry observations, so that case can be seen too.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE TRIM(IFNULL(OBSERVACIONES, '')) <> ''"), 0);
  // The work is spread over at least six technicians.
  EXPECT_GE(db.Entero("SELECT COUNT(DISTINCT IDTECNICO) FROM V_MV_DIARIOS"), 6);
  // Dates are ISO dates.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE date(FECHA) IS NOT FECHA"), 0);
}

TEST_F(Demo, ReportsAreApprovedAndPending) {
  // Counts reports, not lines, whose approver is neither NULL nor blank.
  const long long aprobados =
      db.Entero("SELECT COUNT(DISTINCT IDDIARIO) FROM V_MV_DIARIOS WHERE TRIM(IFNULL(AUTORIZADOPOR, '')) <> ''");
  // Both states must occur: some reports approved and some pending.
  EXPECT_GT(aprobados, 0);
  EXPECT_LT(aprobados, kReportes);
  // Pending ones carry no approver, as NULL or as blanks.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE AUTORIZADOPOR IS NULL"), 0);
  // Blank, non-null approvers occur as well, so callers must treat blanks as pending too.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE AUTORIZADOPOR IS NOT NULL AND TRIM(AUTORIZADOPOR) = ''"), 0);
  // Approvers are supervisors' names.
  ado::Resultado r = db.Corre("SELECT DISTINCT AUTORIZADOPOR FROM V_MV_DIARIOS WHERE TRIM(IFNULL(AUTORIZADOPOR, '')) <> ''");
  // Each approver value has a space between name and surname.
  for (const QVariant& v : r.valores) EXPECT_TRUE(v.toString().contains(' ')) << v.toString().toStdString();
}

TEST_F(Demo, ReportsNameTechniciansTasksAndWorkOrdersThatExist) {
  // Each line's technician code exists in the technicians table, compared padded as stored.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS d LEFT JOIN V_TA_TECNICOS t ON t.IDTECNICO = d.IDTECNICO "
                      "WHERE t.IDTECNICO IS NULL"),
            0);
  // Each line's task code exists in the tasks table.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS d LEFT JOIN V_TA_TAREAS t ON t.IDTAREA = d.IDTAREA "
                      "WHERE t.IDTAREA IS NULL"),
            0);
  // Voucher types are stored with leading blanks and report types without, hence the trim on the
  // voucher side. Only vouchers that are not voided count.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS d WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE c "
                      "WHERE LTRIM(RTRIM(c.TC)) = d.TC AND c.IDCOMPROBANTE = d.IDCOMPROBANTE AND "
                      "c.IDCOMPLEMENTO = d.IDCOMPLEMENTO AND c.ANULADA = 0)"),
            0);
  // The technicians are a dozen people with names and surnames.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_TA_TECNICOS"), 12);
  // No technician name lacks a space.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_TA_TECNICOS WHERE NOMBRE NOT LIKE '% %'"), 0);
}

TEST_F(Demo, TaskDataExistsForManyButNotAllTasksOfTheReports) {
  // Each report line looked up as the detail window looks up a task.
  ado::Resultado r = db.Corre("SELECT DISTINCT IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA FROM V_MV_DIARIOS");
  int conDatos = 0, sinFila = 0;
  for (int i = 0; i < r.Filas(); ++i) {
    // The filter the detail window uses: %1 is the voucher number, %2 the complement and %3 the
    // task, taken from row i's three columns.
    const QString donde = QString(" WHERE RTRIM(LTRIM(TC)) = 'OT' AND RTRIM(LTRIM(IDCOMPROBANTE)) ='%1' AND "
                                  "IdComplemento = %2 and IdTarea = '%3'")
                              .arg(r.valores[i * 3].toString(), r.valores[i * 3 + 1].toString(),
                                   r.valores[i * 3 + 2].toString());
    // The task line of that work order, if any.
    ado::Resultado t = db.Corre("SELECT IdTarea, Descripcionadicional FROM V_MV_CPTETAREAS" + donde);
    // A missing row and a row with non-blank additional data are counted apart. A row whose data
    // is blank falls in neither count.
    if (t.Filas() == 0) ++sinFila;
    else if (!t.valores[1].toString().trimmed().isEmpty()) ++conDatos;
  }
  // More than a third of the looked-up tasks have additional data.
  EXPECT_GT(conDatos, r.Filas() / 3);
  // At least one report names a task its work order does not list, so the window's no-row path is
  // exercised.
  EXPECT_GT(sinFila, 0);
  // The additional data is text of several lines.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_CPTETAREAS WHERE DESCRIPCIONADICIONAL LIKE '%Equipo:%' AND "
                      "instr(DESCRIPCIONADICIONAL, char(10)) > 0"),
            0);
}

TEST_F(Demo, EveryVoucherTypeOfThePickListHasItsRows) {
  // The sources of the voucher pick list, as it builds them without a filter.
  struct Fuente {
    // Voucher type label, shown when the source returns nothing.
    const char* tipo;
    // The statement text exactly as the pick list builds it, types padded to four characters.
    const char* sql;
  };
  // Pending and purchase sources carry their own statements; every other type uses the fallback in
  // the loop below.
  const Fuente fuentes[] = {
      {"RM/PENDIENTES_COMPRAS",
       " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM C_RemitosPendientes WHERE TC = ' RMC' "
       "ORDER BY IDCOMPROBANTE DESC"},
      {"RM/PENDIENTES",
       " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM V_MV_CPTE WHERE TC = '  RM' "
       "AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
      {"RM/PENDIENTES (remito contado)",
       " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM V_RemitosPendientes WHERE "
       "TC = '  RM' ORDER BY IDCOMPROBANTE DESC"},
      {"T3", "SELECT * FROM V_MV_CPTETERCEROS ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO"},
      {"NCPE", "SELECT * FROM MV_ASIENTOS WHERE TC = 'NCPE' ORDER BY SUCURSAL, NUMERO, LETRA DESC"},
      {"NDPR", "SELECT * FROM MV_ASIENTOS WHERE TC = 'NDPR' ORDER BY SUCURSAL, NUMERO, LETRA DESC"},
      {"FCC", "SELECT * FROM C_MV_CPTE WHERE TC = ' FCC' ORDER BY IDCOMPROBANTE DESC"},
      {"NCC", "SELECT * FROM C_MV_CPTE WHERE TC = ' NCC' ORDER BY IDCOMPROBANTE DESC"},
      {"NCCP", "SELECT * FROM C_MV_CPTE WHERE TC = 'NCCP' ORDER BY IDCOMPROBANTE DESC"},
      {"NDC", "SELECT * FROM C_MV_CPTE WHERE TC = ' NDC' ORDER BY IDCOMPROBANTE DESC"},
      {"RMC", "SELECT * FROM C_MV_CPTE WHERE TC = ' RMC' ORDER BY IDCOMPROBANTE DESC"},
      {"OT/PENDIENTES",
       " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, Importe FROM V_OT_Pendientes "
       "WHERE TC = '  OT' ORDER BY IDCOMPROBANTE DESC"},
      {"OT",
       " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe FROM "
       "V_OT_Pendientes WHERE TC = '  OT'  ORDER BY IDCOMPROBANTE DESC"},
      {"NP/PENDIENTES",
       " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM V_MV_CPTE WHERE TC = '  NP' "
       "AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
      {"PR/PENDIENTES",
       " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM V_PR_PENDIENTES "
       "WHERE TC = '  PR' AND APROBADO = 1 ORDER BY IDCOMPROBANTE DESC"},
      {"OC",
       " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, comentarios, Garantia FROM "
       "C_MV_CPTE WHERE TC = '  OC' AND (APROBADO = 1) AND (FINALIZADO = 0) ORDER BY IDCOMPROBANTE DESC"},
  };
  // Each source must run and return rows.
  for (const Fuente& f : fuentes) EXPECT_GT(db.Debe(f.sql).Filas(), 0) << f.tipo;
  // The fallback source of every other type.
  for (const char* tc : {"  FC", "  NC", "  ND", "  RM", "  NP", "  PR", "NCFP", "  OP", "  FP", "  GF", "  OT"})
    EXPECT_GT(db.Debe(QString("SELECT * FROM V_MV_CPTE WHERE TC = '%1' ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC")
                          .arg(tc))
                  .Filas(),
              0)
        << tc;
  // With a filter the texts keep their shape.
  db.Debe(" SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM V_MV_CPTE "
          "WHERE TC = '  PR' AND APROBADO = 1 AND CUENTA > '0' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC");
  // Kept with its doubled and trailing blanks, as the pick list produces it.
  db.Debe("SELECT * FROM V_MV_CPTE WHERE TC = '  FC' AND CUENTA > '0' ORDER BY  IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC  ");
  // Voided, approved and guaranteed vouchers are there to show their icons.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_CPTE WHERE ANULADA <> 0"), 0);
  // Approved work orders exist among the pending ones.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_OT_Pendientes WHERE APROBADO <> 0"), 0);
  // Purchase orders under guarantee exist.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM C_MV_CPTE WHERE TC = '  OC' AND Garantia <> 0"), 0);
  // Every type has its numbering book.
  for (const char* tc : {"  OT", "  NP", "  FC", "  RM", "  ND", "  NC", "NCFP", "  OP", "  FP", "  GF", "  PR", "  T3",
                         "  OC", " FCC", " NCC", "NCPE", "NDPR", "NCCP", " NDC", " RMC", "  PE", "  IR", " AJP"})
    EXPECT_GT(db.Filas(QString("SELECT * FROM V_TA_CPTE WHERE CODIGO = '%1' ORDER BY TALONARIO").arg(tc)), 0) << tc;
}

TEST_F(Demo, CodesAreStoredRightAlignedAtTheirWidths) {
  // Table that holds the code.
  const struct {
    // Column that holds the code.
    const char* tabla;
    const char* columna;
    // Fixed width the code is right-aligned to.
    int ancho;
  } codigos[] = {
      {"V_TA_TECNICOS", "IDTECNICO", 4},       {"V_MV_DIARIOS", "IDTECNICO", 4},   {"V_MV_DIARIOS", "IDTAREA", 4},
      {"V_TA_TAREAS", "IDTAREA", 4},           {"V_MV_CPTETAREAS", "IDTAREA", 4},  {"V_MV_CPTE", "TC", 4},
      {"C_MV_CPTE", "TC", 4},                  {"V_MV_STOCK", "TC", 4},            {"V_TA_CPTE", "CODIGO", 4},
      {"V_MV_STOCK", "IDDEPOSITO", 4},         {"STK_SALDOS_UNIDADES", "IDDEPOSITO", 4},
      {"STK_SALDOS_UNIDADES", "EQUIVALENCIA", 4}, {"V_MA_ARTICULOS", "IDUNIDAD", 4}, {"V_TA_UNIDAD", "IDUNIDAD", 4},
      {"S_TA_EQUIV", "IDUNIDAD", 4},           {"S_TA_EQUIV", "IDUNIDAD_EQUIV", 4}, {"V_TA_VENDEDORES", "IDVENDEDOR", 4},
      {"V_MA_ARTICULOS", "IDARTICULO", 25},    {"V_MA_ARTICULOS", "CODIGOBARRA", 25},
      {"V_MA_ARTICULOS", "CODIGOBARRADUN", 25}, {"V_MA_ARTICULOS", "UD_TTE", 4},
      {"V_MV_STOCK", "IDARTICULO", 25},        {"V_MV_STOCK", "NROLOTE", 25},      {"V_MV_STOCK", "NROSERIE", 25},
      {"STK_SERIES_Y_LOTES", "IDARTICULO", 25}, {"STK_SERIES_Y_LOTES", "NROLOTE", 25},
      {"STK_SERIES_Y_LOTES", "NROSERIE", 25},  {"STK_SERIES_Y_LOTES", "IDPOSICION", 15},
      {"MA_POSICIONES", "IDPOSICION", 15},     {"AC_SALDOSLAYOUT", "IDPOSICION", 15},
      {"AC_SALDOSLAYOUT", "NROLOTE", 25},      {"V_MA_INSUMOS", "IDARTICULOINSUMO", 25},
      {"V_MV_CPTEINSUMOS", "IDARTICULO", 25},  {"V_MV_FALTANTES", "IDARTICULO", 25},
  };
  // Each column is checked for being present and then for its format.
  for (auto& c : codigos) {
    const QString col = c.columna;
    // The column must hold some non-null value, or the format check below would pass with nothing
    // checked.
    EXPECT_GT(db.Entero(QString("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL").arg(c.tabla, col)), 0)
        << c.tabla << "." << c.columna;
    const QString ancho = QString::number(c.ancho);
    // A value fails when its length differs from the width, when it differs from its trimmed text
    // re-padded on the left by printf, or when it is all blank. For example '  OT' at width 4
    // trims to OT and printf gives '  OT' again. COLLATE BINARY makes the comparison exact instead
    // of using the column's blank- and case-insensitive rule.
    EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM " + QString(c.tabla) + " WHERE " + col + " IS NOT NULL AND (length(" + col +
                        ") <> " + ancho + " OR " + col + " <> printf('%" + ancho + "s', trim(" + col +
                        ")) COLLATE BINARY OR trim(" + col + ") = '')"),
              0)
        << c.tabla << "." << c.columna;
  }
  // Voucher keys: branch, number and letter.
  const char* const claves[][2] = {{"V_MV_DIARIOS", "IDCOMPROBANTE"}, {"V_MV_CPTE", "IDCOMPROBANTE"},
                                   {"C_MV_CPTE", "IDCOMPROBANTE"},    {"V_MV_STOCK", "IDCOMPROBANTE"},
                                   {"V_MV_CPTETAREAS", "IDCOMPROBANTE"}, {"V_MV_CPTETERCEROS", "IDCOMPROBANTE"}};
  // Thirteen characters: four digits of branch, eight digits of number and one letter, as in
  // 000100000007R. GLOB is case-sensitive, so a lower-case letter fails.
  for (auto& c : claves)
    EXPECT_EQ(db.Entero(QString("SELECT COUNT(*) FROM %1 WHERE %2 NOT GLOB "
                                "'[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][ABCERXM]'")
                            .arg(c[0], c[1])),
              0)
        << c[0];
  // Ledger entries keep branch and number in separate columns, four and eight digits.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM MV_ASIENTOS WHERE SUCURSAL NOT GLOB '[0-9][0-9][0-9][0-9]' OR "
                      "NUMERO NOT GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'"),
            0);
}

TEST_F(Demo, BalancesAreWhatTheMovementsLeft) {
  // By unit: the sum of the article's movements in each warehouse.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM (SELECT IDARTICULO, IDDEPOSITO, SUM(CANTIDAD) AS Q FROM V_MV_STOCK "
                      "GROUP BY IDARTICULO, IDDEPOSITO) m LEFT JOIN STK_SALDOS_UNIDADES s ON s.IDARTICULO = "
                      "m.IDARTICULO AND s.IDDEPOSITO = m.IDDEPOSITO WHERE abs(m.Q - IFNULL(s.STOCK, 0)) > 0.001"),
            0);
  // Every balance row is kept in the article's own unit, which the stock views rely on.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM STK_SALDOS_UNIDADES s JOIN V_MA_ARTICULOS a ON a.IDARTICULO = s.IDARTICULO "
                      "WHERE s.EQUIVALENCIA <> a.IDUNIDAD"),
            0);
  // By lot and serial: what the tracked articles hold adds up to their balance.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES"), 0);
  // Compares only pairs of article and warehouse that have both lot rows and a balance; the 0.001
  // tolerance absorbs rounding in the sums.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM (SELECT IDARTICULO, IDDEPOSITO, SUM(CANTIDAD) AS Q FROM STK_SERIES_Y_LOTES "
                      "GROUP BY IDARTICULO, IDDEPOSITO) l JOIN STK_SALDOS_UNIDADES s ON s.IDARTICULO = l.IDARTICULO AND "
                      "s.IDDEPOSITO = l.IDDEPOSITO WHERE abs(l.Q - s.STOCK) > 0.001"),
            0);
  // Only articles that track lots or serials have rows here.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES l JOIN V_MA_ARTICULOS a ON a.IDARTICULO = l.IDARTICULO "
                      "WHERE a.USALOTE = 0 AND a.USASERIE = 0"),
            0);
  // Serialised stock exists.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES WHERE NROSERIE IS NOT NULL"), 0);
  // Lot-only stock exists.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES WHERE NROLOTE IS NOT NULL AND NROSERIE IS NULL"), 0);
  // Lot and serial rows hold positive quantities only.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM STK_SERIES_Y_LOTES WHERE CANTIDAD <= 0"), 0);
  // By position: positions and the rest of the warehouse add up too.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM (SELECT IDARTICULO, IDDEPOSITO, SUM(SALDO) AS Q FROM AC_SALDOSLAYOUT "
                      "GROUP BY IDARTICULO, IDDEPOSITO) p JOIN STK_SALDOS_UNIDADES s ON s.IDARTICULO = p.IDARTICULO AND "
                      "s.IDDEPOSITO = p.IDDEPOSITO WHERE abs(p.Q - s.STOCK) > 0.001"),
            0);
  // Some stock sits in a named position; rows with a null position hold the rest of the warehouse.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM AC_SALDOSLAYOUT WHERE IDPOSICION IS NOT NULL"), 0);
  // A named position must exist in the same warehouse; rows without a position are left out of the
  // check.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM AC_SALDOSLAYOUT a LEFT JOIN MA_POSICIONES p ON p.IDDEPOSITO = a.IDDEPOSITO "
                      "AND p.IDPOSICION = a.IDPOSICION WHERE a.IDPOSICION IS NOT NULL AND p.IDPOSICION IS NULL"),
            0);
  // Sales took stock out and purchases brought it in.
  EXPECT_LT(db.Real("SELECT SUM(CANTIDAD) FROM V_MV_STOCK WHERE TC IN ('  RM', '  FC')"), 0);
  // Receipts and purchase invoices and delivery notes add up to an incoming quantity.
  EXPECT_GT(db.Real("SELECT SUM(CANTIDAD) FROM V_MV_STOCK WHERE TC IN ('  IR', ' FCC', ' RMC')"), 0);
}

TEST_F(Demo, TheProgramsStatementsRunOnTheDemo) {
  // Session and configuration.
  EXPECT_EQ(db.Texto("SELECT VALOR FROM ta_configuracion WHERE CLAVE = 'PERIODO'"), "2026");
  // One printer setting keyed by station and user, and one with NULL user for everyone else.
  EXPECT_EQ(db.Filas("SELECT * FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = 'A' AND USUARIO = 'PUESTO1|supervisor'"),
            1);
  EXPECT_EQ(db.Filas("SELECT * FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = 'A' AND USUARIO IS NULL"), 1);

  // Main window: search, one query per report, approval of ticked reports.
  EXPECT_GT(db.Debe("SELECT DISTINCT IDDIARIO FROM V_MV_DIARIOS  Where  (FECHA >= '2026-09-01') AND (FECHA <= "
                    "'2026-10-31')  AND  (LTRIM(RTRIM(IDTECNICO)) >= '1') AND (LTRIM(RTRIM(IDTECNICO)) <= '9')  ORDER BY "
                    "IDDIARIO")
                .Filas(),
            0);
  // The range compares 13-character keys as text, which orders them by branch and then number.
  EXPECT_GT(db.Debe("SELECT DISTINCT IDDIARIO FROM V_MV_DIARIOS  Where  (LTRIM(RTRIM(IDCOMPROBANTE)) >= '000100000002A') "
                    "AND (LTRIM(RTRIM(IDCOMPROBANTE)) <= '000100000009A')  ORDER BY IDDIARIO")
                .Filas(),
            0);
  // The per-report query of the main window.
  EXPECT_GE(db.Debe("SELECT * FROM V_MV_DIARIOS WHERE IDDIARIO = 1").Filas(), 1);

  // Record pick lists and the default look-ups.
  EXPECT_GT(db.Debe("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY "
                    "DESCRIPCION")
                .Filas(),
            0);
  // TOP and the other server forms run through the engine's adaptation.
  EXPECT_GT(db.Debe("SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES WHERE Dada_De_Baja = 0 ORDER BY "
                    "RAZON_SOCIAL")
                .Filas(),
            0);
  EXPECT_GT(db.Debe("SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL")
                .Filas(),
            0);
  // Further pick-list and default look-up statements, each of which must return rows.
  for (const char* s : {"SELECT TOP 1000 Nombre_y_Apellido,Domicilio,Localidad,Telefono FROM MA_CONTACTOS ORDER BY "
                        "Nombre_y_Apellido",
                        "SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES ORDER BY NOMBRE",
                        "SELECT TOP 1000 NOMBRE,IDTECNICO FROM V_TA_TECNICOS ORDER BY NOMBRE",
                        "SELECT TOP 1000 DESCRIPCION,CODIGO FROM V_MA_MANTENIMIENTOS ORDER BY DESCRIPCION",
                        "SELECT TOP 1000 IDFAMILIA,DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA",
                        "select top 1 * from V_TA_TAREAS",
                        "SELECT TOP 1000 NOMBRE,CODIGO FROM VT_CLIENTES  where NOMBRE like '%a%' ORDER BY NOMBRE ",
                        "select * from VT_MA_ARTICULOS",
                        "select NOMBRE,IDTecnico from v_ta_tecnicos "})
    EXPECT_GT(db.Debe(s).Filas(), 0) << s;
  // The tree of warehouse positions resolves a position.
  const QString posicion = db.Texto("SELECT IDPOSICION FROM MA_POSICIONES WHERE IDDEPOSITO = '   1' ORDER BY ORDENINGRESO");
  // The position of warehouse 1 that comes first in entry order; its code, looked up with its
  // padding, appears exactly once in the positions table.
  EXPECT_EQ(db.Filas("SELECT * FROM MA_POSICIONES WHERE IDPOSICION = " + Q(posicion)), 1);

  // Voucher numbering.
  EXPECT_EQ(db.Filas("SELECT * FROM V_TA_CPTE WHERE CODIGO = '  OT' ORDER BY TALONARIO"), 2);
  // The invoice book's default branch, compared as a number.
  EXPECT_GT(db.Filas("Select * from v_ta_cpte where codigo = '  FC' and A_SUC_DEFAULT = 1"), 0);
  // Exactly one row for this type, system and book.
  EXPECT_EQ(db.Filas("SELECT * FROM TA_Comprobantes WHERE CODIGO = '  PE' AND SISTEMA = 'STOCK' AND TALONARIO = 1"), 1);
  // Takes the highest purchase order key of branch 0001 with letter X.
  const QString ultimaOc = db.Texto("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE WHERE TC = '  OC' AND "
                                    "SUBSTRING(IDCOMPROBANTE,1,4) = '0001' AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'");
  // The 8 digits after the branch are the number, e.g. 000100000012X gives 12. Being equal to the
  // order count means the numbers run 1 to n in that branch and letter.
  EXPECT_EQ(ultimaOc.mid(4, 8).toInt(), db.Entero("SELECT COUNT(*) FROM C_MV_CPTE WHERE TC = '  OC'"));
  // The first invoice by ID.
  const QString fc = db.Texto("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = '  FC' ORDER BY ID");
  // The key split as stored in the ledger: branch at 0 for 4, number at 4 for 8, letter at 12.
  ado::Resultado asiento = db.Debe(QString("SELECT * FROM MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL = '%1' AND NUMERO = "
                                           "'%2' AND LETRA = '%3'")
                                       .arg(fc.left(4), fc.mid(4, 8), fc.mid(12, 1)));
  // Exactly one entry per invoice.
  ASSERT_EQ(asiento.Filas(), 1);
  // The bracketed column with a blank in its name is found by its plain name.
  EXPECT_GE(asiento.columnas->Posicion("NUMERO ASIENTO"), 0);
  EXPECT_GE(asiento.columnas->Posicion("MES_OPERATIVO"), 0);
  // Only needs to run.
  db.Debe("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS WHERE TC = '  FC' AND SUCURSAL= '0001' AND LETRA = 'A'");
  // Stock adjustment with a fixed key exists.
  EXPECT_GT(db.Filas("SELECT TC,IDCOMPROBANTE From V_MV_STOCK WHERE TC = ' AJP' AND IDCOMPROBANTE = '000100000001X'"), 0);
  // Its highest key starts with branch 0001.
  EXPECT_EQ(db.Texto("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK WHERE TC = ' AJP' AND SUBSTRING(IDCOMPROBANTE, "
                     "1, 4)= '0001' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= 'X'")
                .left(4),
            "0001");

  // Voucher class: type, sign, links, charges.
  EXPECT_EQ(db.Texto("SELECT SISTEMA FROM V_TA_CPTE WHERE CODIGO = '  OT'"), "VENTAS");
  // Sign of the invoice type.
  EXPECT_EQ(db.Texto("SELECT ES FROM V_TA_CPTE WHERE CODIGO='  FC'"), "S");
  // The first live invoice made from a delivery note; its origin key drives the statements below.
  const QString rm = db.Texto("SELECT COMPROBANTEORIGEN FROM V_MV_CPTE WHERE TC = '  FC' AND TCORIGEN = '  RM' AND "
                              "ANULADA = 0 ORDER BY ID");
  // Without such an invoice, the checks below would run with empty keys.
  ASSERT_FALSE(rm.isEmpty());
  // The link query compares the complement with the text '0', as the voucher class builds it.
  EXPECT_GT(db.Filas("SELECT * FROM V_MV_CPTE WHERE TCORIGEN = '  RM' AND COMPROBANTEORIGEN = " + Q(rm) +
                     " AND COMPLEMENTOORIGEN = '0'  AND ANULADA = 0"),
            0);
  // An account that has applied charges.
  const QString cuenta = db.Texto("SELECT CUENTA FROM V_MV_CARGOSAPLICADOS ORDER BY ID");
  // The balance sum only needs to run.
  db.Debe("SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = " + Q(cuenta));
  // Together the two filters cover rows with a non-zero, NULL or zero balance, so the sum is
  // positive when the account has any charge rows at all.
  EXPECT_GT(db.Filas("SELECT * FROM V_MV_CARGOSAPLICADOS WHERE CUENTA = " + Q(cuenta) +
                     " AND ((SALDO <> 0) OR (SALDO IS NULL))") +
                db.Filas("SELECT * FROM V_MV_CARGOSAPLICADOS WHERE CUENTA = " + Q(cuenta) + " AND SALDO = 0"),
            0);
  // The account is named in the account view.
  EXPECT_FALSE(db.Texto("SELECT Descripcion FROM ma_cuentas WHERE Codigo = " + Q(cuenta)).isEmpty());

  // Loading a stored voucher, both sides, and the two quantity views.
  const QString w = " WHERE TC = '  RM' AND IDCOMPROBANTE = " + Q(rm) + " AND IdComplemento = 0";
  // Loading the voucher gives exactly one header.
  EXPECT_EQ(db.Debe("SELECT * FROM V_MV_CPTE " + w + " ORDER BY ID ").Filas(), 1);
  // The delivery note may have no task lines; the statement only needs to run.
  db.Debe("SELECT * FROM V_MV_CPTETAREAS " + w + " ORDER BY ID ");
  // Article lines of the delivery note; the first is used below.
  ado::Resultado lineas = db.Debe("SELECT * FROM V_MV_CPTEINSUMOS " + w + " ORDER BY ID ");
  // Without a line there would be no article for the two quantity views below.
  ASSERT_GT(lineas.Filas(), 0);
  // Observation statements only need to run.
  db.Debe("SELECT * FROM V_MV_CPTE_Observ " + w + " AND TIPO_OBS ='OC'  ORDER BY ID ");
  // Order note lines sorted by pallets.
  db.Debe("SELECT * FROM V_MV_CPTEINSUMOS  WHERE TC = '  NP' AND IDCOMPROBANTE = '000100000001X' AND IdComplemento = 0 "
          "ORDER BY PALLETS ");
  // Row 0's value of the IDARTICULO column, found by name.
  const QString art = lineas.valores[lineas.columnas->Posicion("IDARTICULO")].toString();
  // Only needs to run.
  db.Debe("SELECT pendiente FROM VT_V_MV_Insumos_RepartoPendiente WHERE (TC = 'RM') AND IDCOMPROBANTE = " + Q(rm) +
          " AND IDARTICULO = " + Q(art));
  // The live invoice applies to this article, so the view has exactly one row for it.
  EXPECT_EQ(db.Debe("SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or TCO_ORIGEN = "
                    "'NP') AND IDCOMPROBANTEORIGEN = " + Q(rm) + " AND IDARTICULO = " + Q(art))
                .Filas(),
            1);
  // The first purchase invoice; row 0's columns 1 and 2 are its number and supplier.
  ado::Resultado compra = db.Debe("SELECT TC, IDCOMPROBANTE, CUENTA FROM C_MV_CPTE WHERE TC = ' FCC' ORDER BY ID");
  // Purchase vouchers are found by number and supplier account.
  const QString wc = QString(" WHERE TC = ' FCC' AND IDCOMPROBANTE = %1 AND CUENTA = %2")
                         .arg(Q(compra.valores[1].toString()), Q(compra.valores[2].toString()));
  // Exactly one header for that number and supplier.
  EXPECT_EQ(db.Debe("SELECT * FROM C_MV_CPTE " + wc + " ORDER BY ID ").Filas(), 1);
  // The purchase invoice has article lines.
  EXPECT_GT(db.Debe("SELECT * FROM C_MV_CPTEINSUMOS " + wc + " ORDER BY ID ").Filas(), 0);
  // Task and observation statements only need to run.
  db.Debe("SELECT * FROM C_MV_CPTETAREAS " + wc + " ORDER BY ID ");
  db.Debe("SELECT * FROM C_MV_CPTE_Observ " + wc + " AND TIPO_OBS ='OC'  ORDER BY ID ");
  // Receipts made from a purchase order: the statement only needs to run.
  db.Debe("SELECT idcomprobante FROM v_mv_stock WHERE TC_origen = 'OC' AND  TC = 'IR' AND TC_ORIGEN = 'OC' AND "
          "IDCOMPROBANTE_ORIGEN ='000100000001X'");

  // Stock queries, units and the lot and position dialogs.
  const QString lote = db.Texto("SELECT IDARTICULO FROM STK_SERIES_Y_LOTES WHERE NROLOTE IS NOT NULL AND NROSERIE IS NULL "
                                "AND IDDEPOSITO = '   1' ORDER BY ID");
  // The dialogs need an article with lot stock in warehouse 1.
  ASSERT_FALSE(lote.isEmpty());
  // Flags read by number: column 0 is USASERIE, column 1 USALOTE.
  ado::Resultado flags = db.Debe("SELECT USASERIE, USALOTE FROM V_MA_ARTICULOS WHERE IDARTICULO = " + Q(lote) + " ");
  // The article exists exactly once.
  ASSERT_EQ(flags.Filas(), 1);
  // It tracks lots.
  EXPECT_EQ(flags.valores[1].toInt(), 1);
  // Lot stock without a serial is positive.
  EXPECT_GT(db.Real(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = " + Q(lote) +
                    " AND IdDeposito = '   1'  AND NroSerie is NULL "),
            0);
  // The lot dialog lists rows with positive quantity.
  EXPECT_GT(db.Debe("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " + Q(lote) +
                    " AND CANTIDAD > 0  AND IDDEPOSITO = '   1' ORDER BY NROLOTE, NROSERIE ")
                .Filas(),
            0);
  // The same list limited to rows that have a lot.
  EXPECT_GT(db.Debe("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " + Q(lote) +
                    " AND CANTIDAD > 0  AND IDDEPOSITO = '   1' and not nrolote is null ORDER BY NROLOTE")
                .Filas(),
            0);
  // The article has its own unit.
  EXPECT_FALSE(db.Texto("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = " + Q(lote)).trimmed().isEmpty());
  // Its balance in that unit in warehouse 1 is positive; the subquery takes the unit from the
  // article.
  EXPECT_GT(db.Real("SELECT SUM(STOCK) AS STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = " + Q(lote) +
                    " AND EQUIVALENCIA = (SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = " + Q(lote) +
                    ") AND IDDEPOSITO = '   1'"),
            0);
  // Balance in a fixed unit: only needs to run.
  db.Debe("SELECT SUM(STOCK) AS STOCK  FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = " + Q(lote) +
          " AND EQUIVALENCIA = '  UN' ");
  // The first equivalence row.
  ado::Resultado eq = db.Debe("SELECT IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV FROM S_TA_EQUIV ORDER BY IDARTICULO");
  ASSERT_GT(eq.Filas(), 0);
  // Looked up again by its three keys, it is found exactly once.
  EXPECT_EQ(db.Filas(QString("SELECT * FROM  S_TA_EQUIV WHERE IdArticulo = %1 AND IDUNIDAD = %2 AND IDUNIDAD_EQUIV = %3")
                         .arg(Q(eq.valores[0].toString()), Q(eq.valores[1].toString()), Q(eq.valores[2].toString()))),
            1);
  // The first kit by ID.
  const QString kit = db.Texto("SELECT IDARTICULO FROM V_MA_INSUMOS ORDER BY ID");
  // A kit has at least two components.
  EXPECT_GE(db.Filas("SELECT * FROM V_MA_INSUMOS WHERE IDARTICULO = " + Q(kit)), 2);
  // An article with stock in a named position.
  const QString ubicado = db.Texto("SELECT IDARTICULO FROM AC_SALDOSLAYOUT WHERE IDPOSICION IS NOT NULL ORDER BY ID");
  // The two statements of the position dialogs end at the opening quote of the warehouse code; the
  // text appended below closes it. isnull runs through the adaptation.
  for (const char* inicio : {"SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.nrolote,AC_SALDOSLAYOUT.idunidadbase, "
                             "isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE  "
                             "ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
                             "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO='",
                             "SELECT AC_SALDOSLAYOUT.idposicion,AC_SALDOSLAYOUT.idunidadbase, isnull(AC_SALDOSLAYOUT.saldo,0) "
                             "as disponible FROM AC_SALDOSLAYOUT, ma_posiciones WHERE  "
                             "ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
                             "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO='"})
    EXPECT_GT(db.Debe(QString(inicio) + "   1' and ac_saldoslayout.idarticulo=" + Q(ubicado) +
                      " and ac_saldoslayout.saldo > 0 order by "
                      "ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,ac_saldoslayout.idposicion  ")
                  .Filas(),
              0);
  // Stock outside any position: only needs to run.
  db.Debe("SELECT (ISNULL(SALDO,0)) AS SALDO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO='   1' AND IDARTICULO=" + Q(ubicado) +
          " and idposicion is null");
  // Category 1 exists with a description.
  EXPECT_FALSE(db.Texto("SELECT Descripcion FROM V_ta_Rubros WHERE IdRubro = '   1'").isEmpty());
}

TEST_F(Demo, ArticlesAreFoundByEachOfTheirCodes) {
  // The first article that has both bar codes.
  ado::Resultado a = db.Debe("SELECT IDARTICULO, codigobarra, CODIGOBARRADUN, UD_TTE FROM V_MA_ARTICULOS WHERE "
                             "CODIGOBARRADUN IS NOT NULL AND codigobarra IS NOT NULL ORDER BY IDARTICULO");
  ASSERT_GT(a.Filas(), 0);
  // Row 0: identifier, bar code and outer-case code.
  const QString id = a.valores[0].toString(), ean = a.valores[1].toString(), dun = a.valores[2].toString();
  // Texto reads column 0 of SELECT *, so the identifier has to be the first column.
  EXPECT_EQ(db.Texto("SELECT * FROM V_MA_ARTICULOS WHERE codigobarra =  " + Q(ean)), id);
  EXPECT_EQ(db.Texto("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = " + Q(id)), id);
  // Selecting the alias IDUNIDAD next to * gives two columns with that name.
  ado::Resultado r = db.Debe("SELECT *, UD_TTE AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = " + Q(dun));
  // The outer-case code finds exactly one article.
  ASSERT_EQ(r.Filas(), 1);
  // The computed unit column comes after the article's own IDUNIDAD.
  const int n = r.columnas->nombres.size();
  // Reading the last column takes the alias rather than the article's own unit.
  EXPECT_EQ(r.columnas->nombres[n - 1].toUpper(), "IDUNIDAD");
  // Its value is UD_TTE.
  EXPECT_EQ(r.valores[n - 1].toString(), a.valores[3].toString());
  // Bar codes are EAN-13 with their check digit.
  const QString d = ean.trimmed();
  // Exactly 13 digits once the padding is trimmed.
  ASSERT_EQ(d.size(), 13);
  int suma = 0;
  // Weights 1 and 3 alternate from the left over the first 12 digits. For 123456789012 the sum is
  // 92.
  for (int i = 0; i < 12; ++i) suma += d[i].digitValue() * (i % 2 ? 3 : 1);
  // A sum of 92 gives (10 - 2) % 10 = 8. The outer % 10 makes a sum ending in 0 give 0 rather than
  // 10.
  EXPECT_EQ((10 - suma % 10) % 10, d[12].digitValue());
  // The four alternate bar codes, each read with its own unit column; the value need not exist,
  // only the statements have to run.
  for (int k = 1; k <= 4; ++k)
    db.Debe(QString("SELECT *, UMCB%1 AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA%1 = '123'").arg(k));
}

TEST_F(Demo, ApprovingTouchesOnlyTheTickedReports) {
  // Writes go to a private copy.
  Base copia(Copia());
  // Reports pending approval, whether their approver is NULL or blank, each once.
  ado::Resultado r = copia.Corre("SELECT IDDIARIO FROM V_MV_DIARIOS WHERE TRIM(IFNULL(AUTORIZADOPOR, '')) = '' "
                                 "GROUP BY IDDIARIO ORDER BY IDDIARIO");
  // Two reports are needed to show that both ticked ones change.
  ASSERT_GE(r.Filas(), 2);
  // The two lowest pending report numbers.
  const QString a = r.valores[0].toString(), b = r.valores[1].toString();
  // How many lines the two reports have between them.
  const long long lineas = copia.Entero(QString("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE IDDIARIO IN (%1, %2)").arg(a, b));
  // No line carries this approver before the update.
  const long long antes = copia.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE AUTORIZADOPOR = 'Marta O''Neill'");
  // Built as the approval builds it: one OR term per ticked report, restricted to work orders.
  copia.Debe(QString("UPDATE V_MV_DIARIOS SET AUTORIZADOPOR = 'Marta O''Neill' WHERE ( (IDDIARIO = %1) OR  (IDDIARIO = %2)) "
                     "AND (TC = 'OT')")
                 .arg(a, b));
  EXPECT_EQ(antes, 0);
  // Exactly the two reports' lines now carry the approver, so no other line was touched.
  EXPECT_EQ(copia.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS WHERE AUTORIZADOPOR = 'Marta O''Neill'"), lineas);
}

TEST_F(Demo, WhatTheVoucherClassWritesFitsTheTables) {
  Base copia(Copia());
  // The action log accepts the date and time as text in the form the program writes.
  copia.Debe(" INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER) "
             "VALUES ('  OT','000100000001A',0,'A','08/12/26 10:30','supervisor','PUESTO1','')");
  // Every column in the order the voucher class writes them; some codes go unquoted, and padded
  // codes keep their blanks.
  copia.Debe("INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,IDDEPOSITO_DESTINO,"
             "IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,CantidadUD,IdUnidadBase,"
             "CuentaProveedor,IdMotivoStock,PrecioVenta,Costo,Impuestos,DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,"
             "IVARI,IVARNI,IdTecnico,EQUIV_UDBASE,IDINSERT,IDCOMPULSA) VALUES ('  PE','000100000001X',0,1,'2026-11-30',   1,"
             "'   1',NULL,'               ROD-000001','Rodamiento',NULL,'',NULL,NULL,'  UN',-2,NULL,NULL,NULL,'   1',0,"
             "1500.5,0,0,'  FC','000100000001A',0,21,0,'   3',1,0,0)");
  // Shortage log with text date and time.
  copia.Debe("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('08/12/2026 10:31:00',"
             "'               ROD-000001','Rodamiento','supervisor')");
  // Two statements in one text, separated by CR LF, run in one call.
  copia.Debe(" UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 125 WHERE CODIGO = '  FC' AND TALONARIO=1\r\n INSERT INTO "
             "V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('  FC','0001','00000124','A')\r\n");
  // The UPDATE part took effect.
  EXPECT_EQ(copia.Entero("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '  FC'"), 125);
  // DELETE without FROM runs through the adaptation.
  copia.Debe("DELETE V_MV_CTROL_CPTE WHERE TC = '  FC' AND SUCURSAL = '0001' AND NUMERO = '00000124' AND LETRA = 'A'");
  // No control row for the invoice remains.
  EXPECT_EQ(copia.Entero("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = '  FC'"), 0);
  // Receipt date of a purchase order.
  copia.Debe("UPDATE c_mv_cpte set FechaRecepcion='2026-11-30' where TC='  OC' and IDCOMPROBANTE='000100000001X'");
}

TEST_F(Demo, NumberingBooksHandOutTheNextFreeNumber) {
  // Each book's next number is one above the highest key of its branch and
  // letter.
  const char* const libros[][3] = {{"  OT", "1", "A"}, {"  OT", "2", "A"}, {"  RM", "1", "R"},
                                   {"  PR", "1", "X"}, {"  FC", "1", "A"}, {"  FC", "1", "B"}};
  // Each entry is type, branch and letter.
  for (auto& l : libros) {
    // Highest number part of the keys in that branch, whose prefix is 000 followed by the branch
    // digit, and that letter. IFNULL gives 0 when there is none, so such a book should hand out 1.
    const long long usado = db.Entero(
        QString("SELECT IFNULL(MAX(CAST(SUBSTRING(IDCOMPROBANTE, 5, 8) AS INTEGER)), 0) FROM V_MV_CPTE WHERE TC = '%1' "
                "AND SUBSTRING(IDCOMPROBANTE, 1, 4) = '000%2' AND SUBSTRING(IDCOMPROBANTE, 13, 1) = '%3'")
            .arg(l[0], l[1], l[2]));
    // Column names come from the letter. For {"  OT", "2", "A"} the statement reads A_ULTIMO_NRO
    // where A_SUC_DEFAULT = 2, which is the second work-order book. If its highest key number were
    // 9, the book must hold 10.
    EXPECT_EQ(db.Entero(QString("SELECT %3_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1' AND %3_SUC_DEFAULT = %2")
                            .arg(l[0], l[1], l[2])),
              usado + 1)
        << l[0] << " " << l[1] << " " << l[2];
  }
  // The numbers of one book follow each other without gaps.
  EXPECT_EQ(db.Entero("SELECT MAX(CAST(SUBSTRING(IDCOMPROBANTE, 5, 8) AS INTEGER)) - COUNT(DISTINCT IDCOMPROBANTE) FROM "
                      "V_MV_CPTE WHERE TC = '  OT' AND SUBSTRING(IDCOMPROBANTE, 1, 4) = '0001'"),
            0);
}

// ---------------------------------------------------------------------------
// The generator itself

TEST(DemoGenerador, TheSameSeedMakesTheSameDatabase) {
  // Three files in one directory: two with seed 7 and one with seed 8.
  QTemporaryDir dir;
  demo::Opciones o;
  o.reportes = 25;
  o.articulos = 40;
  o.semilla = 7;
  demo::CreaBaseDemo(dir.filePath("a.db"), o);
  demo::CreaBaseDemo(dir.filePath("b.db"), o);
  o.semilla = 8;
  demo::CreaBaseDemo(dir.filePath("c.db"), o);
  // One connection per file.
  Base a(dir.filePath("a.db")), b(dir.filePath("b.db")), c(dir.filePath("c.db"));
  for (const char* t : {"V_MV_DIARIOS", "V_MA_ARTICULOS", "V_MV_STOCK", "V_MV_CPTE", "C_MV_CPTE", "V_MV_CPTETAREAS",
                        "STK_SERIES_Y_LOTES", "MA_CLIENTES", "V_MV_CARGOSAPLICADOS"}) {
    // Ordering by the first column makes the row order independent of insertion order.
    const QString sql = QString("SELECT * FROM %1 ORDER BY 1").arg(t);
    // The flat value lists must match value by value.
    EXPECT_EQ(a.Corre(sql).valores, b.Corre(sql).valores) << t;
  }
  // Another seed must change at least the reports.
  EXPECT_NE(a.Corre("SELECT * FROM V_MV_DIARIOS ORDER BY ID").valores,
            c.Corre("SELECT * FROM V_MV_DIARIOS ORDER BY ID").valores);
}

TEST(DemoGenerador, NoReportsAndNoArticlesStillMakeAUsableDatabase) {
  QTemporaryDir dir;
  demo::Opciones o;
  // No reports and no articles.
  o.reportes = 0;
  o.articulos = 0;
  // The seed is left at its default.
  demo::CreaBaseDemo(dir.filePath("vacia.db"), o);
  Base db(dir.filePath("vacia.db"));
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MV_DIARIOS"), 0);
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_MA_ARTICULOS"), 0);
  // The twelve technicians are made even with no reports.
  EXPECT_EQ(db.Entero("SELECT COUNT(*) FROM V_TA_TECNICOS"), 12);
  // Work orders and invoices are made even with no articles.
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '  OT'"), 0);
  EXPECT_GT(db.Entero("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '  FC'"), 0);
}

TEST(DemoGenerador, AFileThatCannotBeCreatedIsReported) {
  QTemporaryDir dir;
  // The path runs through directories that do not exist, so the file cannot be created and the
  // error comes out as vb::Error.
  EXPECT_THROW(demo::CreaEsquema(dir.filePath("no/existe/base.db")), vb::Error);
}
