// Saves a picture of the main window on a demo database, after a search,
// with the focus on Buscar, reached by Enter from the last technician box,
// for looking at the window without a display:
//   captura_principal SALIDA.png [CARPETA_CON_demo.db]
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "aplicacion_captura.h"
#include "ventana_demo.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: captura_principal SALIDA.png [CARPETA]\n");
    return 2;
  }
  AplicacionCaptura app(argc, argv);
  QTemporaryDir tmp;
  FrmZamolid& w = VentanaDemo(argc, argv, tmp);
  w.CmdBuscar_Click();
  QApplication::setActiveWindow(&w);
  w.txtFields(7).setFocus();
  int enter = 13;
  w.TxtFields_KeyDown(7, enter, 0);
  app.processEvents();
  return w.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
