#include "platform/aplicacion.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QTranslator>
#include <optional>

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
}  // namespace

int& Aplicacion::ConReserva(int& argc) {
  gVariable = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? std::optional(qgetenv("QT_QPA_PLATFORM")) : std::nullopt;
  QByteArray pedidas = gVariable.value_or(QByteArray());
  gPidioPantalla = !PideSinPantalla(pedidas);
  if (gPidioPantalla) {
    if (pedidas.trimmed().isEmpty()) pedidas = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    qputenv("QT_QPA_PLATFORM", pedidas + ";offscreen");
  }
  return argc;
}

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(ConReserva(argc), argv) {
  setApplicationName(QStringLiteral("Zamolid"));
  // The variable as it was, for whatever the program starts.
  if (gVariable)
    qputenv("QT_QPA_PLATFORM", *gVariable);
  else
    qunsetenv("QT_QPA_PLATFORM");
  sinLaPedida_ = gPidioPantalla && EsSinPantalla(platformName());
  // The focused control is shown however the focus came to it (Enter moving
  // on, a dialog closed, a click), not only after Tab: a window with focus
  // draws the cues of keyboard focus.
  setStyle(new EstiloConFoco);
  connect(this, &QApplication::focusChanged, this, [](QWidget*, QWidget* ahora) {
    if (ahora) ahora->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  });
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
