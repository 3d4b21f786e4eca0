/*
 * A look-up dialog that runs the SQL statement in Sql and shows its rows in a list view, with one
 * search box above each column. Form_Load does the work in order: it opens the recordset, builds
 * the columns and boxes (Encolumnar), fills the lines (Leer), closes the recordset, applies stored
 * widths (LeerAnchos) and lays the boxes over their columns (CalcularAncho). Typing in a box
 * selects the first line whose cell starts with the text. F5 in a box adds a condition to Sql and
 * reloads, and Nueva Busqueda restores the first statement. Aceptar and Cancelar fill or clear
 * ValorDevuelto, Valores, CmpsDevueltos and Cantidades and set respondido_. Column widths are kept
 * per table in CONSULTASLEN.BVX and rewritten on unload when GrabarCfg is set.
 */
#include "lookup/lib_frm_cons3.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "lookup/cfg_consultas.h"
#include "platform/archivo_comun.h"
#include "platform/cls_util.h"
#include "platform/controles/combobox.h"
#include "platform/controles/commandbutton.h"
#include "platform/controles/frame.h"
#include "platform/controles/hscrollbar.h"
#include "platform/controles/listview.h"
#include "platform/controles/picturebox.h"
#include "platform/datos/cls_datos.h"
#include "platform/error_steps.h"
#include "platform/interaccion.h"
#include "platform/programa.h"
#include "platform/teclas.h"
#include "platform/vb.h"

namespace {

using vb::PasaPorAlto;

// The label under which Form_Load and Leer report their errors, whichever of them failed.
const QString kEtiquetaCarga = QStringLiteral("FORM_LOAD");
// Height in twips of each search box; the list starts just below them, at kAltoCaja + 15.
constexpr int kAltoCaja = 315;
constexpr int kTopeAncho = 60;  // a column is at most 60 characters wide
constexpr int kHolguraCaja = 50;  // twips a search box leaves of its column's width
// Characters a search box shows beside its arrow at least: a short code.
constexpr int kLetrasCaja = 4;
constexpr int kMargenBotones = 120;  // twips on each side of the buttons' frame

// The number a quantity cell or an answer begins with: blanks skipped, "."
// or "," (the Spanish locale's decimal comma) as decimal point; 0 when the
// text does not begin with a number.
double NumeroInicial(const QString& texto) {
  // The text is copied, so the caller's text keeps its comma. For example "3,5 kg" becomes "3.5
  // kg", which reads as 3.5.
  QString t = texto;
  t.replace(u',', u'.');
  return vb::Val(t);
}

// Zero in the quantity format. It is used when a quantity is entered as zero or drops to zero or
// below.
QString Cero() { return vb::Format(0.0, QStringLiteral("########0.00")); }

// The entries of a list "|v1|v2|...|" (a text without bars is one entry),
// trimmed.
QStringList EntradasDeLista(const QString& lista) {
  // Bars at both ends leave empty entries: "|A|B|" gives "", "A", "B", "". Leer never matches an
  // empty value against them.
  QStringList entradas = lista.split(u'|');
  for (QString& e : entradas) e = vb::Trim(e);
  return entradas;
}

// Whether the value is one of the entries, ignoring case.
bool EnLista(const QStringList& entradas, const QString& valor) {
  // True on the first entry equal to the value; false for an empty list.
  return std::any_of(entradas.begin(), entradas.end(), [&](const QString& e) { return vb::Igual(e, valor); });
}

// One line of the width file: two fields, each between double quotes and
// separated by a comma. False for a line that is not of that form.
bool PartesLineaAnchos(const QString& linea, QString& clave, QString& anchos) {
  QStringList campos;
  int i = 0;
  const int n = linea.size();
  // At most two fields are read. Each is either quoted or runs unquoted up to the next comma.
  // Example: "ARTICULOS","1200|800|" gives the key ARTICULOS and the widths 1200|800|.
  while (i < n && campos.size() < 2) {
    while (i < n && linea[i] == u' ') ++i;
    if (i >= n) break;
    QString campo;
    if (linea[i] == u'"') {
      const int cierre = linea.indexOf(u'"', i + 1);
      // An opening quote with no closing quote rejects the line.
      if (cierre < 0) return false;
      campo = linea.mid(i + 1, cierre - i - 1);
      i = cierre + 1;
      while (i < n && linea[i] == u' ') ++i;
      // After a closing quote only blanks may come before the comma or the end of the line, so
      // "A"x,"B" is rejected.
      if (i < n && linea[i] != u',') return false;
    } else {
      const int coma = linea.indexOf(u',', i);
      campo = vb::Trim(coma < 0 ? linea.mid(i) : linea.mid(i, coma - i));
      i = coma < 0 ? n : coma;
    }
    campos << campo;
    if (i < n && linea[i] == u',') ++i;
  }
  // An empty line or a one-field line is rejected. A third field is never read, because the loop
  // stops at two.
  if (campos.size() != 2) return false;
  clave = campos[0];
  anchos = campos[1];
  return true;
}

// The lines of a text file read in the system's single-byte code page,
// without their line ends. Only an ordinary file is read: a pipe or a
// device at the path is no file (it would wait or run on for ever).
QStringList LineasDe(const QString& ruta) {
  QFile f;
  // A path that cannot be opened for reading raises file-not-found, with the path in the message.
  if (!archivo_comun::AbreLectura(ruta, f))
    vb::Raise(vb::ErrFileNotFound, QStringLiteral("No se pudo leer %1").arg(ruta));
  QStringList lineas = QString::fromLatin1(f.readAll()).split(u'\n');
  // A final line end would leave an empty last entry, so that entry is dropped.
  if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
  // Lines ended by CR LF lose their CR here.
  for (QString& l : lineas)
    if (l.endsWith(u'\r')) l.chop(1);
  return lineas;
}

}  // namespace

