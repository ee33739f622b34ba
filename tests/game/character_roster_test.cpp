// The roster of the built-in investigators and the outfit achievement check, on the development
// data set.
#include <set>

#include "game/characters/characters.h"
#include "game/game.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

namespace {

class CharacterRosterTest : public BootedGameTest {
protected:
    // The screen that asks for an investigator: any instance runs the script as its caller.
    CInstance* Caller() { return play.Find(game_objects::overload); }
    void Choose(double entry) {
        play.SetVar(Caller(), "progress_character", ZVRValue(entry));
        ZVRValue result;
        vql_Script_script_newcharacter(Caller(), Caller(), result, 0, nullptr);
    }
    std::string CallerText(const char* name) { return Text(play.Var(Caller(), name)); }
};

// One case per investigator, as the roster's table gives them.
TEST_F(CharacterRosterTest, EveryEntryWritesItsTextsStatsAndPortrait) {
    BootToMenu();
    struct Entry {
        int entry;
        const char* table;  // the grid of its texts in the development set
        int title, lineA, lineB, shortName;
        int stats[6];  // strength, dexterity, perception, knowledge, charisma, luck
        int faith, bonus, portrait, gender;
    };
    const Entry entries[] = {
        {0, "chara", 32, 33, 34, 35, {5, 7, 7, 8, 6, 6}, 0, 0, 307, 0},
        {1, "chara", 36, 37, 38, 39, {7, 8, 7, 5, 6, 6}, 0, 1, 156, 0},
        {2, "chara", 40, 41, 42, 43, {8, 6, 7, 5, 7, 6}, 0, 2, 157, 1},
        {3, "chara", 44, 45, 46, 47, {5, 6, 6, 6, 8, 6}, 0, 3, 159, 0},
        {4, "chara", 48, 49, 50, 51, {7, 5, 8, 7, 6, 6}, 0, 4, 152, 1},
        {5, "chara", 52, 53, 54, 55, {6, 5, 7, 8, 7, 6}, 0, 5, 153, 0},
        {6, "chara", 56, 57, 58, 59, {5, 4, 3, 4, 3, 6}, 0, 6, 158, 0},
        {7, "chara", 60, 61, 62, 63, {6, 4, 6, 6, 5, 6}, 0, 7, 155, 0},
        {8, "chara", 64, 65, 66, 67, {4, 5, 4, 6, 5, 3}, 0, 8, 301, 0},
        {9, "chara", 68, 69, 70, 71, {3, 4, 5, 4, 3, 6}, 0, 9, 151, 1},
        {10, "chara", 72, 73, 74, 75, {6, 6, 5, 7, 4, 5}, 100, 10, 154, 1},
        {11, "ichi", 1, 2, 3, 4, {5, 5, 5, 5, 5, 6}, 0, 11, 245, 0},
        {12, "ichi", 5, 6, 7, 8, {6, 6, 4, 5, 7, 4}, 0, 12, 150, -1},
        {13, "san", 1, 2, 3, 4, {6, 4, 7, 5, 5, 6}, 0, 13, 316, 0},
        {15, "chara", 44, 45, 46, 47, {5, 6, 6, 6, 8, 6}, 0, 3, 311, 0},
    };
    const char* stats[] = {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"};
    for (const Entry& e : entries) {
        play.SetGlobal("isCharacter_custom", ZVRValue(4));
        Choose(e.entry);
        auto text = [&](const char* language, int row) {
            return std::string(language) + " " + e.table + " " + std::to_string(row);
        };
        EXPECT_EQ(Number(play.Var(Caller(), "char_sprite")), e.entry);
        EXPECT_EQ(CallerText("char_name"), "--" + text("en", e.title) + "--") << e.entry;
        EXPECT_EQ(CallerText("char_japanese"), text("ja", e.title)) << e.entry;
        EXPECT_EQ(CallerText("char_type"),
                  text("en", e.lineA) + "\r\n\t---\r\n\t" + text("en", e.lineB) + "\r\n\t---")
            << e.entry;
        for (int s = 0; s < 6; ++s)
            EXPECT_EQ(Number(play.Global(stats[s])), e.stats[s]) << e.entry << " " << stats[s];
        EXPECT_EQ(Number(play.Global("gary_faith")), e.faith) << e.entry;
        EXPECT_EQ(Number(play.Global("start_bonus")), e.bonus) << e.entry;
        EXPECT_EQ(Number(play.Global("char_portrait")), e.portrait) << e.entry;
        if (e.gender >= 0) {
            EXPECT_EQ(Number(play.Global("character_gender")), e.gender) << e.entry;
        }
        EXPECT_EQ(Text(play.Global("character_name")), text("en", e.shortName)) << e.entry;
        EXPECT_EQ(Number(play.Global("isCharacter_custom")), 99) << e.entry;
    }
}

// Entry 14 is the unknown investigator: its title alone, one line, "WHO", all stats 10, bonus 99,
// portrait 160, and the gender left as it was.
TEST_F(CharacterRosterTest, EntryFourteenIsWho) {
    BootToMenu();
    play.SetGlobal("character_gender", ZVRValue(1));
    Choose(14);
    EXPECT_EQ(CallerText("char_name"), "en chara 172");
    EXPECT_EQ(CallerText("char_type"), "en chara 173");
    EXPECT_EQ(Text(play.Global("character_name")), "WHO");
    for (const char* stat : {"strength", "dexterity", "perception", "knowledge", "charisma", "luck"})
        EXPECT_EQ(Number(play.Global(stat)), 10) << stat;
    EXPECT_EQ(Number(play.Global("start_bonus")), 99);
    EXPECT_EQ(Number(play.Global("char_portrait")), 160);
    EXPECT_EQ(Number(play.Global("character_gender")), 1);
}

// A number that names no entry sets only isCharacter_custom.
TEST_F(CharacterRosterTest, ANumberOutsideTheRosterChangesOnlyTheCustomMark) {
    BootToMenu();
    Choose(2);
    for (double entry : {16.0, -1.0}) {
        play.SetGlobal("isCharacter_custom", ZVRValue(7));
        play.SetGlobal("strength", ZVRValue(42));
        Choose(entry);
        EXPECT_EQ(Number(play.Global("isCharacter_custom")), 99) << entry;
        EXPECT_EQ(Number(play.Global("strength")), 42) << entry;
        EXPECT_EQ(Number(play.Global("char_portrait")), 157) << entry;
        EXPECT_EQ(CallerText("char_name"), "--en chara 40--") << entry;
    }
}

// Entry 12 draws its gender anew on every call: both come up over a few seeds.
TEST_F(CharacterRosterTest, EntryTwelveGivesBothGenders) {
    BootToMenu();
    std::set<double> genders;
    for (uint32_t seed = 1; seed <= 40 && genders.size() < 2; ++seed) {
        play.Seed(seed);
        Choose(12);
        genders.insert(Number(play.Global("character_gender")));
    }
    EXPECT_EQ(genders, (std::set<double>{0, 1}));
}

// The texts follow the language at the time of the call; the Japanese title is column 1 always.
TEST_F(CharacterRosterTest, TheTextsFollowTheLanguage) {
    BootToMenu();
    play.SetGlobal("language", ZVRValue(1));
    Choose(0);
    EXPECT_EQ(CallerText("char_name"), "--ja chara 32--");
    EXPECT_EQ(CallerText("char_japanese"), "ja chara 32");
    EXPECT_EQ(Text(play.Global("character_name")), "ja chara 35");
    play.SetGlobal("language", ZVRValue(0));
}

// The outfit achievement of the factory scene: the mask and the robe worn, and the cell still
// empty. A cell that holds its unlock code (or "yes") is not granted again.
TEST_F(CharacterRosterTest, TheOutfitCheckGrantsOnlyAnEmptyCellWithMaskAndRobe) {
    BootToMenu();
    CInstance* holder = play.Find(game_objects::_transl);
    ZVRValue mask = play.Var(holder, "trnsl_karukosamask")[0];
    ZVRValue robe = play.Var(holder, "trnsl_ritualrobe")[0];
    ZVRValue other = play.Var(holder, "trnsl_backpack")[0];
    ZVLiteral factory("factorycult"), hostage("hostage"), sequence("combat_sequenceend");
    struct Case {
        const ZVRValue& kind;
        const ZVRValue& accessory;
        const ZVRValue& small;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {factory, mask, robe, "", "yes"},      {factory, mask, other, "", ""},
        {factory, other, robe, "", ""},        {factory, robe, mask, "", ""},
        {hostage, mask, robe, "", ""},         {sequence, mask, robe, "", ""},
        {factory, mask, robe, "4131", "4131"}, {factory, mask, robe, "yes", "yes"},
    };
    for (const Case& c : cases) {
        play.SetGlobal("item_acc_name", c.accessory);
        play.SetGlobal("item_sml_name", c.small);
        // achiev[1][5] = before: the cell of the global table itself.
        ZVRValue table = play.Global("achiev");
        ASSERT_EQ(Length(table), 13) << "rows 0 to 12, as the save load makes them";
        ZVRValue& row = static_cast<ZVRValue&>(table.pRefArray->m_Array[1]);
        ASSERT_GT(Length(row), 5);
        static_cast<ZVRValue&>(row.pRefArray->m_Array[5]) = ZVString(c.before);
        ZVRValue kind(c.kind);
        ZVRValue* arguments[] = {&kind};
        ZVRValue result;
        CInstance* caller = play.Find(game_objects::overload);
        vql_Script_unlockables_check(caller, caller, result, 1, arguments);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 1, 5)), c.after)
            << ZVText(c.kind) << " before \"" << c.before << "\"";
    }
}

}  // namespace
