/*
 * Shows the program's interaction with the operator through one process-wide Interaccion object:
 * message boxes, text prompts, popup menus, modal forms, date picking and error reports. Actual
 * creates the Qt implementation the first time it is asked for, and Instala can replace it.
 * InteraccionQt turns the suite's numeric button and icon flags into Qt dialogs, then turns the
 * clicked button back into the suite's answer code. When sinPantalla_ is set, each dialog is
 * skipped: the text goes to stderr and a default answer comes back. The dialogs hold an
 * espera_bloqueo::MismaAccion while they run their own exec.
 */
#include "platform/interaccion_qt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <map>

#include "platform/datos/espera_bloqueo.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/vb.h"

namespace {

// The one installed implementation is kept in a function-local static; Actual fills it lazily and
// Instala swaps it.
std::unique_ptr<Interaccion>& Instalada() {
  static std::unique_ptr<Interaccion> i;
  return i;
}

// Builds the menu recursively. Invisible items are skipped together with their children, and items
// with children become submenus. Only leaf actions go into mapa, so a submenu title never maps to
// an item.
void AgregaItems(QMenu* qm, MenuItem& menu, std::map<QAction*, MenuItem*>& mapa) {
  for (auto& it : menu.Items()) {
    if (!it->Visible) continue;
    if (it->EsSeparador()) {
      qm->addSeparator();
      continue;
    }
    if (!it->Items().empty()) {
      QMenu* sub = qm->addMenu(it->Caption);
      sub->setEnabled(it->Enabled);
      AgregaItems(sub, *it, mapa);
      continue;
    }
    QAction* a = qm->addAction(it->Caption);
    a->setEnabled(it->Enabled);
    if (it->Checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    // mapa holds raw pointers into the item tree; PopupMenu reads them only right after exec
    // returns.
    mapa[a] = it.get();
  }
}

}  // namespace

Interaccion& Interaccion::Actual() {
  auto& i = Instalada();
  // When nothing is installed, or after Instala with null, the Qt implementation is created here,
  // so the reference is always to a live object.
  if (!i) i = std::make_unique<InteraccionQt>();
  return *i;
}

std::unique_ptr<Interaccion> Interaccion::Instala(std::unique_ptr<Interaccion> nueva) {
  // The previous implementation, possibly null, goes back to the caller, who can restore it with a
  // second Instala.
  auto anterior = std::move(Instalada());
  Instalada() = std::move(nueva);
  return anterior;
}

QString TituloAplicacion() {
  return QApplication::applicationName().isEmpty() ? QStringLiteral("Zamolid") : QApplication::applicationName();
}

void Interaccion::AvisoAlOperador(const QString& texto, int icono, const QString& titulo) {
  // The text is written and flushed before the box opens, so stderr has it while the box waits.
  std::fprintf(stderr, "%s\n", qPrintable(texto));
  std::fflush(stderr);
  MsgBox(texto, icono, titulo);
}

// A dialog's own event loop belongs to the action that opens it.

void InteraccionQt::AvisoAlOperador(const QString& texto, int icono, const QString& titulo) {
  std::fprintf(stderr, "%s\n", qPrintable(texto));
  std::fflush(stderr);
  // Without a screen, only stderr gets the text.
  if (!sinPantalla_) MsgBox(texto, icono, titulo);
}

int InteraccionQt::MsgBox(const QString& texto, int botones, const QString& titulo) {
  std::vector<std::pair<QMessageBox::StandardButton, int>> lista;
  // The low three bits choose the button set; any value without a case gives a lone OK.
  switch (botones & 7) {
    case vbmsg::OKCancel: lista = {{QMessageBox::Ok, vbmsg::OK}, {QMessageBox::Cancel, vbmsg::Cancel}}; break;
    case vbmsg::AbortRetryIgnore:
      lista = {{QMessageBox::Abort, vbmsg::Abort}, {QMessageBox::Retry, vbmsg::Retry}, {QMessageBox::Ignore, vbmsg::Ignore}};
      break;
    case vbmsg::YesNoCancel:
      lista = {{QMessageBox::Yes, vbmsg::Yes}, {QMessageBox::No, vbmsg::No}, {QMessageBox::Cancel, vbmsg::Cancel}};
      break;
    case vbmsg::YesNo: lista = {{QMessageBox::Yes, vbmsg::Yes}, {QMessageBox::No, vbmsg::No}}; break;
    case vbmsg::RetryCancel: lista = {{QMessageBox::Retry, vbmsg::Retry}, {QMessageBox::Cancel, vbmsg::Cancel}}; break;
    default: lista = {{QMessageBox::Ok, vbmsg::OK}}; break;
  }
  // DefaultButton3 is tested first, so it wins when both flags are set. A default beyond the set
  // falls back to the first button: YesNo with DefaultButton3 gives index 2, which is not below 2,
  // so Yes.
  size_t porDefecto = (botones & vbmsg::DefaultButton3) ? 2 : (botones & vbmsg::DefaultButton2) ? 1 : 0;
  if (porDefecto >= lista.size()) porDefecto = 0;
  // Without a screen the default answer comes back at once: YesNo with DefaultButton2 answers No.
  if (sinPantalla_) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo.isEmpty() ? TituloAplicacion() : titulo), qPrintable(texto));
    std::fflush(stderr);
    return lista[porDefecto].second;
  }
  QMessageBox box(QApplication::activeWindow());
  box.setFont(FuenteFormularios());
  box.setWindowTitle(titulo.isEmpty() ? TituloAplicacion() : titulo);
  box.setText(texto);
  // Bits 0x10 to 0x70 pick the icon; a value not listed leaves the box without one.
  switch (botones & 0x70) {
    case vbmsg::Critical: box.setIcon(QMessageBox::Critical); break;
    case vbmsg::Question: box.setIcon(QMessageBox::Question); break;
    case vbmsg::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case vbmsg::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QMessageBox::StandardButtons sb;
  for (auto& b : lista) sb |= b.first;
  box.setStandardButtons(sb);
  box.setDefaultButton(lista[porDefecto].first);
  {
    espera_bloqueo::MismaAccion misma;
    box.exec();
  }
  auto elegido = box.standardButton(box.clickedButton());
  // Maps the clicked button back to the suite's code. When no listed button matches, the first
  // Cancel or No in list order is answered, so YesNoCancel answers No before reaching Cancel.
  for (auto& b : lista)
    if (b.first == elegido) return b.second;
  // Closed with Esc or the close box: the cancelling answer.
  for (auto& b : lista)
    if (b.second == vbmsg::Cancel || b.second == vbmsg::No) return b.second;
  // Only a set with neither Cancel nor No reaches this line: AbortRetryIgnore answers Abort, and
  // the lone OK answers OK.
  return lista.front().second;
}

