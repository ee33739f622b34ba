// Saving the run at home and continuing it after a restart, as a player does: the home's
// "saveprogress", the prompt's "confirmsave", the summary's "continue", the title's "continue";
// what [town] of save.ovk holds, what comes back and what is lost as the format has it; the
// items that do not fit in home storage; a save that cannot be written; a save cut at any write.
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/runsave/runsave.h"
#include "runner/core/runner_state.h"
#include "runner/data/save_area_files.h"
#include "runner/object/room.h"
#include "tests/game/run_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

namespace fs = std::filesystem;

std::string SavedBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RunSaveTest : public RunFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartRun(kSeed, 1, 2)); }

    // A carried item row named `name`.
    void Carry(const std::string& name) {
        CInstance* row = CreateInstance(play, 511, 0, game_objects::o_item_small);
        ASSERT_NE(row, nullptr);
        play.SetVar(row, "spell_name", ZVString(name.c_str()));
    }
    // The home screen's save prompt, as a player opens it from the hub.
    bool OpenSavePrompt() {
        if (OpenApartment() == nullptr || !PressButton("saveprogress")) return false;
        return WaitFor([&] { return Button("confirmsave").has_value(); }, "the save prompt");
    }
    // The run as the test leaves it before the save.
    void ShapeTheRun() {
        play.SetGlobal("mystery_completed", ZVRValue(true));
        play.SetGlobal("character_name", ZVString("Ann \"the Knife\" Oda"));
        for (auto [name, value] :
             {std::pair{"body", 7.0}, {"sanity", 6.0},       {"strength", 3.0},
              {"dexterity", 2.0},     {"perception", 4.0},   {"knowledge", 1.0},
              {"charisma", 5.0},      {"doom", 37.0},        {"level", 3.0},
              {"funds", 120.0},       {"cigarettes", 4.0},   {"ammo", 2.0},
              {"experience", 9.0},    {"ally_junko", 1.0},   {"status_hangover", 1.0},
              {"status_burn", 2.0},   {"upgrade_fame", 1.0}, {"townstatus_bloodmoon", 20.0},
              {"ally_iwa", 0.0},      {"ally_hiker", 0.0},   {"chosen_god", 2.0}})
            play.SetGlobal(name, ZVRValue(value));
        play.SetVar(RunScreen(), "my_minute", ZVRValue(12));
        play.SetVar(RunScreen(), "my_second", ZVRValue(30.5));
        for (int i = 0; i <= 10; ++i) ZVGlobal(g_VAR_storage)[i] = ZVString("");
        ZVGlobal(g_VAR_storage)[4] = ZVString("en small 12");
        ZVGlobal(g_VAR_storage)[10] = ZVString("en small 40");
        ZVGlobal(g_VAR_lighthouse_mystery)[1] = ZVRValue(5);
        // A crafted enemy name with line ends: one key, no new section or key.
        ZVGlobal(g_VAR_lighthouse_enemy)[1] = ZVString("Eel\r\n[achievement]\r\n1,1=1234");
        CInstance* spell = CreateInstance(play, 511, 0, game_objects::o_spell_small);
        play.SetVar(spell, "spell_name", MendName());
    }
    // The mend spell's name (element 0 of its text record).
    ZVRValue MendName() { return ZVAt(game_objects::_transl, g_VAR_trnsl_mend)[0]; }
    static constexpr uint32_t kSeed = 5;
};

