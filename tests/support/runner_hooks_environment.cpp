// Every test program runs with the runner's hooks installed, as the runner has them from start-up.
#include <gtest/gtest.h>

#include "runner/run/runner_hooks.h"

namespace {
class RunnerHooksEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallRunnerHooks(); }
};

[[maybe_unused]] ::testing::Environment* const g_runnerHooks =
    ::testing::AddGlobalTestEnvironment(new RunnerHooksEnvironment);
}  // namespace
