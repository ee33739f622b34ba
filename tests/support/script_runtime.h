// Test support: the runtime as it stands once the game data is loaded, and helpers that
// run code expected to raise a script error.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runner/core/errors.h"
#include "runner/core/rvalue.h"

// Puts the runtime into its loaded state (script errors become exceptions) for the test's
// duration, and clears the error state before and after.
class ScriptRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The "message" member of a script exception's value, or a description of what else it held.
std::string ScriptErrorMessage(const ZVVQLException& exception);

// Runs the code; answers the message of the script error it raised, or "<no error>".
std::string CaptureScriptError(const std::function<void()>& code);
