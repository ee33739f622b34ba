/*
 * Checks how variable names turn into ids and back: built-in names have small ids from 0, while
 * declared and run-time names count up from 100000. The state under test is global, so the fixture
 * registers the built-ins before a test and frees the registry after it. Most tests call Load
 * before they look anything up, since it sizes the tables and enters the declared names that the
 * expected ids depend on. The last tests feed the local-names reader a byte image, first well
 * formed and then damaged.
 */
#include "runner/core/variable_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/builtin_variables.h"
#include "runner/core/ref_string.h"
#include "tests/support/scoped_value.h"

namespace {

// Passed as both callbacks of the built-ins; it can leave the RValue untouched because the tests
// read no variable values.
bool GetNothing(ZVObjectBase*, int32_t, RValue*) {
    return true;
}

class VariableRegistryTest : public ::testing::Test {
protected:
    // Ids follow the order of these calls, and the tests rely on it: "y" is 1, "xstart" 4 and
    // "ystart" 5.
    void SetUp() override {
        // A few built-in variables: ids 0 to 5.
        for (const char* name : {"x", "y", "xprevious", "yprevious", "xstart", "ystart"})
            Variable_BuiltIn_Add(name, GetNothing, GetNothing, false);
    }
    void TearDown() override {
        Code_Variable_Free();
        FINALIZE_Variable_Main();
    }
    ScopedValue<bool> m_namedVariables{g_VariableRegistry.subFunctionsOption};

    // The loader's part: sizes the tables and enters the declared instance variables.
    static void Load(int globals, const std::vector<std::string>& instanceNames) {
        Code_Variable_Init(globals, static_cast<int32_t>(instanceNames.size()), 0);
        // Expects consecutive ids, so the names must differ from each other and from the
        // built-ins: a repeated name would return its earlier id, and "x" would return 0. A
        // failing ASSERT_EQ leaves Load but not the test that called it.
        for (size_t i = 0; i < instanceNames.size(); ++i)
            ASSERT_EQ(Code_Variable_Find_Set(instanceNames[i].c_str(), 1, 1),
                      VARIABLE_ID_BASE + static_cast<int>(i));
    }
};

std::vector<std::string> Names(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

TEST_F(VariableRegistryTest, RunTimeNamesFollowTheDeclaredOnes) {
    // Ten declared names take 100000 to 100009, so the first run-time name gets 100010. "fresher"
    // then gets 100011, which shows that asking for "fresh" twice used up one id.
    Load(0, Names("declared", 10));
    EXPECT_EQ(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "fresh"), 100010);
    EXPECT_EQ(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "fresh"), 100010);
    EXPECT_EQ(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "fresher"), 100011);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "fresh"), 100010);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Local_Name("declared3"), 100003);
    EXPECT_EQ(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "y"), 1) << "built-in names keep their ids";
    EXPECT_STREQ(g_VarNamesInstance.Get(10), "fresh");
}

TEST_F(VariableRegistryTest, LookupOfAnUnknownNameRegistersNothing) {
    Load(0, Names("declared", 3));
    int used = g_VariableRegistry.instanceVarLookup->m_numUsed;
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "never"), -1);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Local_Name("never"), -1);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Global_Name("never"), -1);
    EXPECT_EQ(New_Code_Variable_Find("never", 0), -1);
    EXPECT_EQ(g_VariableRegistry.instanceVarLookup->m_numUsed, used);
    EXPECT_EQ(g_VarNamesInstance.Count(), 3);
    // The first id after the three declared names is still free, so the failed lookups reserved
    // nothing.
    EXPECT_EQ(Code_Variable_FindAlloc_Slot_From_Name(nullptr, "never"), 100003);
}

// The loader enters names that Code_Variable_Find_Set may already have entered: the map keeps
// one entry (with the latest id) and frees the copy it replaces.
TEST_F(VariableRegistryTest, EnteringANameAgainReplacesItsId) {
    Load(0, {"hp", "mp"});
    // "hp" is entered with the id it already has, while "mp" moves from 100001 to 100005; neither
    // may add an entry.
    InsertToInstanceVarLookup("hp", 100000);
    InsertToInstanceVarLookup("mp", 100005);
    EXPECT_EQ(g_VariableRegistry.instanceVarLookup->m_numUsed, 2);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "hp"), 100000);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "mp"), 100005);
}

