// The title menu's event editor as a player meets it: reached from the mods tab, its fields typed
// and committed, its pickers, pages and steppers, the card preview following them, and the custom
// event file "generate" writes into the custom folder, read back by the mods tab; names the
// custom-content gate refuses and a folder that cannot be written are told, and write nothing.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/eventeditor/eventeditor.h"
#include "tests/game/custom_picture_files.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/title_menu.h"

namespace fs = std::filesystem;

class EventEditorTest : public TitleMenuTest {
protected:
    // Boots to a live menu, opens the mods tab and from it the editor; its first pass is drawn.
    void OpenEditor() {
        BootWindowed();
        OpenMenu();
        PressRoom(Number(play.Var(menu, "xx")) + 79, 293);
        ASSERT_EQ(Number(play.Var(menu, "tab")), 4);
        PressRoom(310, 57);
        play.Step();
        ASSERT_EQ(Number(play.Var(menu, "tab")), 5);
    }
    // Opens the field whose button is under (x, y), types the text and commits it.
    void Type(double x, double y, const std::string& text) {
        PressRoom(x, y);
        play.TypeText(text);
        play.Step();
        PressRoom(x, y);
    }
    void Generate(const std::string& name) {
        Type(399, 11, name);
        PressRoom(399, 33);
    }
    fs::path CustomFolder() { return fs::path(play.SaveFolder()) / "custom"; }
    std::string FileText(const std::string& name) {
        std::ifstream in(CustomFolder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Var(const char* name) { return Text(play.Var(menu, name)); }
    // The texts of the popups the log made.
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (CInstance* popup : play.Instances(game_objects::o_popup))
            texts.push_back(Text(play.Var(popup, "my_text")));
        return texts;
    }
};

// An untouched editor saved as "abc" writes abc.ovk with the 24 keys in order, every value quoted;
// "abc.ovk" gives abc.ovk.ovk; an empty name writes nothing.
TEST_F(EventEditorTest, AnUntouchedEditorWritesItsStartingValues) {
    OpenEditor();
    PressRoom(399, 33);
    EXPECT_FALSE(fs::exists(CustomFolder())) << "no name, no file";
    Generate("abc");
    const std::pair<const char*, const char*> keys[] = {
        {"name", ""},
        {"location", ""},
        {"author", ""},
        {"contact", ""},
        {"premise", ""},
        {"flavor", ""},
        {"options", "2"},
        {"optiona", ""},
        {"testa", ""},
        {"successa", ""},
        {"winprizea", "stamina"},
        {"winnumbera", "1"},
        {"failurea", ""},
        {"failprizea", "stamina"},
        {"failnumbera", "-1"},
        {"optionb", ""},
        {"testb", ""},
        {"successb", ""},
        {"winprizeb", "stamina"},
        {"winnumberb", "1"},
        {"failureb", ""},
        {"failprizeb", "stamina"},
        {"failnumberb", "-1"},
        {"image", ""},
    };
    std::string expected = "[event]";
    for (const auto& [key, value] : keys) expected += std::string("\r\n") + key + "=\"" + value + "\"";
    EXPECT_EQ(FileText("abc.ovk"), expected);
    EXPECT_EQ(play.Console().find("the file was not written"), std::string::npos);
    EXPECT_EQ(Var("filename"), Var("dir") + "abc.ovk");

    Generate("abc.ovk");
    EXPECT_EQ(FileText("abc.ovk.ovk"), expected);
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Texts with "#" and a double quote come back whole through the mods tab's scan and preview, a
// file written again keeps the keys the editor does not write, and the amounts are whole numbers.
TEST_F(EventEditorTest, TheWrittenEventReadsBackInTheModsTab) {
    PlayHarness::WriteCustomContent(play.SaveFolder(), "", "night", {{"event", {{"character", "vezad"}}}});
    OpenEditor();
    const std::string name = "The \"Door\" #1", flavor = "Knock#knock";
    Type(577, 38, name);
    Type(619, 38, flavor);
    PressRoom(587, 62);   // "school"
    PressRoom(545, 129);  // the first choice tests strength
    PressRoom(464, 38);   // page 1
    PressRoom(587, 194);
    PressRoom(587, 194);  // the success amount 1 -> 3
    PressRoom(566, 217);  // "reason"
    Generate("night");
    EXPECT_EQ(Var("temp_name"), name);

    PressRoom(Number(play.Var(menu, "xx")) + 79, 293);  // the mods tab, its list scanned again
    ASSERT_EQ(Number(play.Var(menu, "tab")), 4);
    PressRoom(310, 9);
    EXPECT_EQ(Text(play.Var(menu, "custom_event")[0]), "night.ovk");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][0]), name);
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][56]), "vezad")
        << "a key the editor does not write stays";
    const std::string text = FileText("night.ovk");
    for (const char* line :
         {"winnumbera=\"3\"", "winprizea=\"reason\"", "testa=\"strength\"", "location=\"school\""})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    play.PressMouseInRoom(2, 500, 43);
    play.Step();
    play.ReleaseMouse(2);
    ASSERT_EQ(Number(play.Var(menu, "mod_preview")), 1);
    EXPECT_EQ(Var("event_name"), name);
    EXPECT_EQ(Var("event_flavor"), flavor);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Texts typed into the fields come back field by field after "generate", as the mods tab's preview
