/*
 * Test helpers that make a second SQLite connection hold a lock on a database file, so the program
 * under test meets a busy database. BloqueoAjeno opens its own read-write connection on a worker
 * thread and begins a read, immediate or exclusive transaction. Its constructor waits until that
 * thread reports the lock taken or failed. The thread then holds the lock until Suelta, a
 * deadline, or the moment the waiting cursor shows, when it records the notice being shown.
 * BloqueoAlEmpezar installs an auto-extension that traces every connection opened later, and
 * creates a BloqueoAjeno just before an armed statement with the chosen prefix takes its own lock.
 */
#include "support/bloqueo.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <chrono>
#include <cstring>

#include "platform/datos/cursor_espera.h"
#include "platform/datos/espera_bloqueo.h"

namespace {
// Deadlines in SueltaAlVerEspera and Corre are compared against this clock; steady_clock does not
// jump when the system time is changed.
long long AhoraMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Reads through a fresh read-only connection, so the result does not depend on the program's own
// connection; gives -1 when the file does not open, the statement does not prepare, or it yields
// no row.
long long LeeAjeno(const QString& archivo, const char* sql) {
  sqlite3* db = nullptr;
  long long r = -1;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      r = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  // Called even when the open failed, because sqlite3_open_v2 can still hand back a handle that
  // must be released.
  sqlite3_close(db);
  return r;
}

// Spins in 1 ms steps until the thread sets tomado_ or fallo_, so on return the other connection
// already holds its lock or the test has a recorded failure.
BloqueoAjeno::BloqueoAjeno(const QString& archivo, Tipo tipo) {
  hilo_ = std::thread([this, archivo, tipo] { Corre(archivo, tipo); });
  while (!tomado_.load() && !fallo_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(fallo_.load()) << "the other program could not take its lock on " << archivo.toStdString();
}

BloqueoAjeno::~BloqueoAjeno() { Suelta(); }

// Arms both release conditions checked by Corre: at the first sight of the waiting cursor, or at
// the latest limiteMilisegundos from now; called at 1000 ms with 500, the deadline is 1500. Corre
// treats a negative deadline as none.
void BloqueoAjeno::SueltaAlVerEspera(int limiteMilisegundos) {
  alVerEspera_ = true;
  soltarEnMs_ = AhoraMs() + limiteMilisegundos;
}

QString BloqueoAjeno::AvisoVisto() const {
  std::lock_guard<std::mutex> l(mutex_);
  return avisoVisto_;
}

// A second call, such as the destructor's after an explicit Suelta, only sets the flag again,
// since the thread is no longer joinable.
void BloqueoAjeno::Suelta() {
  soltar_ = true;
  if (hilo_.joinable()) hilo_.join();
}

void BloqueoAjeno::Corre(QString archivo, Tipo tipo) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    fallo_ = true;
    return;
  }
  // A plain BEGIN is deferred and takes no lock, so the read of sqlite_master makes it take a
  // shared lock; BEGIN IMMEDIATE takes the write lock at once, and BEGIN EXCLUSIVE also keeps new
  // readers out.
  const char* toma = tipo == Tipo::Lectura     ? "BEGIN; SELECT count(*) FROM sqlite_master;"
                     : tipo == Tipo::Escritura ? "BEGIN IMMEDIATE"
                                               : "BEGIN EXCLUSIVE";
  if (sqlite3_exec(db, toma, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    fallo_ = true;
    return;
  }
  // Set only once the lock is held; this is what releases the waiting constructor.
  tomado_ = true;
  for (;;) {
    if (soltar_.load()) break;
    // The notice is read under the mutex because AvisoVisto reads it from the test's thread; the
    // loop then ends so the lock goes away while the program is still waiting.
    if (alVerEspera_.load() && CursorEspera::Visible()) {
      {
        std::lock_guard<std::mutex> l(mutex_);
        avisoVisto_ = espera_bloqueo::Aviso::Mostrado();
      }
      vioEspera_ = true;
      break;
    }
    const long long limite = soltarEnMs_.load();
    if (limite >= 0 && AhoraMs() >= limite) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Ends the transaction and frees the lock whichever condition ended the loop.
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

namespace {
// The one BloqueoAlEmpezar alive, seen by the statements of every connection.
std::atomic<BloqueoAlEmpezar*> gAlEmpezar{nullptr};
using EntradaExtension = void (*)();
}  // namespace

// Registers itself in the global pointer read by the trace callback; the auto-extension reaches
// only connections opened after this point.
BloqueoAlEmpezar::BloqueoAlEmpezar(QString archivo, BloqueoAjeno::Tipo tipo, QByteArray inicio)
    : archivo_(std::move(archivo)), tipo_(tipo), inicio_(std::move(inicio)) {
  EXPECT_EQ(gAlEmpezar.exchange(this), nullptr) << "one BloqueoAlEmpezar at a time";
  // The cast fits the generic signature sqlite3_auto_extension takes; SQLite calls the entry with
  // its real three arguments.
  sqlite3_auto_extension(reinterpret_cast<EntradaExtension>(&BloqueoAlEmpezar::Engancha));
}

// The hook is cancelled and the pointer cleared before otro_ goes, so traces already installed
// return at once while otro_'s destructor releases its lock and joins its thread.
BloqueoAlEmpezar::~BloqueoAlEmpezar() {
  sqlite3_cancel_auto_extension(reinterpret_cast<EntradaExtension>(&BloqueoAlEmpezar::Engancha));
  gAlEmpezar = nullptr;
  otro_.reset();
}

int BloqueoAlEmpezar::Engancha(sqlite3* db, char**, const void*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &BloqueoAlEmpezar::AlEmpezar, nullptr);
  return SQLITE_OK;
}

// The statement's SQL must begin with inicio_ exactly, byte for byte: with inicio_ "UPDATE",
// "UPDATE t SET a=1" matches and " UPDATE t" does not.
int BloqueoAlEmpezar::AlEmpezar(unsigned tipo, void*, void* sentencia, void*) {
  BloqueoAlEmpezar* b = gAlEmpezar.load();
  if (tipo != SQLITE_TRACE_STMT || !b || !b->armado_.load()) return 0;
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia));
  if (!sql || std::strncmp(sql, b->inicio_.constData(), static_cast<size_t>(b->inicio_.size())) != 0) return 0;
  // The statement has not taken its own lock yet: the other program takes
  // its lock first (on a connection of its own, which this sees too).
  b->armado_ = false;
  // armado_ is cleared first, so at most one lock is created per arming; the BloqueoAjeno
  // constructor blocks this statement until that lock is held.
  b->otro_ = std::make_unique<BloqueoAjeno>(b->archivo_, b->tipo_);
  return 0;
}
