// Preloaded by the idle benchmark into each program it measures (the game and its references
// alike): counts the frames the program presents, in the eight-byte file named by
// ZV_IDLE_SWAP_COUNT, which the benchmark reads while the program runs. The window's swap itself
// is passed on unchanged; without the file only the count is skipped.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

struct SDL_Window;

namespace {

using Count = std::atomic<int64_t>;
static_assert(Count::is_always_lock_free && sizeof(Count) == sizeof(int64_t));

Count* Presented() {
    static Count* count = []() -> Count* {
        const char* path = getenv("ZV_IDLE_SWAP_COUNT");
        if (path == nullptr) return nullptr;
        int file = open(path, O_RDWR);
        if (file < 0) return nullptr;
        void* at = mmap(nullptr, sizeof(Count), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        return at == MAP_FAILED ? nullptr : static_cast<Count*>(at);
    }();
    return count;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (next != nullptr) next(window);
    if (Count* count = Presented(); count != nullptr) count->fetch_add(1, std::memory_order_relaxed);
}