TEST_F(VariableRegistryTest, FindSetPrecedence) {
    Load(2, Names("inst", 2));
    // The table frees its texts, so it gets heap copies, not literals. This order gives "score"
    // slot 0 and "inst1" slot 1, although "inst1" also has the instance id 100001.
    g_VarNamesGlobal.AddPointer(ZVStrDup("score"));
    g_VarNamesGlobal.AddPointer(ZVStrDup("inst1"));
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"score", 0},       // a global name gives its global slot
        {"inst1", 1},       // global names come before the map
        {"inst0", 100000},  // the map's id
        {"xstart", 4},      // a built-in variable
        {"newname", 100002}, {"newname", 100002},
    };
    // The cases share one registry, so their order counts: the first "newname" registers 100002
    // and the second must find it.
    for (const Case& c : cases) EXPECT_EQ(Code_Variable_Find_Set(c.name, 1, 1), c.id) << c.name;
    EXPECT_EQ(Code_Variable_Find_Slot_From_Global_Name("inst1"), 1);
}

// One copy of a name serves the tables, the map and the older table. The older table's names
// outlive an emptying of the registry (Code_Variable_Init) and go with Code_Variable_Free; texts
// that other code put in a table stay that table's own (the address sanitizer checks both).
TEST_F(VariableRegistryTest, NameCopiesAreSharedAndOutliveAnEmptying) {
    Load(1, {"hp", "mp"});
    // These pointers are compared as addresses, so the result must be the very text the instance
    // table holds, not an equal one.
    char* copy = Code_Variable_Name_Copy("hp");
    EXPECT_EQ(copy, g_VarNamesInstance.Get(0));
    EXPECT_EQ(Code_Variable_Name_Copy("hp", g_VarNamesInstance.Get(0)), copy);
    EXPECT_EQ(Code_Variable_Name_Copy("mp", copy), g_VarNamesInstance.Get(1))
        << "a known text of another name";
    char* fresh = Code_Variable_Name_Copy("speed");
    EXPECT_STREQ(fresh, "speed");
    g_VarNamesGlobal.SetPointer(0, fresh);

    ASSERT_EQ(Variable_FindName("older"), 100000);
    // The slot's own text is released before the slot is overwritten, or it would leak; the slot
    // then shares the registry's copy of "hp".
    Code_Variable_Name_Free(g_VariableRegistry.VarNames[0]);
    g_VariableRegistry.VarNames[0] = copy;
    Code_Variable_Init(0, 2, 0);
    EXPECT_STREQ(Variable_GetName(100000), "hp");
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "hp"), -1);

    g_VarNamesInstance.SetPointer(0, ZVStrDup("own"));  // freed with the table
    // Writing to the table directly makes no map entry, so Find_Set does not know "own" and gives
    // it the next slot after the occupied slot 0.
    EXPECT_EQ(Code_Variable_Find_Set("own", 1, 1), 100001);
}

// Game data that declares too few instance variables: the table grows instead of stopping.
TEST_F(VariableRegistryTest, FindSetGrowsATableThatIsFull) {
    // Static so that the lambda without captures can reach it, and reset because a static keeps
    // its value when the test is repeated in one process.
    static int assertions;
    assertions = 0;
    {
        ScopedValue<AssertFunc> hook(g_pAssertFunc,
                                     [](const char*, const char*, int) { return ++assertions, 0; });
        g_VariableRegistry.subFunctionsOption = true;
        // There is room for two names and twelve are entered: from n2 on the table is full, yet
        // the ids must run on to 100011.
        Code_Variable_Init(0, 2, 0);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Code_Variable_Find_Set(("n" + std::to_string(i)).c_str(), 1, 1), 100000 + i);
    }
    EXPECT_EQ(assertions, 0);
    EXPECT_STREQ(Code_Variable_Find_Name(-1, 100011), "n11");
}