Lib_FrmCons3::Lib_FrmCons3() : Form(QStringLiteral("Lib_FrmCons3")) {
  setWindowFlag(Qt::Tool, true);
  SetCaption(QStringLiteral("Consulta..."));
  SetKeyPreview(true);
  gUtil.PreparaFormulario(this, false);  // the font the column widths are measured in
  // The client area is 7260 by 4530 twips. The list, the scroll bar and the button frame are
  // placed inside it, and Form_Resize later stretches them.
  SetClientTwips(7260, 4530);

  picFields = new PictureBox(this, QStringLiteral("picFields"));
  PosicionTwips(picFields, 0, 0, 7260, 3435);
  ListView1 = new ListView(picFields, QStringLiteral("ListView1"));
  // The list sits just below the row of search boxes.
  PosicionTwips(ListView1, 0, kAltoCaja + 15, 7200, 2220);
  // Label edits are manual, and ListView1_BeforeLabelEdit and ListView1_AfterLabelEdit cancel
  // every edit anyway.
  ListView1->SetLabelEdit(lvw::Manual);
  ListView1->SetHideSelection(false);
  ListView1->SetFullRowSelect(true);
  ListView1->ColumnClick = [this](int i) { ListView1_ColumnClick(i); };
  ListView1->DblClick = [this] { ListView1_DblClick(); };
  ListView1->BeforeLabelEdit = [this](int& c) { ListView1_BeforeLabelEdit(c); };
  ListView1->AfterLabelEdit = [this](int& c, QString& t) { ListView1_AfterLabelEdit(c, t); };
  ListView1->KeyDown = [this](int& k, int s) { ListView1_KeyDown(k, s); };
  ListView1->KeyPress = [this](int& k) { ListView1_KeyPress(k); };
  // Box 0 is made here, before any statement runs; Encolumnar makes the others. AnchoLegible and
  // AgregaACaja rely on box 0 existing.
  ComboBox* primera = CargaCaja(0);
  primera->SetToolTipText(QStringLiteral("F5 realiza nueva busqueda"));

  HScroll1 = new HScrollBar(this, QStringLiteral("HScroll1"));
  PosicionTwips(HScroll1, 0, 3060, 7140, 255);
  // The scroll bar has no range until CalcularAncho knows the width of the columns.
  HScroll1->SetMax(0);
  HScroll1->Change = [this] { HScroll1_Change(); };

  Frame1 = new Frame(this, QString(), QStringLiteral("Frame1"));
  PosicionTwips(Frame1, 1432, 3495, 4395, 615);
  CmdAceptar = new CommandButton(Frame1, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar"));
  PosicionTwips(CmdAceptar, 120, 150, 1335, 375);
  CmdAceptar->Click = [this] { CmdAceptar_Click(); };
  CmdCancelar = new CommandButton(Frame1, QStringLiteral("&Cancelar"), QStringLiteral("CmdCancelar"));
  PosicionTwips(CmdCancelar, 1530, 150, 1335, 375);
  CmdCancelar->SetCancel(true);
  CmdCancelar->Click = [this] { CmdCancelar_Click(); };
  CmdNueva = new CommandButton(Frame1, QStringLiteral("&Nueva Busqueda"), QStringLiteral("CmdNueva"));
  PosicionTwips(CmdNueva, 2940, 150, 1335, 375);
  CmdNueva->Click = [this] { CmdNueva_Click(); };
  // Never narrower than its buttons, however few columns the list has.
  setMinimumWidth(APixeles(AnchoMinimo()));
}

// The button frame's width in twips plus 120 on each side. A 4395-twip frame gives 4635.
int Lib_FrmCons3::AnchoMinimo() const { return ATwips(Frame1->width()) + 2 * kMargenBotones; }

// The width in twips a column needs so that neither its caption nor a search box showing
// kLetrasCaja letters is cut.
int Lib_FrmCons3::AnchoLegible(const QString& titulo) const {
  // What the header's style leaves of a section for its caption.
  const QHeaderView* cabecera = ListView1->header();
  QStyleOptionHeader o;
  o.initFrom(cabecera);
  // A 1000-pixel rectangle is used so that subtracting the width of the label area leaves exactly
  // the style's padding. Its height is at least the header's size hint.
  o.rect = QRect(0, 0, 1000, std::max(cabecera->height(), cabecera->sizeHint().height()));
  o.text = titulo;
  const int margenTitulo = o.rect.width() - cabecera->style()->subElementRect(QStyle::SE_HeaderLabel, &o, cabecera).width();
  const int anchoTitulo = QFontMetrics(cabecera->font()).horizontalAdvance(titulo) + margenTitulo;
  // What a search box's frame and arrow leave for its text.
  const ComboBox& caja = CmbSearch(0);
  QStyleOptionComboBox oc;
  oc.initFrom(&caja);
  oc.editable = caja.isEditable();
  // The box is measured at the height the search boxes are given.
  oc.rect = QRect(0, 0, 1000, APixeles(kAltoCaja));
  const int margenCaja =
      oc.rect.width() - caja.style()->subControlRect(QStyle::CC_ComboBox, &oc, QStyle::SC_ComboBoxEditField, &caja).width();
  const int anchoCaja = QFontMetrics(caja.font()).horizontalAdvance(QString(kLetrasCaja, u'X')) + margenCaja;
  // Whole pixels, so the box (its column less kHolguraCaja) keeps them all.
  return ATwips(std::max(anchoTitulo, anchoCaja + (kHolguraCaja + 14) / 15));
}

Lib_FrmCons3::~Lib_FrmCons3() {
  // The list's own events must not reach a half-destroyed form.
  ListView1->KeyDown = nullptr;
  ListView1->KeyPress = nullptr;
  ListView1->ColumnClick = nullptr;
  ListView1->DblClick = nullptr;
  HScroll1->Change = nullptr;
  for (auto& [i, caja] : CmbSearch.Elementos()) {
    caja->Change = nullptr;
    caja->Click = nullptr;
    caja->KeyDown = nullptr;
    caja->GotFocus = nullptr;
    caja->LostFocus = nullptr;
  }
}

// Makes search box number indice and registers it in CmbSearch under that number. Each event
// handler captures the number, so box i always reports as column i. The box is 1440 twips wide at
// the left until CalcularAncho places it.
ComboBox* Lib_FrmCons3::CargaCaja(int indice) {
  auto* caja = new ComboBox(picFields, QStringLiteral("CmbSearch"), indice);
  PosicionTwips(caja, 0, 0, 1440, kAltoCaja);
  CmbSearch.Agrega(indice, caja);
  caja->GotFocus = [this, indice] { CmbSearch_GotFocus(indice); };
  caja->Change = [this, indice] { CmbSearch_Change(indice); };
  caja->Click = [this, indice] { CmbSearch_Click(indice); };
  caja->KeyDown = [this, indice](int& k, int s) { CmbSearch_KeyDown(indice, k, s); };
  return caja;
}

// The width file lives in the program folder.
QString Lib_FrmCons3::ArchivoAnchos() {
  return gUtil.NormalizaRuta(programa::Carpeta()) + QStringLiteral("CONSULTASLEN.BVX");
}

// ------------------------------------------------------------------ loading

void Lib_FrmCons3::Form_Load() {
  // Each step runs under ErrorSteps. A step that reports failure ends the load at that point.
  vb::ErrorSteps paso(kEtiquetaCarga);
  // Any statement that mentions "articulos" turns on stock colouring in Leer and the F12 shortage
  // note.
  if (!paso.step([&] { articulo_ = vb::Contiene(Sql, QStringLiteral("articulos")); })) return;
  if (!paso.step([&] {
        // Answers from an earlier load are discarded, because F5 and Nueva Busqueda reload into
        // the same form.
        Valores = QStringList();
        Cantidades = QStringList();
      }))
    return;
  if (!paso.step([&] { ListView1->ListItems().Clear(); })) return;
  if (!paso.step([&] {
        // The trailing blank closes the table name with a space even when it ends the statement.
        Sql += u' ';
        // The width key: the word after the first "from".
        const int p = vb::InStr(Sql, QStringLiteral("from"));
        // A statement without "from" gets an empty width key.
        if (p == 0) {
          claveAnchos_.clear();
          return;
        }
        const int q = vb::InStr(Sql, QStringLiteral(" "), p + 5);
        claveAnchos_ = vb::Trim(vb::Mid(Sql, p + 4, q - (p + 4)));
      }))
    return;
  if (!paso.step([&] {
        // Only the first statement is kept, so that Nueva Busqueda can drop every condition F5 has
        // added.
        if (sentenciaInicial_.isEmpty()) sentenciaInicial_ = Sql;
      }))
    return;
  if (!paso.step([&] {
        // On a reload the recordset from the previous load is closed before it is reopened.
        if (rs_.Abierto()) gDatos.CierraRecordset(rs_);
        gDatos.AbreRecordset(Sql, rs_, nullptr, 0, 1, -1);
      }))
    return;
  if (!paso.step([&] { ListView1->SetCheckboxes(CheckBoxes); })) return;
  // The columns must exist before Leer, which sizes each line by the number of columns.
  if (!paso.step([&] { Encolumnar(); })) return;
  if (!paso.step([&] {
        long desde = 1;
        Leer(desde, 0);
      }))
    return;
  if (!paso.step([&] {
        // Sorting is turned on only after every line is in.
        if (OrdenarPorLwv) ListView1->SetSorted(true);
      }))
    return;
  if (!paso.step([&] {
        // The initial filter goes into box 0, which searches the first column.
        if (!vb::Trim(FiltroInicial).isEmpty()) CmbSearch(0).SetText(FiltroInicial);
      }))
    return;
  // The lines keep their own copies of the text, so the recordset is closed before the widths are
  // read.
  if (!paso.step([&] { gDatos.CierraRecordset(rs_); })) return;
  // Stored widths replace the computed ones before CalcularAncho places the boxes over the final
  // widths.
  if (!paso.step([&] { LeerAnchos(); })) return;
  if (!paso.step([&] { CalcularAncho(); })) return;
  // Runs again now that the boxes added by Encolumnar exist.
  paso.step([&] { gUtil.PreparaFormulario(this, false); });
}

// Makes one column and one visible search box per field. Boxes left from an earlier load are
// reused, so a reload does not duplicate them.
void Lib_FrmCons3::Encolumnar() {
  auto falla = [](const vb::Error& e) {
    Interaccion::Actual().MsgBox(e.Description, vbmsg::OKOnly, QString());
  };
  try {
    ListView1->ColumnHeaders().Clear();
    for (int i = 0; i < rs_.FieldCount(); ++i) {
      const QString nombre = rs_.FieldName(i);
      int n = rs_.DefinedSize(i);
      ComboBox* caja = CmbSearch.Existe(i) ? &CmbSearch(i) : CargaCaja(i);
      caja->DataField = nombre;
      caja->Tag = nombre;
      caja->setVisible(true);
      // The width is the wider of n letters X and the readable width. A field of size 10 gets the
      // width of ten Xs unless its caption needs more, and a field of size 200 is capped at sixty
      // Xs.
      if (n >= kTopeAncho) n = kTopeAncho;
      QString titulo = nombre;
      // For article views, the fields PRECIO1 to PRECIO8 take their captions from the settings
      // NOM_PCLASE1 to NOM_PCLASE8.
      if (vb::Contiene(Sql, QStringLiteral("V_MA_ARTICULOS")) || vb::Contiene(Sql, QStringLiteral("STK_MA_ARTICULOS"))) {
        for (int k = 1; k <= 8; ++k)
          if (vb::Igual(nombre, QStringLiteral("PRECIO%1").arg(k))) titulo = CfgConsultas(QStringLiteral("NOM_PCLASE%1").arg(k));
      }
      ListView1->ColumnHeaders().Add(titulo, std::max(TextWidth(QString(n, u'X')), AnchoLegible(titulo)));
    }
  } catch (const vb::Error& e) {
    falla(e);
  } catch (const std::exception& e) {
    falla(vb::ToError(e));
  }
}

// Both parameters are ignored; it reads from the current record to the end of rs_.
void Lib_FrmCons3::Leer(long&, int) {
  bool sinColor = false;
  // A stock field missing from the statement leaves the line without colour.
  vb::ErrorSteps paso(kEtiquetaCarga, [&sinColor](const vb::Error& e) {
    if (e.Number == vb::ErrItemNotFound) {
      sinColor = true;
      return vb::kRespuestaSeguir;
    }
    return gUtil.ReportaError(e, kEtiquetaCarga);
  });
  bool vacio = true;
  int campos = 0;
  if (!paso.step([&] {
        // A recordset that starts at BOF or EOF adds no line.
        vacio = rs_.Bof() || rs_.Eof();
        campos = rs_.FieldCount();
      }))
    return;
  if (vacio) return;
  // Colour is applied only when MuestraStock is "SI" and the statement is an article statement.
  const bool colorea = vb::Igual(MuestraStock, QStringLiteral("SI")) && articulo_;
  // The stock fields are looked up once, not once per row: a statement
  // without them leaves every line without colour.
  int puntoPedido = -1, stock = -1;
  // A negative position means that field is not in the statement.
  if (articulo_ && !paso.step([&] {
        puntoPedido = rs_.Posicion(QStringLiteral("PUNTOPEDIDO"));
        stock = rs_.Posicion(QStringLiteral("Stock"));
      }))
    return;
  // The entries of ValoresDefault, split once.
  const QStringList porDefecto = CheckBoxes ? EntradasDeLista(ValoresDefault) : QStringList();
  // The fields that fit the columns go into the line at once; any further
  // one is set on its own (and fails as a sub-item the list does not have).
  const int enLinea = std::clamp(ListView1->ColumnHeaders().Count(), 1, std::max(1, campos));
  // The buffer is reused for every row; each slot is overwritten before AddLinea.
  QStringList textos(enLinea);
  for (;;) {
    bool fin = false;
    if (!paso.step([&] { fin = rs_.Eof(); })) return;
    if (fin) return;

    QVariant color;
    if (articulo_) {
      // This is reset on every row from the field positions, since the error handler may have set
      // it on an earlier row.
      sinColor = puntoPedido < 0 || stock < 0;
      vb::Moneda P, S;
      if (!paso.step([&] {
            if (puntoPedido >= 0) P = gUtil.ConvierteMoneda(vb::Texto(gUtil.ValorCampo(rs_.Fields(puntoPedido))));
          }))
        return;
      if (!paso.step([&] {
            if (stock >= 0) S = gUtil.ConvierteMoneda(vb::Texto(gUtil.ValorCampo(rs_.Fields(stock))));
          }))
        return;
      const vb::Moneda cero;
      // P = 0 with S > 0 gives level 1. With P = 10, S = 15 gives level 2 and S = 4 gives level 3.
      // Equal values, or P = 0 with S ≤ 0, give level 4.
      if (P == cero && S > cero)
        color = StkNivel1;
      else if (P > cero && S > P)
        color = StkNivel2;
      else if (P > cero && S < P)
        color = StkNivel3;
      else
        color = StkNivel4;
      // An empty colour text makes the colouring loop below skip this line.
      if (sinColor) color = QString();
    }

    ListItem* item = nullptr;
    if (!paso.step([&] {
          // The first field is only trimmed; every other field goes through FormateaCodigo.
          textos[0] = vb::Trim(vb::Texto(gUtil.ValorCampo(rs_.Fields(0))));
          for (int j = 1; j < enLinea; ++j) textos[j] = gUtil.FormateaCodigo(vb::Texto(gUtil.ValorCampo(rs_.Fields(j))));
          item = ListView1->ListItems().AddLinea(textos);
        }))
      return;
    // A line is ticked when its CampoDevuelto field is one of the ValoresDefault entries.
    if (item && CheckBoxes) {
      // A statement without the returned column ticks nothing, nor does an
      // empty value.
      PasaPorAlto([&] {
        const QString v = vb::Trim(vb::Texto(gUtil.ValorCampo(rs_.Fields(CampoDevuelto))));
        if (!v.isEmpty() && EnLista(porDefecto, v)) item->SetChecked(true);
      });
    }
    const QString textoColor = vb::Trim(vb::Texto(color));
    // Fields past the columns are set one by one. Each sub-item from 1 on takes the line's colour
    // and bold.
    for (int j = 1; item && j < campos; ++j) {
      if (j >= enLinea &&
          !paso.step([&] { item->SetSubItems(j, gUtil.FormateaCodigo(vb::Texto(gUtil.ValorCampo(rs_.Fields(j))))); }))
        return;
      if (colorea && !textoColor.isEmpty()) {
        long c = 0;
        bool valido = false;
        PasaPorAlto([&] {
          // A colour text that does not convert to a number leaves the line uncoloured.
          c = vb::CLng(vb::CDbl(textoColor));
          valido = true;
        });
        if (valido) {
          PasaPorAlto([&] { item->SetBold(true); });
          PasaPorAlto([&] { item->SetForeColor(c); });
          PasaPorAlto([&] { item->SetSubItemBold(j, true); });
          PasaPorAlto([&] { item->SetSubItemForeColor(j, c); });
        }
      }
    }
    // The record only moves on after the line is complete; a failed move ends the reading.
    if (!paso.step([&] { rs_.MoveNext(); })) return;
  }
}

// Each box is placed over its column, kHolguraCaja narrower than it. The list and the panel are
// 360 twips wider than the sum of the column widths.
void Lib_FrmCons3::CalcularAncho() {
  double total = 0;
  auto& columnas = ListView1->ColumnHeaders();
  for (int i = 1; i <= columnas.Count(); ++i) {
    ColumnHeader* h = columnas(i);
    if (CmbSearch.Existe(i - 1)) {
      ComboBox& caja = CmbSearch(i - 1);
      PosicionTwips(&caja, h->Left(), 0, std::max(0, h->Width() - kHolguraCaja), kAltoCaja);
    }
    total += h->Width();
  }
  const int anchoLista = static_cast<int>(std::lround(total)) + 360;
  ListView1->resize(APixeles(anchoLista), ListView1->height());
  picFields->SetWidth(static_cast<int>(std::lround(total)) + 360);
  HScroll1->resize(APixeles(static_cast<int>(std::lround(total))), HScroll1->height());
  // Example: columns totalling 9000 twips give a 9360-twip panel and a scroll maximum of (9360 +
  // 480) × 0.6 = 5904.
  if (picFields->Width() > 32700)
    HScroll1->SetMax(32700);
  else
    HScroll1->SetMax(static_cast<int>(std::lround((picFields->Width() + 480) * 0.6)));
  int anchoPantalla = 0;
  if (QScreen* s = QGuiApplication::primaryScreen()) anchoPantalla = ATwips(s->geometry().width());
  // If the list plus 360 reaches the screen width, the window takes the screen width less 480.
  // Otherwise it takes the list plus 280: a 9360-twip list gives 9640.
  const int ancho = anchoLista + 360 >= anchoPantalla ? anchoPantalla - 480 : anchoLista + 280;
  // The window is never narrower than its buttons.
  resize(APixeles(std::max(ancho, AnchoMinimo())), height());
}

// Each step ignores its own failure, so a very small window still gets the rest of the layout. The
// panel's height is set first because the list's height is taken from it.
void Lib_FrmCons3::Form_Resize() {
  const int alto = HeightTwips();
  const int ancho = WidthTwips();
  PasaPorAlto([&] { picFields->SetHeight(alto - ATwips(Frame1->height()) - 480); });
  PasaPorAlto([&] {
    ListView1->resize(ListView1->width(), APixeles(std::max(0, picFields->Height() - ATwips(Frame1->height()) - 600)));
  });
  PasaPorAlto([&] { picFields->SetWidth(ancho - 120); });
  PasaPorAlto([&] { ListView1->resize(APixeles(std::max(0, picFields->Width() - 20)), ListView1->height()); });
  PasaPorAlto([&] { Frame1->move(Frame1->x(), APixeles(alto - ATwips(Frame1->height()) - 420)); });
  PasaPorAlto([&] { HScroll1->move(HScroll1->x(), APixeles(picFields->Height() - ATwips(HScroll1->height()) - 120)); });
  PasaPorAlto([&] { HScroll1->resize(APixeles(std::max(0, ancho - 120)), HScroll1->height()); });
  // Centres the buttons: a window of 8000 twips and a frame of 4395 put the frame at 4000 − 2197 =
  // 1803.
  PasaPorAlto([&] { Frame1->move(APixeles(ancho / 2 - ATwips(Frame1->width()) / 2), Frame1->y()); });
}

// ------------------------------------------------------------ column widths

void Lib_FrmCons3::LeerAnchos() {
  try {
    const QString ruta = ArchivoAnchos();
    if (!QFile::exists(ruta)) return;
    // The stock article view shares its stored widths with VT_MA_ARTICULOS.
    if (vb::Igual(claveAnchos_, QStringLiteral("Stk_ma_articulos"))) claveAnchos_ = QStringLiteral("VT_MA_ARTICULOS");
    auto& columnas = ListView1->ColumnHeaders();
    for (const QString& linea : LineasDe(ruta)) {
      QString clave, anchos;
      // Each matching line is applied in turn, so a later one overrides an earlier one.
      if (!PartesLineaAnchos(linea, clave, anchos) || !vb::Igual(clave, claveAnchos_)) continue;
      // Each width is closed by "|"; a line with fewer widths than columns
      // leaves the rest, and a width that is not a positive number is skipped.
      for (int i = 1; i <= columnas.Count(); ++i) {
        const int barra = anchos.indexOf(u'|');
        if (barra < 0) break;
        // Example: "1200|abc|800" sets column 1 to 1200 and skips column 2. It stops at column 3,
        // because "800" has no closing bar.
        const QString w = anchos.left(barra);
        anchos = anchos.mid(barra + 1);
        if (!vb::IsNumeric(w)) continue;
        const float ancho = static_cast<float>(gUtil.ConvierteMoneda(w).ADoble());
        // Rejects NaN, zero, negative and absurdly large widths.
        if (!(ancho > 0) || ancho > 1e7f) continue;
        columnas(i)->SetWidth(static_cast<int>(std::lround(ancho)));
        // The box takes the column's full width here; CalcularAncho later narrows it by
        // kHolguraCaja.
        if (CmbSearch.Existe(i - 1))
          PosicionTwips(&CmbSearch(i - 1), columnas(i)->Left(), 0, columnas(i)->Width(), kAltoCaja);
      }
    }
  } catch (const std::exception&) {
    // An unreadable width file leaves the computed widths.
  }
}

// Does nothing unless GrabarCfg is set. It keeps the lines for other tables and replaces the line
// for claveAnchos_ with the current widths.
void Lib_FrmCons3::GrabarAnchos() {
  if (!GrabarCfg) return;
  const QString ruta = ArchivoAnchos();
  const QString aux = gUtil.NormalizaRuta(programa::Carpeta()) + QStringLiteral("CONSULTASLEN.AUX");
  QByteArray contenido;
  if (QFile::exists(ruta)) {
    for (const QString& linea : LineasDe(ruta)) {
      if (linea.isEmpty()) continue;
      QString clave, anchos;
      // Old lines for this key are dropped, so the file holds one line per table.
      if (PartesLineaAnchos(linea, clave, anchos) && vb::Igual(clave, claveAnchos_)) continue;
      contenido += linea.toLatin1() + "\r\n";
    }
  }
  QString anchos;
  auto& columnas = ListView1->ColumnHeaders();
  for (int i = 1; i <= columnas.Count(); ++i) anchos += QString::number(columnas(i)->Width()) + u'|';
  // Widths 1200 and 800 give the line "ARTICULOS","1200|800|", written in Latin-1 with CR LF.
  contenido += ("\"" + claveAnchos_ + "\",\"" + anchos + "\"").toLatin1() + "\r\n";

  // The new file is written beside the old one and renamed over it, so a
  // failure never loses the old widths.
  QFile f(aux);
  // A failed open, a short write or a failed flush removes the half-written file and raises with
  // the system's reason.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size() || !f.flush()) {
    const QString m = f.errorString();
    f.close();
    QFile::remove(aux);
    vb::Raise(vb::ErrPathNotFound, QStringLiteral("No se pudo grabar %1: %2").arg(aux, m));
  }
  f.close();
  std::error_code error;
  // std::filesystem::rename replaces an existing target, so the old file is swapped out in one
  // step.
  std::filesystem::rename(QFile::encodeName(aux).toStdString(), QFile::encodeName(ruta).toStdString(), error);
  if (error) {
    QFile::remove(aux);
    vb::Raise(vb::ErrPathNotFound,
              QStringLiteral("No se pudo grabar %1: %2").arg(ruta, QString::fromLocal8Bit(error.message().c_str())));
  }
}

