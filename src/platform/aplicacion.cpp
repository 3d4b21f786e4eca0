#include "platform/aplicacion.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include <unistd.h>

#include "platform/form.h"
#include "platform/teclas.h"

namespace {

// Platforms on which no person sees a window.
bool EsSinPantalla(const QString& plataforma) {
  return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

// Whether the platforms asked for hold one without a screen.
bool PideSinPantalla(const QByteArray& pedidas) {
  for (const QByteArray& p : pedidas.split(';'))
    if (EsSinPantalla(QString::fromLatin1(p.split(':').first().trimmed()))) return true;
  return false;
}

// The toolkit's look, with a list, grid or tree that has the focus framed in
// the highlight colour, as a box with the focus is (a list may have no line
// to mark).
class EstiloConFoco : public QProxyStyle {
 public:
  void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* p, const QWidget* w) const override {
    QProxyStyle::drawControl(elemento, opcion, p, w);
    if (elemento != CE_ShapedFrame || !(opcion->state & State_HasFocus) || !qobject_cast<const QAbstractItemView*>(w))
      return;
    p->save();
    p->setPen(opcion->palette.color(QPalette::Highlight));
    p->setBrush(Qt::NoBrush);
    p->drawRect(opcion->rect.adjusted(0, 0, -1, -1));
    p->restore();
  }
};

// What ConReserva found, for the constructor: whether a platform with a
// screen was asked for, and the variable as it was.
bool gPidioPantalla = false;
std::optional<QByteArray> gVariable;

// Why the platform asked for could not be had, handed to the program
// started again offscreen (see DeNuevoSinPantalla).
constexpr char kMotivo[] = "ZAMOLID_SIN_LA_PANTALLA";
QString gMotivo;
char** gArgv = nullptr;
QtMessageHandler gAnterior = nullptr;

void DevuelveVariable() {
  if (gVariable)
    qputenv("QT_QPA_PLATFORM", *gVariable);
  else
    qunsetenv("QT_QPA_PLATFORM");
}

// Some platforms cannot be fallen back from: eglfs without a GPU device
// ends the process inside the toolkit while it starts, linuxfb without a
// framebuffer starts without a screen and aborts at the first window. The
// program is then started again, the same, offscreen and told why, and
// goes on as where a display cannot be opened.
[[noreturn]] void DeNuevoSinPantalla(const QString& motivo) {
  DevuelveVariable();
  qputenv(kMotivo, motivo.toLocal8Bit());
  ::execv("/proc/self/exe", gArgv);
  std::fprintf(stderr, "%s\n", qPrintable(motivo));
  std::_Exit(1);
}

QString Plataforma() {
  const QString nombre = QGuiApplication::platformName();
  return nombre.isEmpty() ? QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM").split(';').first()) : nombre;
}

// While the platform starts: its fatal message is said, and the program
// starts again instead of aborting.
void AlIniciarLaPlataforma(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
  gAnterior(tipo, contexto, mensaje);
  if (tipo == QtFatalMsg)
    DeNuevoSinPantalla(QStringLiteral("la plataforma %1 no se pudo abrir: %2").arg(Plataforma(), mensaje));
}
}  // namespace

int& Aplicacion::ConReserva(int& argc, char** argv) {
  gVariable = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? std::optional(qgetenv("QT_QPA_PLATFORM")) : std::nullopt;
  gMotivo = qEnvironmentVariable(kMotivo);
  qunsetenv(kMotivo);
  if (!gMotivo.isEmpty()) {
    // Started again: the platform asked for is known not to work.
    gPidioPantalla = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
  }
  QByteArray pedidas = gVariable.value_or(QByteArray());
  gPidioPantalla = !PideSinPantalla(pedidas);
  if (gPidioPantalla) {
    if (pedidas.trimmed().isEmpty()) pedidas = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    qputenv("QT_QPA_PLATFORM", pedidas + ";offscreen");
    gArgv = argv;
    gAnterior = qInstallMessageHandler(AlIniciarLaPlataforma);
  }
  return argc;
}

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(ConReserva(argc, argv), argv) {
  if (gAnterior) qInstallMessageHandler(std::exchange(gAnterior, nullptr));
  setApplicationName(QStringLiteral("Zamolid"));
  // The variable as it was, for whatever the program starts.
  DevuelveVariable();
  sinLaPedida_ = gPidioPantalla && EsSinPantalla(platformName());
  if (gPidioPantalla && !sinLaPedida_ && screens().isEmpty())
    DeNuevoSinPantalla(QStringLiteral("la plataforma %1 no tiene ninguna pantalla").arg(platformName()));
  // The focused control is shown however the focus came to it (Enter moving
  // on, a dialog closed, a click), not only after Tab: a window with focus
  // draws the cues of keyboard focus.
  setStyle(new EstiloConFoco);
  connect(this, &QApplication::focusChanged, this, [](QWidget*, QWidget* ahora) {
    if (ahora) ahora->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  });
}

QString Aplicacion::MotivoSinPantalla() const {
  if (!gMotivo.isEmpty()) return gMotivo;
  const QByteArray pantalla = qgetenv("DISPLAY");
  return pantalla.isEmpty() ? QStringLiteral("la variable DISPLAY no indica ninguna")
                            : QStringLiteral("no se pudo abrir DISPLAY=") + QString::fromLocal8Bit(pantalla);
}

void Aplicacion::CargaTraduccion() {
  auto* t = new QTranslator(this);
  if (t->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(t);
  else
    delete t;
}

namespace {

Form* FormDe(QObject* o) {
  for (QObject* p = o; p; p = p->parent())
    if (auto* f = qobject_cast<Form*>(p)) return f;
  return nullptr;
}

}  // namespace

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && receptor->isWidgetType()) {
    Form* f = FormDe(receptor);
    if (f && f->KeyPreview() && f->isEnabled()) {
      auto* k = static_cast<QKeyEvent*>(evento);
      int codigo = vbkey::Codigo(k);
      QPointer<QObject> vivo = receptor;
      if (codigo != 0 && f->PreviewKeyDown(codigo, vbkey::ShiftEstado(k->modifiers()))) return true;
      if (!vivo) return true;
      int ascii = vbkey::Ascii(k);
      if (ascii != 0 && f->PreviewKeyPress(ascii)) return true;
      if (!vivo) return true;
    }
  }
  return QApplication::notify(receptor, evento);
}

bool SinPantalla() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
  return EsSinPantalla(QGuiApplication::platformName());
}
