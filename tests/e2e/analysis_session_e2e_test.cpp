// A scripted session on examples/sc_integrator.net: read, analyse, the denominator, a
// partial and the global numerator, the roots, quit; its transcript against a golden
// file whose numbers were derived by hand.
//
// The inverting integrator: C1 = 1 samples the input in phase 1 and dumps its charge
// into C2 = 4 at the op-amp's virtual ground in phase 2. After the switches and the
// op-amp have merged the tables, the unknowns are v1 and v4 in each phase and the
// system is (s = z^(1/2))
//      -1    0    0    0        rows: V1 in phase 1
//       0  -4s    0    4              charge at node 3, phase 1
//       0    0   -1    0              V1 in phase 2
//      -1    4    0  -4s              charge at nodes 2+3, phase 2
// with det = 16 (s^2 - 1) = 16 (z - 1): the normaliser 16 (condition number 1.6E+0001)
// and the monic denominator z - 1. For an input in phase 1, v4(phase 1) =
// -1 / (4 (z - 1)) gives the numerator -4, that is -0.25 after the normalisation, and
// v4(phase 2) = s v4(phase 1) gives -0.25 with shift 1; an input in phase 2 reaches no
// output. So N(4,1,1) = -0.25 and N(4) = -0.25 - 0.25 z^(1/2); the poles z = 1 spread
// into z^(1/2) = 1 and -1, the zero lies at z^(1/2) = -1.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_zolk.h"
#include "test_paths.h"

namespace zolk::e2e {
namespace {

TEST(AnalysisSessionE2e, ScIntegratorListings) {
  const std::filesystem::path dir = test::TempDirectory("session");
  test::CopyExample("sc_integrator.net", dir);
  const ScriptedRun run = RunScript(dir, "tests/e2e/scripts/sc_integrator_session.txt");
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "");
  const std::string golden =
      test::FileText(test::SourcePath("tests/e2e/golden/sc_integrator_session.log"));
  EXPECT_EQ(CompareTranscript(run.log, golden, 1e-12), "");
}

}  // namespace
}  // namespace zolk::e2e
