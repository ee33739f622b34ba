// The run screen's developer console as a developer meets it in a run: keypad keys open and submit
// the item, perk, spell, status and event modes while the developer switch is on; typed numbers
// open event cards, "kill" closes them, and any other text only closes the mode.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/tables/game_function_names.h"
#include "runner/object/object_definition.h"
#include "tests/game/play_room.h"

namespace {

constexpr int32_t kKeypad0 = 96, kKeypad1 = 97, kKeypad2 = 98, kKeypad4 = 100, kKeypad9 = 105;
// The run screen stands at x 512; the panels other than the item's stand 57 to its right.
constexpr double kBesideScreen = 512 + 57;
constexpr int32_t kObjects = 898;

class DeveloperConsoleTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        play.SetGlobal("debug", ZVRValue(1));
    }
    // A keypad key for one step.
    void Key(int32_t key) {
        play.TapKey(key);
        play.Step();
    }
    // A mode's key, the text typed, the key again: the text reaches key_input in the step
    // between the two presses.
    void Submit(int32_t key, const std::string& typed) {
        Key(key);
        play.TypeText(typed);
        play.Step();
        Key(key);
        ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    }
    bool Flag(const char* name) { return ZVBool(play.Var(screen, name)); }
    // The messages of the log's banners standing now.
    std::multiset<std::string> Banners() {
        std::multiset<std::string> texts;
        for (CInstance* banner : play.Instances(game_objects::o_popup))
            texts.insert(Text(play.Var(banner, "my_text")));
        return texts;
    }
    // The banners logged since `before`.
    std::vector<std::string> NewBanners(const std::multiset<std::string>& before) {
        std::multiset<std::string> now = Banners();
        for (const std::string& text : before) {
            auto at = now.find(text);
            if (at != now.end()) now.erase(at);
        }
        return {now.begin(), now.end()};
    }
    // The event cards standing (o_event's children), by instance id.
    std::set<int32_t> EventCards() {
        std::set<int32_t> ids;
        for (int32_t object = 0; object < kObjects; ++object) {
            if (!Object_Exists(object) || std::strncmp(Object_Name(object), "evt_", 4) != 0) continue;
            for (CInstance* card : play.Instances(object)) ids.insert(card->InstanceId());
        }
        return ids;
    }
};

// The event object numbered `number` ("evt_007_..."), by the game data's names; -1 when none.
int32_t EventObject(int number) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "evt_%03d_", number);
    for (int32_t object = 0; object < kObjects; ++object)
        if (Object_Exists(object) && std::strncmp(Object_Name(object), prefix, 8) == 0) return object;
    return -1;
}

// Whether the game has the Create of that object.
bool HasCreate(int32_t object) {
    std::string name = std::string("vql_Object_") + Object_Name(object) + "_Create_0";
    GameFunctionNames names = LinkedGameFunctionNames();
    for (int i = 0; i < names.count; ++i)
        if (name == names.names[i]) return true;
    return false;
}

// Keypad 2, "007", keypad 2 opens the unfinished painting and logs its name; a number the table
// does not hold, a number without its zeros and kill in other letters or with spaces only close
// the mode; "kill" closes the open card and logs nothing; with the switch off nothing opens.
TEST_F(DeveloperConsoleTest, TheEventModeOpensNumberedCardsAndKnowsNothingElse) {
    const int32_t painting = EventObject(7);
    ASSERT_GE(painting, 0);
    EXPECT_STREQ(Object_Name(painting), "evt_007_unfinishedpainting");

    Key(kKeypad2);
    EXPECT_TRUE(Flag("debug_command"));
    EXPECT_EQ(Text(play.Var(screen, "key_input")), "");
    play.TypeText("007");
    play.Step();
    EXPECT_EQ(Text(play.Var(screen, "key_input")), "007") << "copied while the mode is open";
    std::multiset<std::string> before = Banners();
    Key(kKeypad2);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
    EXPECT_FALSE(Flag("debug_command"));
    ASSERT_EQ(play.Instances(painting).size(), 1u);
    CInstance* card = play.Instances(painting)[0];
    EXPECT_EQ(ZVInt(play.Var(screen, "aa")), card->InstanceId());
    EXPECT_EQ(NewBanners(before),
              std::vector<std::string>{"new event: " + Text(play.Var(card, "event_name"))});

    // Typed text is outside input: besides the near misses, texts no command could be, and a number
    // of the table past the console's 64 characters.
    const std::string nearMisses[] = {
        "7",     "07",   "184",  "000", "Kill", "KILL",    " kill",
        "kill ", "007 ", "0007", "",    "%s%n", "../kill", std::string(63, ' ') + "007"};
    for (const std::string& typed : nearMisses) {
        std::set<int32_t> cards = EventCards();
        before = Banners();
        Submit(kKeypad2, typed);
        EXPECT_FALSE(Flag("debug_command")) << typed;
        EXPECT_EQ(EventCards(), cards) << "'" << typed << "' opens and closes nothing";
        EXPECT_TRUE(NewBanners(before).empty()) << typed;
    }

    before = Banners();
    Submit(kKeypad2, "kill");
    EXPECT_TRUE(play.Instances(painting).empty()) << "kill closes every event card";
    EXPECT_TRUE(EventCards().empty());
    EXPECT_TRUE(NewBanners(before).empty());
    Submit(kKeypad2, "kill");
    EXPECT_FALSE(Flag("debug_command")) << "kill with no card open only closes the mode";

    for (const ZVRValue& off : {ZVRValue(0), ZVRValue(2)}) {
        play.SetGlobal("debug", off);
        Submit(kKeypad2, "007");
        EXPECT_FALSE(Flag("debug_command"));
        EXPECT_TRUE(play.Instances(painting).empty()) << "switch " << Number(off);
        Key(kKeypad0);
        EXPECT_FALSE(Flag("debug_item"));
    }
}

