// Custom content as a player meets it: files put into the custom folder are summarised when the
// title menu opens and filed into the lists a run's decks draw from, by location, mode, character
// and old god; a title menu entered again does not pile up lists.
#include "game/modloader/modloader.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/title_menu.h"

namespace {
// Every custom-content list's global.
std::vector<std::string> AllLists() {
    const char* locations[] = {"downtown", "school",  "hospital", "seaside",
                               "forest",   "mansion", "village",  "apartment"};
    const char* gods[] = {"atorasu",  "athyola",  "goizu",  "ithotu",
                          "ygothaeg", "zhectast", "herald", "kturufu"};
    const char* characters[] = {"vezad",  "zazi",   "dava",    "vavuvo", "vedid",    "duvo",
                                "rioter", "ruduzi", "ravevad", "zidev",  "toshiaki", "juri"};
    std::vector<std::string> names;
    for (const char* l : locations)
        names.push_back(std::string(l == std::string("apartment") ? "apartments" : l) + "_fanlist_enemy");
    for (int g = 0; g < 7; ++g) names.push_back(std::string(gods[g]) + "_fanlist_enemy");
    for (const char* l : locations) names.push_back(std::string(l) + "_fanlist");
    for (const char* g : gods) names.push_back(std::string(g) + "_fanlist");
    names.push_back("schoolhospital_fanlist");
    names.push_back("seasideforest_fanlist");
    for (const char* c : characters)
        for (const char* l : locations) names.push_back(std::string(c) + "_" + l + "_fanlist");
    for (const char* l : locations) names.push_back(std::string("skeptic_") + l + "_fanlist");
    for (const char* l : locations) names.push_back(std::string("harbringerofdoom_") + l + "_fanlist");
    return names;
}
}  // namespace

class CustomContentTest : public TitleMenuTest {
protected:
    // The names a list global's list holds, in order; "<no list>" when it names none.
    std::vector<std::string> ListOf(const std::string& global) {
        ZVRValue handle = play.Global(global.c_str());
        CDS_List* list = thelists.Get(static_cast<int32_t>(Number(handle)));
        if (handle.Kind() != VALUE_NUMBER || list == nullptr) return {"<no list>"};
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->Size(); ++i) names.push_back(Text(*list->GetValue(i)));
        return names;
    }
    void Custom(const std::string& name, const PlayHarness::Ini& sections) {
        PlayHarness::WriteCustomContent(play.SaveFolder(), "", name, sections);
    }
};

TEST_F(CustomContentTest, WithoutACustomFolderEveryListIsEmpty) {
    BootWindowed();
    for (const std::string& list : AllLists()) EXPECT_EQ(ListOf(list), std::vector<std::string>{}) << list;
    EXPECT_EQ(Number(play.Var(menu, "n")), 0);
    EXPECT_NE(play.Console().find("chara folder not found!"), std::string::npos);
    EXPECT_EQ(Text(play.Var(menu, "filename")), ".ovk");
}

// Each file lands in the lists of its words, and in no other list.
TEST_F(CustomContentTest, FilesLandInTheListsOfTheirWords) {
    Custom("a_plain", {{"event", {{"location", "downtown"}}}});
    Custom("b_skeptic", {{"event", {{"location", "downtown"}, {"difficulty", "skeptic"}}}});
    Custom("c_joined", {{"event", {{"location", "schoolhospital"}}}});
    Custom("d_enemy", {{"enemy", {{"name", "Ghoul"}, {"location", "apartment"}}},
                       {"event", {{"location", "downtown"}}}});
    Custom("e_disabled", {{"event", {{"location", "school"}, {"active", "abc"}}}});
    Custom("f_gozu", {{"event", {{"location", "gozu"}}}});
    Custom("g_vezad",
           {{"event", {{"location", "downtown"}, {"character", "vezad"}, {"difficulty", "skeptic"}}}});
    Custom("h_capitals", {{"event", {{"location", "downtown"}, {"character", "Vezad"}}}});
    Custom("i_zhectast", {{"event", {{"location", "zhectast"}}}});
    BootWindowed();
    const std::map<std::string, std::vector<std::string>> filed = {
        {"downtown_fanlist", {"a_plain.ovk"}},         {"skeptic_downtown_fanlist", {"b_skeptic.ovk"}},
        {"school_fanlist", {"c_joined.ovk"}},          {"hospital_fanlist", {"c_joined.ovk"}},
        {"apartments_fanlist_enemy", {"d_enemy.ovk"}}, {"goizu_fanlist", {"f_gozu.ovk"}},
        {"vezad_downtown_fanlist", {"g_vezad.ovk"}},
    };
    for (const std::string& list : AllLists()) {
        auto expected = filed.find(list);
        EXPECT_EQ(ListOf(list), expected == filed.end() ? std::vector<std::string>{} : expected->second)
            << list;
    }
    EXPECT_EQ(Number(play.Var(menu, "n")), 10) << "nine files, then the end mark";
    EXPECT_EQ(Text(play.Var(menu, "custom_event")[9]), "");
    EXPECT_EQ(Text(play.Var(menu, "custom_event")[4]), "e_disabled.ovk");
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[4][1]), "disabled") << "a word for active reads 0";
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][22]), "A") << "the first file's default pack";
    EXPECT_EQ(Text(play.Var(menu, "custom_fanevent")[0][59]), "all");
    EXPECT_NE(play.Console().find("Ghoul\n"), std::string::npos) << "the enemy's name on the console";
}

// Entering the title menu again makes its lists afresh and frees the last ones.
TEST_F(CustomContentTest, EnteringTheMenuAgainKeepsTheListsFlat) {
    Custom("a_plain", {{"event", {{"location", "downtown"}}}});
    BootWindowed();
    int32_t highest = 0;
    int32_t before = thelists.CountLive(&highest);
    for (int i = 0; i < 10; ++i) RunScript(vql_Script_mod_init, menu);
    EXPECT_EQ(thelists.CountLive(&highest), before);
    EXPECT_EQ(ListOf("downtown_fanlist"), std::vector<std::string>{"a_plain.ovk"});
}

// A folder of more files than the summaries hold: the scan stops with a console line and the menu
// opens.
TEST_F(CustomContentTest, AFolderOfManyFilesIsReadUpToTheBound) {
    for (int i = 0; i < 1100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        Custom(name, {{"event", {{"location", "forest"}}}});
    }
    BootWindowed();
    EXPECT_EQ(ListOf("forest_fanlist").size(), 999u);
    EXPECT_NE(play.Console().find("more files than the scan reads"), std::string::npos);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
