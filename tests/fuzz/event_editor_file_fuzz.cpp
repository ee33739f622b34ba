// Feeds arbitrary bytes to the event editor's file as its fields: the bytes, cut at each zero byte,
// are the texts of the editor's fields in the order the file lists them; "generate" writes the file
// into the custom folder of the booted game, and the custom event reader's ini library reads it
// back. Every field must read back exactly as it was typed (the oracle), the number of choices as
// "2", and no script error may escape.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/eventeditor/eventeditor.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "tests/fuzz/game_boot.h"

namespace {

ZVRValue Run(PFUNC_ZVC_SCRIPT script, std::initializer_list<ZVRValue> args) {
    return RunGameScript(script, args);
}

std::string Text(const ZVRValue& value) {
    return ValueText(value);
}

void Check(bool holds, const char* what, const std::string& typed, const std::string& read) {
    if (holds) return;
    fprintf(stderr, "event_editor_file_fuzz: %s\n[%s]\n[%s]\n", what, typed.c_str(), read.c_str());
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    PlayHarness& play = BootedGame();
    CInstance* menu = play.Find(game_objects::omenu_front);
    if (menu == nullptr) abort();
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }
    size_t next = 0;
    std::vector<std::string> typed;
    for (const event_editor::FileKey& key : event_editor::FileKeys()) {
        if (key.value == nullptr) {
            typed.emplace_back("2");
            continue;
        }
        typed.push_back(next < texts.size() ? texts[next++] : std::string());
        ZVVar(menu, *key.value) = ZVString(typed.back().c_str());
    }
    play.SetVar(menu, "temp_filename", ZVString("fuzzed"));
    event_editor::WriteEventFile(menu, menu);
    Check(!play.GameEnded(), "the write ended the game", play.EndReport(), "");

    ZVRValue document =
        Run(vql_Script_file_ini_open, {ZVRValue(play.Var(menu, "dir")) + ZVString("fuzzed.ovk")});
    size_t k = 0;
    for (const event_editor::FileKey& key : event_editor::FileKeys()) {
        ZVRValue read = Run(vql_Script_file_ini_read_string,
                            {document, ZVString("event"), ZVString(key.key), ZVString("<missing>")});
        Check(Text(read) == typed[k], key.key, typed[k], Text(read));
        ++k;
    }
    Run(vql_Script_file_ini_destroy, {document});
    Check(!play.GameEnded(), "the read ended the game", play.EndReport(), "");
    return 0;
}
