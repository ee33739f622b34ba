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
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"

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
        {"[s]\njunk\nx=1\n", "s", "junk\nx", "1"},  // a name runs to the next '='
        {"[a]\r\nk=1\r\nk=2\r\n", "a", "k", "2"},   // the one read last is found
        {"[s]\nk=1\n[s]\nj=2\n", "s", "k", "1"},    // a repeated header goes on with its section
        {"[s]\nk=1\n[s]\nj=2\n", "s", "j", "2"},
        {"[s]\nk=1\n[t]\nk=3\n[s]\nk=2\n", "s", "k", "2"},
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

namespace ini_write {

std::string Written(IniFile& ini) {
    char* text = ini.WriteIniFile();
    std::string copy = text;
    ZVStrFree(text);
    return copy;
}

// Reading puts each section and key at the front, so writing lists them in reverse; every value
// is written in quotes; empty values on their line were never read.
TEST(IniWriteTest, WritingReversesTheOrderAndQuotesEveryValue) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"[a]\r\nk=1\r\nj=2\r\n", "[a]\r\nj=\"2\"\r\nk=\"1\"\r\n"},
        {"[a]\r\nk=1\r\nk=2\r\n", "[a]\r\nk=\"2\"\r\n"},  // a name read twice is written once
        {"[s]\nx=1\n[t]\nz=3\n[s]\ny=2\n", "[t]\r\nz=\"3\"\r\n[s]\r\ny=\"2\"\r\nx=\"1\"\r\n"},
        {"[a]\nk = v ; c\n[b]\nj=' spaced '\n", "[b]\r\nj=\" spaced \"\r\n[a]\r\nk=\"v\"\r\n"},
        {"[a]\nempty=\nkept=1\n", "[a]\r\nkept=\"1\"\r\n"},
        {"\xEF\xBB\xBF[bom]\nk=v\n", "[bom]\r\nk=\"v\"\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.SetText(c.text);
        EXPECT_EQ(Written(ini), c.written) << c.text;
        EXPECT_EQ(ini.CalcFileSize(), static_cast<int32_t>(strlen(c.written))) << c.text;
    }
}

TEST(IniWriteTest, SettingAndDeletingChangeTheDocument) {
    IniFile ini;
    ini.SetText("[a]\nk=1\n");
    EXPECT_FALSE(ini.Changed());
    EXPECT_TRUE(ini.SetKey("a", "k", "2"));
    EXPECT_TRUE(ini.SetKey("a", "new", "3"));
    EXPECT_TRUE(ini.SetKey("b", "k", nullptr));
    EXPECT_FALSE(ini.SetKey(nullptr, "k", "x"));
    EXPECT_TRUE(ini.Changed());
    EXPECT_EQ(Written(ini), "[b]\r\nk=\"\"\r\n[a]\r\nnew=\"3\"\r\nk=\"2\"\r\n");
    EXPECT_FALSE(ini.Changed()) << "a document without a name only clears the mark";
    EXPECT_TRUE(ini.SetKey("SYSTEM_COMMAND", "anything", "x"));
    EXPECT_EQ(ini.GetSection("SYSTEM_COMMAND"), nullptr) << "the command section is never made";
    EXPECT_TRUE(ini.DeleteKey("a", "k"));
    EXPECT_FALSE(ini.DeleteKey("a", "k"));
    EXPECT_TRUE(ini.DeleteSection("b"));
    EXPECT_EQ(ini.GetSection("b"), nullptr);
    EXPECT_EQ(Written(ini), "[a]\r\nnew=\"3\"\r\n");

    // A section read in two parts is one section: deleting it deletes both parts' keys.
    IniFile twice;
    twice.SetText("[s]\nx=1\n[s]\ny=2\n");
    EXPECT_TRUE(twice.DeleteSection("s"));
    EXPECT_STREQ(twice.ReadString("s", "x", "<none>"), "<none>");
    EXPECT_EQ(twice.FirstSection(), nullptr);
}

// A file edited by hand may repeat a key or a section. What the game saves over the copy it read
// is what it reads at the next start, start after start, and the copies it did not read are not
// brought back by a write.
TEST(IniWriteTest, RepeatedNamesReadBackWhatWasLastSaved) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a key twice", "[options]\nvolume=0.1\nvolume=0.25\n"},
        {"a section twice", "[options]\nvolume=0.1\nfps=60\n[city]\nx=1\n[options]\nvolume=0.25\n"},
        {"both, three times",
         "[options]\nvolume=0.1\n[options]\nvolume=0.2\nvolume=0.25\n[options]\nfps=1\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        for (int start = 0; start < 4; ++start) {
            IniFile ini;
            SetText(ini, text);
            std::string expected = start == 0 ? "0.25" : "0." + std::to_string(30 + start);
            EXPECT_EQ(ini.ReadString("options", "volume", "<none>"), expected)
                << c.what << ", start " << start;
            ini.SetKey("options", "volume", ("0." + std::to_string(31 + start)).c_str());
            text = Written(ini);
            EXPECT_EQ(text.find("volume"), text.rfind("volume")) << c.what << ": written once";
        }
    }
}

