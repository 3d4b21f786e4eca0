// The configuration reader and the loader on real configuration tables.
#include <gtest/gtest.h>

#include "platform/datos/espera_bloqueo.h"
#include "session/mod_global.h"
#include "support/bloqueo.h"
#include "support/entorno.h"

namespace {

// Each test starts on a fresh base whose configuration and user tables are emptied, so only the
// keys a test puts with Pon exist, and no user has a business unit unless a test inserts one.
class Configuracion : public ConEntorno {
 protected:
  void SetUp() override {
    e.CreaBase();
    e.Inicia();
    ASSERT_TRUE(gDatos.Conectado());
    e.Sql("DELETE FROM TA_CONFIGURACION");
    e.Sql("DELETE FROM TA_USUARIOS");
  }
  // Both key and value go through ClsDatos::Literal, so quotes, brackets and leading or trailing
  // spaces are stored exactly as written.
  void Pon(const QString& clave, const QString& valor) {
    e.Sql(QString("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES (%1, %2)")
              .arg(ClsDatos::Literal(clave), ClsDatos::Literal(valor)));
  }
  // The folder is passed with a trailing slash, and the loader appends file names straight to it,
  // as the gRutaDocTareas check below shows.
  void Carga() {
    QString ruta = e.Carpeta() + "/";
    CargaConfiguracion(ruta);
  }
};

}  // namespace

TEST_F(Configuracion, CfgTellsMissingStoredAndFailedApart) {
  Pon("SeparadorHora", " : ");
  EXPECT_EQ(Cfg("SeparadorHora"), " : ");      // untrimmed
  EXPECT_EQ(Cfg("  separadorhora "), " : ");  // key trimmed, case ignored
  // A missing key reads as a single space, while a failed read gives an empty string, which is how
  // a caller tells the two apart.
  EXPECT_EQ(Cfg("NoExiste"), " ");
  EXPECT_EQ(Cfg("O'Brien"), " ");  // a quote in a key is no SQL
  {
    // Outside the load, a lock is Cfg's to tell, as any failure.
    espera_bloqueo::FijaTotalMs(100);
    BloqueoAjeno otro(e.Ruta("prueba.db"), BloqueoAjeno::Tipo::Exclusivo);
    EXPECT_EQ(Cfg("SeparadorHora"), "");
  }
  ASSERT_EQ(e.ui().Cuenta("Error"), 1);
  EXPECT_EQ(e.ui().De("Error")[0].titulo, "Cfg");
  EXPECT_EQ(e.ui().De("Error")[0].texto, ado::kMensajeBloqueo);
  e.ui().llamadas.clear();
  espera_bloqueo::NuevaAccion();
  e.Sql("DROP TABLE TA_CONFIGURACION");
  // The fake UI answers the error dialog with this scripted value, and the failure still yields an
  // empty string and exactly one error.
  e.ui().respuestasError = {3};
  EXPECT_EQ(Cfg("SeparadorHora"), "");
  ASSERT_EQ(e.ui().Cuenta("Error"), 1);
  EXPECT_EQ(e.ui().De("Error")[0].titulo, "Cfg");
}

TEST_F(Configuracion, CfgAnsweringResumeReportsEachFailingStatement) {
  e.Sql("DROP TABLE TA_CONFIGURACION");
  // With every dialog answered this way, Cfg goes on past the failed open, so reading the unopened
  // recordset reports again; hence at least two errors.
  e.ui().respuestasError = {5, 5, 5};
  EXPECT_EQ(Cfg("PERIODO"), "");
  EXPECT_GE(e.ui().Cuenta("Error"), 2);  // the open, then reading the closed recordset
}

TEST_F(Configuracion, CfgReadsTheTableTheLoaderNames) {
  // Before any load, Cfg uses the upper-case table name; after Carga it uses the name the loader
  // found, in lower case.
  gTablaConfiguracion.clear();
  Pon("PERIODO", "2026");
  EXPECT_EQ(Cfg("PERIODO"), "2026");
  EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
  Carga();
  EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
}

TEST_F(Configuracion, DateKeysUpperCaseTheWholeStatement) {
  Pon("[FECHA HASTA]", "31/12/2026");
  EXPECT_EQ(Cfg("[fecha hasta]"), "31/12/2026");
}

