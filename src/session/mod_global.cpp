/*
 * Holds the session's global settings and runs the program's start-up. InicializaSistema reads the
 * folder, colours and command line (or INI section), then connects through gDatos unless already
 * connected and checks the system tables. After that it prepares the look-up file and loads the
 * configuration. Cfg reads one key from the configuration table, and CargaConfiguracion fills the
 * globals through it; while it runs, gCargandoConfiguracion makes a lock end the load instead of
 * being reported per key. ConfiguraFormulario applies icon and toolbar style to a form, and
 * ReiniciaEstadoGlobal returns every global listed here to its initial value.
 */
#include "session/mod_global.h"
#include "session/numeracion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "lookup/cfg_consultas.h"
#include "platform/datos/espera_bloqueo.h"
#include "platform/error_steps.h"
#include "platform/form.h"
#include "platform/iconos.h"
#include "platform/interaccion.h"
#include "platform/programa.h"
#include "platform/vb.h"

// The workstation key "PC|USER" in upper case, set by LeeEntorno and used as the INI section for
// per-workstation settings.
QString gSeccionIni;
// Read from the INI key FlatToolbars (default "1") and copied into the StyleBar property of
// toolbars by ConfiguraFormulario.
double gFlatToolbars = 0;
QString gParametroAdicional;
QString gMenu;
QString gUsuarioLogeado;
QString gCaja;
QString gCadenaDSN;
// White during start-up, then replaced by the CFondo key; a configured 0 becomes 0xFFFF00.
long gColorFondo = 0;
long gColorLetra = 0;

// The table Cfg queries; a blank value makes Cfg fall back to TA_CONFIGURACION.
QString gTablaConfiguracion;
bool gMostrarStockEnConsultas = false;
QString gTituloClientes;
QString gTituloProveedores;
QString gRutaDocTareas;
bool gExigeClaveConsultaLikeArticulos = false;
bool gUsaConsultaLike = false;
QString gCantidadDecimales;
bool gUsaMultiplesMonedas = false;
bool gUsaFacturaProforma = false;
bool gUsaCCosto = false;
QString gUnidadNegocio;
QString gUnidadMedidaM3;
QString gUnidadMedidaBL;
QString gUnidadMedidaKG;
int gPeriodo = 0;
bool gValidaCodigoBarra = false;
bool gModuloOrdenDeTrabajo = false;
bool gV_ModificaCPrecio = false;
bool gC_ModificaCPrecio = false;

std::vector<ParNombreValor> gCamposInsert;
std::vector<ParNombreValor> gListaItems;
std::vector<CargoAplicado> gCargosAplicados;
// Scratch record reused by CreaMascarasConsultas; after it runs it holds the last default row.
QConsulta gMascaraConsulta;
GlobalPerezoso<Lib_ClsCons3> gConsulta;