bool InteraccionQt::InputBox(const QString& texto, const QString& titulo, const QString& porDefecto,
                             QString& respuesta) {
  // respuesta is cleared first, so it is empty on every false return, the one without a screen
  // included.
  respuesta.clear();
  if (sinPantalla_) return false;
  espera_bloqueo::MismaAccion misma;
  QInputDialog d(QApplication::activeWindow());
  d.setFont(FuenteFormularios());
  d.setWindowTitle(titulo.isEmpty() ? TituloAplicacion() : titulo);
  d.setLabelText(texto);
  d.setTextValue(porDefecto);
  const bool ok = d.exec() == QDialog::Accepted;
  // A cancel also leaves an empty answer, so only the return value tells a cancel from an accepted
  // blank.
  respuesta = ok ? d.textValue() : QString();
  return ok;
}

void InteraccionQt::PopupMenu(QWidget* dueno, Menu& menu) {
  if (sinPantalla_) return;
  espera_bloqueo::MismaAccion misma;
  QMenu qm(dueno);
  qm.setFont(FuenteFormularios());
  std::map<QAction*, MenuItem*> mapa;
  AgregaItems(&qm, menu, mapa);
  // exec returns null when the menu is dismissed, and null is not in mapa, so no handler runs; a
  // leaf without a Click does nothing either.
  QAction* a = qm.exec(QCursor::pos());
  auto it = mapa.find(a);
  if (it != mapa.end() && it->second->Click) it->second->Click(*it->second);
}