// reads the file: a backslash at the end, a backslash before an "n", quotes of both kinds, the
// comment characters; the game runs on.
TEST_F(EventEditorTest, TypedTextsReadBackFieldByField) {
    OpenEditor();
    struct Field {
        double x, y;
        int cell;  // of the preview's record row
        const char* text;
    };
    const Field fields[] = {
        {577, 38, 0, "say \"hi\" 'you' #1; two = three"},
        {556, 15, 2, "\\\"quoted\\\" C:\\games\\"},
        {619, 38, 4, "line\\nend\\r#next"},
    };
    for (const Field& field : fields) Type(field.x, field.y, field.text);
    Generate("typed");
    PressRoom(Number(play.Var(menu, "xx")) + 79, 293);
    ASSERT_EQ(Number(play.Var(menu, "tab")), 4);
    PressRoom(310, 9);
    ASSERT_EQ(Text(play.Var(menu, "custom_event")[0]), "typed.ovk");
    play.PressMouseInRoom(2, 500, 43);
    play.Step();
    play.ReleaseMouse(2);
    ASSERT_EQ(Number(play.Var(menu, "mod_preview")), 1);
    for (const Field& field : fields)
        EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[999][field.cell]), field.text)
            << FileText("typed.ovk");
    EXPECT_EQ(Var("event_name"), fields[0].text);
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[999][6]), "") << "no field runs on into the next";
    play.Step(500);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The text-field protocol, the help line, the panel frame, the pickers (only on their page), the
