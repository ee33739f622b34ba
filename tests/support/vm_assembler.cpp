/*
 * Turns an assembler's bytes into code entries and lends the interpreter the global string and
 * script tables a test needs. VMScriptTable::Set builds its scripts' code with MakeCode, and VMRun
 * hands an entry to VM::Exec. A pushed string is only an index into the string table, so code that
 * pushes strings must run while a VMStringScope over the same assembler's Strings() is alive.
 */
#include "tests/support/vm_assembler.h"

#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"

std::unique_ptr<CCode> VMAssembler::MakeCode(const char* name, int32_t arguments, int32_t locals) const {
    auto code = std::make_unique<CCode>(0, 0);
    // Bound to no compiled function: the entry runs its bytecode.
    code->i_pFunc = nullptr;
    code->i_offset = 0;
    int32_t size = m_writer.Written();
    auto* bytes = new unsigned char[size > 0 ? size : 1];
    if (size > 0) memcpy(bytes, m_writer.m_pBuffer, static_cast<size_t>(size));
    code->i_pVM = new VMBuffer(bytes, size, locals, arguments, true);
    code->i_pName = name;
    code->i_args = arguments;
    code->i_locals = locals;
    return code;
}

VMStringScope::VMStringScope(std::vector<const char*>& strings)
    : m_savedStrings(g_VmVariables.ppZVString), m_savedCount(g_VmVariables.ZVStringCount) {
    // The global points into the caller's vector: a PushString during the scope can move the
    // storage and leave the pointer stale.
    g_VmVariables.ppZVString = strings.data();
    g_VmVariables.ZVStringCount = static_cast<int32_t>(strings.size());
}

// Nested scopes must end in reverse order, since each puts back what it found.
VMStringScope::~VMStringScope() {
    g_VmVariables.ppZVString = m_savedStrings;
    g_VmVariables.ZVStringCount = m_savedCount;
}

VMScriptTable::VMScriptTable(int32_t count) {
    Script_Resize(count);
}

VMScriptTable::~VMScriptTable() {
    Script_Resize(0);
}

void VMScriptTable::Set(int32_t index, const VMAssembler& code, int32_t arguments, int32_t locals,
                        uint32_t codeFlags) {
    auto* script = new CScript();
    script->s_code = code.MakeCode("vql_Script_called", arguments, locals).release();
    script->s_code->i_flags = codeFlags;
    script->s_name = "vql_Script_called";
    Script_Set(index, script);
}

RValue VMRun(CCode* code, ZVObjectBase* self, int argc, RValue* args) {
    if (self == nullptr) self = g_GlobalObjects.global;
    RValue result;
    RValue_SetUndefined(&result);
    VM::Exec(code, self, self, &result, nullptr, argc, args);
    return result;
}
