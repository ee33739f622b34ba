/*
 * Keeps two tables: the loaded entries in State() and the public g_GL that callers use. Without
 * counting, g_GL is a copy of the loaded table; with counting, it holds wrappers that add to a
 * counter and call through the loaded table. Loading or resetting can therefore change the entries
 * underneath while the wrappers stay in place.
 */
#include "runner/platform/gl_dispatch.h"

#include <type_traits>

namespace {

// What each entry does without a context: nothing, answering zero.
template <typename F>
struct NoContext;
template <typename R, typename... A>
struct NoContext<R (*)(A...)> {
    static R Call(A...) {
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

struct DispatchState {
    GLDispatch loaded;  // the context's entries, or the stubs
    bool isLoaded = false;
    bool counting = false;
    int64_t counts[kGL_FunctionCount] = {};
};

GLDispatch Stubs() {
    GLDispatch table;
#define ZV_GL_STUB(member, type) table.member = NoContext<type>::Call;
    ZV_GL_FUNCTIONS(ZV_GL_STUB)
#undef ZV_GL_STUB
    return table;
}

DispatchState& State() {
    // Built on first use, with stubs in the loaded table, so a wrapper has something to call even
    // before any context.
    static DispatchState state{Stubs()};
    return state;
}

// Counts a call of entry I, then makes it through the loaded table.
template <int32_t I, typename F>
struct Counted;
template <int32_t I, typename R, typename... A>
struct Counted<I, R (*)(A...)> {
    // The member pointer is a template argument, so each entry gets its own plain function that
    // fits the table's pointer type.
    template <R (*GLDispatch::*Member)(A...)>
    static R Call(A... args) {
        DispatchState& state = State();
        ++state.counts[I];
        return (state.loaded.*Member)(args...);
    }
};

void InstallCounters() {
#define ZV_GL_COUNTED(member, type) \
    g_GL.member = Counted<kGL_##member, type>::template Call<&GLDispatch::member>;
    ZV_GL_FUNCTIONS(ZV_GL_COUNTED)
#undef ZV_GL_COUNTED
}

// Expanded from the same list as GLFunctionId, so an id indexes its own name.
constexpr const char* kNames[] = {
#define ZV_GL_NAME(member, type) "gl" #member,
    ZV_GL_FUNCTIONS(ZV_GL_NAME)
#undef ZV_GL_NAME
};

}  // namespace

GLDispatch g_GL = Stubs();

bool GL_LoadDispatch(GLProcLoader loader) {
    DispatchState& state = State();
    // Starting from stubs keeps entries of an earlier context from surviving where the new loader
    // has none.
    state.loaded = Stubs();
    bool complete = true;
    if (loader == nullptr) return false;
#define ZV_GL_LOAD(member, type)                                \
    if (void* entry = loader("gl" #member); entry != nullptr) { \
        state.loaded.member = reinterpret_cast<type>(entry);    \
    } else {                                                    \
        complete = false;                                       \
    }
    ZV_GL_FUNCTIONS(ZV_GL_LOAD)
#undef ZV_GL_LOAD
    state.isLoaded = true;
    // While counting, g_GL must keep its wrappers; they read the loaded table at each call and so
    // reach the new entries.
    if (!state.counting) g_GL = state.loaded;
    return complete;
}

void GL_ResetDispatch() {
    DispatchState& state = State();
    state.loaded = Stubs();
    state.isLoaded = false;
    if (!state.counting) g_GL = state.loaded;
}

bool GL_DispatchLoaded() {
    return State().isLoaded;
}

const char* GL_FunctionName(GLFunctionId id) {
    return id >= 0 && id < kGL_FunctionCount ? kNames[id] : "";
}

void GL_StartCounting() {
    DispatchState& state = State();
    GL_ResetCallCounts();
    // When counting is already on, only the counts restart; installing again would overwrite an
    // entry a test has replaced.
    if (state.counting) return;
    state.counting = true;
    InstallCounters();
}

void GL_StopCounting() {
    DispatchState& state = State();
    if (!state.counting) return;
    state.counting = false;
    // Copies the whole table, so replaced members are undone too. The counts remain readable until
    // the next reset.
    g_GL = state.loaded;
}

bool GL_Counting() {
    return State().counting;
}

void GL_ResetCallCounts() {
    for (int64_t& count : State().counts) count = 0;
}

int64_t GL_CallCount(GLFunctionId id) {
    return id >= 0 && id < kGL_FunctionCount ? State().counts[id] : 0;
}

int64_t GL_TotalCallCount() {
    int64_t total = 0;
    for (int64_t count : State().counts) total += count;
    return total;
}