// Saving the widths and clearing the list each show their own error and carry on, so the form
// still closes.
void Lib_FrmCons3::Form_Unload(int&) {
  auto avisa = [](const std::exception& e) {
    Interaccion::Actual().MsgBox(vb::ToError(e).Description, vbmsg::Critical, QStringLiteral("Aviso al Operador"));
  };
  // Closed by its close box: a cancelled look-up.
  if (!respondido_) {
    ValorDevuelto = QString();
    CmpsDevueltos.reset();
    Valores.reset();
    respondido_ = true;
  }
  try {
    GrabarAnchos();
  } catch (const std::exception& e) {
    avisa(e);
  }
  try {
    ListView1->ListItems().Clear();
  } catch (const std::exception& e) {
    avisa(e);
  }
}

// ------------------------------------------------------------ searching

int Lib_FrmCons3::IndiceColumna(const QString& Columna) {
  auto& columnas = ListView1->ColumnHeaders();
  const QString buscada = vb::Trim(Columna);
  for (int i = 1; i <= columnas.Count(); ++i)
    if (vb::Igual(vb::Trim(columnas(i)->Text()), buscada)) return i;
  return 0;
}

// A header "**Cantidad**" is preferred to a plain "Cantidad".
int Lib_FrmCons3::ColumnaCantidad() {
  const int k = IndiceColumna(QStringLiteral("**Cantidad**"));
  return k > 0 ? k : IndiceColumna(QStringLiteral("Cantidad"));
}

