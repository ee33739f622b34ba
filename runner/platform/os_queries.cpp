/*
 * Answers the engine's questions about the machine and its user from environment variables, system
 * calls and small system files. The parsing functions take their input as arguments, and the query
 * functions feed them the real values. Language and region are worked out on the first call and
 * kept; the other queries look again each time. A static object records the start time and seeds
 * the C library's generator before main. FormatMonitorInfo and GetUDID return strdup copies that
 * the caller must free.
 */
#include "runner/platform/os_queries.h"

#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runner/platform/game_identity.h"
#include "runner/platform/sha1.h"

// Defined above g_startupSeed, whose constructor writes to it: objects in one file are initialised
// in the order of their definitions.
OsQueriesState g_OsQueries;

namespace {

const char* const kDefaultLanguage = "en";

int64_t MonotonicMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole milliseconds, the rest cut off: 2 s and 345678901 ns give 2345. Setting the system's
    // date does not move this clock.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Start-up seeding, before main: the clock's zero, then the C library's generator (which the
// job manager's worker choice draws from) from the process id.
struct StartupSeed {
    StartupSeed() {
        g_OsQueries.starttime = MonotonicMilliseconds();
        srand(static_cast<unsigned>(getpid() + (MonotonicMilliseconds() - g_OsQueries.starttime)));
    }
} g_startupSeed;

// A variable that is set but empty counts as unset, so the search goes on to the next name. The
// result points into the environment and is not to be freed.
const char* FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = getenv(name);
        if (value != nullptr && value[0] != 0) return value;
    }
    return nullptr;
}

// A file that cannot be opened gives an empty line, which callers treat as no value.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

}  // namespace

// "de_AT.UTF-8" gives "de". Null means that the locale names no language, and code is then left
// unwritten.
const char* LanguageFromLocale(const char* locale, char code[3]) {
    if (locale == nullptr || strcmp(locale, "C") == 0 || strncmp(locale, "C.", 2) == 0 ||
        strcmp(locale, "POSIX") == 0) {
        return nullptr;
    }
    // The second character is read only when the first is a letter, so an empty text is not read
    // past its terminator.
    if (!isalpha(static_cast<unsigned char>(locale[0])) || !isalpha(static_cast<unsigned char>(locale[1]))) {
        return nullptr;
    }
    code[0] = static_cast<char>(tolower(static_cast<unsigned char>(locale[0])));
    code[1] = static_cast<char>(tolower(static_cast<unsigned char>(locale[1])));
    code[2] = 0;
    return code;
}

const char* RegionFromLocale(const char* locale, char region[8]) {
    region[0] = 0;
    if (locale == nullptr) return region;
    const char* underscore = strchr(locale, '_');
    if (underscore == nullptr) return region;
    int length = 0;
    // "pt_BR.UTF-8" gives "BR". The limit of 7 characters leaves the eighth byte for the
    // terminator.
    for (const char* p = underscore + 1; *p != 0 && *p != '.' && *p != '@' && length < 7; ++p)
        region[length++] = *p;
    region[length] = 0;
    return region;
}

// LANGUAGE lists the user's preferred languages in order; otherwise the messages locale.
const char* GetLanguageString() {
    static const std::string language = [] {
        std::string first;
        // Only the first entry counts: "de:fr" gives "de". If it yields no language, the locale
        // variables are tried next, not the list's second entry.
        if (const char* list = FirstSet({"LANGUAGE"}))
            first = std::string(list).substr(0, strcspn(list, ":"));
        char buffer[3];
        const char* code = LanguageFromLocale(first.empty() ? nullptr : first.c_str(), buffer);
        if (code == nullptr) code = LanguageFromLocale(FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}), buffer);
        // code may point into the local buffer, so the text is copied before the lambda returns.
        return std::string(code != nullptr ? code : kDefaultLanguage);
    }();
    return language.c_str();
}

const char* GetRegionString() {
    static const std::string region = [] {
        char code[8];
        return std::string(RegionFromLocale(FirstSet({"LC_ALL", "LANG"}), code));
    }();
    return region.c_str();
}

// True when some interface other than loopback is up with an IPv4 or IPv6 address; it does not
// show that any host can be reached.
bool GetIsNetworkConnected(bool) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (ifaddrs* entry = list; entry != nullptr && !connected; entry = entry->ifa_next) {
        // An entry may come without an address, so that is tested before the family is read.
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        int family = entry->ifa_addr->sa_family;
        connected = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return connected;
}

