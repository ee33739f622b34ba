// Golden files of the chunks whose layout follows the header's format version: an object record
// of version 9 (physics with friction), and the code, variable and function chunks in the layouts
// of version 15 and of older versions, with their reference chains through the bytecode. The
// version comes from the test instead of a header chunk, which keeps the files small.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/object_base.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/event_record.h"
#include "runner/object/object_definition.h"
#include "runner/run/vars_table_binding.h"
#include "tests/gamedata/golden_bytes.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"

namespace {

using namespace golden;
using gamedata::GameDataWriter;

constexpr uint32_t kPush = gamedata::kPushInstruction;  // 0x45050000: opcode 5, an operand of type 5

void F_Nothing(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

// Loads a golden file under a format version that no header chunk gives: the load of the test
// leaves the version alone, and the version is put back afterwards.
class GoldenVersionedChunkTest : public GameDataTest {
protected:
    LoadOutcome LoadAs(const std::vector<uint8_t>& file, int32_t version) {
        GameData_Unload();
        g_GameHeader.wadVersion = version;
        g_GameHeader.version15Layouts = version >= gamedata::kVersion15Layouts;
        return Load(file, /*fresh=*/false);
    }

    ScopedValue<int32_t> m_version{g_GameHeader.wadVersion};
    ScopedValue<bool> m_version15Layouts{g_GameHeader.version15Layouts};
};

// One object of version 9 and an index without an object. The record: name, sprite, flags,
// depth, parent and mask; the physics block with friction, awake and kinematic before the shape
// points; one event list with one event whose action record holds the code index at byte 32.
TEST_F(GoldenVersionedChunkTest, ObjectRecordOfVersion9) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0xC0),             // 0x00: container
        Tag("OBJT"), U32(168),              // 0x08: objects
        U32(2),                             // 0x10: two object indices
        U32(0x1C), U32(0),                  // 0x14: object 0's record; no object 1
        U32(0xC4),                          // 0x1C: name "o"
        S32(2),                             // 0x20: sprite
        S32(1), S32(0), S32(1),             // 0x24: visible, not managed, solid
        S32(7),                             // 0x30: depth
        S32(0),                             // 0x34: not persistent
        S32(-1), S32(3),                    // 0x38: no parent, mask sprite 3
        S32(1), S32(0), S32(2),             // 0x40: uses physics, not a sensor, shape 2 (version 6)
        F32(0.5f), F32(0.25f),              // 0x4C: density, restitution
        S32(1),                             // 0x54: collision group
        F32(0.125f), F32(0.375f),           // 0x58: linear and angular damping
        S32(1),                             // 0x60: one shape point
        F32(0.75f), S32(0), S32(1),         // 0x64: friction, not awake, kinematic (version 9)
        F32(1.5f), F32(-2.0f),              // 0x70: the shape point
        S32(1), U32(0x80),                  // 0x78: one event type; its list at 0x80
        S32(1), U32(0x88),                  // 0x80: one event, at 0x88
        S32(0), S32(1), U32(0x94),          // 0x88: subtype 0, one action (not read), the action
        Zeros(32),                          // 0x94: eight action fields, not read
        S32(5),                             // 0xB4: code index
        Tag("STRG"), U32(8),                // 0xB8: string chunk
        U32(0),                             // 0xC0: no listed strings
        Text("o"), Zeros(2),                // 0xC4: the text, padding
    });
    // clang-format on
    gamedata::ObjectRecord object;
    object.name = "o";
    object.sprite = 2;
    object.visible = true;
    object.managed = false;
    object.solid = true;
    object.depth = 7;
    object.persistent = false;
    object.parent = -1;
    object.mask = 3;
    object.usesPhysics = true;
    object.sensor = false;
    object.shape = 2;
    object.density = 0.5f;
    object.restitution = 0.25f;
    object.group = 1;
    object.linearDamping = 0.125f;
    object.angularDamping = 0.375f;
    object.friction = 0.75f;
    object.awake = false;
    object.kinematic = true;
    object.vertices = {{1.5f, -2.0f}};
    object.events = {{EVENT_CREATE, 0, 5}};
    object.eventTypeCount = 1;
    gamedata::ObjectRecord none;
    none.present = false;
    GameDataWriter writer;
    gamedata::WriteObjt(writer, {object, none}, 9);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = LoadAs(golden, 9);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    CObjectKF* loaded = Object_Data(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetName(), "o");
    EXPECT_EQ(loaded->m_nSpriteIndex, 2);
    EXPECT_NE(loaded->m_Flags & OBJECT_FLAG_VISIBLE, 0u);
    EXPECT_EQ(loaded->m_Flags & OBJECT_FLAG_MANAGED, 0u);
    EXPECT_NE(loaded->m_Flags & OBJECT_FLAG_SOLID, 0u);
    EXPECT_EQ(loaded->m_Flags & OBJECT_FLAG_PERSISTENT, 0u);
    EXPECT_EQ(loaded->m_nDepth, 7);
    EXPECT_EQ(loaded->m_nParentIndex, -1);
    EXPECT_EQ(loaded->m_nMaskIndex, 3);
    EXPECT_TRUE(loaded->m_bUsesPhysics);
    EXPECT_FALSE(loaded->m_bSensor);
    EXPECT_EQ(loaded->m_nShape, 2);
    EXPECT_EQ(loaded->m_fDensity, 0.5f);
    EXPECT_EQ(loaded->m_fRestitution, 0.25f);
    EXPECT_EQ(loaded->m_nGroup, 1);
    EXPECT_EQ(loaded->m_fLinearDamping, 0.125f);
    EXPECT_EQ(loaded->m_fAngularDamping, 0.375f);
    EXPECT_EQ(loaded->m_fFriction, 0.75f);
    EXPECT_FALSE(loaded->m_bAwake);
    EXPECT_TRUE(loaded->m_bKinematic);
    ASSERT_EQ(loaded->m_nPhysicsVertexCount, 1);
    EXPECT_EQ(loaded->m_pPhysicsVertices[0], 1.5f);
    EXPECT_EQ(loaded->m_pPhysicsVertices[1], -2.0f);
    CEvent* event = loaded->GetEventDirect(EVENT_CREATE, 0);
    ASSERT_NE(event, nullptr);
    ASSERT_NE(event->e_code, nullptr);
    EXPECT_EQ(event->e_code->i_CodeIndex, 5);
    EXPECT_EQ(Object_Data(1), nullptr);
}

