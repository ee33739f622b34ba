// Feeds arbitrary bytes to the custom-content readers' gate and to the keys they look up: a name
// from the custom folder's listing, a picture or sound named inside a custom file, and a custom
// event, enemy or mystery file's text (the first byte picks which), its outcome lines' trigger
// names among them. An admitted name never leads outside its folder once its separators and ".."
// are resolved; an admitted file is no larger than the bound, its scan yields no more tokens than
// it has bytes, and every value the readers look up lies inside the text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/modloader/custom_files.h"
#include "game/utilities/ini_scanner.h"

namespace {

// Whether the path, joined to a folder and resolved as the file layer resolves it ('\' is a
// separator, "." and ".." resolved), stays inside that folder.
bool StaysInside(std::string_view name) {
    std::string joined = "/area/custom/" + std::string(name);
    for (char& c : joined)
        if (c == '\\') c = '/';
    std::string resolved = std::filesystem::path(joined).lexically_normal().string();
    return resolved.rfind("/area/custom/", 0) == 0 && resolved.size() > std::string("/area/custom/").size();
}

bool Inside(std::string_view part, std::string_view text) {
    return part.empty() ||
           (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

// The keys the custom event and enemy readers look up, by section.
const char* const kEventKeys[] = {"name",
                                  "location",
                                  "author",
                                  "contact",
                                  "flavor",
                                  "big",
                                  "image",
                                  "options",
                                  "character",
                                  "ending",
                                  "testa",
                                  "a_required",
                                  "load_sound",
                                  "x1",
                                  "active",
                                  "pack",
                                  "difficulty",
                                  "winprizea",
                                  "winnumbera",
                                  "extra_failprizec",
                                  "extra_failnumberc",
                                  "wineffectb",
                                  "draw_ui"};
// The outcome lines' kind and value keys that may hand the run to another file by its name.
const char* const kTriggerLines[][2] = {{"winprizea", "winnumbera"}, {"failprizea", "failnumbera"},
                                        {"winprizeb", "winnumberb"}, {"failprizeb", "failnumberb"},
                                        {"winprizec", "winnumberc"}, {"failprizec", "failnumberc"}};
// The pictures and music files a custom mystery file names, by section and key.
const char* const kMysteryFiles[][2] = {
    {"mystery", "art"},          {"mystery", "custom_ui"}, {"mystery", "mystery_sound"},
    {"mystery", "combat_sound"}, {"intro", "art"},         {"progress", "background"},
    {"ending_a", "end_img"},     {"ending_b", "end_img"},  {"ending_c", "end_img"},
    {"card_a", "art"},           {"card_b", "art"},
};
const char* const kEnemyKeys[] = {"name",  "subtitle",   "type",     "location", "health",
                                  "art01", "art02",      "artfreq",  "exp",      "damagetype",
                                  "hit05", "prize_type", "weakness", "ending",   "can_run"};

// The value the last pair of the key in the section gives (the readers' look-up), or nothing.
std::string_view LookUp(const game_ini::IniScan& scan, std::string_view section, std::string_view key) {
    std::string_view current, found;
    for (const game_ini::IniToken& token : scan.tokens) {
        if (token.kind == game_ini::IniToken::Kind::kHeader) current = token.text;
        if (token.kind == game_ini::IniToken::Kind::kPair && current == section && token.key == key)
            found = token.value;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            if (game_custom::CheckFileName(rest) == game_custom::NameFault::kNone &&
                (!StaysInside(rest) || rest.find('/') != std::string_view::npos))
                abort();
            break;
        case 1:
            if (game_custom::CheckRelativePath(rest) == game_custom::NameFault::kNone && !StaysInside(rest))
                abort();
            break;
        default: {
            if (static_cast<int64_t>(rest.size()) > game_custom::kMostCustomFileBytes) return 0;
            game_ini::IniScan scan = game_ini::ScanIni(rest);
            if (scan.tokens.size() > rest.size() + 1) abort();
            for (const char* key : kEventKeys)
                if (!Inside(LookUp(scan, "event", key), rest)) abort();
            for (const char* key : kEnemyKeys)
                if (!Inside(LookUp(scan, "enemy", key), rest)) abort();
            // A trigger's file name (below the working directory) is refused or stays below it.
            for (const auto& line : kTriggerLines) {
                std::string_view kind = LookUp(scan, "event", line[0]);
                if (kind != "trigger_event" && kind != "trigger_enemy") continue;
                std::string_view name = LookUp(scan, "event", line[1]);
                if (!Inside(name, rest)) abort();
                if (game_custom::CheckRelativePath(name) == game_custom::NameFault::kNone &&
                    !StaysInside(name))
                    abort();
            }
            // A custom mystery's pictures and music files likewise.
            for (const auto& file : kMysteryFiles) {
                std::string_view name = LookUp(scan, file[0], file[1]);
                if (!Inside(name, rest)) abort();
                if (game_custom::CheckRelativePath(name) == game_custom::NameFault::kNone &&
                    !StaysInside(name))
                    abort();
            }
            // Every name the file gives a picture or sound is either refused or stays below the
            // folder.
            for (const char* key : {"image", "load_sound", "art01", "art02"}) {
                std::string_view name = LookUp(scan, key[0] == 'a' ? "enemy" : "event", key);
                if (game_custom::CheckRelativePath(name) == game_custom::NameFault::kNone &&
                    !StaysInside(name))
                    abort();
            }
        }
    }
    return 0;
}
