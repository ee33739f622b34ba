// The file group as scripts call it: binary and text files, file names, ini files, JSON, buffers
// and device-bound map files, in a game folder and save area of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/builtins/file_builtins.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/data/ini_file.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/builtins/file_group_fixture.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

using namespace builtin_test;

using FileGroupTest = FileGroupFixture;

// The handle is reused for two passes over one file: the write pass fixes the exact bytes on disk,
// and the read pass consumes those same bytes, so the order of the calls matters.
TEST_F(FileGroupTest, TextFilesReadLineByLineAndWriteCrLf) {
    double file = N("file_text_open_write", {Str("notes/a.txt")});
    // Handles count from 1, which is why a later check can use 0 as a handle that was never given
    // out.
    ASSERT_EQ(file, 1);
    Call("file_text_write_string", {file, Str("first")});
    Call("file_text_writeln", {file});
    Call("file_text_write_real", {file, 0.5});
    Call("file_text_writeln", {file});
    RValue closed = Call("file_text_close", {file});
    EXPECT_EQ(closed.kind, VALUE_BOOL);
    EXPECT_EQ(closed.val, 1) << "written";
    // A line break is stored as CR LF whatever the platform, and the real is followed by a space:
    // 0.5 becomes "0.5 ".
    EXPECT_EQ(FileAreas::Read(areas.save + "/notes/a.txt"), "first\r\n0.5 \r\n");

    file = N("file_text_open_read", {Str("notes/a.txt")});
    EXPECT_EQ(T("file_text_read_string", {file}), "first");
    // Reading a string stops in front of the line break without consuming it, so the position is
    // at the end of a line.
    EXPECT_EQ(N("file_text_eoln", {file}), 1);
    // What comes back is the rest of the line with its terminator; the text was already taken, so
    // just the two break characters remain.
    EXPECT_EQ(T("file_text_readln", {file}), "\r\n");
    EXPECT_EQ(N("file_text_read_real", {file}), 0.5);
    // Reading the number leaves the rest of the second line in place, so this call is needed to
    // move past it before the end of the file is reached.
    Call("file_text_readln", {file});
    EXPECT_EQ(N("file_text_eof", {file}), 1);
    // At the end of the file a further read gives empty text instead of an error.
    EXPECT_EQ(T("file_text_readln", {file}), "");
    EXPECT_EQ(ErrorOf("file_text_write_string", {file, Str("x")}), "File not opened for writing.");
    Call("file_text_close", {file});

    // A missing file is an ordinary outcome: the caller gets -1 and the console gets the message,
    // while misuse of a handle, as in the close of 0 below, raises a script error.
    EXPECT_EQ(N("file_text_open_read", {Str("missing.txt")}), -1);
    EXPECT_NE(consoles.console.text.find("ERROR!!! :: Failed to open file: missing.txt"), std::string::npos);
    EXPECT_EQ(ErrorOf("file_text_close", {0}), "Trying to close text file that has not been opened.");

    // A file that cannot be written back (its folder became a plain file while it was open)
    // closes with false.
    file = N("file_text_open_write", {Str("gone/b.txt")});
    // The path must have been accepted at this point; otherwise the failing close further down
    // would prove nothing about writing back.
    ASSERT_GE(file, 1);
    Call("file_text_write_string", {file, Str("lost")});
    // The folder goes first because a plain file cannot take its name while it exists. With "gone"
    // as a file, the path "gone/b.txt" can no longer be written.
    std::filesystem::remove_all(areas.save + "/gone");
    FileAreas::Write(areas.save + "/gone", "a file");
    EXPECT_EQ(Call("file_text_close", {file}).val, 0);
}