// Clave is a 0-based column, where 0 means the line's own text. The result is the 1-based number
// of the first line whose cell starts with the value, or 0 when no line does. An empty value
// matches the first line.
long Lib_FrmCons3::Busqueda(long Clave, const QString& QueValor) {
  try {
    const QString valor = vb::Trim(QueValor);
    const int largo = valor.size();
    auto& lineas = ListView1->ListItems();
    const int total = lineas.Count();
    const int columna = Clave < 1 ? 0 : static_cast<int>(Clave);
    // A column the list does not have raises on the first line.
    if (total > 0 && columna > 0) lineas(1)->SubItems(columna);
    for (int i = 1; i <= total; ++i) {
      // The cell is read where the line keeps it: a keystroke copies nothing.
      const QStringView celda = vb::TrimVista(lineas(i)->Columna(columna));
      // QString's comparison ignoring case folds every letter: PEÑA = peña.
      if (vb::TrimVista(celda.left(largo)).compare(valor, Qt::CaseInsensitive) == 0) return i;
    }
  } catch (const std::exception&) {
  }
  return 0;
}

void Lib_FrmCons3::CmbSearch_GotFocus(int Index) { cajaActual_ = Index; }

// Box Index searches column Index. When a line matches, it is selected and scrolled into view.
void Lib_FrmCons3::CmbSearch_Change(int Index) {
  PasaPorAlto([&] {
    const long columna = gUtil.ConvierteNumero(QString::number(Index));
    const long k = Busqueda(columna, vb::Trim(CmbSearch(Index).Text()));
    if (k != 0) {
      ListItem* linea = ListView1->ListItems()(static_cast<int>(k));
      ListView1->SetSelectedItem(linea);
      linea->EnsureVisible();
    }
  });
}