// Packs up to three numbers as first x 2^24 + second x 2^12 + third: "5.15.3-generic" gives
// 83886080 + 61440 + 3 = 83947523. Absent parts count as 0, and so does a null release. The sum
// stays below 2^48, which a double holds exactly.
double PackVersion(const char* release) {
    unsigned numbers[3] = {0, 0, 0};
    const char* p = release != nullptr ? release : "";
    for (int i = 0; i < 3 && isdigit(static_cast<unsigned char>(*p)); ++i) {
        unsigned value = 0;
        while (isdigit(static_cast<unsigned char>(*p)))
            value = (value * 10 + static_cast<unsigned>(*p++ - '0')) & 0xFFFFFF;
        numbers[i] = value;
        if (*p != '.') break;
        ++p;
    }
    return static_cast<double>(numbers[0]) * 16777216.0 +
           static_cast<double>((numbers[1] << 12) & 0xFFF000u) + static_cast<double>(numbers[2] & 0xFFFu);
}

double GetVersionM() {
    utsname name;
    if (uname(&name) != 0) return 0.0;
    return PackVersion(name.release);
}

bool DirectoryExists(const char* path) {
    // stat follows symbolic links, so a link to a directory counts as one.
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsOpenableURL(const char* text) {
    if (text == nullptr || !isalpha(static_cast<unsigned char>(text[0]))) return false;
    const char* p = text + 1;
    while (isalnum(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.') ++p;
    // Needs a scheme, a colon and something after it: "mailto:a" passes, "/tmp/a" and "http:" do
    // not.
    return *p == ':' && p[1] != 0;
}

void OpenURL(const char* text) {
    if (!IsOpenableURL(text)) return;
    // Two forks: the handler is reparented and reaped by the system, never left as a zombie.
    pid_t child = fork();
    if (child == 0) {
        // The middle process exits at once, so the waitpid below is short however long the handler
        // runs.
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* arguments[] = {program, const_cast<char*>(text), nullptr};
            // No shell is involved, so the text arrives as one argument. execvp returns only when
            // it fails, and the process then falls through to _exit.
            execvp(program, arguments);
        }
        _exit(0);
    }
    if (child > 0) waitpid(child, nullptr, 0);
}

// One 1920 x 1080 screen with 8 bits per sample at 96 dpi gives "1,(8, 96, 96, 1920, 1080)"; a
// count of 0 gives "0".
char* FormatMonitorInfo(const MonitorRecord* screens, int count) {
    std::string text = std::to_string(count);
    for (int i = 0; i < count; ++i) {
        char group[96];
        snprintf(group, sizeof(group), ",(%d, %d, %d, %d, %d)", screens[i].bitsPerSample, screens[i].dpiX,
                 screens[i].dpiY, screens[i].width, screens[i].height);
        text += group;
    }
    return strdup(text.c_str());
}

// The text is the SHA-1 of the machine id's first line, or failing that of a network address, with
// kGameId appended, so it depends on the game as well as the machine.
void DeviceIdentifier(const char* machineIdPath, const char* networkFolder, char text[41]) {
    std::string source = ReadFirstLine(machineIdPath);
    if (source.empty()) {
        std::vector<std::string> names;
        if (DIR* folder = opendir(networkFolder)) {
            while (dirent* entry = readdir(folder)) {
                if (entry->d_name[0] != '.' && strcmp(entry->d_name, "lo") != 0)
                    names.push_back(entry->d_name);
            }
            closedir(folder);
        }
        // readdir promises no order; sorting makes the same interfaces give the same choice on
        // each run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::string address = ReadFirstLine(std::string(networkFolder) + "/" + name + "/address");
            // Interfaces without a readable address or with an all-zero one are passed over, and
            // the first usable one in name order wins.
            if (!address.empty() && address != "00:00:00:00:00:00") {
                source = address;
                break;
            }
        }
    }
    source += kGameId;
    SHA1Context context;
    SHA1Reset(&context);
    SHA1Input(&context, reinterpret_cast<const unsigned char*>(source.data()),
              static_cast<unsigned>(source.size()));
    SHA1Result(&context);
    SHA1Text(&context, text);
}

char* GetUDID() {
    char text[41];
    DeviceIdentifier("/etc/machine-id", "/sys/class/net", text);
    return strdup(text);
}

void Cloud_String_Save(const char*, const char*, void*) {}
void Cloud_Synchronise(void*) {}
void ZVPowersaveEnable(bool) {}
void ZVLockOrientation(bool) {}
void ZVAnalyticsEvent(const char*) {}
void ZVAnalyticsEventExt(const char*, int, const char**) {}