// Handles are handed out in order from 1 to 31, so the loop counter doubles as the expected
// handle. The limit is on files open at one time, and going past it raises an error where a
// missing text file just gives -1.
TEST_F(FileGroupTest, ThirtyOneFilesOpenAndTheNextIsRefused) {
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(N("file_bin_open", {Str(("b" + std::to_string(i)).c_str()), 1}), i);
    EXPECT_EQ(ErrorOf("file_bin_open", {Str("b32"), 1}), "Cannot open another file (maximum exceeded).");
    // The files are closed by the numbers expected above, which leaves handle 1 inside the range
    // but no longer open for the next check.
    for (int i = 1; i <= 31; ++i) Call("file_bin_close", {i});
    EXPECT_EQ(ErrorOf("file_bin_close", {1}), "Trying to close unopened file.");
    // 40 lies past the highest handle, 31, so this covers a number outside the range, while the
    // check before it covers a closed handle within it.
    EXPECT_EQ(ErrorOf("file_bin_size", {40}), "File is not opened.");
}

TEST_F(FileGroupTest, BinaryFilesReadWriteAndKeepWhatTheyDoNotChange) {
    FileAreas::Write(areas.save + "/data.bin", std::string("\x01\x02\x03", 3));
    // Mode 2 opens for reading and writing. Closing without a single write must leave the three
    // bytes as they were, which a mode that emptied the file on opening would fail.
    double file = N("file_bin_open", {Str("data.bin"), 2});
    Call("file_bin_close", {file});
    EXPECT_EQ(FileAreas::Read(areas.save + "/data.bin"), std::string("\x01\x02\x03", 3));
    file = N("file_bin_open", {Str("data.bin"), 2});
    // The read moves the position from 0 to 1, so the write that follows lands on the second byte.
    EXPECT_EQ(N("file_bin_read_byte", {file}), 1);
    // Just the low byte is stored: 0x1FF is 511, and 511 modulo 256 is 0xFF. The write replaces a
    // byte and inserts nothing, so the size stays 3.
    Call("file_bin_write_byte", {file, 0x1FF});
    EXPECT_EQ(N("file_bin_size", {file}), 3);
    // Position 3 is one past the last byte of a three-byte file: seeking there is accepted, and
    // the read is what fails.
    Call("file_bin_seek", {file, 3});
    EXPECT_EQ(ErrorOf("file_bin_read_byte", {file}), "Error reading byte.");
    Call("file_bin_close", {file});
    EXPECT_EQ(FileAreas::Read(areas.save + "/data.bin"), std::string("\x01\xff\x03", 3));
}

// Game-folder files are read, copied into the save area to change, and never deleted.
TEST_F(FileGroupTest, GameFolderFilesAreReadOnly) {
    FileAreas::Write(areas.game + "/log.txt", "game");
    // The file exists in the game folder alone, so appending has to start from a copy of it in the
    // save area: "game" plus "+more" there, with the shipped file unchanged.
    double file = N("file_text_open_append", {Str("log.txt")});
    Call("file_text_write_string", {file, Str("+more")});
    Call("file_text_close", {file});
    EXPECT_EQ(FileAreas::Read(areas.game + "/log.txt"), "game");
    EXPECT_EQ(FileAreas::Read(areas.save + "/log.txt"), "game+more");
    FileAreas::Write(areas.game + "/only.txt", "x");
    EXPECT_EQ(N("file_exists", {Str("only.txt")}), 1);
    // The result 0 says nothing was deleted, although the line before shows that the file is
    // visible to scripts.
    EXPECT_EQ(N("file_delete", {Str("only.txt")}), 0);
    // For file_copy 0 means success and -1 a missing source, unlike file_delete, where 0 is the
    // refusal. The folder "copies" does not exist beforehand and is made on the way.
    EXPECT_EQ(N("file_copy", {Str("only.txt"), Str("copies/only.txt")}), 0);
    EXPECT_EQ(FileAreas::Read(areas.save + "/copies/only.txt"), "x");
    EXPECT_EQ(N("file_copy", {Str("nothing.txt"), Str("b.txt")}), -1);

    // a.ovk is put in both areas and b.ovk in the game folder alone, so a listing that simply
    // joined the two areas would give a.ovk twice.
    FileAreas::Write(areas.save + "/custom/a.ovk", "");
    FileAreas::Write(areas.game + "/custom/a.ovk", "");
    FileAreas::Write(areas.game + "/custom/b.ovk", "");
    EXPECT_EQ(T("file_find_first", {Str("custom/*.ovk"), 0}), "a.ovk");
    EXPECT_EQ(T("file_find_next"), "b.ovk") << "a name in both areas is listed once";
    // Empty text marks the end of the listing, so a script can loop until it sees it.
    EXPECT_EQ(T("file_find_next"), "");
    Call("file_find_close");
    EXPECT_EQ(N("directory_exists", {Str("custom")}), 1);
    EXPECT_EQ(N("directory_create", {Str("made/deep")}), 1);
    EXPECT_EQ(N("directory_exists", {Str("made/deep")}), 1);
    // "made" still holds "deep" here, so destroying a folder takes its contents with it.
    Call("directory_destroy", {Str("made")});
    EXPECT_EQ(N("directory_exists", {Str("made")}), 0);
    // The file really exists in the test's root, so the answer 0 comes from the name being refused
    // and not from a missing file.
    FileAreas::Write(areas.root + "/outside.txt", "x");
    EXPECT_EQ(N("file_exists", {Str("../outside.txt")}), 0) << "no name leaves the areas";
}