TEST_F(VariableRegistryTest, NamesOfIds) {
    Load(0, Names("v", 3));
    struct Case {
        int id;
        const char* name;
        const char* scopedName;  // Variable_GetName_Scope
    };
    // The ids sit at the edges of the ranges: 5 is the last built-in and 6 one past it, 100002 the
    // last declared name and 100003 one past it. Variable_GetName_Scope gives no built-in names,
    // so even 5 is unknown to it.
    const Case cases[] = {
        {5, "ystart", "<unknown variable>"},
        {6, "<unknown built-in variable>", "<unknown variable>"},
        {-1, "<unknown built-in variable>", "<unknown variable>"},
        {100002, "v2", "v2"},
        {100003, "<unknown variable>", "<unknown variable>"},
        {2000000000, "<unknown variable>", "<unknown variable>"},
    };
    g_VariableRegistry.subFunctionsOption = true;
    for (const Case& c : cases) {
        EXPECT_STREQ(Code_Variable_Find_Name(-1, c.id), c.name) << c.id;
        EXPECT_STREQ(Variable_GetName_Scope(-1, c.id), c.scopedName) << c.id;
    }
}

// The instance dump names a map entry by its id + 100000: the map is scanned for the slot
// number, which is the id itself.
TEST_F(VariableRegistryTest, NameOfAnIdPlusTheBase) {
    g_VariableRegistry.subFunctionsOption = true;
    Load(0, Names("v", 4));
    int id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "hp");
    ASSERT_EQ(id, 100004);
    EXPECT_STREQ(Code_Variable_Find_Name(-1, id), "hp");
    // Here 200004 less 100000 is 100004, the id the map holds for "hp"; 200009 below leads to
    // 100009, which no entry has.
    EXPECT_STREQ(Code_Variable_Find_Name(-1, id + 100000), "hp");
    EXPECT_STREQ(Code_Variable_Find_Name(-1, 100001 + 100000), "v1");
    EXPECT_STREQ(Code_Variable_Find_Name(-1, 100009 + 100000), "<unknown variable>");
}

TEST_F(VariableRegistryTest, OlderRegistryWithoutSubFunctions) {
    Code_Variable_Init(0, 0, 0);
    EXPECT_EQ(Variable_FindNameNoAlloc("speed_boost"), -1);
    EXPECT_EQ(Code_Variable_Find("speed_boost"), 100000);
    EXPECT_EQ(Code_Variable_Find("x"), 0) << "built-in first";
    // Code_Variable_Find tries the built-ins before this table, but Variable_FindName goes
    // straight to the table, so "x" is 0 through one and a new entry through the other.
    EXPECT_EQ(Variable_FindName("x"), 100001) << "no built-in step";
    EXPECT_EQ(Code_Variable_Find("speed_boost"), 100000);
    EXPECT_EQ(Variable_FindNameNoAlloc("x"), 100001);
    EXPECT_EQ(g_VariableRegistry.VarNumb, 2);
    EXPECT_STREQ(Variable_GetName(100000), "speed_boost");
    EXPECT_STREQ(Variable_GetName(100002), "<unknown variable>");
    EXPECT_STREQ(Variable_GetName(3), "<unknown variable>");
    EXPECT_STREQ(Code_Variable_Find_Name(-1, 100001), "x");
    EXPECT_STREQ(Code_Variable_Find_Name(-1, 100002), "<unknown variable>");
    EXPECT_STREQ(Code_Variable_Find_Name(-1, 1), "y");
}

