/*
 * Gives database engines a connection, recordset and transaction interface whose failures are
 * reported through vb::Raise with ADODB sources. An ado::Motor runs statements and returns a
 * Resultado, which holds every value of the result in one row-major vector next to a shared
 * description of its columns. Recordset is a cursor over one such Resultado held in memory, and it
 * checks at every access that it is open and, for field values, that a row is current. Connection
 * sends each statement through Corre, which rolls the engine back on failure, marks an open
 * transaction as failed so later statements are refused, records the error and raises it again.
 * Transaccion begins a transaction when built and rolls it back when destroyed unless Confirma
 * ran.
 */
#include "platform/datos/ado.h"

#include <algorithm>

#include "platform/datos/espera_bloqueo.h"
#include "platform/vb.h"
#include "platform/vb_error.h"

namespace ado {

// The sizes are padded with 0, or cut, to one per name; a 0 makes DefinedSize measure the values
// instead. The index is keyed in lower case, and for duplicate names it keeps the first position.
Columnas::Columnas(QStringList n, std::vector<int> t) : nombres(std::move(n)), tamanos(std::move(t)) {
  tamanos.resize(static_cast<size_t>(nombres.size()), 0);
  for (int i = 0; i < nombres.size(); ++i) {
    QString k = nombres[i].toLower();
    if (!indice.contains(k)) indice.insert(k, i);
  }
}

// Both paths return the first matching column, so duplicates resolve the same way in each. A name
// that is not found gives -1.
int Columnas::Posicion(const QString& nombre) const {
  // Few columns: a comparison ignoring case costs less than a lower-cased copy.
  if (nombres.size() <= 32) {
    for (int i = 0; i < nombres.size(); ++i)
      if (nombres[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  return indice.value(nombre.toLower(), -1);
}

int Resultado::Filas() const {
  if (!columnas || columnas->nombres.isEmpty()) return 0;
  // Values are stored row after row, so rows = values / columns: 12 values over 4 columns make 3
  // rows. A result with no columns has 0 rows, whatever values it holds.
  return static_cast<int>(valores.size() / columnas->nombres.size());
}

const QString kMensajeBloqueo =
    QStringLiteral("Otro usuario tiene ocupada la base de datos y no la liberó a tiempo: la operación no se pudo "
                   "completar. Vuelva a intentarlo en unos momentos.");
// Connection::Falla appends this to error descriptions when nothing was saved. It checks for the
// text first, so the text is never added twice.
const QString kNadaGrabado = QStringLiteral("No se grabó ningún cambio.");

namespace {
// Characters of a statement a message shows in its details.
constexpr int kLargoDetalle = 1000;
}  // namespace

// The statement is trimmed first, then cut to 1000 characters, with the count left out noted at
// the end. A 1250-character statement shows its first 1000 followed by "(250 caracteres más)".
QString SentenciaRecortada(const QString& sql) {
  const QString s = sql.trimmed();
  if (s.size() <= kLargoDetalle) return s;
  return s.left(kLargoDetalle) + QStringLiteral("… (%1 caracteres más)").arg(s.size() - kLargoDetalle);
}

// On a lock the fixed lock message replaces the engine's message, which moves into the details. A
// blank statement adds no statement line.
void FallaSentencia(const QString& mensaje, bool bloqueo, const QString& sql, const QString& origen) {
  QString detalle;
  if (bloqueo) detalle = QStringLiteral("Respuesta de la base de datos: %1\n\n").arg(mensaje);
  if (!sql.trimmed().isEmpty()) detalle += QStringLiteral("Sentencia: ") + SentenciaRecortada(sql);
  vb::Raise(vb::ErrProvider, bloqueo ? kMensajeBloqueo : mensaje, origen, detalle);
}

// Row i starts at i * n in the flat vector, so fila gets a pointer to that row's first value and
// the column count. With no columns, Filas is 0 and fila is never called.
void Motor::Recorre(const QString& sql, const Fila& fila) {
  // Engines without a way of their own read the whole result first.
  const Resultado r = Lee(sql);
  const int n = r.columnas ? static_cast<int>(r.columnas->nombres.size()) : 0;
  for (int i = 0, filas = r.Filas(); i < filas; ++i) fila(r.valores.data() + static_cast<size_t>(i) * n, n);
}

}  // namespace ado

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(ado::Resultado r) : datos_(std::move(r)), pos_(0), abierto_(true) {}

void Recordset::ExigeAbierto() const {
  if (!abierto_)
    vb::Raise(vb::ErrObjectClosed, QStringLiteral("No se permite la operación cuando el objeto está cerrado."),
              QStringLiteral("ADODB.Recordset"));
}

void Recordset::ExigeFila() const {
  ExigeAbierto();
  // Valid rows are 0 to Filas-1. After MoveNext steps past the last row, pos_ equals Filas, so Eof
  // is true and any field access raises.
  if (pos_ < 0 || pos_ >= datos_.Filas())
    vb::Raise(vb::ErrNoCurrentRecord,
              QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. "
                             "La operación solicitada requiere un registro actual."),
              QStringLiteral("ADODB.Recordset"));
}

bool Recordset::Bof() const {
  ExigeAbierto();
  // An empty result makes both Bof and Eof true.
  return datos_.Filas() == 0 || pos_ < 0;
}

bool Recordset::Eof() const {
  ExigeAbierto();
  return pos_ >= datos_.Filas();
}

void Recordset::MoveNext() {
  // ExigeFila runs before the step, so calling MoveNext at Eof raises instead of moving further
  // past the end.
  ExigeFila();
  ++pos_;
}

void Recordset::MoveFirst() {
  ExigeAbierto();
  // On an empty result, position 0 is already Eof.
  pos_ = 0;
}

long Recordset::RecordCount() const {
  ExigeAbierto();
  // The whole result is in memory, so this is the exact row count.
  return datos_.Filas();
}

int Recordset::FieldCount() const {
  ExigeAbierto();
  return datos_.columnas ? datos_.columnas->nombres.size() : 0;
}

QString Recordset::FieldName(int indice) const {
  ExigeAbierto();
  if (!datos_.columnas || indice < 0 || indice >= datos_.columnas->nombres.size())
    vb::Raise(vb::ErrItemNotFound, QStringLiteral("No se encontró el elemento en la colección."),
              QStringLiteral("ADODB.Fields"));
  return datos_.columnas->nombres[indice];
}

int Recordset::DefinedSize(int indice) const {
  // The FieldName call also guarantees that columnas is non-null before it is dereferenced on the
  // next line.
  FieldName(indice);  // raises when there is no such field
  const int declarado = datos_.columnas->tamanos[static_cast<size_t>(indice)];
  if (declarado > 0) return declarado;
  const int n = datos_.columnas->nombres.size();
  int mayor = 1;
  // The loop walks one column by stepping n values at a time. Column 1 of 3 reads indices 1, 4, 7
  // and so on; values "ab" and "abcd" give 4. With no rows the answer is 1.
  for (size_t i = static_cast<size_t>(indice); i < datos_.valores.size(); i += static_cast<size_t>(n))
    mayor = std::max(mayor, static_cast<int>(vb::Texto(datos_.valores[i]).size()));
  return mayor;
}

Field Recordset::Fields(int indice) const {
  // The field index is checked before the current row, so a bad index raises item-not-found even
  // at Eof.
  QString nombre = FieldName(indice);
  ExigeFila();
  const int n = datos_.columnas->nombres.size();
  return Field(nombre, datos_.valores[static_cast<size_t>(pos_) * n + indice]);
}

int Recordset::Posicion(const QString& nombre) const {
  ExigeAbierto();
  return datos_.columnas ? datos_.columnas->Posicion(nombre) : -1;
}

Field Recordset::Fields(const QString& nombre) const {
  // The lookup ignores case, as in Columnas::Posicion. A missing name raises with the name in the
  // message.
  const int i = Posicion(nombre);
  if (i < 0)
    vb::Raise(vb::ErrItemNotFound,
              QStringLiteral("No se encontró el elemento en la colección: %1").arg(nombre),
              QStringLiteral("ADODB.Fields"));
  return Fields(i);
}

void Recordset::Close() {
  // Closing drops the data. Closing twice raises, because the recordset is no longer open.
  ExigeAbierto();
  abierto_ = false;
  datos_ = ado::Resultado();
  pos_ = 0;
}

// --------------------------------------------------------------- Connection

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::Abre(std::unique_ptr<ado::Motor> motor, QString cadena) {
  // Assigning the pointer destroys any previous engine. The stored timeout is applied, so a
  // timeout set before opening takes effect here.
  motor_ = std::move(motor);
  cadena_ = std::move(cadena);
  errores_.clear();
  transaccion_ = Estado::Ninguna;
  if (motor_) motor_->FijaTiempoEspera(commandTimeout_);
}

void Connection::Close() {
  // Whatever was left open is not made permanent by closing.
  if (motor_) vb::PasaPorAlto([&] { motor_->DeshaceTransaccion(); });
  // cadena_ is kept; only the engine, the default database and the transaction state are cleared.
  motor_.reset();
  defaultDatabase_.clear();
  transaccion_ = Estado::Ninguna;
}

void Connection::ExigeAbierta() const {
  if (!motor_)
    vb::Raise(vb::ErrObjectClosed, QStringLiteral("No se permite la operación cuando el objeto está cerrado."),
              QStringLiteral("ADODB.Connection"));
  // What the windows run while a statement waits for a lock (a queued call)
  // does not enter the database from inside that wait.
  if (espera_bloqueo::Atendiendo())
    vb::Raise(vb::ErrProvider,
              QStringLiteral("No se ejecutó la sentencia: el programa espera a que otro usuario libere la base de datos."),
              QStringLiteral("ADODB.Connection"));
}

void Connection::ExigeTransaccionViva() const {
  // Once Fallida, every statement through Corre is refused until CommitTrans or RollbackTrans
  // resets the state.
  if (transaccion_ == Estado::Fallida)
    vb::Raise(vb::ErrProvider,
              QStringLiteral("La transacción se deshizo por un error anterior: no se ejecutó la sentencia. ") +
                  ado::kNadaGrabado,
              QStringLiteral("ADODB.Connection"));
}

template <typename F>
Recordset Connection::Corre(F&& llamada, bool fallaNadaGrabado) {
  // The order is: the open check, then clearing the previous call's errors, then the transaction
  // check. Refusals from ExigeTransaccionViva are raised directly and are not added to errores_.
  ExigeAbierta();
  errores_.clear();
  ExigeTransaccionViva();
  try {
    return llamada();
  } catch (const vb::Error& e) {
    // The engine is out of every transaction after a failure; the
    // transaction the caller opened is gone with it.
    vb::PasaPorAlto([&] { motor_->DeshaceTransaccion(); });
    // A transaction the caller opened is reported as lost, which forces the nothing-saved note
    // even for reads. With no transaction open, the state stays Ninguna.
    const bool perdida = transaccion_ == Estado::Abierta;
    if (perdida) transaccion_ = Estado::Fallida;
    Falla(e, fallaNadaGrabado || perdida);
  }
}

void Connection::Falla(vb::Error e, bool nadaGrabado) {
  // e is a copy, so its description can be extended. Falla always ends by throwing, so the catch
  // in Corre never falls through.
  if (nadaGrabado && !e.Description.contains(ado::kNadaGrabado)) e.Description += u' ' + ado::kNadaGrabado;
  errores_.push_back({e.Number, e.Description, e.Source});
  throw e;
}

Recordset Connection::Execute(const QString& sql, long* registrosAfectados, int) {
  // true marks every failed Execute as nothing saved. The affected-row count is written only on
  // success, and the third argument is ignored.
  return Corre(
      [&] {
        ado::Resultado r = motor_->Ejecuta(sql);
        if (registrosAfectados) *registrosAfectados = r.filasAfectadas;
        return Recordset(std::move(r));
      },
      true);
}

Recordset Connection::Lee(const QString& sql) {
  // Reads and prepared statements pass false, so the nothing-saved note is added only when an open
  // transaction is lost.
  return Corre([&] { return Recordset(motor_->Lee(sql)); }, false);
}

Recordset Connection::ExecutePreparada(const QString& sql, const QVariantList& valores) {
  return Corre([&] { return Recordset(motor_->EjecutaPreparada(sql, valores)); }, false);
}

Recordset Connection::LeePreparada(const QString& sql, const QVariantList& valores) {
  return Corre([&] { return Recordset(motor_->LeePreparada(sql, valores)); }, false);
}

long Connection::BeginTrans(ado::Bloqueo bloqueo) {
  ExigeAbierta();
  errores_.clear();
  // Nesting is refused both by the connection's own state, including Fallida, and by the engine's.
  // The state becomes Abierta only after the engine has started the transaction.
  if (transaccion_ != Estado::Ninguna || motor_->EnTransaccion())
    vb::Raise(vb::ErrProvider, QStringLiteral("Ya hay una transacción abierta en la conexión."),
              QStringLiteral("ADODB.Connection"));
  try {
    motor_->IniciaTransaccion(bloqueo);
  } catch (const vb::Error& e) {
    Falla(e, false);
  }
  transaccion_ = Estado::Abierta;
  return 1;
}

void Connection::CommitTrans() {
  ExigeAbierta();
  errores_.clear();
  const Estado antes = transaccion_;
  // The state is reset before the checks. Even when commit raises, for a failed, missing or
  // rejected transaction, the connection is left with no transaction and can begin a new one.
  transaccion_ = Estado::Ninguna;
  if (antes == Estado::Fallida)
    vb::Raise(vb::ErrProvider,
              QStringLiteral("La transacción se deshizo por un error anterior. ") + ado::kNadaGrabado,
              QStringLiteral("ADODB.Connection"));
  if (antes == Estado::Ninguna)
    vb::Raise(vb::ErrProvider, QStringLiteral("No hay ninguna transacción abierta que confirmar."),
              QStringLiteral("ADODB.Connection"));
  try {
    motor_->ConfirmaTransaccion();
  } catch (const vb::Error& e) {
    // If the engine rejects the commit, it is rolled back with its own errors ignored, and the
    // failure is reported as nothing saved.
    vb::PasaPorAlto([&] { motor_->DeshaceTransaccion(); });
    Falla(e, true);
  }
}

void Connection::RollbackTrans() {
  // This never raises: it works on a closed connection, ignores engine errors, and clears Fallida
  // as well.
  transaccion_ = Estado::Ninguna;
  if (motor_) vb::PasaPorAlto([&] { motor_->DeshaceTransaccion(); });
}

// This asks the engine, not transaccion_. After a failure marks the transaction Fallida, the
// engine has been rolled back, so this returns false.
bool Connection::EnTransaccion() const { return motor_ && motor_->EnTransaccion(); }

void Connection::Recorre(const QString& sql, const ado::Motor::Fila& fila) {
  // Going through Corre gives row-by-row reads the same checks and failure handling as the other
  // calls. The empty Recordset exists only to satisfy Corre's return type.
  Corre(
      [&] {
        motor_->Recorre(sql, fila);
        return Recordset();
      },
      false);
}

void Connection::SetCommandTimeout(int segundos) {
  // The value is kept even while closed, and Abre applies it later.
  commandTimeout_ = segundos;
  if (motor_) motor_->FijaTiempoEspera(segundos);
}

void Connection::SetDefaultDatabase(const QString& base) {
  ExigeAbierta();
  // The engine is set first. If it raises, defaultDatabase_ keeps its old value.
  motor_->FijaBaseDefecto(base);
  defaultDatabase_ = base;
}

// -------------------------------------------------------------- Transaccion

Transaccion::Transaccion(Connection& conexion, ado::Bloqueo bloqueo) : conexion_(conexion) {
  // If BeginTrans raises, the constructor fails and the destructor never runs, so nothing is
  // rolled back.
  conexion_.BeginTrans(bloqueo);
}

Transaccion::~Transaccion() {
  // Any exit before Confirma, including one by exception, rolls the transaction back.
  if (!terminada_) conexion_.RollbackTrans();
}

void Transaccion::Confirma() {
  // terminada_ is set before the commit. If CommitTrans raises, it has already rolled back and
  // reset the state, and the destructor does not roll back again.
  terminada_ = true;
  conexion_.CommitTrans();
}