TEST_F(FileGroupTest, FileNames) {
    // A null ext marks a builtin that takes the path alone. The rows pin down odd results: a new
    // extension replaces the old one together with its dot, so "a.txt" with "png" gives "apng",
    // yet a dot is added when the name had none. filename_ext cuts at the dot even when it belongs
    // to a folder, and filename_drive returns a path without a drive unchanged.
    const struct {
        const char* builtin;
        const char* path;
        const char* ext;
        const char* result;
    } cases[] = {
        {"filename_change_ext", "a.txt", ".png", "a.png"},
        {"filename_change_ext", "a", "png", "a.png"},
        {"filename_change_ext", "a.txt", "png", "apng"},
        {"filename_ext", "dir.old/file", nullptr, ".old/file"},
        {"filename_ext", "noext", nullptr, ""},
        {"filename_name", "a\\b/c.txt", nullptr, "c.txt"},
        {"filename_path", "a/b/c.txt", nullptr, "a/b/"},
        {"filename_dir", "a/b/c.txt", nullptr, "a/b"},
        {"filename_drive", "a/b", nullptr, "a/b"},
    };
    for (const auto& c : cases) {
        ZVRValue result =
            c.ext != nullptr ? Call(c.builtin, {Str(c.path), Str(c.ext)}) : Call(c.builtin, {Str(c.path)});
        EXPECT_EQ(TextOf(result), c.result) << c.builtin << " " << c.path;
    }
    // A bare name has no folder part to cut out, so the answer depends on the disk: an existing
    // file gives the folder it was found in, and one that does not exist gives empty text.
    // filename_path keeps the closing slash, filename_dir drops it.
    FileAreas::Write(areas.save + "/here.txt", "");
    EXPECT_EQ(T("filename_path", {Str("here.txt")}), areas.save + "/");
    EXPECT_EQ(T("filename_dir", {Str("here.txt")}), areas.save);
    EXPECT_EQ(T("filename_path", {Str("nowhere.txt")}), "");
}