// The whole way: the save writes [town] with "status" 1 and ends the run as a saved one; the
// summary's "continue" restarts the game; the title offers "continue", and the run comes back,
// key by key, as the format keeps it.
TEST_F(RunSaveTest, AQuitRunContinuesAfterTheRestart) {
    ShapeTheRun();
    Carry("en small 99");
    ASSERT_TRUE(OpenSavePrompt());
    ASSERT_TRUE(PressButton("confirmsave"));
    play.Step();
    EXPECT_EQ(Number(play.Global("death_screen")), 7);
    EXPECT_EQ(Number(play.Var(RunScreen(), "endscreen")), 1);

    PlayHarness::Ini save = play.ReadSave();
    std::map<std::string, std::string>& town = save["town"];
    EXPECT_EQ(town["status"], "1.000000");
    EXPECT_EQ(town.size(), 309u - 12u) << "every key once, the old-god lists absent";
    struct Key {
        const char* key;
        const char* text;
    };
    const Key keys[] = {
        {"slot[0]", "en small 99"},
        {"slot[4]", "en small 12"},
        {"slot[10]", "en small 40"},
        {"character[0,0]", nullptr},
        {"character[0,1]", "7.000000"},
        {"character[0,2]", "6.000000"},
        {"character[0,3]", "'Ann \"the Knife\" Oda'"},
        {"character[0,4]", "3.000000"},
        {"character[0,8]", "5.000000"},
        {"doom[0,0]", "37.000000"},
        {"doom[0,2]", "3.000000"},
        {"doom[0,3]", "12.000000"},
        {"doom[0,4]", nullptr},
        {"inventory[0,2]", "120.000000"},
        {"board[0]", "5"},
        {"board[5]", "Eel  [achievement]  1,1=1234"},
        {"kyoto[0,1]", "1.000000"},
        {"kyoto[0,22]", "2.000000"},
        {"kyoto[0,59]", "0.000000"},
        {"kyoto[1,15]", "1.000000"},
        {"osaka[1,0]", "1.000000"},
        {"osaka[2,20]", "1.000000"},
        {"osaka[2,1]", "0.000000"},
        {"stir[14]", "20.000000"},
    };
    for (const Key& k : keys) {
        ASSERT_EQ(town.count(k.key), 1u) << k.key;
        if (k.text != nullptr) {
            EXPECT_EQ(town[k.key], k.text) << k.key;
        }
    }
    EXPECT_EQ(save["achievement"].count("1,1") == 0 || save["achievement"]["1,1"] != "1234", true)
        << "a line end in a name adds no key";

    // The summary's "continue" saves the progress and restarts the game for a saved run. Its
    // press counts at the run screen's x plus its rectangle, the label's place (470 to 587).
    play.Step();
    PressAt(528, 177);
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 20), 0) << "the game restarts";
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    EXPECT_EQ(Number(play.Global("can_load")), 1);
    EXPECT_EQ(play.ReadSave()["town"]["status"], "1.000000") << "the full save keeps the saved run";

    const double middleX = g_RunnerState.runRoom->m_width / 2.0,
                 middleY = g_RunnerState.runRoom->m_height / 2.0;
    PressAt(middleX, middleY);
    PressAt(middleX, middleY);
    ASSERT_TRUE(PressButton("continue"));
    ASSERT_TRUE(WaitFor(
        [&] { return Number(play.Global("game_loaded")) == 1 && Number(play.Global("can_load")) == 0; },
        "the restore", 600));
    // The round trip, global by global: the run's numbers, the texts as the loader reads them.
    struct Back {
        const char* global;
        int index;  // -1: the global itself
        double number;
        const char* text;  // non-null: read back as this text
    };
    const Back back[] = {
        {"body", -1, 7, nullptr},
        {"sanity", -1, 6, nullptr},
        {"strength", -1, 3, nullptr},
        {"charisma", -1, 5, nullptr},
        {"doom", -1, 37, nullptr},
        {"level", -1, 3, nullptr},
        {"funds", -1, 120, nullptr},
        {"cigarettes", -1, 4, nullptr},
        {"experience", -1, 9, nullptr},
        {"chosen_god", -1, 2, nullptr},
        {"character_name", -1, 0, "Ann \"the Knife\" Oda"},
        {"storage", 0, 0, "en small 99"},
        {"storage", 4, 0, "en small 12"},
        {"storage", 10, 0, "en small 40"},
        {"lighthouse_mystery", 1, 0, "5"},
    };
    for (const Back& b : back) {
        ZVRValue value = b.index < 0 ? play.Global(b.global) : play.GlobalAt(b.global, b.index);
        if (b.text != nullptr) {
            EXPECT_EQ(Text(value), b.text) << b.global << "[" << b.index << "]";
        } else {
            EXPECT_EQ(Number(value), b.number) << b.global;
        }
    }
    CInstance* screen = play.Find(game_objects::o_newgod);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Number(play.Var(screen, "my_minute")), 12);
    EXPECT_GE(Number(play.Var(screen, "my_second")), 30.5) << "the clock goes on from where it was saved";
    auto names = [&](int32_t object) {
        std::multiset<std::string> out;
        for (CInstance* row : play.Instances(object)) out.insert(Text(play.Var(row, "spell_name")));
        return out;
    };
    EXPECT_EQ(names(game_objects::o_spell_small).count(Text(MendName())), 1u) << "the spell comes back";
    EXPECT_EQ(names(game_objects::o_perk_small).count("en small 622"), 1u) << "the ally comes back";
    EXPECT_EQ(Number(play.Global("game_loaded")), 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Twelve carried items and three free cells of home storage (the eleventh among them): the prompt
// names the nine that stay behind before the save; the save stores three, "slot[10]" with them.
TEST_F(RunSaveTest, ThePromptNamesTheItemsThatDoNotFit) {
    ShapeTheRun();
    for (int i = 0; i <= 10; ++i)
        ZVGlobal(g_VAR_storage)[i] = ZVString(i == 2 || i == 7 || i == 10 ? "" : "kept");
    for (int i = 0; i < 12; ++i) Carry("item " + std::to_string(i));
    ZVRValue left = RunScript(vql_Script_playsave_leftbehind, RunScreen());
    std::string text = Text(left);
    int named = 0;
    for (size_t at = text.find("item "); at != std::string::npos; at = text.find("item ", at + 1)) ++named;
    EXPECT_EQ(named, 9) << text;
    ASSERT_TRUE(OpenSavePrompt());
    ASSERT_TRUE(PressButton("confirmsave"));
    play.Step();
    std::map<std::string, std::string> town = play.ReadSave()["town"];
    int stored = 0;
    for (int i : {2, 7, 10}) stored += town["slot[" + std::to_string(i) + "]"].rfind("item ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(town["slot[0]"], "kept");
}

// A save the disk will not take (here the process may write no file past 4 KB, as a full disk
// stops a write): the old file stays byte for byte, the run goes on as it was, the title will
// offer no continue for it, and the player is told.
TEST_F(RunSaveTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheRun) {
    ShapeTheRun();
    play.SetGlobal("can_load", ZVRValue(0));
    const fs::path folder = play.SaveFolder();
    const std::string before = SavedBytes(folder / "save.ovk");
    ASSERT_TRUE(OpenSavePrompt());
    {
        struct rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = 4096;
        void (*oldSignal)(int) = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool pressed = PressButton("confirmsave");
        play.Step();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldSignal);
        ASSERT_TRUE(pressed);
    }
    EXPECT_EQ(SavedBytes(folder / "save.ovk"), before);
    EXPECT_EQ(Number(play.Global("can_load")), 0);
    EXPECT_EQ(Number(play.Var(RunScreen(), "endscreen")), 0) << "the run goes on";
    EXPECT_NE(Number(play.Global("death_screen")), 7);
    EXPECT_EQ(Number(play.Global("doom")), 37);
    EXPECT_EQ(Text(play.GlobalAt("storage", 0)), "");
    bool told = false;
    for (const std::string& message : LogMessages(play))
        told |= message.find("could not be saved") != std::string::npos;
    EXPECT_TRUE(told);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".saving"), std::string::npos) << entry.path();
}

