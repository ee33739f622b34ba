// Native calls against the test library in the test programs' folder: every signature the call
// layer makes, builtin-signature functions, "RegisterCallbacks", the runner interface table, init
// and final functions, and libraries that must not load.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runner/builtins/runner_interface.h"
#include "runner/core/native_calls.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/platform/runner_options.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/async_queue.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/test_extensions.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::Num;
using builtin_test::Str;
using test_extensions::kLibrary;

// The weighted sum the library's signature functions answer: numbers as they are, texts by their
// length and first character.
double Weight(const std::string& kind, int i) {
    if (kind == "n") return 1.5 * (i + 1) - 4.0;
    std::string text = "text" + std::string(static_cast<size_t>(i), 'x');
    return 1000.0 + 7.0 * static_cast<double>(text.size()) + static_cast<unsigned char>(text[0]);
}

class ExtensionCallTest : public BuiltinTest {
protected:
    void TearDown() override {
        DLL_Reset();
        BuiltinTest::TearDown();
    }
    // Defines the function with argument kinds ("n" or "t") and result kind; its handle.
    int32_t Define(const std::string& name, const std::vector<std::string>& kinds, bool textResult,
                   int call = 0) {
        std::vector<ZVRValue> args = {Str(kLibrary), Str(name.c_str()), Num(call), Num(textResult ? 1 : 0),
                                      Num(static_cast<double>(kinds.size()))};
        for (const std::string& kind : kinds) args.push_back(Num(kind == "t" ? 1 : 0));
        ZVRValue result = CallWith("external_define", args);
        return static_cast<int32_t>(result.val);
    }
    ConsoleCapture m_consoles;
};

TEST_F(ExtensionCallTest, EverySignatureGetsItsArgumentsInOrder) {
    std::vector<std::vector<std::string>> signatures = {{}};
    for (size_t n = 1; n <= 4; ++n) {
        std::vector<std::vector<std::string>> longer;
        for (const auto& shorter : signatures) {
            if (shorter.size() != n - 1) continue;
            for (const char* kind : {"n", "t"}) {
                auto next = shorter;
                next.push_back(kind);
                longer.push_back(next);
            }
        }
        signatures.insert(signatures.end(), longer.begin(), longer.end());
    }
    for (size_t n = 5; n <= 16; ++n) signatures.push_back(std::vector<std::string>(n, "n"));
    int tried = 0;
    for (const auto& kinds : signatures) {
        for (bool textResult : {false, true}) {
            std::string joined;
            for (const std::string& kind : kinds) joined += kind;
            std::string name = kinds.size() > 4 ? "zvt_n" + std::to_string(kinds.size()) : "zvt_" + joined;
            name += textResult ? "_t" : "_n";
            SCOPED_TRACE(name);
            int32_t handle = Define(name, kinds, textResult, tried % 2);
            ASSERT_GE(handle, 0) << m_consoles.console.text;
            std::vector<ZVRValue> args = {Num(handle)};
            double expected = 0;
            for (size_t i = 0; i < kinds.size(); ++i) {
                int position = static_cast<int>(i);
                args.push_back(kinds[i] == "n" ? Num(Weight("n", position))
                                               : Str(("text" + std::string(i, 'x')).c_str()));
                expected += (position + 1) * Weight(kinds[i], position);
            }
            ZVRValue result = CallWith("external_call", args);
            if (textResult) {
                char text[64];
                snprintf(text, sizeof(text), "%.17g", expected);
                EXPECT_EQ(builtin_test::TextOf(result), text);
            } else {
                EXPECT_EQ(builtin_test::NumberOf(result), expected);
            }
            ++tried;
        }
    }
    EXPECT_EQ(tried, 86) << "62 mixed signatures of up to four arguments, 24 of five to sixteen numbers";
}

TEST_F(ExtensionCallTest, CallsThatCannotBeMadeAnswerZero) {
    int32_t pair = Define("zvt_nn_n", {"n", "n"}, false);
    EXPECT_EQ(builtin_test::NumberOf(Call("external_call", {Num(pair), Num(2)})), 0) << "too few arguments";
    EXPECT_EQ(builtin_test::NumberOf(Call("external_call", {Num(pair), Num(1), Num(2)})), 5);
    EXPECT_EQ(builtin_test::NumberOf(Call("external_call", {Num(-1)})), -1);
    {
        ScopedValue<bool> disabled(g_CommandLineOptions.externalCalls, false);  // "-ext"
        EXPECT_EQ(builtin_test::NumberOf(Call("external_call", {Num(pair), Num(1), Num(2)})), 0);
    }
    // Defining again takes the second definition's kinds and keeps the handle: the text now travels
    // apart from the numbers, so the function's first number is 7 and its second none.
    EXPECT_EQ(Define("zvt_nn_n", {"t", "n"}, false), pair);
    EXPECT_EQ(builtin_test::NumberOf(Call("external_call", {Num(pair), Str("abc"), Num(7)})), 7);
    Call("external_free", {Str(kLibrary)});
    EXPECT_EQ(builtin_test::NumberOf(Call("external_call", {Num(pair), Num(1), Num(2)})), 0)
        << "library freed";
}

