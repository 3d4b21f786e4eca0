/*
 * Builds every pop-up menu of the form from the table kMenus and turns a person's choice on one of
 * them into a text answer. The constructor walks the table, creates each menu through NuevoMenu,
 * stores it in the form member the row points to, and gives each item a Click closure that
 * Respuesta makes from the item's family and word. Muestra clears PRespuesta, pops a menu up and
 * returns whatever the clicked item's closure wrote there. CargaElemento adds elements to a menu
 * array at run time, copying the click behaviour of the array's last element.
 */
#include "session/frm_menus.h"

#include "platform/interaccion.h"
#include "platform/vb.h"

namespace {

// How an item's Click answers; a sub-menu's own item has none.
enum class Familia { Palabra, PalabraYSalir, TildeYPalabra, PorTag, PorCaptionYSalir, SinPalabra, Submenu };

// One row of the menu table. Fields left out take the defaults below, so most items are written as
// just a name, a caption and a word.
struct Item {
  const char* nombre;
  const char* caption;
  // The answer written to PRespuesta by Palabra, PalabraYSalir and TildeYPalabra items; the other
  // families ignore it.
  const char* palabra = "";
  Familia familia = Familia::Palabra;
  bool visible = true;
  // visible and marcado become the item's starting Visible and Checked states.
  bool marcado = false;
  bool enSubmenu = false;  // an item of the last sub-menu above it
};

// One-letter aliases keep the table rows short. An item written without a family is a Palabra
// item, which sets its word but does not hide the form.
constexpr Familia P = Familia::Palabra;
constexpr Familia S = Familia::PalabraYSalir;
constexpr Familia N = Familia::SinPalabra;
constexpr Familia T = Familia::PorTag;

// A separator shows "-" and answers nothing.
constexpr Item Sep(const char* nombre) { return {nombre, "-", "", N}; }
// A sub-menu head has no Click; the En items that follow it are added under it.
constexpr Item Submenu(const char* nombre, const char* caption) { return {nombre, caption, "", Familia::Submenu}; }
// Takes the item by value and returns a copy with enSubmenu set, so it can be used inside the
// table's initialisers.
constexpr Item En(Item i) {
  i.enSubmenu = true;
  return i;
}

struct DefMenu {
  // Points to the FrmMenus field that receives the built menu, so one loop can fill every named
  // member.
  Menu* FrmMenus::*miembro;
  const char* nombre;
  const char* caption;
  std::vector<Item> items;
};

// The menus in the order the form holds them, each with its items.
const DefMenu kMenus[] = {
    {&FrmMenus::mnu_Emergente, "mnu_Emergente", "Emergente",
     {{"mnu_Emergente_Eliminar", "Eliminar", "Eliminar", S}, Sep("mnu_Emergente_Sep1"),
      {"mnu_Emergente_Ejecutar", "Ejecutar", "Ejecutar", S}, Sep("mnu_Emergente_Sep2"),
      {"mnu_Emergente_Cancelar", "Cancelar", "", S}}},
    {&FrmMenus::MNU_EmergenteII, "MNU_EmergenteII", "EmergenteII",
     {{"MNU_EmergenteII_Consultar", "Consultar - Visualizar", "Consultar", S}, Sep("MNU_EmergenteII_Sep1"),
      {"MNU_EmergenteII_Reimprimir", "Reimprimir", "Reimprimir", S}, Sep("MNU_EmergenteII_Sep2"),
      {"MNU_EmergenteII_Cancelar", "Cancelar", "", S}}},
    {&FrmMenus::MNU_EmergenteIII, "MNU_EmergenteIII", "EmergenteIII",
     {{"MNU_EmergenteIII_Tecnicos", "(Tecnico)", "", Familia::PorCaptionYSalir}, Sep("MNU_EmergenteIII_Sep1"),
      {"MNU_EmergenteIII_Cancelar", "Cancelar", "", S}}},
    {&FrmMenus::MNU_EmergenteIV, "MNU_EmergenteIV", "EmergenteIV",
     {{"MNU_EmergenteIV_EditarSolicitud", "&Editar Solicitud", "EditarSolicitud"}, Sep("MNU_EmergenteIV_Sep1"),
      {"MNU_EmergenteIV_Cancelar", "&Cancelar", "", N}}},
    {&FrmMenus::MNU_EmergenteV, "MNU_EmergenteV", "EmergenteV",
     {{"Mnu_EmergenteV_Citar", "&Citar", "Citar"}, Sep("Mnu_EmergenteV_Sep1"),
      {"Mnu_EmergenteV_SeleccionarTodo", "&Seleccionar Todo", "seleccionar_todas"},
      {"Mnu_EmergenteV_QuitarTodo", "&Quitar Todo", "deseleccionar_todas"}, Sep("Mnu_EmergenteV_Sep2"),
      {"Mnu_EmergenteV_EditarPostulante", "&Editar Ficha del Postulante", "Editar_Postulante"},
      Sep("Mnu_EmergenteV_Sep3"),
      {"Mnu_EmergenteV_EliminarResultado", "Eliminar Resultado Busqueda", "EliminarResultadoBusqueda"},
      Sep("Mnu_EmergenteV_Sep4"), {"Mnu_EmergenteV_Cancelar", "&Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteVI, "MNU_EmergenteVI", "EmergenteVI",
     {{"MNU_EmergenteVIAprobar", "Aprobar", "Aprobar", Familia::TildeYPalabra, true, true},
      {"MNU_EmergenteVI_CitarEvaluar", "Citar para &Evaluación", "CitarEvaluar"}, Sep("MNU_EmergenteVI_Sep1"),
      {"MNU_EmergenteVI_AnularActual", "Anular para la Búsqueda Actual", "AnularActual"},
      {"MNU_EmergenteVI_AnularTodas", "Anular para Todas las Búsquedas", "AnularTodas"}, Sep("MNU_EmergenteVI_Sep2"),
      {"MNU_EmergenteVI_EditaFicha", "Editar la Ficha del Postulante", "EditaFichaPostulante"},
      Sep("MNU_EmergenteVI_Sep3"), {"MNU_EmergenteVI_Cancelar", "Cancelar", "", N}}},
    {&FrmMenus::MNU_EmergenteVII, "MNU_EmergenteVII", "EmergenteVII",
     {{"MNU_EmergenteVII_Presentar", "Presentar al Cliente", "PresentarAlCliente"},
      {"MNU_EmergenteVII_Contratar", "Contratar", "Contratar", Familia::TildeYPalabra, true, true},
      Sep("MNU_EmergenteVII_Sep1"), {"MNU_EmergenteVII_AnularActual", "Descartar para esta Búsqueda", "AnularActual"},
      {"MNU_EmergenteVII_AnularTodas", "Descartar para Todas las Búsquedas", "AnularTodas"}, Sep("MNU_EmergenteVII_Sep2"),
      {"MNU_EmergenteVII_VerEntrevistas", "Ver Entrevistas", "VerEntrevistas"},
      {"MNU_EmergenteVII_VerEvaluaciones", "Ver Evaluaciones", "VerEvaluaciones"},
      {"MNU_EmergenteVII_VerAmbas", "Ver Entrevistas y Evaluaciones", "VerEntrevistasEvaluaciones"},
      Sep("MNU_EmergenteVII_Sep3"), {"MNU_EmergenteVII_Cancelar", "Cancelar", "", N}}},
    {&FrmMenus::MNU_EmergenteVIII, "MNU_EmergenteVIII", "EmergenteVIII",
     {{"MNU_EmergenteVIII_Buscar", "Buscar el Archivo", "Buscar"}, Sep("MNU_EmergenteVIII_Sep1"),
      {"MNU_EmergenteVIII_Abrir", "Abrir el Archivo", "Abrir"}, Sep("MNU_EmergenteVIII_Sep2"),
      {"MNU_EmergenteVIII_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteIX, "MNU_EmergenteIX", "EmergenteIX",
     {{"MNU_EmergenteIX_EliminarEntrevista", "Eliminar Entrevista", "EliminarEntrevista"},
      {"MNU_EmergenteIX_EliminarEvaluacion", "Eliminar Evaluación", "EliminarEvaluacion"}, Sep("MNU_EmergenteIX_Sep1"),
      {"MNU_EmergenteIX_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::mnu_EmergenteX, "mnu_EmergenteX", "EmergenteX",
     {{"mnu_EmergenteX_Eliminar", "Eliminar", "Eliminar"}, Sep("mnu_EmergenteX_Sep1"),
      {"mnu_EmergenteX_Cancelar", "Cancelar", "", N}}},
    {&FrmMenus::MNU_EmergenteXI, "MNU_EmergenteXI", "EmergenteXI",
     {Submenu("MNU_EmergenteXI_EliminarMenu", "Eliminar Menu"), En({"MNU_EmergenteXIMenu", "(Menu)", "", T}),
      Sep("MNU_EmergenteXI_Sep1"), {"MNU_EmergenteXI_EliminarTodos", "Eliminar todos los menús", "EliminarTodos"},
      Sep("MNU_EmergenteXI_Sep2"), {"MNU_EmergenteXI_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteXII, "MNU_EmergenteXII", "EmergenteXII",
     {{"EmergenteXII_EditarOrden", "Editar Orden", "EditarOrden"},
      {"EmergenteXII_FinalizarOrden", "Finalizar Orden", "FinalizarOrden"}, Sep("EmergenteXII_Sep1"),
      {"EmergenteXII_NuevaOrden", "Nueva Orden", "NuevaOrden"},
      {"EmergenteXII_CargarTarea", "Cargar Tarea", "CargarTareasDiarias"}, Sep("EmergenteXII_Sep2"),
      {"EmergenteXII_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteXIII, "MNU_EmergenteXIII", "EmergenteXIII",
     {Submenu("Mnu_Campos", "Campos"), En({"Mnu_Campo", "...", "", T}), Submenu("MNU_Operadores", "Operadores"),
      En({"MNU_Operador", "...", "", T}), Submenu("MNU_OperadoresLogicos", "Operadores Lógicos"),
      En({"MNU_OperadorLogico", "...", "", T}), Sep("MNU_EmergenteXIII_Sep1"),
      {"MNU_EmergenteXIII_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteXIV, "MNU_EmergenteXIV", "EmergenteXIV",
     {{"MNU_EmergenteXIV_Agenda", "Abrir Agenda", "Agenda"},
      {"MNU_EmergenteXIV_Propiedades", "Propiedades del Monitor", "Propiedades"},
      {"MNU_EmergenteXIV_Sistema", "Información del Sistema", "Sistema"},
      {"MNU_EmergenteXIV_Red", "Información de Red", "Red"},
      {"MNU_EmergenteXIV_BrelvixUpdate", "Brelvix Update", "BrelvixUpdate"},
      {"MNU_EmergenteXIV_Apagar", "Apagar el Monitor", "Apagar"}, Sep("MNU_EmergenteXIV_Sep1"),
      {"MNU_EmergenteXIV_Cancelar", "Cancelar", "", N}}},
    {&FrmMenus::MNU_EmergenteXV, "MNU_EmergenteXV", "EmergenteXV",
     {Submenu("MNU_EmergenteXV_Vistas", "Vistas"), En({"MNU_EmergenteXV_Iconos", "Icono", "Iconos"}),
      En({"MNU_EmergenteXV_IconosPequenos", "Iconos Pequeños", "IconosPequeños"}),
      En({"MNU_EmergenteXV_Lista", "Lista", "Lista"}), En({"MNU_EmergenteXV_Reporte", "Reporte", "Reporte"})}},
    {&FrmMenus::MNU_Emergente_XVI, "MNU_Emergente_XVI", "Emergente_XVI",
     {{"MNU_Emergente_XVI_Insertar", "Insertar Nueva Ventana Personalizada", "Insertar"},
      Sep("MNU_Emergente_XVI_Sep1"), Submenu("MNU_EliminaVentanaPersonalizada", "Eliminar Ventana Personalizada"),
      En({"MNU_VentanaPersonalizada", "(Vacio...)", "", T}), {"MNU_Emergente_XVI_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_Emergente_XV, "MNU_Emergente_XV", "Emergente_XV",
     {{"MNU_Emergente_XV_VerDetalle", "Ver Detalle", "VerDetalle"}, {"MNU_Emergente_XV_acasad", "-", "", N, false},
      {"MNU_Emergente_XV_VerAsiento", "Ver Asiento", "VerAsiento", P, false},
      Sep("MNU_Emergente_XV_VerDetalleacasad"), {"MNU_Emergente_XV_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteXViIIi, "MNU_EmergenteXViIIi", "EmergenteXVIII",
     {{"MNU_EmergenteXViIIi_Default", "Establecer como Predeterminada", "EstablecerDefault"},
      Sep("MNU_EmergenteXViIIi_Sep1"), {"MNU_EmergenteXViIIi_Cancelar", "Cancelar", "", N}}},
    {&FrmMenus::MNU_EmergenteXXV, "MNU_EmergenteXXV", "EmergenteXXV",
     {{"MNU_EmergenteXXV_Depositar", "Depositar Cheques", "Depositar"}, Sep("MNU_EmergenteXXV_Sep1"),
      {"MNU_EmergenteXXV_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteXXVI, "MNU_EmergenteXXVI", "EmergenteXXVI",
     {{"MNU_EmergenteXXVI_Editar", "Editar", "Editar"}, Sep("MNU_EmergenteXXVI_Sep1"),
      {"MNU_EmergenteXXVI_Cancelar", "Cancelar", "Cancelar"}}},
    {&FrmMenus::MNU_EmergenteXXVIII, "MNU_EmergenteXXVIII", "EmergenteXXVIII",
     {{"MNU_EmergenteXXVIICambiaImporte", "Aplicar", "CambiarImporte"}, Sep("MNU_EmergenteXXVII"),
      {"MNU_EmergenteXXVIICancelar", "Cancelar", ""}}},
    {&FrmMenus::MNU_EmergenteXXIX, "MNU_EmergenteXXIX", "EmergenteXXIX",
     {{"MNU_EmergenteXXIX_Reimprimir", "Reimprimir", "Reimprimir"},
      {"MNU_EmergenteXXIX_EditarParte", "Ver Parte de Consumo", "EditarParte"}, Sep("MNU_EmergenteXXIX_Sep1"),
      {"MNU_EmergenteXXIX_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::mnu_EmergenteXXXI, "mnu_EmergenteXXXI", "EmergenteXXXI",
     {{"mnu_EmergenteXXXI_VerAsiento", "&Ver Asiento", "", N}, {"mnu_EmergenteXXXI_Rechazar", "&Rechazar", "", N},
      Sep("mnu_EmergenteXXXI_Sep1"), {"mnu_EmergenteXXXI_Cancelar", "&Cancelar", "", N}}},
    {&FrmMenus::mnu_EmergenteXXX, "mnu_EmergenteXXX", "EmergenteXXX",
     {{"mnu_EmergenteXXX_Cambiar", "Cambiar Importe", "cambiar"}, Sep("mnu_EmergenteXXX_Sep1"),
      {"mnu_EmergenteXXX_Cancelar", "Cancelar", "", N}}},
    {&FrmMenus::mnu_emergenteXXXII, "mnu_emergenteXXXII", "EmergenteXXXII",
     {{"mnu_emergenteXXXII_Finalizar", "&Finalizar Nota de Pedido", "NP_Finalizar"},
      {"mnu_emergenteXXXII_Nueva", "&Nueva Nota de Pedido", "NP_Nueva"}, Sep("mnu_emergenteXXXII_Sep1"),
      {"mnu_emergenteXXXII_Cancelar", "&Cancelar", "NP_Cancelar"}}},
    {&FrmMenus::mnu_emergenteXXXIII, "mnu_emergenteXXXIII", "EmergenteXXXIII",
     {{"mnu_emergenteXXXIII_Finalizar", "&Finalizar Tarea (Completada)", "FinalizarTarea"},
      {"mnu_emergenteXXXIII_Insertar", "&Insertar Tarea", "Insertar"},
      {"mnu_emergenteXXXIII_Editar", "&Editar Tarea Original", "Editar"},
      {"mnu_emergenteXXXIII_Usuario", "Cambiar &Técnico", "CambiaTecnico"},
      {"mnu_emergenteXXXIII_Imprimir", "&Imprimir Tarea", "Imprimir"}, Sep("mnu_emergenteXXXIII_Sep1"),
      {"mnu_emergenteXXXIII_CargarTarea", "Cargar &Tarea", "CargarTareasDiarias"}, Sep("mnu_emergenteXXXIII_Sep2"),
      {"mnu_emergenteXXXIII_Cancelar", "&Cancelar", "", N}}},
    {&FrmMenus::mnu_EmergenteXXXIV, "mnu_EmergenteXXXIV", "EmergenteXXXIV",
     {{"mnu_EmergenteXXXIV_Sustituto", "&Cargar Artículo Sustituto", "ArtSustituto"}, Sep("mnu_EmergenteXXXIV_Sep1"),
      {"mnu_EmergenteXXXIV_Cancelar", "Cancelar", ""}}},
    {&FrmMenus::mnu_EmergenteXXXIIV, "mnu_EmergenteXXXIIV", "EmergenteXXXIIV",
     {{"mnu_EmergenteXXXIIV_Nuevo", "&Nueva Novedad", "Nuevo"}, {"mnu_EmergenteXXXIIV_Edit", "&Editar Novedad", "Edit"},
      Sep("mnu_EmergenteXXXIIV_Sep1"), {"mnu_EmergenteXXXIIV_Cancelar", "&Cancelar", ""}}},
};

// What choosing an item of the family does to the form.
std::function<void(MenuItem&)> Respuesta(FrmMenus* f, Familia familia, const QString& palabra) {
  // The word is captured by copy, so a closure does not depend on the temporary text the
  // constructor passes in.
  switch (familia) {
    case Familia::Palabra: return [f, palabra](MenuItem&) { f->PRespuesta = palabra; };
    case Familia::PalabraYSalir:
      return [f, palabra](MenuItem&) {
        f->PRespuesta = palabra;
        f->Salir();
      };
    case Familia::TildeYPalabra:
      // The clicked item is ticked and the form stays shown; this closure never unticks it.
      return [f, palabra](MenuItem& i) {
        i.Checked = true;
        f->PRespuesta = palabra;
      };
    // Array elements answer with their own Tag, so one closure serves every element that
    // CargaElemento copies it to.
    case Familia::PorTag: return [f](MenuItem& i) { f->PRespuesta = i.Tag; };
    case Familia::PorCaptionYSalir:
      return [f](MenuItem& i) {
        f->PRespuesta = vb::Trim(i.Caption);
        f->Salir();
      };
    // These items get no Click function, so choosing them leaves PRespuesta empty, as Muestra left
    // it.
    case Familia::SinPalabra:
    case Familia::Submenu: return {};
  }
  // Reached only for a value outside the enumeration.
  return {};
}

}  // namespace

// submenu starts at null for each menu, so an En item must follow a Submenu item of the same menu.
// When a menu has several heads, as EmergenteXIII does, each En item goes under the nearest head
// above it.
FrmMenus::FrmMenus() : Form(QStringLiteral("FrmMenus")) {
  for (const DefMenu& d : kMenus) {
    Menu* menu = NuevoMenu(QString::fromLatin1(d.nombre), QString::fromLatin1(d.caption));
    // Stores the menu in the member named by the table row; the form keeps ownership in menus_.
    this->*d.miembro = menu;
    MenuItem* submenu = nullptr;
    for (const Item& it : d.items) {
      MenuItem& nuevo = (it.enSubmenu ? submenu : menu)
                            ->Agrega(QString::fromUtf8(it.nombre), QString::fromUtf8(it.caption),
                                     Respuesta(this, it.familia, QString::fromUtf8(it.palabra)));
      // Ver Asiento of Emergente_XV starts hidden; Aprobar and Contratar start ticked.
      nuevo.Visible = it.visible;
      nuevo.Checked = it.marcado;
      // The items that answer with their tag or caption are menu arrays.
      if (it.familia == Familia::PorTag || it.familia == Familia::PorCaptionYSalir) nuevo.Index = 0;
      // Only a Submenu item becomes the new parent, and it is kept for the En items that follow
      // it.
      if (it.familia == Familia::Submenu) submenu = &nuevo;
    }
  }
}

// Returns the single shared form and calls Load on it every time it is asked for.
FrmMenus& FrmMenus::Instancia() {
  FrmMenus& f = Global();
  f.Load();
  return f;
}

// menus_ holds each menu by unique_ptr, so the returned pointer keeps naming the same menu when
// the vector grows.
Menu* FrmMenus::NuevoMenu(const QString& nombre, const QString& caption) {
  menus_.push_back(std::make_unique<Menu>(nombre, caption));
  return menus_.back().get();
}

// The answer starts empty each time the form loads.
void FrmMenus::Form_Load() { PRespuesta.clear(); }

// Hiding the form is how PalabraYSalir and PorCaptionYSalir items close the choice.
void FrmMenus::Salir() { Hide(); }

// Returns the chosen item's word, its Tag or its trimmed caption. The result is empty when the
// item writes no answer, and clearing PRespuesta first keeps an earlier choice out of this one.
QString FrmMenus::Muestra(QWidget* dueno, Menu& menu) {
  PRespuesta.clear();
  Interaccion::Actual().PopupMenu(dueno, menu);
  return PRespuesta;
}

// Adds element indice to the menu array arreglo and returns it for the caller to fill. The array
// must already exist as an item with Index 0 or more somewhere in the menus.
MenuItem& FrmMenus::CargaElemento(const QString& arreglo, int indice) {
  // Finds the array's parent and its last element.
  std::function<MenuItem*(MenuItem&)> padreDe = [&](MenuItem& m) -> MenuItem* {
    for (auto& i : m.Items()) {
      // Names match ignoring case, and only items with a non-negative Index count as array
      // elements.
      if (vb::Igual(i->Name, arreglo) && i->Index >= 0) return &m;
      if (MenuItem* p = padreDe(*i)) return p;
    }
    return nullptr;
  };
  for (auto& m : menus_) {
    MenuItem* padre = padreDe(*m);
    // Menus without the array are skipped; the first menu that holds it gets the new element.
    if (!padre) continue;
    auto& items = padre->Items();
    size_t ultimo = 0;
    // ultimo ends at the last element of the array. padre was found through one of those elements,
    // so the starting 0 is always replaced.
    for (size_t i = 0; i < items.size(); ++i) {
      if (!vb::Igual(items[i]->Name, arreglo)) continue;
      // Example: with elements 0 and 1 loaded, asking for 1 again raises error 360, while asking
      // for 5 adds it after 1 even though 2 to 4 are missing.
      if (items[i]->Index == indice)
        vb::Raise(360, QStringLiteral("El elemento %1 de %2 ya está cargado").arg(indice).arg(arreglo));
      ultimo = i;
    }
    // The new element copies the stored name and the last element's Click, so it answers in the
    // same way; its caption starts empty.
    auto nuevo = std::make_unique<MenuItem>(items[ultimo]->Name, QString());
    nuevo->Index = indice;
    nuevo->Click = items[ultimo]->Click;
    // The reference is taken before insertion and stays valid, because insert moves the unique_ptr
    // and not the item it owns.
    MenuItem& ref = *nuevo;
    items.insert(items.begin() + static_cast<long>(ultimo) + 1, std::move(nuevo));
    return ref;
  }
  // No menu holds the array, so error 340 is raised; Raise never returns, so no return statement
  // is needed.
  vb::Raise(340, QStringLiteral("No existe la matriz de menús %1").arg(arreglo));
}
