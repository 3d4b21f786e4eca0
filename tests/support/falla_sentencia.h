#pragma once
// A database failure at a chosen statement of the program: on the
// connections opened while a FallaEnSentencia lives, the n-th statement the
// program starts after Arma(n) is interrupted by the engine (SQLITE_INTERRUPT)
// as a lost disk or a killed query would stop it, reads and writes alike.
// Transaction control (BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE) is not
// counted and never fails, so the program can always undo what it did.
//
//   FallaEnSentencia falla;     // before the program connects
//   ...
//   falla.Arma(7);              // the 7th statement from here fails
//   ... the program works ...
//   if (falla.Disparada()) ...  // it did fail (the work had 7 statements)
//   falla.Desarma();
//
// One at a time; it replaces the connection's trace hook while it lives.
#include <atomic>

struct sqlite3;

class FallaEnSentencia {
 public:
  FallaEnSentencia();
  ~FallaEnSentencia();
  FallaEnSentencia(const FallaEnSentencia&) = delete;
  FallaEnSentencia& operator=(const FallaEnSentencia&) = delete;

  // The n-th statement started from now on fails (n from 1); 0 disarms.
  void Arma(int n);
  void Desarma() { Arma(0); }
  // Whether the armed statement was interrupted.
  bool Disparada() const { return disparada_.load(); }
  // Statements counted since the last Arma.
  int Contadas() const { return contadas_.load(); }

 private:
  static int Engancha(sqlite3* db, char**, const void*);
  static int AlEmpezar(unsigned tipo, void*, void* sentencia, void* texto);
  static int Progreso(void*);
  std::atomic<int> objetivo_{0};
  std::atomic<int> contadas_{0};
  std::atomic<bool> interrumpir_{false};
  std::atomic<bool> disparada_{false};
};