// A save cut short at any write leaves save.ovk exactly as it was: the new text reaches the file
// only whole, by the rename after the sync. Every write is cut into 512-byte pieces and the file is
// read between pieces, as a kill there would leave it.
TEST_F(RunSaveTest, ASaveCutAtAnyWriteLeavesTheOldFileOrTheNew) {
    ShapeTheRun();
    const fs::path file = fs::path(play.SaveFolder()) / "save.ovk";
    static std::string s_old;
    static std::string s_path;
    static int s_pieces, s_wrong;
    s_old = SavedBytes(file);
    s_path = file.string();
    s_pieces = 0;
    s_wrong = 0;
    ASSERT_TRUE(OpenSavePrompt());
    {
        ScopedValue<int64_t> chunk{LoadSave::g_WriteHooks.chunk, 512};
        ScopedValue<void (*)(int64_t)> after{LoadSave::g_WriteHooks.afterChunk, [](int64_t) {
                                                 ++s_pieces;
                                                 if (SavedBytes(s_path) != s_old) ++s_wrong;
                                             }};
        ASSERT_TRUE(PressButton("confirmsave"));
        play.Step();
    }
    EXPECT_GT(s_pieces, 10);
    EXPECT_EQ(s_wrong, 0) << "the file changed before the new text was whole";
    const std::string now = SavedBytes(file);
    EXPECT_NE(now, s_old);
    EXPECT_NE(now.find("status=\"1.000000\""), std::string::npos);
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".saving"), std::string::npos) << entry.path();
}

}  // namespace