TEST_F(FileGroupTest, IniFilesAsScriptsUseThem) {
    // These checks must come before the first ini_open, since they need the state in which no
    // document is open. Reading, writing and deleting have separate messages, while closing is
    // allowed.
    EXPECT_EQ(ErrorOf("ini_read_string", {Str("s"), Str("k"), Str("d")}),
              "Trying to read from undefined INI file");
    EXPECT_EQ(ErrorOf("ini_write_real", {Str("s"), Str("k"), 1}), "Trying to write to undefined INI file");
    EXPECT_EQ(ErrorOf("ini_key_delete", {Str("s"), Str("k")}), "Trying to change undefined INI file");
    EXPECT_EQ(T("ini_close"), "") << "closing with nothing open";

    Call("ini_open", {Str("save.ovk")});
    Call("ini_write_real", {Str("options"), Str("volume"), 1});
    Call("ini_write_string", {Str("options"), Str("word"), Str("abc")});
    // A real is stored as text with six decimals, so reading the key as a string shows "1.000000"
    // while reading it as a real gives 1 back.
    EXPECT_EQ(T("ini_read_string", {Str("options"), Str("volume"), Str("")}), "1.000000");
    EXPECT_EQ(N("ini_read_real", {Str("options"), Str("volume"), 5}), 1);
    EXPECT_EQ(N("ini_read_real", {Str("options"), Str("word"), 5}), 0) << "a value without a number reads 0";
    // The default is a number here, yet the result of a string read is text: 12 comes back as
    // "12".
    EXPECT_EQ(T("ini_read_string", {Str("options"), Str("missing"), 12}), "12");
    Call("ini_open", {Str("")});
    EXPECT_EQ(N("ini_key_exists", {Str("options"), Str("word")}), 1) << "an empty name keeps the document";
    // Opening the same file writes it first and reads it back.
    Call("ini_open", {Str("save.ovk")});
    EXPECT_EQ(T("ini_read_string", {Str("options"), Str("word"), Str("")}), "abc");
    Call("ini_open", {Str("other.ovk")});
    EXPECT_TRUE(FileAreas::Exists(areas.save + "/save.ovk"))
        << "the first file is written when the second opens";
    Call("ini_close");

    // Every finite number reads back as the number written; those six decimals hold exactly keep
    // their six decimals.
    Call("ini_open_from_string", {Str("")});
    // A null text means that just the round trip is checked for that number. The others show when
    // the six-decimal form gives way: 0.8 survives as "0.800000", but 1/3 would lose digits and is
    // written with sixteen, and 1e-9 would become zero and takes an exponent.
    const struct {
        double value;
        const char* text;
    } numbers[] = {
        {0.8, "0.800000"},   {1e308, nullptr},  // all 309 digits
        {-1e308, nullptr},   {1.0 / 3.0, "0.3333333333333333"},
        {1e-9, "1e-09"},     {5e-324, "4.94065645841247e-324"},
        {-0.0, "-0.000000"}, {123456789.25, "123456789.250000"},
    };
    for (const auto& n : numbers) {
        Call("ini_write_real", {Str("n"), Str("k"), n.value});
        if (n.text != nullptr) {
            EXPECT_EQ(T("ini_read_string", {Str("n"), Str("k"), Str("")}), n.text) << n.value;
        }
        // The default 5 equals no number in the table, so a key that could not be read shows up as
        // a mismatch.
        double back = N("ini_read_real", {Str("n"), Str("k"), 5});
        EXPECT_EQ(back, n.value) << n.text;
        // Negative zero compares equal to zero, so the comparison above cannot see a lost sign;
        // this one can.
        EXPECT_EQ(std::signbit(back), std::signbit(n.value)) << n.text;
    }
    Call("ini_close");

    Call("ini_open_from_string", {Str("[a]\nk=1\n[b]\nj=2\n")});
    // No section has this name, so the deletion must leave both sections in place.
    Call("ini_section_delete", {Str("zzz")});
    // Closing returns the document as text, rewritten in the form used for files: values in
    // quotes, CR LF line ends, and here the section that came last in the input written first.
    EXPECT_EQ(T("ini_close"), "[b]\r\nj=\"2\"\r\n[a]\r\nk=\"1\"\r\n");
    // A document opened from a string has no file behind it, so its text must not be taken for a
    // file name on closing.
    EXPECT_FALSE(FileAreas::Exists(areas.save + "/[b]"));
}

