// The extension chunk: packages, files, functions and options read as the writer wrote them, and
// chunks that lie about their counts, offsets and texts ending the load with a message naming the
// chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runner/builtins/misc_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/extension_functions.h"
#include "runner/core/extension_package.h"
#include "runner/core/native_calls.h"
#include "runner/run/extensions.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/builtin_call.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/extension_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"

namespace {

using gamedata::ExtensionPackageRecord;
using gamedata::GameDataWriter;

// A package with two files, two functions and four options; the tests vary its name or one field.
// The last number of an option is its kind: 0 is read as a boolean, 1 as a number and 2 as text.
ExtensionPackageRecord Package(const std::string& name) {
    ExtensionPackageRecord package;
    package.folder = "ext";
    package.name = name;
    package.className = "Cls";
    gamedata::ExtensionFileRecord file;
    file.fileName = "libzvtestext.so";
    file.initFunction = "pkg_init";
    file.finalFunction = "pkg_final";
    // The first number of a function is its id, 3 or 4, which the lookups below must return. The
    // closing list gives the argument types, so its length is the argument count.
    file.functions = {{"pkg_add", 3, 12, 2, "zvt_nn_n", {2, 2}}, {"pkg_name", 4, 1, 1, "zvt_t_t", {1}}};
    gamedata::ExtensionFileRecord scripts;
    // This file has no functions, but it still counts among the package's files.
    scripts.fileName = "scripts.vql";
    package.files = {file, scripts};
    package.options = {{"speed", "0.1", 1}, {"flag", "true", 0}, {"on", "True", 0}, {"title", "Hello", 2}};
    return package;
}

class ExtensionChunkTest : public GameDataTest {
protected:
    // Packages and native calls are held in global state, so both are put back before the base
    // fixture takes down the rest. Otherwise the next test could find this one's extensions.
    void TearDown() override {
        Extension_Init();
        DLL_Reset();
        GameDataTest::TearDown();
    }
};

TEST_F(ExtensionChunkTest, PackagesReadAsWritten) {
    GameDataWriter writer;
    // The missing middle package is written as offset 0. It keeps its place in the count, so there
    // are three slots and "Third" is found at index 2, not 1.
    gamedata::WriteExtn(writer, {Package("First"), std::nullopt, Package("Third")});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(Extension_Main_Number(), 3);
    EXPECT_EQ(Extension_Package(1), nullptr) << "offset 0 leaves the slot empty";
    CExtensionPackage* first = Extension_Package(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "First");
    EXPECT_STREQ(first->GetFolder(), "ext");
    EXPECT_STREQ(first->GetClassName(), "Cls");
    ASSERT_EQ(first->GetIncludesCount(), 2);
    CExtensionFile* file = first->GetIncludesFile(0);
    EXPECT_STREQ(file->GetFileName(), "libzvtestext.so");
    // Init and final are both checked, because a reader that took them in the order of the
    // writer's fields would swap the two names.
    EXPECT_STREQ(file->GetFunction_Init(), "pkg_init") << "the record holds the final function first";
    EXPECT_STREQ(file->GetFunction_Final(), "pkg_final");
    CExtensionFunction* name = first->FunctionFindName("pkg_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetId(), 4);
    EXPECT_EQ(name->GetArgCount(), 1);
    EXPECT_EQ(name->GetArgType(0), 1);
    EXPECT_EQ(name->GetArgType(1), 2) << "positions beyond the count read as numbers";
    EXPECT_EQ(name->GetReturnType(), 1);
    EXPECT_STREQ(name->GetExternalName(), "zvt_t_t");
    EXPECT_EQ(Extension_Function_GetId("pkg_add"), 3);
    EXPECT_EQ(Extension_Function_GetArguments(3), 2);
    // An id that no function has gives a special value rather than 0, which could be mistaken for
    // a function without arguments.
    EXPECT_EQ(Extension_Function_GetArguments(99), kNoSuchFunctionArguments);
    EXPECT_EQ(Extension_FindName("Third"), 2);
    EXPECT_EQ(Extension_Option_GetCount(0), 4);
}

TEST_F(ExtensionChunkTest, OptionValuesByKind) {
    GameDataWriter writer;
    gamedata::WriteExtn(writer, {Package("Opts")});
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    // Empties the function table before the builtins under test are added, and the same call at
    // the end removes them again.
    FINALIZE_Code_Function();
    InitMiscFunctions();
    // Frees the arguments once the builtin has returned; the result belongs to the caller. Results
    // holding text, an array or a struct are freed at the end of the test, while plain numbers
    // need nothing.
    auto call = [](const char* name, std::vector<RValue> args) {
        RValue result = CallBuiltin(name, args);
        for (RValue& arg : args) FREE_RValue(&arg);
        return result;
    };
    auto text = [](const char* s) {
        RValue value;
        // Gives the value a defined kind before the string is created in it.
        RValue_SetUndefined(&value);
        ZVCreateString(&value, s);
        return value;
    };
    RValue speed = call("extension_get_option_value", {text("Opts"), text("speed")});
    EXPECT_EQ(speed.kind, VALUE_NUMBER);
    // "0.1" becomes the nearest float and is then widened to double, which gives
    // 0.10000000149011612 instead of 0.1.
    EXPECT_EQ(speed.val, 0.10000000149011612) << "read in single precision";
    RValue flag = call("extension_get_option_value", {text("Opts"), text("flag")});
    EXPECT_EQ(flag.kind, VALUE_BOOL);
    // The option's text is "true" in lower case, so it reads as false; "on" holds "True" and gives
    // 1.
    EXPECT_EQ(flag.val, 0.0) << "only True is true";
    EXPECT_EQ(call("extension_get_option_value", {text("Opts"), text("on")}).val, 1.0);
    RValue title = call("extension_get_option_value", {text("Opts"), text("title")});
    EXPECT_STREQ(ZVGetString(&title, 0), "Hello");
    RValue count = call("extension_get_option_count", {text("Opts")});
    EXPECT_EQ(count.kind, VALUE_INT64);
    EXPECT_EQ(count.val64, 4);
    // An unknown package gives undefined, which a script can tell from a package with zero
    // options.
    EXPECT_EQ(call("extension_get_option_count", {text("None")}).kind, VALUE_UNDEFINED);
    RValue names = call("extension_get_option_names", {text("Opts")});
    ASSERT_EQ(names.kind, VALUE_ARRAY);
    EXPECT_EQ(names.pRefArray->length, 4);
    EXPECT_STREQ(ZVGetString(names.pRefArray->m_Array, 3), "title");
    RValue options = call("extension_get_options", {text("Opts")});
    ASSERT_EQ(options.kind, VALUE_STRUCT);
    // The pointer leads into the struct, so the struct is freed only after the member has been
    // read.
    RValue* member = options.pObj->FindValue("speed");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->val, 0.10000000149011612);
    EXPECT_EQ(call("extension_exists", {text("Opts")}).val, 1.0);
    EXPECT_EQ(call("extension_exists", {text("opts")}).val, 0.0) << "names match by case";
    for (RValue* value : {&speed, &flag, &title, &names, &options}) FREE_RValue(value);
    FINALIZE_Code_Function();
}

TEST_F(ExtensionChunkTest, ChunksThatLieEndTheLoadNamingTheChunk) {
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;  // written as a raw chunk
        const char* error;
    };
    // Lays the words out lowest byte first: 0x7FFFFF00 becomes 00 FF FF 7F.
    auto words = [](std::initializer_list<uint32_t> values) {
        std::vector<uint8_t> bytes;
        for (uint32_t value : values)
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return bytes;
    };
    // The first word is the package count and the following ones are file offsets. Offset 16 lies
    // inside the file, but too few bytes follow it for a whole package record, so checking the
    // start alone would not be enough.
    const Case cases[] = {
        {"a count beyond its offsets", gamedata::LyingExtnPayload(1000), "EXTN: 1000 elements of 4 bytes"},
        {"a package outside the file", words({1, 0x7FFFFF00}), "EXTN package: "},
        {"a package at the file's last bytes", words({1, 16}), "EXTN package: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataWriter writer;
        writer.RawChunk("EXTN", c.payload);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_FALSE(outcome.loadPass);
        // rfind with position 0 tests for a prefix: the message must begin with the chunk's name,
        // not just contain it.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
    // Records that name ids or argument lists the runner cannot hold.
    ExtensionPackageRecord huge = Package("Huge");
    // The limit itself is the first id refused: 65536 fails, so 65535 is the highest that can
    // pass. The rest of the package is left valid, so the message can only come from this id.
    huge.files[0].functions[0].id = kMostExtensionFunctions;
    GameDataWriter writer;
    gamedata::WriteExtn(writer, {huge});
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_EQ(outcome.error.rfind("EXTN function: its number 65536", 0), 0u) << outcome.error;
}

}  // namespace