// Before version 6 a record has no physics block: the event-type count follows the mask.
TEST_F(GoldenVersionedChunkTest, ObjectRecordOfVersion5) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x48),             // 0x00: container
        Tag("OBJT"), U32(48),               // 0x08: objects
        U32(1), U32(0x18),                  // 0x10: one object index, its record at 0x18
        U32(0x4C),                          // 0x18: name "q"
        S32(-1),                            // 0x1C: no sprite
        S32(0), S32(1), S32(0),             // 0x20: not visible, managed, not solid
        S32(-3),                            // 0x2C: depth
        S32(1),                             // 0x30: persistent
        S32(-1), S32(-1),                   // 0x34: no parent, no mask
        S32(0),                             // 0x3C: no event types
        Tag("STRG"), U32(8),                // 0x40: string chunk
        U32(0),                             // 0x48: no listed strings
        Text("q"), Zeros(2),                // 0x4C: the text, padding
    });
    // clang-format on
    gamedata::ObjectRecord object;
    object.name = "q";
    object.visible = false;
    object.managed = true;
    object.depth = -3;
    object.persistent = true;
    object.eventTypeCount = 0;
    GameDataWriter writer;
    gamedata::WriteObjt(writer, {object}, 5);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    ScopedValue<bool> anyManaged(g_ObjectRegistry.anyManagedObject, false);
    LoadOutcome outcome = LoadAs(golden, 5);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    CObjectKF* loaded = Object_Data(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetName(), "q");
    EXPECT_EQ(loaded->m_nSpriteIndex, -1);
    EXPECT_EQ(loaded->m_Flags & OBJECT_FLAG_VISIBLE, 0u);
    EXPECT_NE(loaded->m_Flags & OBJECT_FLAG_MANAGED, 0u);
    EXPECT_TRUE(g_ObjectRegistry.anyManagedObject);
    EXPECT_EQ(loaded->m_Flags & OBJECT_FLAG_SOLID, 0u);
    EXPECT_NE(loaded->m_Flags & OBJECT_FLAG_PERSISTENT, 0u);
    EXPECT_EQ(loaded->m_nDepth, -3);
    EXPECT_EQ(loaded->m_nMaskIndex, -1);
    EXPECT_FALSE(loaded->m_bUsesPhysics);
    EXPECT_EQ(loaded->m_nPhysicsVertexCount, 0);
    EXPECT_EQ(loaded->m_EventsMap.m_numUsed, 0);
}