TEST_F(VariableRegistryTest, DebuggerLookupByVariableType) {
    Load(0, {"hp"});
    struct Case {
        const char* name;
        int type;
        int id;
    };
    // The type decides which names are searched: 0, 1, 2 and 4 reach the instance name "hp", 3 and
    // 7 the built-in "y". "hp" gives -1 under types 3 and 5 although it is registered.
    const Case cases[] = {
        {"hp", 0, 100000}, {"hp", 1, 100000}, {"hp", 2, 100000}, {"hp", 4, 100000}, {"hp", 3, -1},
        {"hp", 5, -1},     {"y", 3, 1},       {"y", 7, 1},       {"mp", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(New_Code_Variable_Find(c.name, c.type), c.id) << c.name << " " << c.type;
}

// A name that only shares a built-in's 31-bit hash is an ordinary variable.
TEST_F(VariableRegistryTest, NameWithTheHashOfABuiltInIsNotThatBuiltIn) {
    using NameMap = CHashMap<const char*, int, 7>;
    // Confirms that the two names really collide; otherwise the rest would prove nothing about
    // comparing texts.
    ASSERT_EQ(NameMap::HashOf("x_91b69968"), NameMap::HashOf("x"));
    g_VariableRegistry.subFunctionsOption = true;
    Load(0, {});
    EXPECT_EQ(Variable_BuiltIn_Find("x_91b69968"), -1);
    EXPECT_EQ(New_Code_Variable_Find("x_91b69968", 0), -1);
    int id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "x_91b69968");
    EXPECT_EQ(id, 100000);
    EXPECT_EQ(Code_Variable_Find_Set("x_91b69968", 1, 1), id);
    EXPECT_EQ(Code_Variable_Find_Set("x", 1, 1), 0);
    EXPECT_STREQ(Code_Variable_Find_Name(-1, id), "x_91b69968");
    // The older registry numbers its names separately, so this name gets 100000 there as well.
    EXPECT_EQ(Code_Variable_Find("x_91b69968"), 100000) << "older registry";
    EXPECT_EQ(Code_Variable_Find_Set("y_new", 1, 1), 100001);
}

// A game-data file holding a local-names record at offset 16, its names after it.
class LocalNamesImage {
public:
    // The filler makes offsets from the file start differ by 16 from offsets within the record;
    // name offsets count from the file start.
    LocalNamesImage() : bytes_(16, 0xEE) {}
    void S32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) record_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // A name offset, patched in Build: the names follow the record in call order.
    void NameRef(const char* text) {
        // Notes the position before four zero bytes are added as a placeholder. The text is kept
        // as a bare pointer, so it must live until Build runs.
        refs_.push_back({record_.size(), text});
        U32(0);
    }
    // Lays out filler, record, then names, and fills in the placeholders. With a 12-byte record
    // the first name starts at 16 + 12 = 28, which its reference receives.
    std::vector<uint8_t> Build() {
        std::vector<uint8_t> file = bytes_;
        size_t recordStart = file.size();
        file.insert(file.end(), record_.begin(), record_.end());
        for (const auto& ref : refs_) {
            uint32_t offset = static_cast<uint32_t>(file.size());
            file.insert(file.end(), ref.text, ref.text + strlen(ref.text) + 1);
            for (int i = 0; i < 4; ++i)
                file[recordStart + ref.at + i] = static_cast<uint8_t>(offset >> (8 * i));
        }
        recordSize_ = record_.size();
        return file;
    }
    // Length of the record without the names; it is 0 until Build has run.
    size_t recordSize_ = 0;

private:
    struct Ref {
        size_t at;
        const char* text;
    };
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> record_;
    std::vector<Ref> refs_;
};

TEST_F(VariableRegistryTest, ReadsLocalNames) {
    LocalNamesImage image;
    // The record starts with the function count. A function takes 8 bytes (local count, name
    // offset) plus 8 per local (a number, name offset), so this record has 4 + 24 + 8 + 16 = 52
    // bytes. A name offset of 0 is read as a null pointer.
    image.S32(3);
    image.S32(2);  // vql_Script_move: 2 locals
    image.NameRef("vql_Script_move");
    image.U32(0);
    image.NameRef("dx");
    image.U32(1);
    image.U32(0);  // a local without name
    image.S32(0);  // vql_Script_idle: no locals, 8 bytes
    image.NameRef("vql_Script_idle");
    image.S32(1);
    image.U32(0);  // a function without name
    // This number does not choose the local's place: with 7 here, "tmp" is still expected at
    // ppNames[0].
    image.U32(7);
    image.NameRef("tmp");
    std::vector<uint8_t> file = image.Build();

    // The size given runs past the record to the end of the file, so the reader has to stop by its
    // counts.
    ASSERT_TRUE(Code_Variable_Read_Local_Names(file.data() + 16, file.size() - 16, file.data(), file.size()));
    ASSERT_EQ(g_VariableRegistry.numFunctionsForLocalVars, 3);
    const SLocalVariableNames* functions = g_VariableRegistry.localVariableNamesForFunctions;
    EXPECT_STREQ(functions[0].pName, "vql_Script_move");
    ASSERT_EQ(functions[0].count, 2);
    EXPECT_STREQ(functions[0].ppNames[0], "dx");
    EXPECT_EQ(functions[0].ppNames[1], nullptr);
    EXPECT_STREQ(functions[1].pName, "vql_Script_idle");
    EXPECT_EQ(functions[1].count, 0);
    EXPECT_EQ(functions[2].pName, nullptr);
    ASSERT_EQ(functions[2].count, 1);
    EXPECT_STREQ(functions[2].ppNames[0], "tmp");
    EXPECT_NE(static_cast<const void*>(functions[2].ppNames[0]), static_cast<const void*>(file.data()))
        << "names are copies";

    // Reading again replaces the previous names.
    LocalNamesImage empty;
    empty.S32(0);
    std::vector<uint8_t> emptyFile = empty.Build();
    EXPECT_TRUE(Code_Variable_Read_Local_Names(emptyFile.data() + 16, 4, emptyFile.data(), emptyFile.size()));
    EXPECT_EQ(g_VariableRegistry.numFunctionsForLocalVars, 0);
}

