/*
 * Wraps the clock, process, environment and debugger calls the library needs, and builds its log
 * and assertion failure on them. The log's settings are read once, at the first Log call, so later
 * changes to the environment have no effect on it. AssertionFailed sends its text through Log and
 * then to standard error before ending the process.
 */
#include "runner/rollback/rollback_platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace Rollback {

namespace {

// The clock's start: zero until the first call.
timespec g_clockStart{};

}  // namespace

uint32_t RollbackPlatform::GetCurrentTimeMS() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (g_clockStart.tv_sec == 0 && g_clockStart.tv_nsec == 0) {
        g_clockStart = now;
        return 0;
    }
    int64_t seconds = static_cast<int64_t>(now.tv_sec) - g_clockStart.tv_sec;
    // This part can be negative, hence the signed type: from 1.9 s to 3.1 s gives 2 s and
    // -800000000 ns, so 2000 - 800 = 1200 ms.
    int64_t nanoseconds = static_cast<int64_t>(now.tv_nsec) - g_clockStart.tv_nsec;
    return static_cast<uint32_t>(seconds * 1000 + nanoseconds / 1000000);
}

uint32_t RollbackPlatform::GetProcessID() {
    return static_cast<uint32_t>(getpid());
}

void RollbackPlatform::AssertFailed(const char* message) {
    fprintf(stderr, "%s\n", message);
    fflush(stderr);
}

int RollbackPlatform::CreateDirectory(const char* path) {
    return mkdir(path, 0755);
}

int RollbackPlatform::GetConfigInt(const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? atoi(value) : 0;
}

bool RollbackPlatform::GetConfigBool(const char* name) {
    const char* value = getenv(name);
    return value != nullptr && strcasecmp(value, "true") == 0;
}

bool RollbackPlatform::IsTraced() {
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr) return false;
    char line[256];
    bool traced = false;
    while (fgets(line, sizeof(line), status) != nullptr) {
        if (strncmp(line, "TracerPid:", 10) == 0) {
            // A pid of 0 means no tracer; atoi skips the blank after the ten-character label.
            traced = atoi(line + 10) != 0;
            break;
        }
    }
    fclose(status);
    return traced;
}

void RollbackPlatform::DebugBreak() {
    if (IsTraced()) raise(SIGTRAP);
}

namespace {

// The initializers run in declaration order, so enabled must stay ahead of the two fields that use
// it.
struct LogState {
    bool enabled = RollbackPlatform::GetConfigBool("ggpo_log");
    bool toFile = enabled && RollbackPlatform::GetConfigBool("ggpo_log_file");
    uint32_t start = enabled ? RollbackPlatform::GetCurrentTimeMS() : 0;
    FILE* file = nullptr;
};

LogState& TheLog() {
    static LogState state;
    return state;
}

}  // namespace

void Log(const char* format, ...) {
    LogState& log = TheLog();
    if (!log.enabled) return;
    // If the file cannot be opened, the message goes to standard output and the next one tries
    // again.
    if (log.toFile && log.file == nullptr) {
        char name[64];
        snprintf(name, sizeof(name), "log-%u.log", RollbackPlatform::GetProcessID());
        log.file = fopen(name, "w");
    }
    int32_t elapsed = static_cast<int32_t>(RollbackPlatform::GetCurrentTimeMS() - log.start);
    FILE* out = log.file != nullptr ? log.file : stdout;
    fprintf(out, "%d.%03d : ", elapsed / 1000, elapsed % 1000);
    va_list arguments;
    va_start(arguments, format);
    vfprintf(out, format, arguments);
    va_end(arguments);
    // Flushing each message keeps it in the file even if the process crashes right afterwards.
    if (out == log.file) fflush(out);
}

void AssertionFailed(const char* text, const char* source, int line) {
    char message[1024];
    snprintf(message, sizeof(message), "Assertion: %s @ %s:%d (pid:%u)", text, source, line,
             RollbackPlatform::GetProcessID());
    Log("%s\n\n\n\n", message);
    RollbackPlatform::AssertFailed(message);
    exit(1);
}

}  // namespace Rollback