// Every event number whose card the game has opens that card, through its own Create, without a
// script error; "kill" closes it again.
TEST_F(DeveloperConsoleTest, EveryNumberOpensItsEventCard) {
    int opened = 0;
    for (int number = 1; number <= 183; ++number) {
        const int32_t object = EventObject(number);
        ASSERT_GE(object, 0) << number;
        if (!HasCreate(object)) continue;
        char typed[8];
        std::snprintf(typed, sizeof typed, "%03d", number);
        std::multiset<std::string> before = Banners();
        Submit(kKeypad2, typed);
        ASSERT_FALSE(play.GameEnded()) << typed << ": " << play.EndReport();
        std::vector<std::string> logged = NewBanners(before);
        EXPECT_TRUE(std::find_if(logged.begin(), logged.end(),
                                 [](const std::string& line) { return line.rfind("new event: ", 0) == 0; }) !=
                    logged.end())
            << typed << " opened nothing";
        EXPECT_EQ(play.Instances(object).size(), 1u) << typed;
        Submit(kKeypad2, "kill");
        ASSERT_FALSE(play.GameEnded()) << typed << " closed: " << play.EndReport();
        ++opened;
    }
    EXPECT_GT(opened, 0);
}

// A card mode makes its panel with the typed name, where the mode puts it, and logs its line; the
// name is never tested, and an empty one is given as it stands.
TEST_F(DeveloperConsoleTest, TheCardModesGiveTheTypedCard) {
    const std::string newCard =
        Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "popup_newcard")[0]));
    struct Case {
        int32_t key;
        const char* flag;
        int32_t panel;
        double x;
        std::string line;
    };
    const Case cases[] = {
        {kKeypad0, "debug_item", game_objects::o_item_small, 519, newCard + " "},
        {kKeypad4, "debug_perk", game_objects::o_perk_small, kBesideScreen, "You've got a new item card: "},
        {kKeypad9, "debug_spell", game_objects::o_spell_small, kBesideScreen, "You've got a new spell: "},
        {kKeypad1, "debug_status", game_objects::o_status_small, kBesideScreen,
         "You've got a new item card: "},
    };
    for (const Case& c : cases) {
        for (const char* name : {"abc", ""}) {
            std::vector<CInstance*> panels = play.Instances(c.panel);
            std::multiset<std::string> before = Banners();
            Key(c.key);
            EXPECT_TRUE(Flag(c.flag)) << c.flag;
            play.TypeText(name);
            play.Step();
            Key(c.key);
            ASSERT_FALSE(play.GameEnded()) << play.EndReport();
            EXPECT_FALSE(Flag(c.flag)) << c.flag;
            CInstance* made = nullptr;
            for (CInstance* panel : play.Instances(c.panel))
                if (std::find(panels.begin(), panels.end(), panel) == panels.end()) made = panel;
            ASSERT_NE(made, nullptr) << c.flag << " '" << name << "'";
            EXPECT_EQ(ZVInt(play.Var(screen, "a")), made->InstanceId());
            EXPECT_EQ(Text(play.Var(made, "spell_name")), name) << c.flag;
            EXPECT_EQ(Text(play.Var(screen, "spell_name")), name) << c.flag;
            EXPECT_EQ(Number(play.Var(made, "xstart")), c.x) << c.flag;
            EXPECT_EQ(Number(play.Var(made, "ystart")), 0) << c.flag;
            EXPECT_EQ(NewBanners(before), std::vector<std::string>{c.line + name + "!"}) << c.flag;
        }
    }
}

// The modes are independent and share the typed text; opening one empties the text, and a key of
// a later mode that went down in the same step as an opening is not seen.
TEST_F(DeveloperConsoleTest, OpenModesShareTheTypedText) {
    play.TapKey(kKeypad0);
    play.TapKey(kKeypad4);
    play.Step();
    EXPECT_TRUE(Flag("debug_item"));
    EXPECT_FALSE(Flag("debug_perk")) << "the item mode's opening cleared the perk key";
    play.TypeText("xy");
    play.Step();
    Key(kKeypad4);
    EXPECT_TRUE(Flag("debug_item"));
    EXPECT_TRUE(Flag("debug_perk"));
    EXPECT_EQ(Text(play.Var(screen, "key_input")), "") << "the text starts again";
    play.TypeText("rope");
    play.Step();
    std::vector<CInstance*> perks = play.Instances(game_objects::o_perk_small);
    Key(kKeypad0);
    EXPECT_FALSE(Flag("debug_item"));
    EXPECT_TRUE(Flag("debug_perk")) << "only the item mode submits";
    EXPECT_EQ(Text(play.Var(screen, "spell_name")), "rope");
    EXPECT_EQ(play.Instances(game_objects::o_perk_small).size(), perks.size());
    play.TypeText("s");
    play.Step();
    EXPECT_EQ(Text(play.Var(screen, "key_input")), "ropes") << "the perk mode still collects";

    // Typed text is outside input: the console keeps no more of it than any name or command needs.
    play.TypeText(std::string(300, 'k'));
    play.Step();
    EXPECT_EQ(Text(play.Var(screen, "key_input")).size(), 64u);
}

}  // namespace
