/*
 * Runs RapidCheck properties inside Google Test. Comprueba names the property after the running
 * test, and fixes its case count and seed unless RC_PARAMS is set. A listener counts cases and
 * shrink attempts for the long mode's report, and a failure becomes a Google Test failure carrying
 * the parameters that reproduce it. Entre draws over its whole interval whatever the generation
 * size.
 */
#include "support/propiedad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace propiedad {

namespace {

// Counts the cases run, for the long mode's report.
class Oyente : public rc::detail::TestListener {
 public:
  // Called by RapidCheck for each finished case and each shrink tried; only counting is needed, so
  // the end-of-test callback is empty.
  void onTestCaseFinished(const rc::detail::CaseDescription&) override { ++casos; }
  void onShrinkTried(const rc::detail::CaseDescription&, bool) override { ++reducciones; }
  void onTestFinished(const rc::detail::TestMetadata&, const rc::detail::TestResult&) override {}
  long casos = 0;
  long reducciones = 0;
};

}  // namespace

// Resizing to kNominalSize makes inRange span [desde, hasta) from the first case instead of
// narrowing with the size.
int Entre(int desde, int hasta) { return *rc::gen::resize(rc::kNominalSize, rc::gen::inRange(desde, hasta)); }

bool ModoLargo() { return std::getenv("RC_PARAMS") != nullptr; }

void Comprueba(int casos, rc::detail::Property propiedad) {
  // Needs a running Google Test, whose suite and test names form the property's id.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  rc::detail::TestMetadata metadata;
  metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
  metadata.description = info->name();
  const rc::detail::Configuration& config = rc::detail::configuration();
  rc::detail::TestParams params = config.testParams;
  if (!ModoLargo()) {
    params.maxSuccess = casos;
    // Without RC_PARAMS every run uses the same seed and casos cases, so the suite gives the same
    // answer each time.
    params.seed = 20261120;
  }
  Oyente oyente;
  const rc::detail::TestResult resultado =
      rc::detail::checkProperty(propiedad, metadata, params, oyente, config.reproduce);
  if (ModoLargo()) {
    std::cout << metadata.id << ": " << oyente.casos << " cases run, " << oyente.reducciones << " shrinks tried"
              << std::endl;
    // In long mode the success message is printed here too; a failure's message goes out through
    // ADD_FAILURE below.
    if (resultado.template is<rc::detail::SuccessResult>()) rc::detail::printResultMessage(resultado, std::cout);
    std::cout << std::endl;
  }
  if (!resultado.template is<rc::detail::SuccessResult>()) {
    std::ostringstream s;
    rc::detail::printResultMessage(resultado, s);
    // Prints the seed and case count actually used, so the line reproduces this run in either
    // mode.
    s << "\nRun it again with RC_PARAMS=\"seed=" << params.seed << " max_success=" << params.maxSuccess << "\"";
    ADD_FAILURE() << s.str();
  }
}

}  // namespace propiedad