// A changed document still open when the program ends is written, as are open text files.
TEST_F(FileGroupTest, AnOrderlyShutdownWritesOpenDocumentsAndTextFiles) {
    Call("ini_open", {Str("settings.ovk")});
    Call("ini_write_string", {Str("a"), Str("b"), Str("c")});
    double file = N("file_text_open_write", {Str("log.txt")});
    Call("file_text_write_string", {file, Str("line")});
    // Neither the document nor the text file has been closed by the script, so the bytes checked
    // below can come just from this call. The fixture calls it again after the test, so it has to
    // cope with nothing being left open.
    FINALIZE_Function_File();
    EXPECT_EQ(FileAreas::Read(areas.save + "/settings.ovk"), "[a]\r\nb=\"c\"\r\n");
    EXPECT_EQ(FileAreas::Read(areas.save + "/log.txt"), "line");
}

TEST_F(FileGroupTest, JsonDecodeAndEncode) {
    // json_decode answers a map handle even for a top-level array, which is stored as a list under
    // the key "default".
    double map = N("json_decode", {Str("[1,2]")});
    ASSERT_GE(map, 0);
    CDS_Map* decoded = GetDsMap(static_cast<int32_t>(map));
    ZVRValue key = Str("default");
    MapStore* store = decoded->Find(&key);
    ASSERT_NE(store, nullptr);
    // The kind carries mark bits beside the value type, so they are masked out before the
    // comparison. The mark tells that the number stored is the handle of a list.
    EXPECT_EQ(store->m_Value.kind & DS_MARKS, DS_MARK_LIST);
    // Input that is not a valid object or array is kept whole as the text of "default". The row
    // x","y":"1 would add a second member "y" if it were pasted between quotes and parsed, and the
    // backslash row must keep its backslash and n as two characters.
    const struct {
        ZVRValue input;
        const char* value;
    } strings[] = {
        {Str("hello"), "hello"},
        {5, "5.00"},
        {Str("{a}"), "{a}"},
        {Str("{\"a\":}"), "{\"a\":}"},
        {Str("x\",\"y\":\"1"), "x\",\"y\":\"1"},
        {Str("back\\nslash"), "back\\nslash"},
    };
    for (const auto& c : strings) {
        double handle = NumberOf(Call("json_decode", {c.input}));
        ASSERT_GE(handle, 0);
        CDS_Map* result = GetDsMap(static_cast<int32_t>(handle));
        EXPECT_EQ(result->Size(), 1) << c.value << ": the text adds no member";
        MapStore* entry = result->Find(&key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(TextOf(entry->m_Value), c.value);
    }
    double self = N("ds_map_create");
    // The map is made a member of itself. Encoding must break the cycle, which it does by writing
    // null for the inner reference, and still write the ordinary member beside it.
    Call("ds_map_add_map", {self, Str("me"), self});
    Call("ds_map_add", {self, Str("n"), 1});
    std::string encoded = T("json_encode", {self});
    EXPECT_NE(encoded.find("\"me\": null"), std::string::npos) << encoded;
    EXPECT_NE(encoded.find("\"n\": 1.0"), std::string::npos) << encoded;
    EXPECT_EQ(T("json_encode", {99}), "");

    ZVRValue parsed = Call("json_parse", {Str("[1,2,3]")});
    ASSERT_EQ(parsed.kind, VALUE_ARRAY);
    EXPECT_EQ(parsed.pRefArray->length, 3);
    EXPECT_EQ(parsed.pRefArray->m_Array[2].val, 3);
    // A JSON null comes back as a null pointer value, which is a different kind from undefined.
    EXPECT_EQ(Call("json_parse", {Str("null")}).kind, VALUE_PTR);
    EXPECT_EQ(ErrorOf("json_parse", {Str("{")}), "JSON parse error");
    EXPECT_EQ(ErrorOf("json_parse", {1}), "json_parse : expects a string argument");
    ZVRValue big;
    big.kind = VALUE_INT64;
    // 2 to the power 53 plus 1 is the first whole number a double cannot hold, so it would come
    // back changed if it were written as a plain JSON number. The text carries it as hexadecimal
    // between two markers instead, and json_parse turns that form back into a 64-bit integer.
    big.val64 = (int64_t{1} << 53) + 1;
    std::string text = T("json_stringify", {big});
    EXPECT_EQ(text, "\"@i64@20000000000001$i64$\"");
    ZVRValue back = Call("json_parse", {Str(text.c_str())});
    EXPECT_EQ(back.kind, VALUE_INT64);
    EXPECT_EQ(back.val64, (int64_t{1} << 53) + 1);
}

// Member names that JSON documents bring are registered for the run like every name, so there
// is a limit to them: past it a new name is not set (the console says so once) while the names
// already known still are.
TEST_F(FileGroupTest, JsonMemberNamesAreBounded) {
    // The limit is counted from the names registered so far, so there is room for 100 more however
    // many names earlier tests brought in. The byte limit keeps its usual value, leaving the count
    // as the limit that is reached.
    ScopedValue<RunTimeNameLimits> limits{
        g_RunTimeNameLimits,
        RunTimeNameLimits{Code_Variable_RunTimeNameCount() + 100, kMostRunTimeNameBytes}};
    // Builds an object with "known" and a run of numbered members: document(0, 2) gives
    // {"known":0,"fresh0":0,"fresh1":1}.
    auto document = [](int first, int count) {
        std::string text = "{\"known\":0";
        for (int i = first; i < first + count; ++i)
            text += ",\"fresh" + std::to_string(i) + "\":" + std::to_string(i);
        return text + "}";
    };
    // The -1 keeps a result that is no struct, or has no member table, apart from a struct with
    // zero members.
    auto members = [](const ZVRValue& value) {
        return value.kind == VALUE_STRUCT && value.pObj->m_pNamedVars != nullptr
                   ? value.pObj->m_pNamedVars->m_numUsed
                   : -1;
    };
    EXPECT_EQ(members(Call("json_parse", {Str(document(0, 60).c_str())})), 61);
    EXPECT_EQ(consoles.console.text, "");
    // The first document used 61 of the 100 names, which leaves 39. Of the 80 new names here 39
    // fit, and "known" is set as well because it is already registered.
    ZVRValue second = Call("json_parse", {Str(document(60, 80).c_str())});
    EXPECT_EQ(members(second), 1 + 39) << "the names past the limit are not set";
    EXPECT_NE(consoles.console.text.find("no more names are registered"), std::string::npos);
    // Emptied so that a second message during the next parse would be noticed.
    consoles.console.text.clear();
    EXPECT_EQ(members(Call("json_parse", {Str(document(0, 60).c_str())})), 61) << "known names still are";
    EXPECT_EQ(consoles.console.text, "") << "said once";
}

TEST_F(FileGroupTest, BuffersAsATable) {
    // The rows that name buffer 0 rely on that buffer existing, so it is created before the loop
    // runs them. Index 40 stands for a buffer that does not exist.
    const struct {
        const char* builtin;
        std::initializer_list<ZVRValue> args;
        const char* error;
    } errors[] = {
        {"buffer_create", {-1, 1, 1}, "buffer_create: Illegal size -1"},
        {"buffer_create", {8, 1, 0}, "buffer_create: Illegal alignment size 0"},
        {"buffer_create", {8, 1, 1025}, "buffer_create: Illegal alignment size 1025"},
        {"buffer_create",
         {8, 7, 1},
         "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
         "buffer_vbuffer"},
        {"buffer_write", {40, 1, 1}, "Illegal Buffer Index 40"},
        {"buffer_compress", {40, 0, -1}, "Error in buffer_compress(): Illegal Buffer Index"},
        {"buffer_copy", {0, 0, 1, 0, 0}, "Source and Destination buffers can't be the same"},
        {"buffer_set_used_size", {0, -1}, "Illegal size passed to buffer_set_used_size -1"},
    };
    EXPECT_EQ(N("buffer_create", {8, 0, 1}), 0) << "the first buffer is 0";
    for (const auto& c : errors) EXPECT_EQ(ErrorOf(c.builtin, c.args), c.error) << c.builtin;
    EXPECT_EQ(g_BufferTable.capacity, 32);
    // Adds 32 buffers to buffer 0, 33 in total. The refused creations above have taken no index,
    // or the numbers would not work out.
    for (int i = 1; i < 33; ++i) Call("buffer_create", {4, 1, 1});
    EXPECT_EQ(g_BufferTable.capacity, 64) << "the 33rd buffer grows the table";
    Call("buffer_delete", {3});
    EXPECT_EQ(N("buffer_create", {4, 1, 1}), 3) << "the lowest free index is reused";
    Call("buffer_delete", {-1});
    Call("buffer_delete", {500});

    double fixed = 0;
    // For buffer_write the result 0 means success. Type 4 is a signed 16-bit value, so the
    // position moves from 0 to 2.
    EXPECT_EQ(N("buffer_write", {fixed, 4, -2}), 0);
    EXPECT_EQ(N("buffer_tell", {fixed}), 2);
    EXPECT_EQ(static_cast<int32_t>(Call("buffer_peek", {fixed, 0, 4}).val64), -2)
        << "an s16 peek is a 32-bit integer";
    // This second write brings the used size to 4, the value the later check on
    // buffer_set_used_size depends on.
    Call("buffer_write", {fixed, 4, 7});
    // The buffer is 8 bytes long. Peeking at 100 answers undefined quietly, whereas buffer_read at
    // the end, position 8, raises an error.
    EXPECT_EQ(Call("buffer_peek", {fixed, 100, 1}).kind, VALUE_UNDEFINED);
    Call("buffer_seek", {fixed, 0, 8});
    EXPECT_EQ(ErrorOf("buffer_read", {fixed, 1}), "Attempting to read from outside the buffer, returning 0");
    EXPECT_EQ(Call("buffer_exists", {fixed}).kind, VALUE_BOOL);
    EXPECT_EQ(NumberOf(Call("buffer_get_type", {fixed})), 0);
    ZVRValue nothing;
    EXPECT_EQ(Call("buffer_exists", {nothing}).val, 0) << "undefined names no buffer, without an error";
    Call("buffer_set_used_size", {fixed, 2});
    EXPECT_EQ(GetIBuffer(0)->m_UsedSize, 4) << "the used size is only ever raised";
    // With no bytes to work on, both directions answer -1 instead of a new buffer handle.
    double empty = N("buffer_create", {0, 1, 1});
    EXPECT_EQ(N("buffer_compress", {empty, 0, -1}), -1);
    EXPECT_EQ(N("buffer_decompress", {empty}), -1);

    double text = N("buffer_create", {0, 1, 1});
    // Type 13 writes the text without a closing zero byte, so the buffer holds exactly 11 bytes;
    // the saved file and the base64 text below would show an extra one.
    Call("buffer_write", {text, 13, Str("hello world")});
    // A size of -1 takes the whole content. The checksum of the unpacked buffer is taken with -1
    // and that of the source with 11, so extra bytes after unpacking would show as well.
    double packed = N("buffer_compress", {text, 0, -1});
    double unpacked = N("buffer_decompress", {packed});
    EXPECT_EQ(T("buffer_md5", {unpacked, 0, -1}), T("buffer_md5", {text, 0, 11}));
    EXPECT_EQ(N("buffer_save", {text, Str("saved.bin")}), 0);
    EXPECT_EQ(FileAreas::Read(areas.save + "/saved.bin"), "hello world");
    double loaded = N("buffer_load", {Str("saved.bin")});
    EXPECT_EQ(T("buffer_base64_encode", {loaded, 0, -1}), "aGVsbG8gd29ybGQ=");
    double decoded = N("buffer_base64_decode", {Str("aGVsbG8gd29ybGQ=")});
    EXPECT_EQ(N("buffer_crc32", {decoded, 0, -1}), N("buffer_crc32", {text, 0, 11}));
    EXPECT_EQ(N("buffer_load", {Str("none.bin")}), -1);
    EXPECT_EQ(N("buffer_base64_decode", {Str("")}), -1);
    EXPECT_EQ(N("buffer_save", {text, Str("../escape.bin")}), -1) << "a save that cannot be written says so";
}

// Maps saved on this device come back with their nesting; another device's file does not load.
TEST_F(FileGroupTest, DeviceBoundMapFiles) {
    // Holds a number, a text and a nested map, so the load below has to restore two value kinds
    // and the mark that makes a number the handle of another map.
    double map = N("ds_map_create");
    Call("ds_map_add", {map, Str("a"), 1});
    Call("ds_map_add", {map, Str("b"), Str("x")});
    double inner = N("ds_map_create");
    Call("ds_map_add", {inner, Str("deep"), 2});
    Call("ds_map_add_map", {map, Str("inner"), inner});
    EXPECT_EQ(N("ds_map_secure_save", {map, Str("secure.dat")}), 0);
    std::string saved = FileAreas::Read(areas.save + "/secure.dat");
    ASSERT_GT(saved.size(), 80u);
    // The file begins with an 80-character tag in lower-case hexadecimal, and the map's content
    // follows it. The cuts at 80 below depend on this layout.
    EXPECT_EQ(saved.substr(0, 80).find_first_not_of("0123456789abcdef"), std::string::npos) << "the tag";
    double loaded = N("ds_map_secure_load", {Str("secure.dat")});
    ASSERT_GE(loaded, 0);
    CDS_Map* copy = GetDsMap(static_cast<int32_t>(loaded));
    ZVRValue a = Str("a"), b = Str("b"), innerKey = Str("inner");
    EXPECT_EQ(copy->Find(&a)->m_Value.val, 1);
    EXPECT_EQ(TextOf(copy->Find(&b)->m_Value), "x");
    EXPECT_EQ(copy->Find(&innerKey)->m_Value.kind & DS_MARKS, DS_MARK_MAP);

    // 80 characters of tag and the closing zero.
    char foreign[81];
    MakeSecureMapTag("another machine's identifier", foreign);
    // The content after the tag is the valid one saved above, so the tag is the sole reason for
    // this load to fail.
    FileAreas::Write(areas.save + "/foreign.dat", std::string(foreign) + saved.substr(80));
    // Taken after the successful load, so the count already includes its maps, and the three
    // failing loads must leave it unchanged.
    int32_t before = g_DataStructures.maps.used;
    EXPECT_EQ(N("ds_map_secure_load", {Str("foreign.dat")}), -1);
    // 40 characters are half a tag, so the file ends before its content could begin.
    FileAreas::Write(areas.save + "/short.dat", saved.substr(0, 40));
    EXPECT_EQ(N("ds_map_secure_load", {Str("short.dat")}), -1);
    EXPECT_EQ(N("ds_map_secure_load", {Str("missing.dat")}), -1);
    EXPECT_EQ(g_DataStructures.maps.used, before) << "no map is made by a failed load";

    double buffer = N("buffer_create", {0, 1, 1});
    Call("ds_map_secure_save_buffer", {99, buffer});
    // Saving leaves the position behind the written bytes, and loading reads from the current
    // position, so it has to go back to the start.
    Call("buffer_seek", {buffer, 0, 0});
    double empty = N("ds_map_secure_load_buffer", {buffer});
    ASSERT_GE(empty, 0);
    EXPECT_EQ(GetDsMap(static_cast<int32_t>(empty))->Size(), 0) << "no map saves the empty object";
}

}  // namespace