TEST_F(ExtensionCallTest, ABuiltinSignatureFunctionGetsTheCallItself) {
    test_extensions::Seen* seen = test_extensions::LibrarySeen();
    ASSERT_NE(seen, nullptr);
    int32_t handle = Define("zvt_builtin", {}, false, 0);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(DLL_GetFunc(handle)->convention, DLL_BUILTIN);
    ZVObjectBase* self = test_values::NewStruct();
    ZVRValue result = Call("external_call", {Num(handle), Num(8), Str("any")}, self);
    EXPECT_EQ(builtin_test::NumberOf(result), 33);
    EXPECT_EQ(seen->argc, 2) << "any number of arguments";
    EXPECT_EQ(seen->first, 8);
    EXPECT_EQ(seen->self, self);
}

TEST_F(ExtensionCallTest, DefinitionsRefuseWhatCannotBeCalled) {
    struct Case {
        const char* name;
        std::vector<ZVRValue> args;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"too few",
                     {Str(kLibrary), Str("zvt__n"), Num(0), Num(0)},
                     "Wrong number of arguments to external_define()"});
    cases.push_back({"count and types disagree",
                     {Str(kLibrary), Str("zvt_n_n"), Num(0), Num(0), Num(1)},
                     "Wrong number of arguments to external_define()"});
    std::vector<ZVRValue> seventeen = {Str(kLibrary), Str("zvt_n16_n"), Num(0), Num(0), Num(17)};
    for (int i = 0; i < 17; ++i) seventeen.push_back(Num(0));
    cases.push_back({"seventeen arguments", seventeen, "DLL functions can have at most 16 arguments"});
    std::vector<ZVRValue> textual = {Str(kLibrary), Str("zvt_n5_n"), Num(0), Num(0), Num(5)};
    for (int i = 0; i < 5; ++i) textual.push_back(Num(i == 3 ? 1 : 0));
    cases.push_back({"text beyond four", textual,
                     "DLL functions with more than 4 arguments cannot have string arguments"});
    cases.push_back({"no such symbol",
                     {Str(kLibrary), Str("zvt_none"), Num(0), Num(0), Num(0)},
                     "Error defining an external function."});
    cases.push_back({"no such library",
                     {Str("missing.so"), Str("f"), Num(0), Num(0), Num(0)},
                     "Error defining an external function."});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CaptureScriptError([&] { CallWith("external_define", c.args); }), c.error);
    }
    // The stem of a name is tried as "<stem>.so" and "lib<stem>.so".
    EXPECT_GE(static_cast<int32_t>(
                  Call("external_define", {Str("zvtestext.dll"), Str("zvt__n"), Num(0), Num(0), Num(0)}).val),
              0);
}