void Lib_FrmCons3::CmbSearch_Click(int Index) { CmbSearch_Change(Index); }

// F5 adds the box's text as a condition on its field and reloads. Up, Down, Page Up and Page Down
// go to the list's key handler and move the focus there.
void Lib_FrmCons3::CmbSearch_KeyDown(int Index, int& KeyCode, int) {
  PasaPorAlto([&] {
    if (KeyCode == vbkey::F5) {
      // The server filter: one more condition on the box's column.
      KeyCode = 0;
      ComboBox& caja = CmbSearch(Index);
      Sql = filtro_.Agrega(Sql, caja.DataField, caja.Text());
      caja.SetText(QString());
      Form_Load();
    } else if (KeyCode == vbkey::Down || KeyCode == vbkey::Up || KeyCode == vbkey::PageDown ||
               KeyCode == vbkey::PageUp) {
      int codigo = KeyCode;
      ListView1_KeyDown(codigo, 0);
      ListView1->SetFocus();
      KeyCode = 0;
    }
  });
}

// Drops every F5 condition by going back to the first statement, then reloads and returns the
// focus to box 0.
void Lib_FrmCons3::CmdNueva_Click() {
  PasaPorAlto([&] {
    Sql = sentenciaInicial_;
    filtro_.Olvida();
  });
  PasaPorAlto([&] { Form_Load(); });
  PasaPorAlto([&] { CmbSearch(0).SetFocus(); });
}