// amount stepper, the page tabs and the marks, as the card preview shows them.
TEST_F(EventEditorTest, FieldsPickersAndPagesShapeTheCard) {
    OpenEditor();
    // "author" pressed twice with nothing typed stores "" with one click; a field left for another
    // keeps its old value and the new one starts empty.
    Type(556, 15, "Ann");
    EXPECT_EQ(Var("temp_author"), "Ann");
    PressRoom(577, 38);
    play.TypeText("abc");
    play.Step();
    PressRoom(556, 15);
    EXPECT_EQ(Var("typing_what"), "author");
    EXPECT_EQ(Var("inputText"), "");
    EXPECT_EQ(Var("temp_name"), "");
    PressRoom(556, 15);
    EXPECT_EQ(Var("temp_author"), "");

    // The help line by the pointer: the file-name help only on the strip below its button.
    const struct {
        double x, y;
        const char* shown;
    } helps[] = {
        {556, 15, "AUTHOR: Your credits, displayed on a card."},
        {598, 15, "CONTACT INFO: available from main menu,#email/twitter/website address"},
        {399, 22, "FILENAME: Filename of a 195x164 .png file#present in the CUSTOM folder"},
        {399, 11, ""},
        {640, 15, ""},
    };
    for (const auto& help : helps) {
        PointRoom(help.x, help.y);
        play.Step();
        EXPECT_EQ(Var("shown"), help.shown) << help.x << ", " << help.y;
    }

    // The premise shows only in its help, the open field's line with its bar, "#" breaking it.
    PressRoom(640, 15);
    play.TypeText("a#b");
    play.Step();
    {
        DrawnCalls drawn;
        drawn.From(menu);
        play.Step();
        EXPECT_EQ(drawn.TextAt(256, 300), "PREMISE: Short, 1-sentence premise of this event.:\r\na\r\nb|");
    }
    PressRoom(640, 15);
    EXPECT_EQ(Var("temp_premise"), "a#b");

    // "set" four times brings the panel frame back; "clear" and "contact info" change nothing.
    for (int press = 1; press <= 4; ++press) {
        PressRoom(650, 38);
        EXPECT_EQ(Number(play.Var(menu, "temp_set")), press % 4);
    }
    PressRoom(399, 55);
    PressRoom(598, 15);
    EXPECT_EQ(Var("thing_pressed"), "contact info");

    // The open field shows its input line with the cursor bar in its place on the card.
    PressRoom(619, 38);
    play.TypeText("abc");
    play.Step();
    play.TapKey(37);
    play.Step();
    {
        DrawnCalls drawn;
        drawn.From(menu);
        play.Step();
        EXPECT_EQ(drawn.TextAt(362, 140), "ab|c");
    }
    PressRoom(619, 38);
    EXPECT_EQ(Var("temp_flavor"), "abc");

    // Pickers: a location on every page, tests only on page 0; the stepper counts past -1 and 1.
    PressRoom(464, 38);  // page 1
    PressRoom(587, 62);
    PressRoom(545, 129);
    EXPECT_EQ(Var("temp_location"), "school");
    EXPECT_EQ(Var("temp_testa"), "") << "no test picker on an outcome page";
    const struct {
        int button;
        double amount;
    } steps[] = {{2, -1}, {2, -2}, {1, -1}, {1, 1}, {1, 2}};
    for (const auto& step : steps) {
        play.PressMouseInRoom(step.button, 587, 194);
        play.Step();
        play.ReleaseMouse(step.button);
        EXPECT_EQ(Number(play.Var(menu, "temp_winnumbera")), step.amount);
    }
    play.PressMouseInRoom(1, 579, 194);  // on the edge
    play.Step();
    play.ReleaseMouse(1);
    EXPECT_EQ(Number(play.Var(menu, "temp_winnumbera")), 2);
    PressRoom(464, 17);  // page 0
    PressRoom(545, 129);
    EXPECT_EQ(Var("temp_testa"), "strength");

    // Each page's kinds, "curse" and "injury" on the second choice's pages too.
    const struct {
        double tabX, tabY, kindX, kindY;
        const char* variable;
        const char* kind;
    } kinds[] = {
        {464, 38, 566, 238, "temp_winprizea", "doom"},
        {464, 59, 524, 305, "temp_failprizea", "injury"},
        {485, 38, 524, 217, "temp_winprizeb", "curse"},
        {485, 59, 524, 305, "temp_failprizeb", "injury"},
    };
    for (const auto& kind : kinds) {
        PressRoom(kind.tabX, kind.tabY);
        PressRoom(kind.kindX, kind.kindY);
        EXPECT_EQ(Var(kind.variable), kind.kind);
    }
    EXPECT_EQ(Number(play.Var(menu, "state")), 4);
    EXPECT_EQ(Var("temp_winprizea"), "doom") << "another page's kind stays";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The outcome page's lines: the check line by the test, the text ("#" breaks it), the reward line
// by the kind and the sign of the amount; the location icon by the location.
TEST_F(EventEditorTest, TheOutcomePagesComposeTheirLines) {
    OpenEditor();
    // Each page's variables: its page, its test, amount, kind and text.
    const struct {
        int state;
        const char *test, *amount, *kind, *text;
    } pages[] = {
        {1, "temp_testa", "temp_winnumbera", "temp_winprizea", "temp_successa"},
        {2, "temp_testa", "temp_failnumbera", "temp_failprizea", "temp_failurea"},
        {3, "temp_testb", "temp_winnumberb", "temp_winprizeb", "temp_successb"},
        {4, "temp_testb", "temp_failnumberb", "temp_failprizeb", "temp_failureb"},
    };
    const struct {
        int page;
        const char* test;
        double amount;
        const char* kind;
        const char* text;
        const char* drawn;
    } cases[] = {
        {1, "strength", 1, "stamina", "", "(strength check: success)\r\n\r\n(+1 STAMINA)"},
        {1, "story", -1, "reason", "a#b", "a\r\nb\r\n(-1 REASON)"},
        {2, "", 3, "doom", "x", "x\r\n(+3% DOOM)"},
        {2, "luck", -2, "doom", "x", "(luck check: failure)\r\nx\r\n(-2% DOOM)"},
        {3, "charisma", -3, "injury", "x", "(charisma check: success)\r\nx\r\n(+INJURY)"},
        {3, "luck", 5, "nothing", "x", "(luck check: success)\r\nx"},
        {4, "knowledge", 2, "funds", "x", "(knowledge check: failure)\r\nx\r\n(+2 FUNDS)"},
        {4, "knowledge", -4, "curse", "x", "(knowledge check: failure)\r\nx\r\n(+CURSE)"},
    };
    for (const auto& c : cases) {
        const auto& page = pages[c.page - 1];
        play.SetVar(menu, "state", ZVRValue(page.state));
        play.SetVar(menu, page.test, ZVString(c.test));
        play.SetVar(menu, page.amount, ZVRValue(c.amount));
        play.SetVar(menu, page.kind, ZVString(c.kind));
        play.SetVar(menu, page.text, ZVString(c.text));
        DrawnCalls drawn;
        drawn.From(menu);
        play.Step();
        EXPECT_EQ(drawn.TextAt(362, 140), c.drawn) << c.page << " " << c.kind;
        EXPECT_EQ(drawn.TextAt(256, 248), "resolve this event");
    }
    const std::pair<const char*, double> icons[] = {
        {"", 1}, {"downtown", 1}, {"school", 20}, {"apartment", 84}};
    for (const auto& [location, icon] : icons) {
        play.SetVar(menu, "temp_location", ZVString(location));
        play.Step();
        EXPECT_EQ(Number(play.Var(menu, "location_icon")), icon) << location;
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A picture named in the custom folder becomes the event picture; a missing one, or a name that
// leaves the folder, the default picture.
TEST_F(EventEditorTest, TheImageFieldLoadsThePicture) {
    fs::create_directories(fs::path(play.SaveFolder()) / "custom");
    std::ofstream(fs::path(play.SaveFolder()) / "custom" / "door.png", std::ios::binary)
        << custom_picture_files::SolidPicture(195, 164, 80);
    OpenEditor();
    const std::pair<const char*, bool> names[] = {
        {"door.png", true}, {"none.png", false}, {"../custom/door.png", false}};
    for (const auto& [name, loaded] : names) {
        Type(545, 38, name);
        EXPECT_EQ(Var("temp_image"), name);
        EXPECT_EQ(Number(play.Var(menu, "event_image")) != 228, loaded) << name;
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Names that leave the custom folder are refused by the custom-content gate, and a custom folder
// that is a file cannot be written into: nothing is written, the console and the player are told.
TEST_F(EventEditorTest, RefusedNamesAndFailedWritesAreTold) {
    OpenEditor();
    for (const char* name : {"../up", "/tmp/abs", "a/b", "a\\b"}) {
        Generate(name);
        EXPECT_NE(play.Console().find(std::string("custom content: a file is skipped")), std::string::npos)
            << name;
        EXPECT_FALSE(fs::exists(CustomFolder())) << name;
    }
    EXPECT_EQ(Notices().size(), 4u);
    std::ofstream(CustomFolder()) << "not a folder";
    Generate("abc");
    EXPECT_NE(play.Console().find("event editor: the file was not written: abc.ovk"), std::string::npos)
        << play.Console();
    const std::vector<std::string> notices = Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.back().find("abc.ovk"), std::string::npos);
    std::ifstream in(CustomFolder());
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "not a folder") << "the file in the folder's place is untouched";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
