#include "runner/core/script_ref_call.h"

#include "runner/core/context_stack.h"
#include "runner/core/js_conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_ref.h"
#include "runner/core/zv_rvalue.h"

namespace {

constexpr int kInlineArguments = 16;

}  // namespace

int Call_ScriptRef(ZVObjectBase* self, ZVObjectBase* other, RValue* result, ZVObjectBase* method, int argc,
                   RValue* args) {
    if (method == nullptr || method->m_kind != OBJECT_KIND_SCRIPTREF) return JS_STATUS_FAILED;
    CScriptRef* ref = static_cast<CScriptRef*>(method);
    if (ref->m_boundThis.Kind() == VALUE_STRUCT) self = ref->m_boundThis.pObj;
    if (argc < 0) argc = 0;

    if (ref->m_callBuiltin != nullptr) {
        ZVContextScope context(self);  // self holds what the call stores
        ref->m_callBuiltin(*result, self, other, argc, args);
        return JS_STATUS_DONE;
    }
    if (ref->m_callCompiled != nullptr) {
        ZVRValue* inlinePointers[kInlineArguments];
        ZVRValue** pointers =
            argc <= kInlineArguments
                ? inlinePointers
                : static_cast<ZVRValue**>(ZVAlloc(sizeof(ZVRValue*) * static_cast<size_t>(argc)));
        for (int i = 0; i < argc; ++i) pointers[i] = static_cast<ZVRValue*>(&args[i]);
        struct FreePointers {
            ZVRValue** block;
            ZVRValue** inlineBlock;
            ~FreePointers() {
                if (block != inlineBlock) ZVFree(block);
            }
        } freePointers{pointers, inlinePointers};
        ZVContextScope context(self);  // self holds what the call stores
        ref->m_callCompiled(self, other, static_cast<ZVRValue&>(*result), argc, pointers);
        return JS_STATUS_DONE;
    }
    return JS_STATUS_FAILED;
}