namespace {

// The INI file read for the connection section, the workstation's settings and the system icon.
const QString kIni = QStringLiteral("CN000pr.INI");

// The look-up library reads the configuration through this module's Cfg,
// installed as soon as the program is loaded.
const bool kLectorCfgInstalado = (InstalaLectorCfg(&Cfg), true);
constexpr long kBlanco = 0xFFFFFF;

// A statement that failed for a lock another program held past the wait.
bool EsBloqueo(const vb::Error& e) { return e.Description.startsWith(ado::kMensajeBloqueo); }

// While the configuration load runs: a lock stops it, and it is told once.
bool gCargandoConfiguracion = false;

// A command line made from the connection keys of the workstation's
// "...BaseDeDatos" section of the INI file.
QString LineaDesdeIni() {
  // The section is the workstation key followed by "BaseDeDatos", for example "PC1|ANA" gives
  // "PC1|ANABaseDeDatos".
  const QString seccion =
      gEntorno.NombrePC().toUpper() + u'|' + gEntorno.NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
  auto lee = [&](const QString& clave, const QString& porDefecto) {
    return gUtil.QuitaCaracteres(gIni.LeerIni(kIni, seccion, clave, porDefecto), QStringLiteral("|"));
  };
  const QString servidor = lee(QStringLiteral("Servidor"), QString());
  const QString base = lee(QStringLiteral("DbName"), QString());
  // User and password are stored encoded; the default passed is itself encoded, so a missing key
  // decodes to the built-in value.
  const QString usuario = gUtil.QuitaCaracteres(
      gUtil.DecodificaTexto(gIni.LeerIni(kIni, seccion, QStringLiteral("Usuario"), gUtil.CodificaTexto(QStringLiteral("Brelvix")))),
      QStringLiteral("|"));
  const QString clave = gUtil.QuitaCaracteres(
      gUtil.DecodificaTexto(gIni.LeerIni(kIni, seccion, QStringLiteral("UserPassWord"), gUtil.CodificaTexto(QStringLiteral("prelank")))),
      QStringLiteral("|"));
  // Builds the same key=value; layout a real command line has, so LeeClaveLinea reads it
  // unchanged, for example "@server=srv" answers "@Server" with "srv".
  return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base + QStringLiteral("; @usuario= ") +
         usuario + QStringLiteral("; @Password= ") + clave + QStringLiteral("; @ParametroAdicional=; @Caja=1;alfa@");
}

// The database must be one of the system's: its configuration table and
// the reports' table are read before anything else. A database without them
// (an empty file, another program's database) ends the program with one
// message, as a file that is no database at all does.
void ExigeTablasDelSistema() {
  // WHERE 1 = 0 returns no rows: the statement only proves the table and the listed columns exist.
  static const char* const kTablas[][2] = {
      {"TA_CONFIGURACION", "SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE 1 = 0"},
      {"V_MV_DIARIOS", "SELECT IDDIARIO, AUTORIZADOPOR FROM V_MV_DIARIOS WHERE 1 = 0"},
  };
  // The message names the server when there is no database name.
  const QString base = vb::Trim(gDatos.BaseDeDatos).isEmpty() ? gDatos.Servidor : gDatos.BaseDeDatos;
  for (const auto& t : kTablas) {
    QString m;
    try {
      Recordset rs;
      gDatos.AbreRecordset(QString::fromLatin1(t[1]), rs);
      // A table that opens skips the message and goes on to the next one.
      continue;
    } catch (const vb::Error& e) {
      if (EsBloqueo(e))
        m = QStringLiteral("No se pudo leer la base de datos %1.\n\n%2").arg(base, ado::kMensajeBloqueo);
      else
        m = QStringLiteral("La base de datos %1 no tiene las tablas del sistema (no se puede leer %2): "
                           "no es una base de datos de este sistema o está vacía.\n\n%3")
                .arg(base, QString::fromLatin1(t[0]), e.Description);
    }
    Interaccion::Actual().AvisoAlOperador(m, vbmsg::Critical, QStringLiteral("Aviso al Operador"));
    gDatos.Desconecta();
    programa::Termina(1);
  }
}

}  // namespace

// Finds the key case-insensitively and returns the text after it up to the next ';', with one '='
// and surrounding blanks removed. Example: in "@dbname= db; @usuario= u", key "@DbName" leaves "=
// db", then " db", then "db". A key not present gives siFalta.
QString LeeClaveLinea(const QString& linea, const QString& clave, const QString& siFalta) {
  const bool esUsuario = vb::Igual(clave, QStringLiteral("@Usuario"));
  int p = -1;
  for (int desde = 0;;) {
    p = linea.indexOf(clave, desde, Qt::CaseInsensitive);
    if (p < 0) break;
    // "@Usuario" is a prefix of "@UsuarioLogeado", so such matches are skipped and the search goes
    // on one character later.
    if (esUsuario && linea.mid(p, 15).compare(QStringLiteral("@UsuarioLogeado"), Qt::CaseInsensitive) == 0) {
      desde = p + 1;
      continue;
    }
    break;
  }
  if (p < 0) return siFalta;
  QString resto = linea.mid(p + clave.size());
  const int fin = resto.indexOf(u';');
  if (fin >= 0) resto.truncate(fin);
  resto = vb::LTrim(resto);
  if (resto.startsWith(u'=')) resto.remove(0, 1);
  return vb::Trim(resto);
}

