#pragma once
// What the benchmarks share: a temporary folder of their own with a
// database and the program started on it, the bare SQLite reading their
// figures are compared with (on a connection set up as the program's own),
// the check of a list's lines against its statement's rows, the paired
// runs, the heap in use, the ratio counters, the brief mode CI runs them in
// and a main that runs them headless and fails when a check failed.
//
// Every figure is printed as a ratio to its bare counterpart measured in the
// same run (no time unit), so the numbers hold on a noisy machine.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "demo_db.h"
#include "lots/registro_lotes.h"
#include "platform/aplicacion.h"
#include "platform/cls_entorno.h"
#include "platform/controles/listview.h"
#include "platform/datos/cls_datos.h"
#include "platform/datos/sqlite_funciones.h"
#include "platform/interaccion_guionada.h"
#include "platform/programa.h"
#include "session/mod_global.h"
#include "support/inicio_programa.h"

// A temporary folder of the benchmark's own with a database in it: the
// demo data of the options given, else the schema alone. Removed when the
// benchmark program ends.
class CarpetaBench {
 public:
  CarpetaBench() { demo::CreaEsquema(Base()); }
  explicit CarpetaBench(const demo::Opciones& o) { demo::CreaBaseDemo(Base(), o); }
  QString Ruta() const { return dir_.path(); }
  QString Base() const { return dir_.filePath(QStringLiteral("demo.db")); }
  // The program started as its command line starts it, on this database
  // (more keys of the line in otrasClaves): its connection and settings
  // then stand as in a session.
  void IniciaPrograma(const QString& otrasClaves = QString()) const {
    ReiniciaEstadoGlobal();
    programa::FijaCarpeta(Ruta());
    IniciaSesion(QStringLiteral("demo.db"), QStringLiteral("supervisor"), otrasClaves);
  }

 private:
  QTemporaryDir dir_{QDir::temp().filePath(QStringLiteral("zamolid-bench-XXXXXX"))};
};

