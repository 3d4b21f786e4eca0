#pragma once
// A property checked against a model, run from a Google Test.
//
// In the suite a property runs a fixed number of cases from a fixed seed, so
// the suite stays fast and gives the same answer on every run. RapidCheck's
// own variable RC_PARAMS runs it otherwise: with it set, its settings (a
// random seed unless it names one) take over, for instance
//   RC_PARAMS="max_success=5000" build/bin/test_vouchers --gtest_filter='*Modelo*'
// runs five thousand cases of every property of a program. A failure is
// shrunk to a small counterexample, printed with the RC_PARAMS line (the
// seed and the number of cases) that runs it again.
#include <rapidcheck.h>

#include <string>
#include <vector>

namespace propiedad {

// Whether RC_PARAMS is set (the long mode).
bool ModoLargo();

// Runs the property (a callable taking its generated arguments, using
// RC_ASSERT and friends) as the current test: casos cases in the suite.
void Comprueba(int casos, rc::detail::Property propiedad);

template <typename Testable>
void Comprueba(int casos, Testable&& testable) {
  Comprueba(casos, rc::detail::toProperty(std::forward<Testable>(testable)));
}

// Generation helpers whose ranges do not depend on RapidCheck's generation
// size (its inRange and container narrow with it, so the first cases of a
// run would all be the smallest).
//
// A whole number in [desde, hasta).
int Entre(int desde, int hasta);
// Up to maximo values made by genera (at least one when alMenosUno); the
// list shrinks by dropping any of them.
template <typename F>
auto Varios(int maximo, F genera, bool alMenosUno = true) {
  using T = decltype(genera());
  auto g = rc::gen::resize(maximo, rc::gen::container<std::vector<T>>(
                                        rc::gen::resize(rc::kNominalSize, rc::gen::exec(genera))));
  return alMenosUno ? *rc::gen::nonEmpty(g) : *g;
}

}  // namespace propiedad
