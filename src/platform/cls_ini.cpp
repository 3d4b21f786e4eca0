/*
 * Reads one key of an INI file through the inih callback parser. LeerIni resolves a relative name
 * against the program folder and reads the whole file. It hands the text to ini_parse_string with
 * a Busqueda, which AlLeer fills on a case-insensitive match of section and key. A file that
 * cannot be opened, or no match, gives porDefecto.
 */
#include "platform/cls_ini.h"

#include <ini.h>

#include <QDir>
#include <QFile>

#include "platform/archivo_comun.h"
#include "platform/programa.h"

ClsIni gIni;

namespace {

struct Busqueda {
  QString seccion, clave, valor;
  bool encontrada = false;
};

// Always returns 1 so parsing goes on to the end; once a match is found later entries are ignored,
// so the first occurrence of a key wins, and a call without a name is skipped.
int AlLeer(void* usuario, const char* seccion, const char* nombre, const char* valor) {
  auto* b = static_cast<Busqueda*>(usuario);
  if (b->encontrada || !nombre) return 1;
  if (QString::fromLocal8Bit(seccion).compare(b->seccion, Qt::CaseInsensitive) == 0 &&
      QString::fromLocal8Bit(nombre).compare(b->clave, Qt::CaseInsensitive) == 0) {
    b->valor = QString::fromLocal8Bit(valor ? valor : "");
    b->encontrada = true;
  }
  return 1;
}

}  // namespace

QString ClsIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave,
                        const QString& porDefecto) const {
  QString ruta = QDir::isRelativePath(archivo) ? QDir(programa::Carpeta()).filePath(archivo) : archivo;
  // Something other than a file at its place (a pipe would hold the
  // start-up for ever) is no file: the defaults hold.
  QFile f;
  if (!archivo_comun::AbreLectura(ruta, f)) return porDefecto;
  QByteArray contenido = f.readAll();
  // ini_parse_string takes a C string and would stop at the first NUL byte, dropping the rest of
  // the file; a space keeps the later lines readable.
  contenido.replace('\0', ' ');
  Busqueda b{seccion, clave, QString(), false};
  ini_parse_string(contenido.constData(), AlLeer, &b);
  return b.encontrada ? b.valor : porDefecto;
}
