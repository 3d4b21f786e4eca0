/*
 * A fixture that gives each test a fresh program state in a temporary directory. The constructor
 * resets global state and the lock-wait setting, and points the program at the directory. It makes
 * program termination throw ProgramaTerminado instead of ending the process, and sets a fixed
 * identity. It installs a scripted interaction, keeping the one it replaced, and the destructor
 * restores all of these. The helpers create a schema or demo database in the directory, start a
 * session, run SQL and read single values.
 */
#include "support/entorno.h"

#include <QFile>

#include "platform/cls_entorno.h"
#include "platform/datos/cls_datos.h"
#include "platform/datos/espera_bloqueo.h"
#include "platform/programa.h"
#include "session/mod_global.h"
#include "support/inicio_programa.h"

EntornoPrueba::EntornoPrueba() {
  ReiniciaEstadoGlobal();
  espera_bloqueo::FijaTotalMs(-1);
  programa::FijaCarpeta(dir_.path());
  programa::FijaLineaDeComando(QString());
  programa::FijaNombreEjecutable(QStringLiteral("zamolid"));
  // Throwing lets a test catch the exit status; the destructor clears this hook again.
  programa::FijaTerminacion([](int estado) { throw programa::ProgramaTerminado{estado}; });
  gEntorno.FijaIdentidad(QStringLiteral("puesto1"), QStringLiteral("ana"));
  auto ui = std::make_unique<InteraccionGuionada>();
  // The raw pointer stays valid while the scripted interaction is installed, that is until the
  // destructor reinstalls anterior_.
  ui_ = ui.get();
  anterior_ = Interaccion::Instala(std::move(ui));
}

EntornoPrueba::~EntornoPrueba() {
  ReiniciaEstadoGlobal();
  espera_bloqueo::FijaTotalMs(-1);
  Interaccion::Instala(std::move(anterior_));
  programa::FijaTerminacion({});
  programa::FijaCarpeta(QString());
}

QString EntornoPrueba::Ruta(const QString& nombre) const { return dir_.filePath(nombre); }

// Returns the bare name, which callers pass on to Inicia.
QString EntornoPrueba::CreaBase(const QString& nombre) {
  demo::CreaEsquema(Ruta(nombre));
  return nombre;
}

QString EntornoPrueba::CreaBaseDemo(const demo::Opciones& opciones, const QString& nombre) {
  demo::CreaBaseDemo(Ruta(nombre), opciones);
  return nombre;
}

void EntornoPrueba::Inicia(const QString& base, const QString& usuario) {
  IniciaSesion(base, usuario, QStringLiteral(" @Caja=1;"));
}

void EntornoPrueba::IniciaDemo(int reportes, int articulos, unsigned semilla) {
  demo::Opciones o;
  o.reportes = reportes;
  o.articulos = articulos;
  o.semilla = semilla;
  Inicia(CreaBaseDemo(o));
}

void EntornoPrueba::Sql(const QString& sql) { gDatos.Ejecuta(sql); }

// A recordset at Bof right after opening is taken as having no row, giving a null QVariant;
// otherwise the first column of the first row.
QVariant EntornoPrueba::Valor(const QString& sql) {
  Recordset rs;
  gDatos.AbreRecordset(sql, rs);
  if (rs.Bof()) return QVariant();
  return rs.Fields(0).Value();
}

void EntornoPrueba::EscribeArchivo(const QString& nombre, const QByteArray& contenido) {
  QFile f(Ruta(nombre));
  // ASSERT_TRUE in a void function returns on failure, so nothing is written.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenido);
}
