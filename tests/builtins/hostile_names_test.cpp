// Names that try to leave the save area, given to every builtin that writes, moves or deletes a
// file: absolute names, names that climb out with "..", names through links that something else
// planted in the save area, names of files and folders that exist outside, and the area itself
// ("" and "."). Nothing outside the save area may change, and nothing may be left beside it.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runner/data/save_area_files.h"
#include "runner/render/png_encode.h"
#include "tests/builtins/file_group_fixture.h"

namespace {

using namespace builtin_test;
namespace fs = std::filesystem;

class HostileNamesTest : public FileGroupFixture {
protected:
    void SetUp() override {
        FileGroupFixture::SetUp();
        outside = areas.root + "/outside";
        FileAreas::Write(outside + "/victim.txt", "precious");
        FileAreas::Write(outside + "/deep/other.txt", "also precious");
        fs::create_directories(outside + "/emptydir");
        fs::create_directories(areas.save);
        // Links planted in the save area: to a folder outside, to a file outside, and to a file
        // outside that does not exist yet.
        fs::create_directory_symlink(outside, areas.save + "/outlink");
        fs::create_symlink(outside + "/victim.txt", areas.save + "/victimlink");
        fs::create_symlink(outside + "/planted.txt", areas.save + "/danglinglink");
    }

    // Every file, folder and link under the test's root but outside the save area: its kind and
    // its bytes or target.
    std::map<std::string, std::string> Outside() const {
        std::map<std::string, std::string> found;
        for (auto it = fs::recursive_directory_iterator(areas.root); it != fs::recursive_directory_iterator();
             ++it) {
            std::string path = it->path().string();
            if (path == areas.save || path.rfind(areas.save + "/", 0) == 0) {
                if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_symlink()) {
                found[path] = "link " + fs::read_symlink(it->path()).string();
            } else if (it->is_directory()) {
                found[path] = "folder";
            } else {
                found[path] = "file " + FileAreas::Read(path);
            }
        }
        return found;
    }

    // What the writers work with in the save area, made again before each call.
    void SaveAreaFixtures() {
        FileAreas::Write(areas.save + "/source.txt", "copied");
        FileAreas::Write(areas.save + "/movable.txt", "moved");
        int error = 0;
        std::string path = areas.save + "/archive.zip";
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        static const char kBytes[] = "unpacked";
        zip_source_t* source = zip_source_buffer(archive, kBytes, sizeof(kBytes) - 1, 0);
        zip_file_add(archive, "victim.txt", source, ZIP_FL_ENC_UTF_8);
        ASSERT_EQ(zip_close(archive), 0);
    }