void InteraccionQt::MuestraModal(Form& form) {
  // The form may be deleted while the loop runs, so every access after exec goes through this
  // guard.
  QPointer<Form> f(&form);
  form.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // Hiding, unloading or destroying the form ends the wait, whichever comes first.
  QObject::connect(&form, &Form::Oculto, &loop, &QEventLoop::quit);
  QObject::connect(&form, &Form::Descargado, &loop, &QEventLoop::quit);
  QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
  form.show();
  form.raise();
  form.activateWindow();
  // If showing the form already hid or destroyed it, the loop is not started, because no signal
  // would come to quit it.
  if (f && f->isVisible()) loop.exec();
  // Modality goes back to NonModal, so a later plain show of the same form does not block the
  // application.
  if (f) f->setWindowModality(Qt::NonModal);
}

bool InteraccionQt::PideFecha(QString& fecha) {
  if (sinPantalla_) return false;
  espera_bloqueo::MismaAccion misma;
  QDialog d(QApplication::activeWindow());
  d.setFont(FuenteFormularios());
  d.setWindowTitle(QStringLiteral("Seleccione la fecha"));
  // The layout and widgets are parented to d, so they go with it when the function returns.
  auto* lay = new QVBoxLayout(&d);
  auto* cal = new QCalendarWidget(&d);
  cal->setLocale(QLocale(QLocale::Spanish));
  cal->setGridVisible(true);
  QDateTime inicial;
  // An empty or unreadable fecha starts the calendar on today.
  cal->setSelectedDate(vb::ParseDateTime(fecha, inicial) ? inicial.date() : QDate::currentDate());
  lay->addWidget(cal);
  auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  bb->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
  bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
  lay->addWidget(bb);
  QObject::connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  // Activating a date accepts the dialog without the buttons.
  QObject::connect(cal, &QCalendarWidget::activated, &d, &QDialog::accept);
  if (d.exec() != QDialog::Accepted) return false;
  // fecha is unchanged on cancel; on accept it is rewritten as dd/MM/yyyy, whatever form it came
  // in.
  fecha = cal->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
  return true;
}

int InteraccionQt::ReportaError(const vb::Error& e, const QString& etiqueta) {
  std::fprintf(stderr, "Error %ld en %s: %s\n", e.Number, qPrintable(etiqueta), qPrintable(e.Description));
  // 3, 4 and 5 are the codes ErrorSteps reads as leave, retry and go on; without a screen every
  // error leaves the procedure.
  if (sinPantalla_) return 3;  // leave the procedure
  espera_bloqueo::MismaAccion misma;
  QMessageBox box(QApplication::activeWindow());
  box.setFont(FuenteFormularios());
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(QStringLiteral("Error en %1").arg(etiqueta));
  box.setText(QStringLiteral("Se produjo el error %1 en %2.").arg(e.Number).arg(etiqueta));
  box.setInformativeText(e.Description + (e.Source.isEmpty() ? QString() : QStringLiteral("\nOrigen: ") + e.Source));
  if (!e.Detail.isEmpty()) box.setDetailedText(e.Detail);
  // The answer is read by comparing clickedButton with these three pointers, not by role.
  QPushButton* reintentar = box.addButton(QStringLiteral("&Reintentar"), QMessageBox::AcceptRole);
  QPushButton* omitir = box.addButton(QStringLiteral("&Omitir"), QMessageBox::ActionRole);
  QPushButton* cancelar = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
  box.setDefaultButton(cancelar);
  // Esc clicks Cancelar. Any other close that leaves no matching click also answers 3.
  box.setEscapeButton(cancelar);
  box.exec();
  if (box.clickedButton() == reintentar) return 4;
  if (box.clickedButton() == omitir) return 5;
  return 3;
}