// The middle value of a set of timings.
inline double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The connection settings that change how fast SQLite reads: the page
// cache's size and the memory mapping. Unset, a connection keeps SQLite's
// own defaults. DelPrograma: as the program's connected database reports
// them, for a bare connection to take the same.
struct AjustesSqlite {
  std::optional<long long> mmap;
  std::optional<long long> cache;
  static AjustesSqlite DelPrograma() {
    AjustesSqlite a;
    Recordset rs;
    gDatos.AbreRecordset(QStringLiteral("PRAGMA mmap_size"), rs);
    if (!rs.Bof()) a.mmap = rs.Fields(0).Value().toLongLong();
    gDatos.AbreRecordset(QStringLiteral("PRAGMA cache_size"), rs);
    if (!rs.Bof()) a.cache = rs.Fields(0).Value().toLongLong();
    return a;
  }
  QString Descripcion() const {
    const auto uno = [](const std::optional<long long>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    return QStringLiteral("mmap %1 cache %2").arg(uno(mmap), uno(cache));
  }
};

// What a bare connection registers and how it is opened.
enum class Registro {
  Programa,          // the program's collation and functions, no mutexes, as the program opens it
  ColacionSola,      // the collation alone: LIKE, UPPER and the rest are SQLite's own
  DefectosDeSqlite,  // the collation alone on a connection opened as SQLite opens one by default
};

// A bare connection: SQLite's own C interface on the same file, opened
// read-write as registro says, with the page-cache and memory-mapping
// settings given, nothing else.
class BaseDesnuda {
 public:
  BaseDesnuda(const QString& archivo, const AjustesSqlite& a, Registro registro = Registro::Programa) {
    const int mutex = registro == Registro::DefectosDeSqlite ? 0 : SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db_, SQLITE_OPEN_READWRITE | mutex, nullptr) !=
        SQLITE_OK)
      return;
    if (registro != Registro::Programa)
      sqlite3_create_collation(db_, "CI", SQLITE_UTF8, nullptr, [](void*, int na, const void* x, int nb, const void* y) {
        return sqlite_sql::ComparaCI(static_cast<const char*>(x), na, static_cast<const char*>(y), nb);
      });
    else
      sqlite_sql::RegistraFunciones(db_);
    sqlite3_extended_result_codes(db_, 0);
    QString ajustes;
    if (a.mmap) ajustes += QStringLiteral("PRAGMA mmap_size = %1;").arg(*a.mmap);
    if (a.cache) ajustes += QStringLiteral("PRAGMA cache_size = %1;").arg(*a.cache);
    if (!ajustes.isEmpty()) sqlite3_exec(db_, ajustes.toUtf8().constData(), nullptr, nullptr, nullptr);
  }
  ~BaseDesnuda() { sqlite3_close(db_); }
  sqlite3* Conexion() const { return db_; }
  BaseDesnuda(const BaseDesnuda&) = delete;
  BaseDesnuda& operator=(const BaseDesnuda&) = delete;

  // Reads every column of the statement's current row, each as the type it
  // is stored in; a sum of what was read, so nothing is left unread.
  static long long LeeFila(sqlite3_stmt* st) {
    long long total = 0;
    for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: total += sqlite3_column_int64(st, i); break;
        case SQLITE_FLOAT: total += static_cast<long long>(sqlite3_column_double(st, i)); break;
        case SQLITE_TEXT:
          benchmark::DoNotOptimize(sqlite3_column_text(st, i));
          total += sqlite3_column_bytes(st, i);
          break;
        case SQLITE_BLOB:
          benchmark::DoNotOptimize(sqlite3_column_blob(st, i));
          total += sqlite3_column_bytes(st, i);
          break;
        default: break;
      }
    }
    return total;
  }
  // Steps the statement to its end reading every column of every row, each
  // as the type it is stored in (a whole number, a real, the bytes of a text
  // or a blob); the rows read, -1 when it does not prepare or would write.
  long Lee(const QString& sql) {
    const QByteArray t = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, t.constData(), static_cast<int>(t.size()), &st, nullptr) != SQLITE_OK ||
        !sqlite3_stmt_readonly(st)) {
      sqlite3_finalize(st);
      return -1;
    }
    long filas = 0;
    long long total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++filas;
      total += LeeFila(st);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(total);
    return filas;
  }
  // Every column, as text, of every paso-th row (the first row, then one
  // each paso) and of the last row, with the row's position (0 the first):
  // what a benchmark compares the lines it measured with. The names of the
  // columns go to columnas.
  std::vector<std::pair<long, QStringList>> Muestra(const QString& sql, long paso, QStringList* columnas = nullptr) {
    std::vector<std::pair<long, QStringList>> filas;
    const QByteArray t = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, t.constData(), static_cast<int>(t.size()), &st, nullptr) != SQLITE_OK) return filas;
    for (int i = 0; columnas && i < sqlite3_column_count(st); ++i)
      *columnas << QString::fromUtf8(sqlite3_column_name(st, i));
    std::pair<long, QStringList> ultima{-1, {}};
    for (long fila = 0; sqlite3_step(st) == SQLITE_ROW; ++fila) {
      ultima = {fila, {}};
      for (int i = 0; i < sqlite3_column_count(st); ++i)
        ultima.second << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                           sqlite3_column_bytes(st, i));
      if (fila % paso == 0) filas.push_back(ultima);
    }
    sqlite3_finalize(st);
    if (ultima.first >= 0 && ultima.first % paso != 0) filas.push_back(ultima);
    return filas;
  }
  // Runs statements, each prepared and stepped to its end (the rows of a
  // read each read whole), in one transaction that takes the write lock
  // first (as the program runs a batch); the rows they changed, -1 on a
  // failure.
  long Escribe(const QStringList& sentencias) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
    long cambiadas = 0;
    long long leido = 0;
    for (const QString& s : sentencias) {
      const QByteArray t = s.toUtf8();
      sqlite3_stmt* st = nullptr;
      bool bien = sqlite3_prepare_v2(db_, t.constData(), static_cast<int>(t.size()), &st, nullptr) == SQLITE_OK;
      int rc = SQLITE_DONE;
      while (bien && (rc = sqlite3_step(st)) == SQLITE_ROW) leido += LeeFila(st);
      bien = bien && rc == SQLITE_DONE;
      if (bien && !sqlite3_stmt_readonly(st)) cambiadas += sqlite3_changes(db_);
      sqlite3_finalize(st);
      if (!bien) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return -1;
      }
    }
    benchmark::DoNotOptimize(leido);
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? cambiadas : -1;
  }
  // A value held as a plain C program holds one to bind: NULL, a whole
  // number, a real or the bytes of a text.
  struct Valor {
    int tipo = SQLITE_NULL;
    sqlite3_int64 entero = 0;
    double real = 0;
    QByteArray texto;
  };
  using Filas = std::vector<std::vector<Valor>>;
  // Rows of values turned, once, into values to bind, each as the type it
  // holds (NULL, a whole number, a real or a text).
  static Filas ParaLigar(const std::vector<std::vector<QVariant>>& filas) {
    Filas r;
    for (const auto& fila : filas) {
      std::vector<Valor> f;
      for (const QVariant& v : fila) {
        Valor x;
        if (v.isNull()) {
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
          x.tipo = SQLITE_INTEGER;
          x.entero = v.toLongLong();
        } else if (v.typeId() == QMetaType::Double) {
          x.tipo = SQLITE_FLOAT;
          x.real = v.toDouble();
        } else {
          x.tipo = SQLITE_TEXT;
          x.texto = v.toString().toUtf8();
        }
        f.push_back(std::move(x));
      }
      r.push_back(std::move(f));
    }
    return r;
  }
  long Inserta(const QString& sql, const std::vector<std::vector<QVariant>>& filas) {
    return Inserta(sql, ParaLigar(filas));
  }
  // Inserts rows through one prepared statement with a "?" per value, in one
  // transaction that takes the write lock first, each value bound as it is
  // held (sqlite3_bind_int64, _double, _text, _null); every return code is
  // checked. The rows inserted, -1 on any failure (nothing inserted).
  long Inserta(const QString& sql, const Filas& filas) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return -1;
    const QByteArray t = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    bool bien = sqlite3_prepare_v2(db_, t.constData(), static_cast<int>(t.size()), &st, nullptr) == SQLITE_OK;
    long puestas = 0;
    for (size_t f = 0; bien && f < filas.size(); ++f) {
      const std::vector<Valor>& fila = filas[f];
      for (int i = 0; bien && i < static_cast<int>(fila.size()); ++i) {
        const Valor& v = fila[static_cast<size_t>(i)];
        int rc;
        switch (v.tipo) {
          case SQLITE_INTEGER: rc = sqlite3_bind_int64(st, i + 1, v.entero); break;
          case SQLITE_FLOAT: rc = sqlite3_bind_double(st, i + 1, v.real); break;
          case SQLITE_TEXT:
            rc = sqlite3_bind_text(st, i + 1, v.texto.constData(), static_cast<int>(v.texto.size()), SQLITE_STATIC);
            break;
          default: rc = sqlite3_bind_null(st, i + 1); break;
        }
        bien = rc == SQLITE_OK;
      }
      bien = bien && sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db_) == 1 && sqlite3_reset(st) == SQLITE_OK;
      if (bien) ++puestas;
    }
    bien = sqlite3_finalize(st) == SQLITE_OK && bien;
    if (!bien || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return -1;
    }
    return puestas;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Seconds one read of the statement takes on a bare connection; the rows