// Libraries load only from the program's folder: not from the save area, where scripts and
// downloads write, nor through a path.
TEST_F(ExtensionCallTest, ALibraryPlantedInTheSaveAreaIsNotLoaded) {
    FileAreas areas;
    std::filesystem::copy_file(test_extensions::LibraryPath(), areas.save + "/planted.so");
    for (const std::string& name :
         {std::string("planted.so"), areas.save + "/planted.so", std::string("../tests/") + kLibrary}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CaptureScriptError([&] {
                      Call("external_define", {Str(name.c_str()), Str("zvt__n"), Num(0), Num(0), Num(0)});
                  }),
                  "Error defining an external function.");
    }
    EXPECT_EQ(dlopen((areas.save + "/planted.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "never loaded";
    m_consoles.console.text.clear();
    EXPECT_FALSE(DLL_CallInitFunctionMulti("planted.so|../planted.so", "PreGraphicsInitialisation", "x"));
    EXPECT_NE(m_consoles.console.text.find(
                  "Failed to initialized extension, tried files: planted.so|../planted.so.\n"),
              std::string::npos);
    // A library of the program's folder is initialised with the argument.
    EXPECT_TRUE(DLL_CallInitFunctionMulti((std::string("none.so||") + kLibrary).c_str(),
                                          "PreGraphicsInitialisation", "before graphics"));
    EXPECT_STREQ(test_extensions::LibrarySeen()->preGraphics, "before graphics");
}

TEST_F(ExtensionCallTest, RegisterCallbacksGetsTheEngineFunctionsTheLibraryPostsWith) {
    test_extensions::Seen* seen = test_extensions::LibrarySeen();
    ASSERT_NE(seen, nullptr);
    int registered = seen->registered;
    ASSERT_GE(Define("zvt_RegisterCallbacks", {"n", "n", "n", "n"}, false), 0);
    EXPECT_EQ(seen->registered, registered + 1) << "called once when defined";
    int32_t post = Define("zvt_post_event", {"n"}, false);
    double map = builtin_test::NumberOf(Call("external_call", {Num(post), Num(42)}));
    std::vector<QueuedAsyncEvent> events = QueuedAsyncEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, 70);
    EXPECT_EQ(events[0].map, map);
    CDS_Map* found = GetDsMap(events[0].map);
    ASSERT_NE(found, nullptr);
    std::map<std::string, std::string> pairs;
    found->ForEach([&](const MapStore* store) {
        pairs[RefString_Text(store->m_Key.pRefString)] =
            store->m_Value.Kind() == VALUE_STRING ? RefString_Text(store->m_Value.pRefString)
                                                  : std::to_string(static_cast<int>(store->m_Value.val));
    });
    EXPECT_EQ(pairs, (std::map<std::string, std::string>{{"value", "42"}, {"from", "library"}}));
    FreeAllAsyncRequests();
}

// Preparation hands each library the runner interface table; the game's start and end run each
// file's init and final functions.
TEST_F(ExtensionCallTest, PreparationStartAndEndReachTheLibrary) {
    test_extensions::Seen* seen = test_extensions::LibrarySeen();
    ASSERT_NE(seen, nullptr);
    seen->tableSize = 0;
    int inits = seen->inits, finals = seen->finals;
    {
        test_extensions::Scope packages({{"pkg",
                                          "ext",
                                          kLibrary,
                                          {{"ext_init", "zvt_init", 0}, {"ext_final", "zvt_final", 1}},
                                          {},
                                          "ext_init",
                                          "ext_final"},
                                         {"engine", "ZorvoGames", kLibrary, {{"ext_other", "zvt__n", 2}}}});
        EXPECT_EQ(seen->tableSize, 752);
        EXPECT_EQ(seen->slot31Null, 1);
        EXPECT_NE(m_consoles.console.text.find("zvt initialised: 752 bytes\n"), std::string::npos);
        EXPECT_EQ(Extension_Function_GetKind(2), EXTENSION_UNBOUND)
            << "the engine's own packages are not bound";
        EXPECT_TRUE(Extension_Initialize());
        EXPECT_TRUE(Extension_Finalize());
        EXPECT_EQ(seen->inits, inits + 1);
        EXPECT_EQ(seen->finals, finals + 1);
    }
    test_extensions::Scope missing({{"pkg", "ext", kLibrary, {}, {}, "no_such_init"}});
    EXPECT_EQ(CaptureScriptError([] { Extension_Initialize(); }),
              "Could not locate initialization function no_such_init");
}

TEST_F(ExtensionCallTest, InterfaceSlotsKeepTheirContracts) {
    ZVRunnerInterface table;
    FillRunnerInterface(table);
    EXPECT_EQ(table.reserved31, nullptr);
    char out[16];
    EXPECT_FALSE(table.Base64Encode("abcd", 4, out, 8)) << "two groups need 12 bytes";
    EXPECT_TRUE(table.Base64Encode("abcd", 4, out, 12));
    EXPECT_STREQ(out, "YWJjZA==");
    int32_t empty = CreateBuffer(8, eBuffer_Format_Grow, 1);
    void* data = reinterpret_cast<void*>(1);
    int size = -1;
    EXPECT_TRUE(table.BufferGetContent(empty, &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    FreeIBuffer(empty);
    ZVRValue record;
    table.StructCreate(&record);
    table.StructAddDouble(&record, "a", 1);
    table.StructAddString(&record, "b", "two");
    table.StructAddInt64(&record, "c", 3);
    const char* keys[2] = {};
    int count = 2;
    EXPECT_EQ(table.StructGetKeys(&record, keys, &count), 3) << "every member counted";
    EXPECT_EQ(count, 2) << "only as many names as asked";
    ZVRValue number = Num(5);
    EXPECT_EQ(CaptureScriptError([&] { table.GetStructArgument(&number, 0); }),
              "<unknown> argument 1 incorrect type (number) expecting a struct (object)");
}

}  // namespace