void Lib_FrmCons3::ListView1_ColumnClick(int ColumnHeaderIndex) {
  PasaPorAlto([&] {
    ListView1->SetSorted(true);
    ListView1->SetSortKey(ColumnHeaderIndex - 1);
    // Clicking a column switches the sort between ascending and descending on that column; the
    // sort key is 0-based.
    ListView1->SetSortOrder(ListView1->SortOrder() == lvw::Ascending ? lvw::Descending : lvw::Ascending);
  });
}

void Lib_FrmCons3::ListView1_DblClick() { CmdAceptar_Click(); }

// Every label edit is refused, here and in ListView1_AfterLabelEdit.
void Lib_FrmCons3::ListView1_BeforeLabelEdit(int& Cancel) { Cancel = 1; }

void Lib_FrmCons3::ListView1_AfterLabelEdit(int& Cancel, QString&) { Cancel = 1; }

void Lib_FrmCons3::HScroll1_Change() {
  // The panel moves left by the scroll value, so the boxes and the list pan together.
  PasaPorAlto([&] { picFields->SetLeft(-HScroll1->Value()); });
}

// ------------------------------------------------------------ list keys

void Lib_FrmCons3::AgregaACaja(const QString& texto) {
  if (!CmbSearch.Existe(cajaActual_)) cajaActual_ = 0;
  ComboBox& caja = CmbSearch(cajaActual_);
  if (texto == QStringLiteral("\b"))
    caja.SetText(caja.Text().left(std::max<qsizetype>(0, caja.Text().size() - 1)));
  else
    caja.SetText(caja.Text() + texto);
  caja.SetFocus();
  caja.SetSelStart(static_cast<int>(caja.Text().size()));
}

