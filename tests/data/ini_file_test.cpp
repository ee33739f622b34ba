// Reading ini documents: what the reading rules make of comments, quotes, empty values, text
// before the first section, duplicates and line ends of every kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/data/ini_file.h"

namespace {

const char* Read(const IniFile& ini, const char* section, const char* key) {
    return ini.ReadString(section, key, "<none>");
}

void SetText(IniFile& ini, const std::string& text) {
    ini.SetText(text.data(), static_cast<int32_t>(text.size()));
}

TEST(IniFileTest, ValuesAsTheReadingRulesGiveThem) {
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"[s]\r\nkey = value ; note\r\n", "s", "key", "value"},
        {"[s]\nkey=\n", "s", "key", "<none>"},                      // empty on its line: no key
        {"[s]\nkey=", "s", "key", ""},                              // empty at the end of the text
        {"[s]\nkey= ; only a comment\nx=1", "s", "key", "<none>"},  // a comment after '=' drops it
        {"[s]\ntitle=' spaced out ' # note\n", "s", "title", " spaced out "},
        {"[s]\nq=\"a\"b\"\n", "s", "q", "a"},  // a quote ends at the inner quote
        {"k=1\n[s]\nk=2\n", "s", "k", "2"},    // keys before a header are ignored
        {"; c\n[s]\n", "s", "k", "<none>"},
        {"# c\r[s]\rk=1\r", "s", "k", "1"},  // CR alone ends lines too
        {"# c\n[s]\nk=1\n", "s", "k", "1"},
        {"[s]\njunk\nx=1\n", "s", "junk\nx", "1"},     // a name runs to the next '='
        {"[a]\r\nk=1\r\nk=2\r\n", "a", "k", "2"},      // the one read last is found
        {"[s]\nk=1\n[s]\nj=2\n", "s", "k", "<none>"},  // only the later section counts
        {"[s]\nk=1\n[s]\nj=2\n", "s", "j", "2"},
        {"\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},  // byte-order mark
        {"[s]\nk = a b \t\n", "s", "k", "a b"},
        {"[s]\n=v\n", "s", "", "v"},             // an empty name
        {"[Mac]\nk=1\n", "mac", "k", "<none>"},  // case counts
        {"[s\nk=1\n", "s", "k", "<none>"},       // no ']': no sections
    };
    for (const Case& c : cases) {
        IniFile ini;
        SetText(ini, c.text);
        EXPECT_STREQ(Read(ini, c.section, c.key), c.value) << c.text;
    }
}

TEST(IniFileTest, NumbersAndDefaults) {
    IniFile ini;
    SetText(ini, "[n]\ni=42abc\nneg=-7\nnone=x\nf=2.5\nbig=1e300\n");
    EXPECT_EQ(ini.ReadInt("n", "i", 0), 42);
    EXPECT_EQ(ini.ReadInt("n", "neg", 0), -7);
    EXPECT_EQ(ini.ReadInt("n", "none", 5), 0);
    EXPECT_EQ(ini.ReadInt("n", "missing", 5), 5);
    EXPECT_EQ(ini.ReadInt("missing", "i", 9), 9);
    EXPECT_FLOAT_EQ(ini.ReadFloat("n", "f", 0), 2.5f);
    EXPECT_TRUE(std::isinf(ini.ReadFloat("n", "big", 0)));
    EXPECT_FLOAT_EQ(ini.ReadFloat("n", "missing", 1.5f), 1.5f);
}

TEST(IniFileTest, ReadsAFileAndAMissingFileIsEmpty) {
    char name[] = "/tmp/zv_ini_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    FILE* file = fdopen(fd, "w");
    fputs("[Mac]\r\nDisplayName=\"Zorvo\"\r\n", file);
    fclose(file);
    IniFile ini(name, true);
    EXPECT_STREQ(Read(ini, "Mac", "DisplayName"), "Zorvo");
    remove(name);

    IniFile missing(name, true);
    EXPECT_EQ(missing.FirstSection(), nullptr);
    EXPECT_EQ(missing.Problem(), "") << "a missing file is no problem";
}

// Parsing that stops before the end of the text keeps what it read and says where it stopped.
TEST(IniFileTest, ADamagedTextSaysWhereItStopped) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"[s]\nk=1\n", ""},
        {"no section at all\n", ""},
        {"", ""},
        {"[s]\nk=1\n[t\nj=2\n",
         "is damaged at line 3 (a section header without ']'): the rest of it is ignored"},
        {"; c\n\n[s\n", "is damaged at line 3 (a section header without ']'): the rest of it is ignored"},
        {"[s]\nk=1\r\nstray line\r\n", "is damaged at line 3 (text without '='): the rest of it is ignored"},
    };
    for (const auto& c : cases) {
        IniFile ini;
        SetText(ini, c.text);
        EXPECT_EQ(ini.Problem(), c.problem) << c.text;
        EXPECT_TRUE(ini.WasRead());
    }
    IniFile ini;
    SetText(ini, "[s]\nk=1\n[t\n");
    EXPECT_STREQ(Read(ini, "s", "k"), "1") << "what was read before the damage stays";
    SetText(ini, "[s]\nk=2\n");
    EXPECT_EQ(ini.Problem(), "") << "a new text starts clean";
}

// Each look-up by name finds the name's first section without walking the list: a start-up pass
// over 200,000 sections took minutes when every look-up did.
TEST(IniFileTest, ManySectionsAreFoundByName) {
    std::string text;
    const int kSections = 200000;
    for (int i = 0; i < kSections; ++i) text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[s7]\nk=again\n";
    IniFile ini;
    SetText(ini, text);
    int found = 0;
    for (IniFile::Section* section = ini.FirstSection(); section != nullptr; section = section->next) {
        if (ini.GetSection(section->name) == section) ++found;
    }
    EXPECT_EQ(found, kSections) << "every name once, the duplicate not";
    EXPECT_STREQ(Read(ini, "s7", "k"), "again");
    EXPECT_STREQ(Read(ini, "s199999", "k"), "199999");
    EXPECT_EQ(ini.GetSection("s200000"), nullptr);
}

class IniFileOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv_ini_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

// A file that is not read gives an empty document and says why; none of these is read into
// memory, and a named pipe is not waited on.
TEST_F(IniFileOnDiskTest, AFileThatCannotBeReadIsIgnoredWithItsReason) {
    std::string large = folder + "/large.ini";
    std::ofstream{large} << "[Mac]\nDebug=1\n";
    std::filesystem::resize_file(large, 3ull << 30);  // sparse: no room on the disk
    std::string pipe = folder + "/pipe.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {large, "is too large (3221225472 bytes; at most 16777216): it is ignored"},
        {pipe, "is a named pipe, not a regular file: it is ignored"},
        {folder, "is a folder, not a file: it is ignored"},
    };
    for (const auto& c : cases) {
        IniFile ini(c.path.c_str(), true);
        EXPECT_FALSE(ini.WasRead()) << c.path;
        EXPECT_EQ(ini.FirstSection(), nullptr) << c.path;
        EXPECT_EQ(ini.Problem(), c.problem) << c.path;
    }
}

}  // namespace