// Drops everything up to the first '/', then everything from the first ':', for example
// "x/host:1433" gives "host".
QString ObtieneNombreServidor(QString& Servidor) {
  QString r = Servidor;
  const int barra = r.indexOf(u'/');
  if (barra >= 0) r = r.mid(barra + 1);
  const int dosPuntos = r.indexOf(u':');
  if (dosPuntos >= 0) r = r.left(dosPuntos);
  return r;
}

// Same split as ObtieneNombreServidor but keeps the trimmed text after ':', "x/host:1433" giving
// "1433"; with no ':' the port is empty.
QString ObtienePuertoServidor(const QString& Servidor) {
  QString r = Servidor;
  const int barra = r.indexOf(u'/');
  if (barra >= 0) r = r.mid(barra + 1);
  const int dosPuntos = r.indexOf(u':');
  return dosPuntos >= 0 ? vb::Trim(r.mid(dosPuntos + 1)) : QString();
}

// Builds one QConsulta per default row, each with CRLF line ends, and writes them all to the
// look-up file in one call.
void CreaMascarasConsultas() {
  struct Defecto {
    const char* titulo;
    const char* tabla;
    const char* columnas;
  };
  static const Defecto kDefectos[] = {
      {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
      {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
      {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
      {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
      {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
      {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
      {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
      {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
  };
  std::vector<QConsulta> registros;
  for (const Defecto& d : kDefectos) {
    gMascaraConsulta.Titulo = vb::Trim(QString::fromLatin1(d.titulo));
    gMascaraConsulta.Tabla = QString::fromLatin1(d.tabla);
    gMascaraConsulta.ListaCampos = vb::Trim(QString::fromLatin1(d.columnas));
    gMascaraConsulta.Condicion = vb::Trim(QString());
    gMascaraConsulta.FinDeLinea = QByteArray("\r\n", 2);
    registros.push_back(gMascaraConsulta);
  }
  try {
    consultas_bvx::Agrega(gConsulta->gRutaMascaraConsultas, registros);
  } catch (const vb::Error&) {
    // The look-ups work from the defaults while the file cannot be had.
    gConsulta->MascarasEnMemoria = registros;
    throw;
  }
}

namespace {

// The steps of the start-up. Each runs its statements through the start-up's
// error handling and answers false when a failure ends the start-up there.

// The program's folder, the default colours, the command line (from the
// INI file when none was given and the caller allows it) and the
// workstation's settings.
bool LeeEntorno(vb::ErrorSteps& paso, bool UsarIni, const QString& LineaComando, QString& ruta, QString& linea) {
  if (!paso.step([&] { ruta = gUtil.NormalizaRuta(programa::Carpeta()); })) return false;
  if (!paso.step([&] {
        gColorLetra = 0;
        gColorFondo = kBlanco;
      }))
    return false;
  // An explicit LineaComando wins over the process's own command line.
  if (!paso.step([&] { linea = LineaComando.isEmpty() ? programa::LineaDeComando() : LineaComando; })) return false;
  if (!paso.step([&] {
        // The INI section is used only when the line is blank and the caller allows it.
        if (vb::Trim(linea).isEmpty() && UsarIni) linea = LineaDesdeIni();
      }))
    return false;
  if (!paso.step([&] { gSeccionIni = gEntorno.NombrePC().toUpper() + u'|' + gEntorno.NombreUsuario().toUpper(); }))
    return false;
  return paso.step(
      [&] { gFlatToolbars = vb::Val(gIni.LeerIni(kIni, gSeccionIni, QStringLiteral("FlatToolbars"), QStringLiteral("1"))); });
}

// The connection the command line names; a program that cannot connect, or
// whose database is not one of the system's, ends here.
bool Conecta(vb::ErrorSteps& paso, const QString& linea, QString& CadenaConexion) {
  QString servidor, base, usuario, clave;
  if (!paso.step([&] {
        gParametroAdicional = LeeClaveLinea(linea, QStringLiteral("@ParametroAdicional"));
        gMenu = LeeClaveLinea(linea, QStringLiteral("@Menu"));
        servidor = LeeClaveLinea(linea, QStringLiteral("@Server"));
        base = LeeClaveLinea(linea, QStringLiteral("@DbName"));
        usuario = LeeClaveLinea(linea, QStringLiteral("@Usuario"));
        clave = LeeClaveLinea(linea, QStringLiteral("@Password"));
        gUsuarioLogeado = LeeClaveLinea(linea, QStringLiteral("@UsuarioLogeado"));
        // A line without @Caja gives box "1".
        gCaja = LeeClaveLinea(linea, QStringLiteral("@Caja"), QStringLiteral("1"));
      }))
    return false;
  if (!paso.step([&] {
        const QString s = vb::Trim(servidor);
        // A server written as "#NAME" drops the '#' and, unless the caller gave a connection
        // string, builds an Oracle provider string from it, user and password.
        if (!s.isEmpty() && s.startsWith(u'#')) {
          servidor = s.mid(1);
          if (CadenaConexion.isEmpty())
            CadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + servidor +
                             QStringLiteral(";User Id=") + usuario + QStringLiteral(";Password=") + clave +
                             QStringLiteral(";");
        }
      }))
    return false;
  if (!paso.step([&] {
        gDatos.Usuario = usuario;
        gDatos.BaseDeDatos = base;
        gDatos.Password = clave;
        // The server text is split into name and port, for example "x/host:1433" sets Servidor
        // "host" and Puerto "1433".
        gDatos.Servidor = ObtieneNombreServidor(servidor);
        gDatos.Puerto = ObtienePuertoServidor(servidor);
      }))
    return false;
  if (!paso.step([&] { gDatos.Conectar(vb::Trim(servidor).isEmpty(), 3, CadenaConexion); })) return false;
  // Without a connection the program cannot work: Conectar has told the
  // person why; the program ends with a failure status.
  if (!gDatos.Conectado()) programa::Termina(1);
  // Runs outside a step: its own catch turns a failed read into the message and the end of the
  // program.
  ExigeTablasDelSistema();
  // The logged-in user becomes the connection's user, replacing what @UsuarioLogeado gave.
  if (!paso.step([&] { gUsuarioLogeado = gDatos.Usuario; })) return false;
  if (!paso.step([&] { gDatos.Conexion().SetCommandTimeout(360); })) return false;
  return paso.step([&] { gDatos.Conexion().SetDefaultDatabase(gDatos.BaseDeDatos); });
}

// The look-up file, made with its default records when missing. A program
// folder that cannot be written (a read-only install) is no reason to stop:
// the person is told, the look-ups work from the default records and the
// configuration is still loaded.
void CreaMascarasSiFaltan() {
  // An existing file is left as it is, even if its records differ from the defaults.
  if (QFileInfo(gConsulta->gRutaMascaraConsultas).isFile()) return;
  try {
    CreaMascarasConsultas();
  } catch (const vb::Error& e) {
    const QString m = QStringLiteral("No se pudo crear el archivo de consultas %1.\n\n%2\n\n"
                                     "Las búsquedas usarán la configuración de consultas por defecto.")
                          .arg(gConsulta->gRutaMascaraConsultas, e.Description);
    Interaccion::Actual().AvisoAlOperador(m, vbmsg::Exclamation, QStringLiteral("Aviso al Operador"));
  }
}

// The session's texts, the look-up settings and file, and the system's
// configuration.
bool PreparaSesion(vb::ErrorSteps& paso, QString& ruta) {
  if (!paso.step([&] {
        gCadenaDSN = QStringLiteral("DSN=") + gDatos.BaseDeDatos + QStringLiteral("; UID=") + gDatos.Usuario +
                     QStringLiteral("; PWD=") + gDatos.Password;
      }))
    return false;
  if (!paso.step([&] { gAplicacion.Ruta = ruta; })) return false;
  if (!paso.step([&] {
        // The look-up settings need the connection string and the file path set before the file is
        // checked and made.
        gConsulta->gConnString = gDatos.StringConexion();
        gConsulta->gUsarMascarasConsultas = true;
        gConsulta->gRutaMascaraConsultas = gUtil.NormalizaRuta(programa::Carpeta()) + QStringLiteral("consultas.bvx");
      }))
    return false;
  if (!paso.step([&] { CreaMascarasSiFaltan(); })) return false;
  return paso.step([&] {
    // Without a database name the configuration is not loaded and the globals keep their start
    // values.
    if (gDatos.BaseDeDatos.isEmpty()) return;
    try {
      CargaConfiguracion(ruta);
    } catch (const vb::Error& e) {
      // Any other failure goes to the step handler; a lock is told here and the step then
      // succeeds.
      if (!EsBloqueo(e)) throw;
      // The load stopped at its first lock: told once, and the start-up
      // ends there as it does for any failure of the load.
      Interaccion::Actual().AvisoAlOperador(
          QStringLiteral("No se pudo cargar la configuración del sistema.\n\n%1\n\n"
                         "El programa sigue sin ella: ciérrelo y vuelva a abrirlo en unos momentos.")
              .arg(e.Description),
          vbmsg::Exclamation, QStringLiteral("Aviso al Operador"));
    }
  });
}

}  // namespace

void InicializaSistema(bool& UsarIni, QString& LineaComando, QString& CadenaConexion) {
  // Error 5 goes on with the next statement; any other error ends the
  // start-up at that step without a message (a line on standard error says
  // why, for whoever looks).
  vb::ErrorSteps paso(QStringLiteral("InicializaSistema"), [](const vb::Error& e) {
    std::fprintf(stderr, "InicializaSistema: error %ld: %s\n", e.Number, qPrintable(e.Description));
    // Error 5 (ErrInvalidCall) continues with the next statement; every other error aborts the
    // start-up.
    return e.Number == vb::ErrInvalidCall ? vb::kRespuestaSeguir : vb::kRespuestaAbortar;
  });
  // No window is shown yet: a wait for a lock says so in words.
  const espera_bloqueo::Aviso aviso(
      QStringLiteral("Otro usuario tiene ocupada la base de datos: el programa espera a que la libere para empezar "
                     "(hasta %1 s).")
          .arg((espera_bloqueo::TotalMs() + 999) / 1000));
  QString ruta, linea;
  if (!LeeEntorno(paso, UsarIni, LineaComando, ruta, linea)) return;
  // When a connection already exists, Conecta is skipped and the command line's keys are not read.
  if (!gDatos.Conectado() && !Conecta(paso, linea, CadenaConexion)) return;
  PreparaSesion(paso, ruta);
}

// Reads one value by key; a key with no row gives a single space, which callers that trim see as
// empty. A failed step returns an empty string after the error has been handled.
QString Cfg(const QString& Clave) {
  vb::ErrorSteps paso(QStringLiteral("Cfg"), [](const vb::Error& e) {
    // A lock ends the configuration load, which tells it once.
    if (gCargandoConfiguracion && EsBloqueo(e)) throw e;
    return gUtil.ReportaError(e, QStringLiteral("Cfg"));
  });
  QString resultado, sql;
  Recordset rs;
  if (!paso.step([&] {
        if (vb::Trim(gTablaConfiguracion).isEmpty()) gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
      }))
    return QString();
  if (!paso.step([&] {
        sql = QStringLiteral("SELECT VALOR FROM ") + gTablaConfiguracion + QStringLiteral(" WHERE CLAVE = ") +
              ClsDatos::Literal(vb::Trim(Clave));
      }))
    return QString();
  if (!paso.step([&] {
        const QString k = vb::Trim(Clave);
        // For these two keys the whole statement, table name and key literal included, is
        // upper-cased.
        if (vb::Igual(k, QStringLiteral("[FECHA HASTA]")) || vb::Igual(k, QStringLiteral("[FECHA DESDE]")))
          sql = sql.toUpper();
      }))
    return QString();
  if (!paso.step([&] { gDatos.AbreRecordset(sql, rs, nullptr, 0, 1, -1); })) return QString();
  if (!paso.step([&] {
        if (rs.Bof())
          resultado = QStringLiteral(" ");
        else
          resultado = gUtil.ConvierteTexto(gUtil.ValorCampo(rs.Fields(QStringLiteral("Valor"))));
      }))
    return QString();
  if (!paso.step([&] { gDatos.CierraRecordset(rs); })) return QString();
  return resultado;
}

// Fills each configuration global from one Cfg key, in order; the first lock or conversion failure
// leaves the later globals as they were.
void CargaConfiguracion(QString& Ruta) {
  // Sets the loading flag for the whole load and clears it even when an exception leaves.
  struct Cargando {
    Cargando() { gCargandoConfiguracion = true; }
    ~Cargando() { gCargandoConfiguracion = false; }
  } cargando;
  auto esSi = [](const QString& v) { return vb::Igual(v, QStringLiteral("SI")); };
  auto recortado = [](const QString& clave) { return vb::Trim(Cfg(clave)); };

  // Sets the table name every time, so Cfg's blank-name default is not used during the load.
  gTablaConfiguracion = QStringLiteral("ta_configuracion");
  gMostrarStockEnConsultas = esSi(gUtil.ConvierteTexto(gUtil.ValorCampo(QVariant(Cfg(QStringLiteral("MostrarStockenConsultas"))))));
  gTituloClientes = recortado(QStringLiteral("TituloClientes"));
  gTituloProveedores = recortado(QStringLiteral("TituloProveedores"));
  gRutaDocTareas = Ruta + QStringLiteral("BXDOCTareas.bvx");
  gExigeClaveConsultaLikeArticulos = esSi(Cfg(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS")));
  gUsaConsultaLike = esSi(Cfg(QStringLiteral("UsaConsultaLike")));
  gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimales"));
  gUsaMultiplesMonedas = esSi(Cfg(QStringLiteral("UsaMultilesMonedas")));
  gUsaFacturaProforma = esSi(Cfg(QStringLiteral("UsaFacturaProforma")));
  gUsaCCosto = esSi(Cfg(QStringLiteral("USACCOSTO")));

  // The logged-in user's business unit from ta_usuarios, formatted to four places; blank gives "
  // 1".
  QString unidad = gUtil.FormateaCodigo(
      gUtil.ConvierteTexto(gUtil.ValorCampo(gDatos.ObtieneValor(QStringLiteral("ta_usuarios"), gUsuarioLogeado,
                                                                QStringLiteral("UNegocio"), QStringLiteral("nombre"), 8,
                                                                QString()))),
      4);
  gUnidadNegocio = vb::Trim(unidad).isEmpty() ? QStringLiteral("   1") : unidad;

  gUnidadMedidaM3 = recortado(QStringLiteral("UNIDADDEMEDIDA_M3"));
  gUnidadMedidaBL = recortado(QStringLiteral("UNIDADDEMEDIDA_BL"));
  gUnidadMedidaKG = recortado(QStringLiteral("UNIDADDEMEDIDA_KG"));
  gPeriodo = vb::CInt(recortado(QStringLiteral("PERIODO")));  // not a number: the load ends here

  // A missing key gives false; otherwise the value must equal "SI".
  gValidaCodigoBarra = recortado(QStringLiteral("VALIDACODIGOBARRA")).isEmpty()
                           ? false
                           : esSi(recortado(QStringLiteral("VALIDACODIGOBARRA")));
  gColorFondo = vb::CLng(gUtil.ConvierteMoneda(Cfg(QStringLiteral("CFondo"))).ADoble());
  gColorLetra = vb::CLng(gUtil.ConvierteMoneda(Cfg(QStringLiteral("CLetra"))).ADoble());
  // A background colour that reads as 0, from the key or from its conversion, becomes 0xFFFF00.
  if (gColorFondo == 0) gColorFondo = 0xFFFF00;
  // Anything other than "NO", a missing key included, turns the module on.
  gModuloOrdenDeTrabajo = !vb::Igual(recortado(QStringLiteral("ModuloOrdenDeTrabajo")), QStringLiteral("NO"));

  // Unlike ModuloOrdenDeTrabajo, a missing key here gives false; only a present value other than
  // "NO" gives true.
  auto modificaPrecio = [&](const QString& clave) {
    if (recortado(clave).isEmpty()) return false;
    return !vb::Igual(Cfg(clave), QStringLiteral("NO"));
  };
  gV_ModificaCPrecio = modificaPrecio(QStringLiteral("V_ModificaCPrecio"));
  gC_ModificaCPrecio = modificaPrecio(QStringLiteral("C_ModificaCPrecio"));
}

// Sets the window icon, first from the resource named in the INI file, then from an icon file in
// the current folder if no icon was set yet. Forms other than FRMMDI also get the style and, for
// each of the three toolbar names, the first child with that name and a StyleBar property gets
// gFlatToolbars.
void ConfiguraFormulario(Form* Formulario) {
  // Every step that fails is passed over.
  if (!Formulario) return;
  vb::PasaPorAlto([&] {
    const QString nombre = gIni.LeerIni(kIni, QStringLiteral("Iconos"), QStringLiteral("IconoDelSistema"),
                                        QStringLiteral("ROVIROVAROZIV"));
    const QIcon recurso = IconoRecurso(nombre);
    if (!recurso.isNull()) Formulario->setWindowIcon(recurso);
  });
  vb::PasaPorAlto([&] {
    // Qt sets this attribute once setWindowIcon has been called, so a resource icon is not
    // replaced by the file.
    if (Formulario->testAttribute(Qt::WA_SetWindowIcon)) return;
    const QString archivo = QDir::current().filePath(QStringLiteral("brelvix.ico"));
    if (!QFileInfo(archivo).isFile()) return;
    const QIcon desdeArchivo(archivo);
    if (!desdeArchivo.isNull()) Formulario->setWindowIcon(desdeArchivo);
  });
  if (vb::Igual(Formulario->NombreClase(), QStringLiteral("FRMMDI"))) return;
  vb::PasaPorAlto([&] { gEntorno.AplicaEstilo(Formulario); });
  for (const QString& barra : {QStringLiteral("Plexatol1"), QStringLiteral("TBarRep1"), QStringLiteral("Util0011")}) {
    for (QObject* hijo : Formulario->findChildren<QObject*>()) {
      if (vb::Igual(hijo->objectName(), barra) && hijo->metaObject()->indexOfProperty("StyleBar") >= 0) {
        hijo->setProperty("StyleBar", gFlatToolbars);
        break;
      }
    }
  }
  // Lets pending events run so the new icon and style are painted before the form goes on.
  QCoreApplication::processEvents();
}

// Disconnects first, then empties the connection fields and restores its timeout and port
// defaults. Every global here goes back to its declared value; gColorFondo returns to 0, not the
// white that LeeEntorno sets. The look-up object is released and the counter from numeracion is
// zeroed.
void ReiniciaEstadoGlobal() {
  gDatos.Desconecta();
  gDatos.Servidor.clear();
  gDatos.BaseDeDatos.clear();
  gDatos.Usuario.clear();
  gDatos.Password.clear();
  gDatos.Puerto.clear();
  gDatos.SegundosConexion = ClsDatos::kSegundosConexion;
  gDatos.PuertoNavegador = navegador_sql::kPuertoServicio;
  gSeccionIni.clear();
  gFlatToolbars = 0;
  gParametroAdicional.clear();
  gMenu.clear();
  gUsuarioLogeado.clear();
  gCaja.clear();
  gCadenaDSN.clear();
  gColorFondo = 0;
  gColorLetra = 0;
  gTablaConfiguracion.clear();
  gMostrarStockEnConsultas = false;
  gTituloClientes.clear();
  gTituloProveedores.clear();
  gRutaDocTareas.clear();
  gExigeClaveConsultaLikeArticulos = false;
  gUsaConsultaLike = false;
  gCantidadDecimales.clear();
  gUsaMultiplesMonedas = false;
  gUsaFacturaProforma = false;
  gUsaCCosto = false;
  gUnidadNegocio.clear();
  gUnidadMedidaM3.clear();
  gUnidadMedidaBL.clear();
  gUnidadMedidaKG.clear();
  gPeriodo = 0;
  gValidaCodigoBarra = false;
  gModuloOrdenDeTrabajo = false;
  gV_ModificaCPrecio = false;
  gC_ModificaCPrecio = false;
  gCamposInsert.clear();
  gListaItems.clear();
  gCargosAplicados.clear();
  gMascaraConsulta = QConsulta();
  gConsulta.Libera();
  gAplicacion.Ruta.clear();
  gTalonario = 0;
}