// read go to filas.
inline double UnaLectura(BaseDesnuda& b, const QString& sql, long* filas = nullptr) {
  QElapsedTimer r;
  r.start();
  const long n = b.Lee(sql);
  const double s = r.nsecsElapsed() / 1e9;
  if (filas) *filas = n;
  return s;
}

// Seconds the statements take stepped in turn on the bare connection, each
// read as Lee reads it: a run of the statements a work was seen to send.
// -1 when one does not prepare there or would write.
inline double LecturasDesnudas(BaseDesnuda& b, const QStringList& sentencias) {
  QElapsedTimer t;
  t.start();
  for (const QString& s : sentencias)
    if (b.Lee(s) < 0) return -1;
  return t.nsecsElapsed() / 1e9;
}

// The lines of a list against the rows of the statement that fills it, read
// bare: one line per row (filas, as many as a timed bare read counted), and
// a sample of about a hundred (the last row among them) each showing its
// row (muestraSuFila(line, the row's columns as text)). Empty when they
// agree, else what differs.
template <class MuestraSuFila>
QString ComparaLineas(ListView& lista, BaseDesnuda& b, const QString& sql, long filas, MuestraSuFila&& muestraSuFila) {
  auto& lineas = lista.ListItems();
  if (lineas.Count() != filas || filas == 0) return QStringLiteral("the list does not hold one line per row of the statement");
  const auto muestra = b.Muestra(sql, std::max(1L, filas / 100));
  if (muestra.empty() || muestra.back().first != filas - 1) return QStringLiteral("the statement read another number of rows");
  for (const auto& [fila, valores] : muestra)
    if (!muestraSuFila(lineas(static_cast<int>(fila + 1)), valores))
      return QStringLiteral("line %1 does not show its row").arg(fila + 1);
  return QString();
}