namespace {

// save.ovk cut at byte after byte of a file the run save wrote (every byte around the status
// line, every 127th elsewhere): the load never fails, and "continue" is offered only where the
// status line came through whole; the restore of the most damaged run completes.
TEST_F(RunSaveTest, ACutSaveNeverContinuesWithoutItsStatus) {
    ShapeTheRun();
    ASSERT_TRUE(OpenSavePrompt());
    ASSERT_TRUE(PressButton("confirmsave"));
    play.Step();
    const fs::path file = fs::path(play.SaveFolder()) / "save.ovk";
    const std::string whole = SavedBytes(file);
    const size_t town = whole.find("[town]");
    const size_t status = whole.find("status=\"1.000000\"", town);
    ASSERT_NE(status, std::string::npos) << whole.substr(0, 400);
    const size_t statusEnd = status + std::string("status=\"1.000000\"").size();
    int loads = 0;
    for (size_t cut = 0; cut <= whole.size(); cut += (cut + 24 >= status && cut < statusEnd + 2 ? 1 : 127)) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        RunScript(vql_Script_scr_systemload, g_GlobalObjects.global);
        ++loads;
        ASSERT_FALSE(play.GameEnded()) << "cut at " << cut << ": " << play.EndReport();
        const double canLoad = Number(play.Global("can_load"));
        if (cut < status + 9) {  // before its value's first digit
            EXPECT_EQ(canLoad, 0) << "cut at " << cut;
        }
        if (cut >= statusEnd) {
            EXPECT_EQ(canLoad, 1) << "cut at " << cut;
        }
    }
    EXPECT_GT(loads, 40);
    // The run cut just after its status: every key after it reads its default.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, statusEnd + 2);
    RunScript(vql_Script_scr_systemload, g_GlobalObjects.global);
    RunScript(vql_Script_playthrough_load, RunScreen());
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(Number(play.Global("can_load")), 0);
    EXPECT_EQ(Number(play.Global("game_loaded")), 1);
}

// A hand-edited [town]: repeated keys, a megabyte-long name, numbers that are none ("nan",
// "1e999", words), the board's empty slots as "999" and "": the load and the restore complete
// with the restore's rules (an empty board slot keeps the mystery list's value, injuries 59 to 61
// give no card), and the next full save keeps the other sections.
TEST_F(RunSaveTest, AHandEditedRunLoadsByTheRestoresRules) {
    const std::string longName(1 << 20, 'n');
    PlayHarness::WriteSave(play.SaveFolder(), {{"achievement", {{"3,4", "yes"}}},
                                               {"town",
                                                {{"status", "1.000000"},
                                                 {"character[0,3]", longName},
                                                 {"character[0,1]", "nan"},
                                                 {"doom[0,0]", "1e999"},
                                                 {"doom[0,2]", "three"},
                                                 {"story[0,0]", "12"},
                                                 {"story[0,1]", "4"},
                                                 {"board[0]", "999"},
                                                 {"board[1]", ""},
                                                 {"board[2]", "7"},
                                                 {"kyoto[0,59]", "1.000000"},
                                                 {"kyoto[0,60]", "1.000000"},
                                                 {"kyoto[0,61]", "1.000000"}}}});
    // The same key again, later in the section: the writer's own file never has it.
    {
        std::ofstream out(fs::path(play.SaveFolder()) / "save.ovk", std::ios::app | std::ios::binary);
        out << "[town]\r\ndoom[0,2]=\"4.000000\"\r\n";
    }
    RunScript(vql_Script_scr_systemload, g_GlobalObjects.global);
    EXPECT_EQ(Number(play.Global("can_load")), 1);
    const size_t injuriesBefore = play.Instances(game_objects::o_status_small).size();
    RunScript(vql_Script_playthrough_load, RunScreen());
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_EQ(Text(play.Global("character_name")).size(), longName.size());
    EXPECT_EQ(play.Instances(game_objects::o_status_small).size(), injuriesBefore) << "59 to 61 give no card";
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_mystery", 1)), "12") << "\"999\" keeps the mystery list's value";
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_mystery", 2)), "4") << "\"\" keeps the mystery list's value";
    EXPECT_EQ(Text(play.GlobalAt("lighthouse_mystery", 3)), "7") << "a board text comes back as text";
    EXPECT_EQ(Number(play.Global("can_load")), 0);
    RunScript(vql_Script_scr_systemsave, g_GlobalObjects.global);
    EXPECT_EQ(play.ReadSave()["achievement"]["3,4"], "yes") << "the other sections survive the next save";
}

}  // namespace
