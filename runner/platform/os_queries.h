// Answers about the machine and the user's environment, and the services of other platforms
// that do nothing here.
#pragma once

#include <cstdint>

// The language code (two letters, e.g. "en") and the region code (e.g. "US") from the locale
// environment, read once and kept. Without a language the code is "en", without a region "".
const char* GetLanguageString();
const char* GetRegionString();
// Parsing behind them, for a locale text such as "en_GB.UTF-8".
const char* LanguageFromLocale(const char* locale, char code[3]);  // null when the text names none
const char* RegionFromLocale(const char* locale, char region[8]);

// The game window's resolution in dots per inch: 72 per window point, times the drawable's pixels
// per point (from the window back end, window_services.h); 0 while there is no window.
float GetDPIX();
float GetDPIY();
// True when an interface other than loopback is up and has an address. The argument is ignored.
bool GetIsNetworkConnected(bool attempt);
// The kernel release packed as major << 24 + (minor << 12 & 0xFFF000) + (third & 0xFFF).
double GetVersionM();
double PackVersion(const char* release);
bool DirectoryExists(const char* path);
// Opens the URL with the desktop's default handler (xdg-open, started without a shell). Text
// without a URL scheme opens nothing.
void OpenURL(const char* text);
bool IsOpenableURL(const char* text);

// One screen of GetMonitorInfo: bits per sample, resolution and size.
struct MonitorRecord {
    int bitsPerSample, dpiX, dpiY, width, height;
};
// "<count>" then ",(bits, dpiX, dpiY, width, height)" per screen; a copy from the system
// allocator that the caller frees.
char* FormatMonitorInfo(const MonitorRecord* screens, int count);
// The displays the window back end lists (each at 72 dots per inch, its desktop size); "0" without
// one, or until its video layer has been started.
char* GetMonitorInfo();

// The device identifier: SHA-1 of /etc/machine-id and the game id, never the raw id; without a
// machine id, of the first non-loopback hardware address; else of the game id alone. A copy
// from the system allocator that the caller frees.
char* GetUDID();
// The same from the given sources (tests point them at their own files).
void DeviceIdentifier(const char* machineIdPath, const char* networkFolder, char text[41]);

struct OsQueriesState {
    // The monotonic clock at program load: the zero of the millisecond clock.
    int64_t starttime = 0;
};
extern OsQueriesState g_OsQueries;

void Cloud_String_Save(const char* name, const char* text, void* callback);
void Cloud_Synchronise(void* callback);
void ZVPowersaveEnable(bool enable);
void ZVLockOrientation(bool lock);
void ZVAnalyticsEvent(const char* name);
void ZVAnalyticsEventExt(const char* name, int count, const char** pairs);