// Version 15 and later. "CODE": two entries, the second sharing the first's bytecode; an entry
// holds its name, the bytecode length, a word not read, the signed distance from that field to
// the bytecode, and the sharing flag. "VARI": three counts, then 20-byte records; the variable's
// chain runs backward, from word 2 to word 0, each reference's next word holding the distance in
// its low 28 bits. "FUNC": a count, 12-byte records whose reference is the patched word itself,
// then the local-variable names.
TEST_F(GoldenVersionedChunkTest, CodeVariableAndFunctionChunksOfVersion15) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0xC0),             // 0x00: container
        Tag("CODE"), U32(76),               // 0x08: code entries
        U32(2), U32(0x34), U32(0x48),       // 0x10: two entries, at 0x34 and 0x48
        U32(kPush), U32(0),                 // 0x1C: bytecode of "a": a variable reference, end of chain
        U32(kPush), U32(0x0FFFFFF8),        // 0x24: the variable's first reference; 8 bytes back
        U32(kPush), U32(0),                 // 0x2C: the function reference
        U32(0xBC), U32(24), U32(0),         // 0x34: entry "a": name, 24 bytes of bytecode, not read
        S32(-36), U32(0),                   // 0x40: bytecode at 0x40 - 36 = 0x1C; not shared
        U32(0xBE), U32(24), U32(0),         // 0x48: entry "b": name, the bytecode of "a"
        S32(-56), U32(1),                   // 0x54: bytecode at 0x54 - 56 = 0x1C; shared
        Tag("VARI"), U32(32),               // 0x5C: variables
        S32(0), S32(1), S32(3),             // 0x64: no globals, one instance variable, three locals
        U32(0xC0), S32(-1), S32(0),         // 0x70: "v", instance type -1, id 0
        U32(2), U32(0x24),                  // 0x7C: two references, the first at 0x24
        Tag("FUNC"), U32(36),               // 0x84: functions
        U32(1),                             // 0x8C: one function
        U32(0xC2), U32(1), U32(0x30),       // 0x90: "f", one reference, at 0x30
        U32(1),                             // 0x9C: local names of one code entry
        U32(1), U32(0xBC),                  // 0xA0: one local, of entry "a"
        S32(0), U32(0xC4),                  // 0xA8: local 0 is "i"
        Tag("STRG"), U32(16),               // 0xB0: string chunk
        U32(0),                             // 0xB8: no listed strings
        Text("a"), Text("b"), Text("v"),    // 0xBC: the texts
        Text("f"), Text("i"),               // 0xC2
        Zeros(2),                           // 0xC6: padding
    });
    // clang-format on
    GameDataWriter writer;
    gamedata::CodeChunk code =
        gamedata::WriteCode(writer, {{"a", {kPush, 0, kPush, 0, kPush, 0}, -1}, {"b", {}, 0}}, 15);
    gamedata::VariableChunk variables{0, 1, 3, {}};
    variables.records.resize(1);
    variables.records[0].name = "v";
    variables.records[0].instanceType = -1;
    variables.records[0].id = 0;
    variables.records[0].references = {{0, 2}, {0, 0}};
    gamedata::WriteVari(writer, variables, 15, &code);
    std::vector<gamedata::FunctionRecord> functions(1);
    functions[0].name = "f";
    functions[0].references = {{0, 5}};
    gamedata::WriteFunc(writer, functions, {{"a", {{0, "i"}}}}, 15, &code);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    FINALIZE_Code_Function();
    Function_Add("unused", F_Nothing, 0, false);
    Function_Add("f", F_Nothing, 0, false);  // builtin index 1
    LoadOutcome outcome = LoadAs(golden, 15);
    FINALIZE_Code_Function();
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_NE(outcome.startup.find("Code_Load()\n"), std::string::npos);
    EXPECT_NE(outcome.startup.find("VARI_Load()\n"), std::string::npos);
    EXPECT_EQ(g_GlobalVariables.globalVariables, 0);
    EXPECT_EQ(g_ObjectBase.instanceVariables, 1);
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "v"), VARIABLE_ID_BASE);
    // Patched words keep their top five bits: word 3 keeps the sign of its backward distance.
    EXPECT_EQ(WordAt(Loaded(), 0x20), static_cast<uint32_t>(VARIABLE_ID_BASE));
    EXPECT_EQ(WordAt(Loaded(), 0x28), 0x08000000u | VARIABLE_ID_BASE);
    EXPECT_EQ(WordAt(Loaded(), 0x30), 1u) << "the function's index, the whole word";
    for (uint32_t instruction : {0x1Cu, 0x24u, 0x2Cu}) EXPECT_EQ(WordAt(Loaded(), instruction), kPush);
    ASSERT_EQ(g_VariableRegistry.numFunctionsForLocalVars, 1);
    EXPECT_STREQ(g_VariableRegistry.localVariableNamesForFunctions[0].pName, "a");
    ASSERT_EQ(g_VariableRegistry.localVariableNamesForFunctions[0].count, 1);
    EXPECT_STREQ(g_VariableRegistry.localVariableNamesForFunctions[0].ppNames[0], "i");
}