// Damaged game data: every case answers false and leaves no local names behind.
TEST_F(VariableRegistryTest, DamagedLocalNamesAreRefused) {
    struct Case {
        const char* name;
        void (*fill)(LocalNamesImage&);
        int cut;  // bytes taken off the end of the record
    };
    // Counts need checking before they are used as sizes: 0x10000000 locals of 8 bytes need
    // 0x80000000 bytes, which no longer fits a signed 32-bit number.
    const Case cases[] = {
        {"function count beyond the data", [](LocalNamesImage& i) { i.S32(2), i.S32(0), i.NameRef("f"); }, 0},
        {"negative function count", [](LocalNamesImage& i) { i.S32(-1); }, 0},
        {"record cut short",
         [](LocalNamesImage& i) { i.S32(1), i.S32(1), i.NameRef("f"), i.U32(0), i.NameRef("a"); }, 2},
        {"negative local count", [](LocalNamesImage& i) { i.S32(1), i.S32(-2), i.NameRef("f"); }, 0},
        {"local count beyond the data",
         [](LocalNamesImage& i) { i.S32(1), i.S32(0x10000000), i.NameRef("f"), i.U32(0), i.U32(0); }, 0},
        {"function name offset beyond the file",
         [](LocalNamesImage& i) { i.S32(1), i.S32(0), i.U32(0x7FFFFFF0); }, 0},
        {"local name offset beyond the file",
         [](LocalNamesImage& i) {
             // The first function is intact and the damage comes in the second one's local, so
             // what was read for "f" must be dropped too.
             i.S32(2), i.S32(0), i.NameRef("f"), i.S32(1), i.NameRef("g"), i.U32(0), i.U32(0xFFFFFFFF);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalNamesImage image;
        c.fill(image);
        std::vector<uint8_t> file = image.Build();
        // The cut shortens the size passed in, not the file: the 20-byte record is announced as 18
        // bytes, which ends inside its last name offset.
        size_t size = image.recordSize_ - static_cast<size_t>(c.cut);
        EXPECT_FALSE(Code_Variable_Read_Local_Names(file.data() + 16, size, file.data(), file.size()));
        EXPECT_EQ(g_VariableRegistry.numFunctionsForLocalVars, 0);
        EXPECT_EQ(g_VariableRegistry.localVariableNamesForFunctions, nullptr);
    }
}

TEST_F(VariableRegistryTest, LocalNameWithoutTerminatorIsRefused) {
    LocalNamesImage image;
    image.S32(1);
    image.S32(0);
    image.NameRef("last");
    std::vector<uint8_t> file = image.Build();
    // The name starts at 28 and the file now ends at 32, so the offset is in range and the refusal
    // must come from finding no zero before the end.
    file.pop_back();  // the name's terminating zero
    EXPECT_FALSE(
        Code_Variable_Read_Local_Names(file.data() + 16, image.recordSize_, file.data(), file.size()));
    EXPECT_EQ(g_VariableRegistry.numFunctionsForLocalVars, 0);
}

}  // namespace