// A key name holding a zero byte is kept up to it; what is left must be the name its written line
// reads back as, or the value is lost at the next start (a name ending in blanks or a comment
// starter before the zero byte).
TEST(IniWriteTest, ANameCutAtAZeroByteReadsBackUnderItsName) {
    const std::string texts[] = {
        std::string("[s]\nk \r\n\0junk=1\n", 16),
        std::string("[s]\nk;\0x=1\n", 11),
        std::string("[s]\n\0x=1\n", 9),
    };
    const char* names[] = {"k", "k", ""};
    for (size_t i = 0; i < std::size(texts); ++i) {
        IniFile ini;
        SetText(ini, texts[i]);
        EXPECT_STREQ(Read(ini, "s", names[i]), "1") << i;
        IniFile again;
        SetText(again, Written(ini));
        EXPECT_STREQ(Read(again, "s", names[i]), "1") << i;
    }
}

// Values with quotes and line ends are written so that reading gives them back (line ends as
// spaces), and no value adds a key or a section.
TEST(IniWriteTest, ValuesWithQuotesAndLineEndsSurviveAWriteAndARead) {
    ConsoleCapture consoles;
    const struct {
        const char* value;
        const char* readBack;
    } cases[] = {
        {"plain", "plain"},
        {"say \"hi\"", "say \"hi\""},
        {"it's", "it's"},
        {"both \"x\" and 'y'", "both 'x' and 'y'"},
        {"line\nbreak", "line break"},
        {"evil\r\n[achievement]\r\nall=1", "evil  [achievement]  all=1"},
        {"", ""},
    };
    IniFile ini;
    int k = 0;
    for (const auto& c : cases) ini.SetKey("s", ("k" + std::to_string(k++)).c_str(), c.value);
    std::string text = Written(ini);
    IniFile again;
    again.SetText(text.c_str());
    k = 0;
    for (const auto& c : cases)
        EXPECT_STREQ(again.ReadString("s", ("k" + std::to_string(k++)).c_str(), "<none>"), c.readBack)
            << c.value;
    EXPECT_EQ(again.GetSection("achievement"), nullptr);
    EXPECT_NE(consoles.console.text.find("line end"), std::string::npos) << "each change is reported";
}

class IniAreasTest : public ScriptRuntimeTest {
protected:
    FileAreas areas;
};

// Files written here read back identically through Python's configparser where the formats
// agree (one key per name, values without quotes of their own).
TEST_F(IniAreasTest, AWrittenFileReadsBackThroughConfigparser) {
    IniFile ini("options.ini", false);
    ini.SetKey("options", "volume", "0.500000");
    ini.SetKey("options", "name", "Dr. Ada Wells");
    ini.SetKey("unlocks", "seen", "12");
    ZVStrFree(ini.WriteIniFile());
    std::string script = areas.root + "/read.py";
    FileAreas::Write(script,
                     "import configparser, sys\n"
                     "c = configparser.ConfigParser()\n"
                     "c.optionxform = str\n"
                     "c.read(sys.argv[1])\n"
                     "for s in sorted(c.sections()):\n"
                     "    for k in sorted(c[s]):\n"
                     "        print(s, k, c[s][k].strip('\"'), sep='|')\n");
    std::string command = "python3 " + script + " " + areas.save + "/options.ini";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char line[256];
    while (fgets(line, sizeof(line), pipe) != nullptr) output += line;
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(output, "options|name|Dr. Ada Wells\noptions|volume|0.500000\nunlocks|seen|12\n");
}