// Older versions. "CODE": an entry holds its name, the bytecode length and the bytecode itself,
// whose instructions the load converts to the current opcodes in place. "VARI": 12-byte records
// filling the chunk (at least 32 bytes), the chained word after the reference holding the distance
// in its low 29 bits. "FUNC": 12-byte records filling the chunk; the patched word is the one after
// the reference.
TEST_F(GoldenVersionedChunkTest, CodeVariableAndFunctionChunksOfOlderVersions) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x84),             // 0x00: container
        Tag("CODE"), U32(36),               // 0x08: code entries
        U32(1), U32(0x18),                  // 0x10: one entry, at 0x18
        U32(0x80), U32(20),                 // 0x18: entry "a": name, 20 bytes of bytecode
        U32(kPush), U32(0),                 // 0x20: old opcode 5 with its operand: the variable
        U32(kPush), U32(0),                 // 0x28: old opcode 5 with its operand: the function
        U32(0x12000000),                    // 0x30: old opcode 18, a comparison of kind 2
        Tag("VARI"), U32(36),               // 0x34: variables
        U32(0x82), U32(1), U32(0x20),       // 0x3C: "v", one reference, at 0x20
        U32(0x84), U32(0), U32(0),          // 0x48: "w", no references
        U32(0x86), U32(0), U32(0),          // 0x54: "u", no references
        Tag("FUNC"), U32(12),               // 0x60: functions
        U32(0x88), U32(1), U32(0x28),       // 0x68: "f", one reference, at 0x28
        Tag("STRG"), U32(16),               // 0x74: string chunk
        U32(0),                             // 0x7C: no listed strings
        Text("a"), Text("v"), Text("w"),    // 0x80: the texts
        Text("u"), Text("f"),               // 0x86
        Zeros(2),                           // 0x8A: padding
    });
    // clang-format on
    GameDataWriter writer;
    gamedata::CodeChunk code =
        gamedata::WriteCode(writer, {{"a", {kPush, 0, kPush, 0, 0x12000000u}, -1}}, 14);
    gamedata::VariableChunk variables;
    variables.records.resize(3);
    variables.records[0].name = "v";
    variables.records[0].references = {{0, 0}};
    variables.records[1].name = "w";
    variables.records[2].name = "u";
    gamedata::WriteVari(writer, variables, 14, &code);
    std::vector<gamedata::FunctionRecord> functions(1);
    functions[0].name = "f";
    functions[0].references = {{0, 2}};
    gamedata::WriteFunc(writer, functions, {}, 14, &code);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    FINALIZE_Code_Function();
    Function_Add("unused", F_Nothing, 0, false);
    Function_Add("f", F_Nothing, 0, false);  // builtin index 1
    LoadOutcome outcome = LoadAs(golden, 14);
    FINALIZE_Code_Function();
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    // Opcode 5 becomes 9; the comparison's opcode 18 becomes 21 with its kind in bits 8 to 15.
    EXPECT_EQ(WordAt(Loaded(), 0x20), 0x49050000u);
    EXPECT_EQ(WordAt(Loaded(), 0x28), 0x49050000u);
    EXPECT_EQ(WordAt(Loaded(), 0x30), 0x15000200u);
    // The operands took the variable's slot and the function's index.
    EXPECT_EQ(WordAt(Loaded(), 0x24), static_cast<uint32_t>(Code_Variable_Find("v")));
    EXPECT_EQ(WordAt(Loaded(), 0x24), static_cast<uint32_t>(VARIABLE_ID_BASE));
    EXPECT_EQ(WordAt(Loaded(), 0x2C), 1u);
}

}  // namespace