TEST_F(Configuracion, LoaderReadsEveryKey) {
  Pon("MostrarStockenConsultas", "si");
  Pon("TituloClientes", "  Clientes  ");
  Pon("EXIGECLAVECONSULTALIKEARTICULOS", "SI ");  // untrimmed compare: off
  Pon("UsaConsultaLike", "SI");
  Pon("CantidadDecimales", " 3");
  Pon("UsaMultilesMonedas", "NO");
  Pon("UNIDADDEMEDIDA_KG", " KG ");
  Pon("PERIODO", " 2026 ");
  Pon("VALIDACODIGOBARRA", " si ");
  Pon("CFondo", "255");
  Pon("CLetra", "16711680");
  Pon("ModuloOrdenDeTrabajo", "no");
  Pon("V_ModificaCPrecio", "NO ");  // untrimmed "NO " is not "NO": on
  Pon("C_ModificaCPrecio", "NO");
  e.Sql("INSERT INTO TA_USUARIOS (NOMBRE, UNEGOCIO) VALUES ('supervisor', '2')");
  Carga();
  EXPECT_TRUE(gMostrarStockEnConsultas);
  EXPECT_EQ(gTituloClientes, "Clientes");
  EXPECT_EQ(gTituloProveedores, "");
  EXPECT_EQ(gRutaDocTareas, e.Carpeta() + "/BXDOCTareas.bvx");
  EXPECT_FALSE(gExigeClaveConsultaLikeArticulos);
  EXPECT_TRUE(gUsaConsultaLike);
  // Decimals are kept as stored, leading space included, not trimmed or converted.
  EXPECT_EQ(gCantidadDecimales, " 3");
  EXPECT_FALSE(gUsaMultiplesMonedas);
  // The user's UNEGOCIO of '2' comes back right-aligned to width 4, so it is three spaces followed
  // by 2.
  EXPECT_EQ(gUnidadNegocio, "   2");
  EXPECT_EQ(gUnidadMedidaKG, "KG");
  EXPECT_EQ(gUnidadMedidaM3, "");
  EXPECT_EQ(gPeriodo, 2026);
  EXPECT_TRUE(gValidaCodigoBarra);
  EXPECT_EQ(gColorFondo, 255);
  EXPECT_EQ(gColorLetra, 16711680);
  EXPECT_FALSE(gModuloOrdenDeTrabajo);
  EXPECT_TRUE(gV_ModificaCPrecio);
  EXPECT_FALSE(gC_ModificaCPrecio);
}

TEST_F(Configuracion, MissingKeysTakeTheirDocumentedValues) {
  Pon("PERIODO", "7");
  Carga();
  EXPECT_EQ(gCantidadDecimales, " ");
  EXPECT_EQ(gUnidadNegocio, "   1");  // user without a row
  EXPECT_FALSE(gValidaCodigoBarra);
  EXPECT_EQ(gColorFondo, 0xFFFF00);  // a zero background becomes cyan
  EXPECT_EQ(gColorLetra, 0);
  EXPECT_TRUE(gModuloOrdenDeTrabajo);  // missing counts as on
  EXPECT_FALSE(gV_ModificaCPrecio);
  EXPECT_FALSE(gC_ModificaCPrecio);
}

TEST_F(Configuracion, AMissingOrGarbledPeriodEndsTheLoadAndTheStartUp) {
  Pon("PERIODO", "dos mil");
  Pon("ModuloOrdenDeTrabajo", "SI");
  Pon("CFondo", "5");
  QString ruta = e.Carpeta() + "/";
  gModuloOrdenDeTrabajo = false;  // the fixture's start-up loaded the schema's base configuration
  // The load throws on reading PERIODO, before ModuloOrdenDeTrabajo is read, so the flag set just
  // above stays false even though the table says SI.
  EXPECT_THROW(CargaConfiguracion(ruta), vb::Error);
  EXPECT_FALSE(gModuloOrdenDeTrabajo);
  // Through the start-up: the load ends silently; colours keep their start-up values.
  ReiniciaEstadoGlobal();
  e.Inicia();
  EXPECT_TRUE(gDatos.Conectado());
  EXPECT_EQ(gColorFondo, 0xFFFFFF);
  EXPECT_EQ(gColorLetra, 0);
  EXPECT_FALSE(gModuloOrdenDeTrabajo);
  EXPECT_EQ(e.ui().Cuenta("Error"), 0);
}

TEST_F(Configuracion, UserWithABlankBusinessUnitGetsTheFirst) {
  Pon("PERIODO", "1");
  e.Sql("INSERT INTO TA_USUARIOS (NOMBRE, UNEGOCIO) VALUES ('SUPERVISOR', '   ')");
  Carga();
  // A blank unit falls back to the same "   1" as a user with no row.
  EXPECT_EQ(gUnidadNegocio, "   1");
}
