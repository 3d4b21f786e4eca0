#pragma once
// A property checked against a model, run from a Google Test.
//
// In the suite a property runs a fixed number of cases from a fixed seed, so
// the suite stays fast and gives the same answer on every run. RapidCheck's
// own variable RC_PARAMS runs it otherwise: with it set, its settings (a
// random seed unless it names one) take over, for instance
//   RC_PARAMS="max_success=5000" build/bin/test_vouchers --gtest_filter='*Modelo*'
// runs five thousand cases of every property of a program. A failure is
// shrunk to a small counterexample, printed with the RC_PARAMS line that
// reproduces it.
#include <rapidcheck.h>

#include <string>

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

}  // namespace propiedad
