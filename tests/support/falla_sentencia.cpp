/*
 * Implements FallaEnSentencia with two hooks that an auto-extension installs on each new
 * connection. A statement trace counts the started statements that are not transaction control and
 * flags the armed one. A progress handler then returns nonzero once for the flagged statement,
 * which makes SQLite stop it with SQLITE_INTERRUPT. The static callbacks take no user data and
 * reach the live object through a global pointer; its atomic fields carry the state between them.
 */
#include "support/falla_sentencia.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace {

// Read by the static callbacks; null between instances, when both callbacks do nothing.
std::atomic<FallaEnSentencia*> gFalla{nullptr};
using EntradaExtension = void (*)();

// Whether a statement's text begins with a word of transaction control.
bool EsControl(const char* t) {
  while (*t && std::isspace(static_cast<unsigned char>(*t))) ++t;
  // The word must be followed by a non-alphanumeric character, so "END;" is control while "ENDS"
  // is not; leading blanks were skipped above.
  for (const char* w : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"}) {
    const size_t n = std::strlen(w);
    if (strncasecmp(t, w, n) == 0 && !std::isalnum(static_cast<unsigned char>(t[n]))) return true;
  }
  return false;
}

}  // namespace

FallaEnSentencia::FallaEnSentencia() {
  gFalla = this;
  sqlite3_auto_extension(reinterpret_cast<EntradaExtension>(&FallaEnSentencia::Engancha));
}

FallaEnSentencia::~FallaEnSentencia() {
  sqlite3_cancel_auto_extension(reinterpret_cast<EntradaExtension>(&FallaEnSentencia::Engancha));
  gFalla = nullptr;
}

void FallaEnSentencia::Arma(int n) {
  interrumpir_ = false;
  disparada_ = false;
  contadas_ = 0;
  objetivo_ = n;
}

int FallaEnSentencia::Engancha(sqlite3* db, char**, const void*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &FallaEnSentencia::AlEmpezar, nullptr);
  // With a period of 1 the handler runs after every virtual machine step, so the interruption
  // lands inside the flagged statement.
  sqlite3_progress_handler(db, 1, &FallaEnSentencia::Progreso, nullptr);
  return SQLITE_OK;
}

int FallaEnSentencia::AlEmpezar(unsigned, void*, void*, void* texto) {
  FallaEnSentencia* f = gFalla.load();
  const char* t = static_cast<const char*>(texto);
  if (!f || !t || (t[0] == '-' && t[1] == '-')) return 0;  // a trigger's own statement
  // A statement that starts ends the chance of the one before it.
  f->interrumpir_ = false;
  if (f->objetivo_ == 0 || f->disparada_ || EsControl(t)) return 0;
  // After Arma(3) the third counted statement sets interrumpir_; once disparada_ is set no later
  // statement is counted.
  if (++f->contadas_ == f->objetivo_) f->interrumpir_ = true;
  return 0;
}

// Returning 1 makes SQLite abort the running statement; the flag is cleared first, so only one
// statement fails per arming.
int FallaEnSentencia::Progreso(void*) {
  FallaEnSentencia* f = gFalla.load();
  if (!f || !f->interrumpir_) return 0;
  f->interrumpir_ = false;
  f->disparada_ = true;
  return 1;
}