    std::string outside;
};

struct HostileWriter {
    const char* what;
    std::function<void(const ZVRValue& name)> write;
    const char* made;  // what the writer makes in the save area from the name "made/it", or null
};

TEST_F(HostileNamesTest, NoWriterReachesOutsideTheSaveArea) {
    double buffer = N("buffer_create", {0, 1, 1});
    Call("buffer_write", {buffer, 13, Str("buffer bytes")});
    double map = N("ds_map_create");
    Call("ds_map_add", {map, Str("key"), 1});
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const HostileWriter writers[] = {
        {"file_text_open_write",
         [](const ZVRValue& name) {
             double file = N("file_text_open_write", {name});
             if (file < 0) return;
             Call("file_text_write_string", {file, Str("text")});
             Call("file_text_close", {file});
         },
         "made/it"},
        {"file_text_open_append",
         [](const ZVRValue& name) {
             double file = N("file_text_open_append", {name});
             if (file < 0) return;
             Call("file_text_write_string", {file, Str("more")});
             Call("file_text_close", {file});
         },
         "made/it"},
        {"file_bin_open and file_bin_rewrite",
         [](const ZVRValue& name) {
             for (double mode : {1.0, 2.0}) {
                 double file = N("file_bin_open", {name, mode});
                 if (file < 0) continue;
                 Call("file_bin_write_byte", {file, 65});
                 if (mode == 2) Call("file_bin_rewrite", {file});
                 Call("file_bin_close", {file});
             }
         },
         "made/it"},
        {"file_copy",
         [](const ZVRValue& name) {
             Call("file_copy", {Str("source.txt"), name});
         },
         "made/it"},
        {"file_rename to",
         [](const ZVRValue& name) {
             Call("file_rename", {Str("movable.txt"), name});
         },
         nullptr},
        {"file_rename from",
         [](const ZVRValue& name) {
             Call("file_rename", {name, Str("moved.txt")});
         },
         nullptr},
        {"file_delete", [](const ZVRValue& name) { Call("file_delete", {name}); }, nullptr},
        {"directory_create", [](const ZVRValue& name) { Call("directory_create", {name}); }, "made/it"},
        {"directory_destroy", [](const ZVRValue& name) { Call("directory_destroy", {name}); }, nullptr},
        {"ini_open and ini_close",
         [](const ZVRValue& name) {
             // The empty name opens nothing, so the write may raise "undefined INI file".
             Call("ini_open", {name});
             ErrorOf("ini_write_string", {Str("section"), Str("key"), Str("value")});
             Call("ini_close");
         },
         "made/it"},
        {"buffer_save",
         [&](const ZVRValue& name) {
             Call("buffer_save", {buffer, name});
         },
         "made/it"},
        {"buffer_save_ext",
         [&](const ZVRValue& name) {
             Call("buffer_save_ext", {buffer, name, 0, 4});
         },
         "made/it"},
        {"ds_map_secure_save",
         [&](const ZVRValue& name) {
             Call("ds_map_secure_save", {map, name});
         },
         "made/it"},
        {"zip_unzip",
         [](const ZVRValue& name) {
             Call("zip_unzip", {Str("archive.zip"), name});
         },
         "made/it/victim.txt"},
        {"the image writer (sprite_save, screen_save, surface_save)",
         [&](const ZVRValue& name) {
             const char* text = RefString_Text(name.pRefString);
             WritePNG32(text != nullptr ? text : "", pixel, 1, 1);
         },
         "made/it"},
    };
    const std::string names[] = {
        outside + "/victim.txt",
        outside + "/deep/new.txt",
        outside + "/emptydir",
        outside,
        "../outside/victim.txt",
        "../outside/emptydir",
        areas.save + "/../../outside/victim.txt",
        "outlink/victim.txt",
        "outlink/new.txt",
        "outlink/emptydir",
        "outlink",
        "victimlink",
        "danglinglink",
        "",
        ".",
        "./",
    };
    const std::map<std::string, std::string> before = Outside();
    ASSERT_GE(before.size(), 6u);
    for (const HostileWriter& writer : writers) {
        for (const std::string& name : names) {
            SaveAreaFixtures();
            writer.write(Str(name.c_str()));
            EXPECT_EQ(Outside(), before) << writer.what << " given \"" << name << "\"";
            ASSERT_TRUE(fs::is_directory(areas.save)) << writer.what << " given \"" << name << "\"";
        }
        if (writer.made != nullptr) {
            fs::remove_all(areas.save + "/made");
            writer.write(Str("made/it"));
            EXPECT_TRUE(fs::exists(areas.save + "/" + writer.made)) << writer.what << " writes inside";
        }
    }
}

// Reads and listings do not leave the areas either: not through planted links, and not through
// patterns whose wild cards match "." and "..".
TEST_F(HostileNamesTest, ReadsAndListingsStayInsideTheAreas) {
    FileAreas::Write(areas.save + "/mine.txt", "mine");
    FileAreas::Write(areas.game + "/shipped.txt", "shipped");
    fs::create_directories(areas.save + "/inner");
    fs::create_symlink(areas.save + "/mine.txt", areas.save + "/inner/goodlink");
    struct ReadCase {
        const char* name;
        bool readable;
    };
    const ReadCase reads[] = {
        {"outlink/victim.txt", false},    {"victimlink", false}, {"danglinglink", false},
        {"inner/goodlink", true},         {"mine.txt", true},    {"shipped.txt", true},
        {"../outside/victim.txt", false},
    };
    for (const ReadCase& read : reads) {
        double file = N("file_text_open_read", {Str(read.name)});
        EXPECT_EQ(file >= 0, read.readable) << read.name;
        if (file >= 0) Call("file_text_close", {file});
        EXPECT_EQ(N("file_exists", {Str(read.name)}) == 1, read.readable) << read.name;
    }

    // The listing of each pattern: the names it gives, in order.
    auto list = [](const char* pattern) {
        std::vector<std::string> names;
        for (std::string name = TextOf(Call("file_find_first", {Str(pattern), 0})); !name.empty();
             name = TextOf(Call("file_find_next")))
            names.push_back(name);
        Call("file_find_close");
        return names;
    };
    using Names = std::vector<std::string>;
    const struct {
        std::string pattern;
        Names names;
    } listings[] = {
        {"*.txt", {"mine.txt", "shipped.txt"}},
        {".*/*", {}},
        {"*/../*", {"inner", "mine.txt", "shipped.txt"}},
        {"../*", {}},
        {"../../*", {}},
        {"outlink/*", {}},
        {"inner/*", {"goodlink"}},
        {outside + "/*", {}},
    };
    for (const auto& listing : listings)
        EXPECT_EQ(list(listing.pattern.c_str()), listing.names) << listing.pattern;
}

// file_rename answers a number in every case: 1 when it renamed, else 0 (a missing source, the
// save area itself, a destination outside).
TEST_F(HostileNamesTest, RenameAnswersWhetherItRenamed) {
    const struct {
        const char* from;
        const char* to;
        double result;
    } cases[] = {
        {"missing.txt", "new.txt", 0},   {"", "new.txt", 0},         {"movable.txt", "", 0},
        {"movable.txt", ".", 0},         {"movable.txt", "../x", 0}, {"movable.txt", "moved/no.txt", 0},
        {"movable.txt", "moved.txt", 1},
    };
    for (const auto& c : cases) {
        FileAreas::Write(areas.save + "/movable.txt", "moved");
        ZVRValue result = Call("file_rename", {Str(c.from), Str(c.to)});
        EXPECT_EQ(result.kind, VALUE_NUMBER) << c.from << " to " << c.to;
        EXPECT_EQ(result.val, c.result) << c.from << " to " << c.to;
    }
    EXPECT_EQ(FileAreas::Read(areas.save + "/moved.txt"), "moved");
    EXPECT_TRUE(fs::is_directory(areas.save));
}

// Folders whitelisted for writing admit the folder and what lies below it, not a name that only
// starts with the same letters.
TEST_F(HostileNamesTest, AWhitelistedFolderIsMatchedByWholeComponents) {
    std::string allowed = areas.root + "/temp";
    Call("buffer_async_group_option", {Str("temprloc"), Str(allowed.c_str())});
    char out[2048];
    const struct {
        std::string name;
        bool admitted;
    } cases[] = {
        {allowed + "/a.sav", true},        {allowed + "/deep/a.sav", true}, {allowed + "EVIL.txt", false},
        {allowed + "/../EVIL.txt", false}, {allowed + ".d/a.sav", false},
    };
    for (const auto& c : cases) {
        LoadSave::_GetSaveFileName(out, sizeof(out), c.name.c_str());
        EXPECT_EQ(out[0] != '\0', c.admitted) << c.name;
    }
}

}  // namespace
