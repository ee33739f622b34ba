// Test support for the object layer: a fixture that starts every test with the collector idle
// and empty root maps, and a recorder for the engine's assertion hook.
#pragma once

#include <string>
#include <vector>

#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/variable_registry.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

// The loaded runtime of ScriptRuntimeTest, with the collector's state, the context stack and the
// array globals reset before and after each test.
class ObjectRuntimeTest : public ScriptRuntimeTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// ObjectRuntimeTest with the newer variable registry on, so variable names are read back from it
// (struct texts, property names).
class NamedVariablesRuntimeTest : public ObjectRuntimeTest {
protected:
    ScopedValue<bool> m_namedVariables{g_VariableRegistry.subFunctionsOption, true};
};

// Keeps the global struct and the object container as they were when it was made, and puts them
// back when it goes out of scope (as a fixture member: after the fixture's TearDown).
class SavedGlobalRoots {
private:
    ScopedValue<ZVObjectBase*> m_global{g_GlobalObjects.global};
    ScopedValue<GCObjectContainer*> m_container{g_GlobalObjects.container};
};

// Puts the collector back to idle: empty root maps and work list, no range, new objects in
// generation 0, copy-on-write on, the game not running.
void ResetObjectRuntime();

// Installs an assertion hook that records the expressions and lets the program go on; the
// previous hook comes back when it goes out of scope.
class AssertRecorder {
public:
    AssertRecorder();
    ~AssertRecorder();
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<std::string>& Expressions() const;
};

// The program-wide id of a variable name (registered when new).
int VarId(const char* name);