void Lib_FrmCons3::ListView1_KeyDown(int& KeyCode, int Shift) {
  vb::ErrorSteps paso(QStringLiteral("ListView1_KeyDown"));
  if (KeyCode == vbkey::Space && CheckBoxes) return;  // the list ticks the line itself
  if (KeyCode == vbkey::Return) {
    KeyCode = 0;
    CmdAceptar_Click();
    return;
  }
  // Shift+Insert asks for a quantity, Insert adds one and Delete takes one away.
  const bool cantidadTecla =
      (KeyCode == vbkey::Insert && (Shift == vbkey::ShiftMask || Shift == 0)) || (KeyCode == vbkey::Delete && Shift == 0);
  if (cantidadTecla) {
    // Without UsaCantidades these keys do nothing more.
    if (!UsaCantidades) return;
    ListItem* linea = nullptr;
    int q = -1;
    if (!paso.step([&] {
          linea = ListView1->SelectedItem();
          if (!linea)
            vb::Raise(vb::ErrObjectRequired, QStringLiteral("No hay ninguna línea seleccionada."));
          // q is a 0-based cell number, where 0 is the line's own text.
          q = ColumnaCantidad() - 1;
          if (q < 0) vb::Raise(vb::ErrItemNotFound, QStringLiteral("La consulta no tiene la columna Cantidad."));
        }))
      return;
    auto celda = [&] { return q == 0 ? linea->Text() : linea->SubItems(q); };
    auto ponCelda = [&](const QString& t) {
      if (q == 0)
        linea->SetText(t);
      else
        linea->SetSubItems(q, t);
    };
    if (KeyCode == vbkey::Insert && Shift == vbkey::ShiftMask) {
      QString respuesta;
      bool aceptada = false;
      if (!paso.step([&] {
            aceptada = Interaccion::Actual().InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                                      QStringLiteral("Carga de Datos"), celda(), respuesta);
          }))
        return;
      if (!aceptada) return;  // cancelled: the quantity stays as it was
      if (!paso.step([&] {
            // "2,5" is stored as 2.50 and "abc" as 0.00, and either way the line is ticked.
            const double n = NumeroInicial(respuesta);
            ponCelda(n == 0 ? Cero() : vb::Format(n, QStringLiteral("########0.00")));
          }))
        return;
      paso.step([&] { linea->SetChecked(true); });
    } else if (KeyCode == vbkey::Insert) {
      // Insert turns "2.50" into "3.5" and ticks the line.
      if (!paso.step([&] { ponCelda(vb::Format(NumeroInicial(celda()) + 1, QStringLiteral("########0.0"))); })) return;
      paso.step([&] { linea->SetChecked(true); });
    } else {
      if (!paso.step([&] { ponCelda(vb::Format(NumeroInicial(celda()) - 1, QStringLiteral("########0.0"))); })) return;
      // Delete from "1.0" leaves 0.0, which unticks the line and stores 0.00.
      paso.step([&] {
        if (NumeroInicial(celda()) <= 0) {
          linea->SetChecked(false);
          ponCelda(Cero());
        }
      });
    }
    return;
  }
  // Typing on the list goes to the current search box.
  QString texto;
  // Key codes 47 to 93 are taken as the character with that code. The space goes to the box only
  // when it does not tick lines.
  if ((KeyCode >= 47 && KeyCode <= 93) || (KeyCode == vbkey::Space && !CheckBoxes))
    texto = QString(QChar(KeyCode));
  else if (KeyCode >= 96 && KeyCode <= 105)  // the numeric keypad's digits
    texto = QString(QChar(u'0' + (KeyCode - 96)));
  else if (KeyCode == vbkey::Back)
    texto = QStringLiteral("\b");
  if (texto.isEmpty()) return;
  // The key is swallowed only when its text reached the box.
  if (paso.step([&] { AgregaACaja(texto); })) KeyCode = 0;
}

