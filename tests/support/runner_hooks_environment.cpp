// Every test program runs with the runner's hooks installed, as the runner has them from start-up,
// on the null platform (no window, no input, no sound). The pixel tests draw on SDL's offscreen
// driver through tests/support/headless_gl.h; a test of the SDL back end installs its part itself.
#include <gtest/gtest.h>

#include "runner/platform/null/null_platform.h"
#include "runner/run/runner_hooks.h"

namespace {
class RunnerHooksEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InstallRunnerHooks();
        Null_InstallPlatform();
    }
};

[[maybe_unused]] ::testing::Environment* const g_runnerHooks =
    ::testing::AddGlobalTestEnvironment(new RunnerHooksEnvironment);
}  // namespace