// A document is read from the save area when the file is there, else from the game folder, and
// is always written to the save area; a failed write keeps the change mark.
TEST_F(IniAreasTest, DocumentsReadBothAreasAndWriteTheSaveArea) {
    FileAreas::Write(areas.game + "/custom/hero.ovk", "[c]\nname=Game\n");
    {
        IniFile ini("custom/hero.ovk", false);
        EXPECT_STREQ(ini.ReadString("c", "name", ""), "Game");
        ini.SetKey("c", "name", "Saved");
        ZVStrFree(ini.WriteIniFile());
        EXPECT_FALSE(ini.Changed());
    }
    EXPECT_EQ(FileAreas::Read(areas.game + "/custom/hero.ovk"), "[c]\nname=Game\n")
        << "the game folder is read only";
    IniFile again("custom/hero.ovk", false);
    EXPECT_STREQ(again.ReadString("c", "name", ""), "Saved");

    IniFile refused("../outside.ini", false);
    refused.SetKey("a", "b", "c");
    ZVStrFree(refused.WriteIniFile());
    EXPECT_TRUE(refused.Changed()) << "the write failed, so the next one tries again";
    EXPECT_FALSE(refused.LastWriteSucceeded());
    EXPECT_FALSE(FileAreas::Exists(areas.root + "/outside.ini"));

    IniFile flushed("flush.ini", false);
    flushed.SetKey("a", "b", "c");
    flushed.SetKey("SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW");
    EXPECT_EQ(FileAreas::Read(areas.save + "/flush.ini"), "[a]\r\nb=\"c\"\r\n");
}

// What the reader stops at, and files it cannot read, survive a write-back: open, write, close
// and open again give back everything the file held.
TEST_F(IniAreasTest, AWriteBackLosesNothingTheReaderDidNotUnderstand) {
    ConsoleCapture consoles;
    const struct {
        const char* what;
        std::string text;
        const char* tail;  // the text the reader stops at, kept at the end of every write
    } cases[] = {
        {"a section header without ']'", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n[broken\r\nx=3\r\ny=4\r\n",
         "[broken\r\nx=3\r\ny=4\r\n"},
        {"text without '='", "[a]\nk=1\nstray line\nmore\n", "stray line\nmore\n"},
        {"no section read at all", "; header\n[never closed\nk=1\n", "[never closed\nk=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileAreas::Write(areas.save + "/damaged.ini", c.text);
        for (int cycle = 0; cycle < 3; ++cycle) {
            IniFile ini("damaged.ini", false);
            EXPECT_EQ(ini.UnreadText(), c.tail) << "cycle " << cycle;
            if (std::string(c.what) != "no section read at all") {
                EXPECT_STREQ(Read(ini, "a", "k"), "1");
            }
            if (cycle > 0) {
                EXPECT_STREQ(Read(ini, "new", std::to_string(cycle - 1).c_str()), "v");
            }
            ini.SetKey("new", std::to_string(cycle).c_str(), "v");
            ZVStrFree(ini.WriteIniFile());
            EXPECT_TRUE(ini.LastWriteSucceeded());
            std::string written = FileAreas::Read(areas.save + "/damaged.ini");
            EXPECT_EQ(written.substr(written.size() - strlen(c.tail)), c.tail) << "cycle " << cycle;
        }
    }
}

TEST_F(IniAreasTest, AFileReadToTheCapOrBeyondIsNeverReplacedByLess) {
    ConsoleCapture consoles;
    // A smaller cap than the game's, for speed: the rules are the same.
    constexpr uint64_t kCap = 256 * 1024;
    ScopedValue<uint64_t> cap{IniFile::s_maxFileSize, kCap};
    // Lines of a long value up to the reader's cap: written back with quotes and CR LF, the text
    // would be larger than the reader accepts.
    const std::string value(200, 'v');
    std::string full = "[save]\n";
    int keys = 0;
    for (;;) {
        std::string line = "k" + std::to_string(keys) + "=" + value + "\n";
        if (full.size() + line.size() > kCap) break;
        full += line;
        ++keys;
    }
    full += std::string(kCap - full.size(), '\n');
    ASSERT_EQ(full.size(), kCap);
    const struct {
        const char* what;
        std::string text;
        int keys;  // read back each time
    } cases[] = {
        {"read to the cap", full, keys},
        {"beyond the cap", full + "k=1\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileAreas::Write(areas.save + "/big.ini", c.text);
        for (int cycle = 0; cycle < 2; ++cycle) {
            IniFile ini("big.ini", false);
            int read = 0;
            for (IniFile::Key* key = ini.GetSection("save") != nullptr ? ini.GetSection("save")->keys
                                                                       : nullptr;
                 key != nullptr; key = key->next)
                ++read;
            EXPECT_EQ(read, c.keys) << "cycle " << cycle;
            ini.SetKey("save", "extra", "1");
            consoles.console.text.clear();
            ZVStrFree(ini.WriteIniFile());
            EXPECT_FALSE(ini.LastWriteSucceeded());
            EXPECT_TRUE(ini.Changed()) << "the change waits for a write that can succeed";
            EXPECT_NE(consoles.console.text.find("big.ini"), std::string::npos) << "the refusal is reported";
            EXPECT_TRUE(FileAreas::Read(areas.save + "/big.ini") == c.text)
                << "the file is kept byte for byte";
        }
    }
}

}  // namespace ini_write