void Lib_FrmCons3::ListView1_KeyPress(int& KeyAscii) {
  // Letters with no key code of their own (ñ, accented vowels) also go to
  // the search box.
  const QChar c(KeyAscii);
  // ASCII keys are left to ListView1_KeyDown. Only letters above 127 are handled here,
  // upper-cased, so ñ becomes Ñ.
  if (KeyAscii < 128 || !c.isLetter()) return;
  PasaPorAlto([&] {
    AgregaACaja(QString(c).toUpper());
    KeyAscii = 0;
  });
}

// ------------------------------------------------------------ results

QString Lib_FrmCons3::ValorDeColumna(ListItem* linea, const QString& columna) {
  const int k = IndiceColumna(columna);
  if (k == 1) return linea->Text();
  if (k > 1) return linea->SubItems(k - 1);
  return QString();
}

void Lib_FrmCons3::CmdAceptar_Click() {
  vb::ErrorSteps paso(QStringLiteral("CmdAceptar_Click"));
  // With check boxes, Valores gets the CampoDevuelto value of each ticked line, in list order.
  // CampoDevuelto defaults to the first column's caption.
  if (CheckBoxes) {
    if (!paso.step([&] {
          if (CampoDevuelto.isEmpty()) CampoDevuelto = ListView1->ColumnHeaders()(1)->Text();
        }))
      return;
    // q is 1-based, and 0 when quantities are off or there is no quantity column.
    const int q = UsaCantidades ? ColumnaCantidad() : 0;
    auto& lineas = ListView1->ListItems();
    const int total = lineas.Count();
    for (int i = 1; i <= total; ++i) {
      ListItem* linea = lineas(i);
      if (!linea->Checked()) continue;
      if (!paso.step([&] {
            if (IndiceColumna(CampoDevuelto) == 0)
              vb::Raise(vb::ErrItemNotFound, QStringLiteral("La consulta no tiene la columna %1.").arg(CampoDevuelto));
            if (!Valores) Valores = QStringList();
            Valores->append(ValorDeColumna(linea, CampoDevuelto));
            // The quantity of each ticked line, in the order of Valores.
            if (q > 0) {
              if (!Cantidades) Cantidades = QStringList();
              // A quantity in column 1 is the line's own text.
              Cantidades->append(q == 1 ? linea->Text() : linea->SubItems(q - 1));
            }
          }))
        return;
    }
  } else {
    // Without check boxes, only the selected line answers. No selection closes the form with no
    // values.
    ListItem* linea = nullptr;
    if (!paso.step([&] { linea = ListView1->SelectedItem(); })) return;
    if (linea) {
      if (CmpsDevueltos) {
        for (const QString& nombre : *CmpsDevueltos) {
          // A name that matches no column gives an empty value, never the
          // value of another column.
          if (!paso.step([&] {
                if (!Valores) Valores = QStringList();
                Valores->append(ValorDeColumna(linea, nombre));
              }))
            return;
        }
      }
      if (!vb::Trim(CampoDevuelto).isEmpty()) {
        if (!paso.step([&] {
              // ValorDevuelto is set only when the column exists, so an unknown name leaves it as
              // it was.
              if (IndiceColumna(CampoDevuelto) > 0) ValorDevuelto = ValorDeColumna(linea, CampoDevuelto);
            }))
          return;
      }
    }
  }
  // A failed step returns before this point and leaves the form open. Once set, respondido_ stops
  // Form_Unload from clearing the answer.
  respondido_ = true;
  Hide();
}

void Lib_FrmCons3::CmdCancelar_Click() {
  // Each result is cleared even if another step fails.
  PasaPorAlto([&] { ValorDevuelto = QString(); });
  PasaPorAlto([&] {
    CmpsDevueltos.reset();
    Valores.reset();
  });
  respondido_ = true;
  PasaPorAlto([&] { Hide(); });
}

// ------------------------------------------------------------ stock shortage

void Lib_FrmCons3::Form_KeyDown(int& KeyCode, int) {
  // F12 only acts on an article statement; the key is swallowed before the note is made.
  if (KeyCode != vbkey::F12 || !articulo_) return;
  KeyCode = 0;
  InformaFaltante();
}

// Asks whether to note the selected article as a stock shortage and, on Yes, inserts one row into
// V_MV_FALTANTES.
void Lib_FrmCons3::InformaFaltante() {
  vb::ErrorSteps paso(QStringLiteral("Form_KeyDown"));
  QString codigo, descripcion;
  bool hay = false;
  if (!paso.step([&] {
        ListItem* linea = ListView1->SelectedItem();
        // No selected line leaves hay false, and nothing is asked.
        if (!linea) return;
        codigo = ValorDeColumna(linea, QStringLiteral("idarticulo"));
        descripcion = ValorDeColumna(linea, QStringLiteral("Descripcion"));
        hay = true;
      }))
    return;
  // Without a line or an article code there is nothing to note.
  if (!hay || vb::Trim(codigo).isEmpty()) return;
  const int r = Interaccion::Actual().MsgBox(QStringLiteral("Desea informar el articulo ") + vb::Trim(codigo) + u' ' +
                                                 vb::Trim(descripcion) + QStringLiteral("\r\n") +
                                                 QStringLiteral("como un faltante de stock?"),
                                             vbmsg::Question | vbmsg::YesNo, QStringLiteral("Atención!"));
  if (r != vbmsg::Yes) return;
  paso.step([&] {
    // The row holds the current date and time, the code formatted to 25 characters, the
    // description and the user. Each text goes through ClsDatos::Literal.
    gDatos.Ejecuta(QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
                   gUtil.FechaHoraSQL(QDateTime::currentDateTime()) + u',' +
                   ClsDatos::Literal(gUtil.FormateaCodigo(codigo, 25)) + u',' +
                   ClsDatos::Literal(vb::Trim(descripcion)) + u',' + ClsDatos::Literal(gDatos.Usuario) + u')');
  });
}