// A work timed in turn with its bare counterpart (the work, the bare one,
// the work again...): a change in the machine's speed during the run falls
// on both sides of each pair, and the ratio printed is the median of the
// pairs' ratios.
class Parejas {
 public:
  void Agrega(double medido, double desnudo) {
    if (desnudo > 0) cocientes_.push_back(medido / desnudo);
  }
  double Proporcion() const { return Mediana(cocientes_); }
  size_t Cuantas() const { return cocientes_.size(); }

 private:
  std::vector<double> cocientes_;
};

// Runs the body once as one iteration of a manually timed benchmark; its
// time also goes to tiempos.
template <typename Cuerpo>
void Mide(benchmark::State& state, std::vector<double>& tiempos, Cuerpo&& cuerpo) {
  QElapsedTimer t;
  t.start();
  cuerpo();
  const double s = t.nsecsElapsed() / 1e9;
  state.SetIterationTime(s);
  tiempos.push_back(s);
}

// Bytes of heap in use.
inline double MemoriaEnUso() { return static_cast<double>(mallinfo2().uordblks); }

// The pairs' ratio as a plain number (no time unit attached), and how many
// pairs it rests on.
inline void Proporcion(benchmark::State& state, const char* nombre, const Parejas& parejas) {
  state.counters[nombre] = benchmark::Counter(parejas.Proporcion());
  state.counters["parejas"] = static_cast<double>(parejas.Cuantas());
}

// Whether this is a brief run (ZAMOLID_BENCH_BREVE set, as CI runs them):
// every benchmark once, on its smaller sizes, so that each check runs.
inline bool Breve() { return !qEnvironmentVariableIsEmpty("ZAMOLID_BENCH_BREVE"); }

// How long a benchmark runs, for Apply: at least that many seconds, or that
// many iterations; once in a brief run.
template <double Segundos>
void Durante(benchmark::internal::Benchmark* b) {
  if (Breve()) b->Iterations(1);
  else b->MinTime(Segundos);
}
template <int N>
void Veces(benchmark::internal::Benchmark* b) {
  b->Iterations(Breve() ? 1 : N);
}

// The sizes a benchmark runs on; in a brief run those up to the cap, or the
// cap alone when every size is beyond it.
inline std::vector<int64_t> Tamanos(std::vector<int64_t> v, int64_t tope) {
  if (!Breve()) return v;
  std::erase_if(v, [tope](int64_t n) { return n > tope; });
  if (v.empty()) v.push_back(tope);
  return v;
}

// The display reporter the command line asks for, counting the runs whose
// check failed (state.SkipWithError) as it passes every report on.
class CuentaErrores : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& c) override { return informe_->ReportContext(c); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) errores_ += r.error_occurred ? 1 : 0;
    informe_->ReportRuns(runs);
  }
  void Finalize() override { informe_->Finalize(); }
  int Errores() const { return errores_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> informe_{benchmark::CreateDefaultDisplayReporter()};
  int errores_ = 0;
};

// Runs the registered benchmarks on the offscreen platform, with scripted
// interactions so that nothing waits for a person. alTerminar runs while the
// application still stands (to release widgets the benchmarks kept). Ends
// with 1 when a check failed or the filter chose no benchmark, else 0.
inline int CorreBenchmarks(int argc, char** argv, const std::function<void()>& alTerminar = {}) {
  // SQLite as the program sets it up, also for the databases the benchmarks
  // make before the program's first connection.
  sqlite_sql::ConfiguraUnSoloHilo();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Aplicacion app(argc, argv);
  RegistraDialogosLotes();
  gEntorno.FijaIdentidad(QStringLiteral("bench"), QStringLiteral("bench"));
  Interaccion::Instala(std::make_unique<InteraccionGuionada>());
  benchmark::Initialize(&argc, argv);
  CuentaErrores informe;
  const size_t corridos = benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  if (alTerminar) alTerminar();
  if (informe.Errores() > 0) std::fprintf(stderr, "%d benchmark(s) failed their check\n", informe.Errores());
  return informe.Errores() > 0 || corridos == 0 ? 1 : 0;
}
