// The game-structure packet: what the debugger needs to map code addresses, code indices, function
// ids and variable ids back to names.
#include <cstring>

#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/scripts.h"
#include "runner/core/variable_registry.h"
#include "runner/core/vm_buffer.h"
#include "runner/data/buffer.h"
#include "runner/debugger/debugger.h"
#include "runner/object/event_key.h"
#include "runner/object/event_record.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/timeline.h"
#include "runner/platform/console.h"
#include "runner/vm/vm_debug_state.h"

// Every field starts null or zero, so InstanceName gives null until a name table is filled in
// here.
DebugInstanceNames g_DebugInstanceNames;

namespace {

// Stands in for a missing code index and equals -1 written as u32. Whether an address still
// follows it depends on the section: events and timeline moments write address 0 after it, while
// scripts and rooms write none.
constexpr uint32_t kNoCode = 0xFFFFFFFFu;

// The address of a code entry's bytecode (0 without), and just past its end.
const unsigned char* CodeStart(const CCode* code) {
    return code != nullptr && code->i_pVM != nullptr ? code->i_pVM->m_pBuffer : nullptr;
}
const unsigned char* CodeEnd(const CCode* code) {
    const unsigned char* start = CodeStart(code);
    // Code without bytecode gives null here too, so a reader sees 0 for both ends instead of a
    // bare size posing as an address.
    return start != nullptr ? start + code->i_pVM->m_size : nullptr;
}
void WriteCodeAddress(IBuffer* buffer, const CCode* code) {
    // Widened to 64 bits so the field has the same width whatever the pointer size.
    DebugWriteU64(buffer, reinterpret_cast<uintptr_t>(CodeStart(code)));
}
const char* CodeName(const CCode* code) {
    return code != nullptr ? code->i_pName : nullptr;
}

// The k-th instance name of the debug information, or null.
const char* InstanceName(int32_t k) {
    const DebugInstanceNames& names = g_DebugInstanceNames;
    if (names.base == nullptr || names.offsets == nullptr || k < 0 || k >= names.count) return nullptr;
    uint32_t at = names.offsets[k];
    // The four offset bytes must lie inside the block: with size 100, at = 96 reads bytes 96 to 99
    // and at = 97 is refused.
    if (static_cast<size_t>(at) + 4 > names.size) return nullptr;
    uint32_t text;
    // Copied bytewise because the offset need not be aligned for a 32-bit read.
    memcpy(&text, names.base + at, sizeof(text));
    // An offset of 0 means no name. The memchr demands a terminating zero before the block ends,
    // so whoever reads the returned text stays inside it.
    if (text == 0 || text >= names.size || memchr(names.base + text, 0, names.size - text) == nullptr)
        return nullptr;
    return reinterpret_cast<const char*>(names.base + text);
}

}  // namespace

void AddVMCodeBuffers(IBuffer* buffer) {
    // The count comes from totalCodeBlocks, not from the walk below, so that field must agree with
    // the length of the linked list or the reader loses its place. The local tally only feeds the
    // log.
    DebugWriteU32(buffer, static_cast<uint32_t>(g_CodeEntry.totalCodeBlocks));
    int32_t written = 0;
    for (CCode* code = g_CodeEntry.firstCode; code != nullptr; code = code->m_pNext) {
        DebugWriteU32(buffer, static_cast<uint32_t>(code->i_CodeIndex));
        WriteString(buffer, code->i_pName);
        ++written;
    }
    dbg_csol->Output("%d code buffers added (%d)\n", written, buffer->m_Tell);
}

void TraverseObjects(IBuffer* buffer) {
    DebugCountedList objects(buffer);
    if (g_ObjectRegistry.objectHash == nullptr) return;
    g_ObjectRegistry.objectHash->ForEach([&](int32_t, CObjectKF* object) {
        DebugWriteU32(buffer, static_cast<uint32_t>(object->m_nObjectIndex));
        DebugWriteU32(buffer, object->m_Flags);
        DebugWriteU32(buffer, static_cast<uint32_t>(object->m_nSpriteIndex));
        DebugWriteU32(buffer, static_cast<uint32_t>(object->m_nMaskIndex));
        DebugWriteU32(buffer, static_cast<uint32_t>(object->m_nDepth));
        DebugWriteU32(buffer, static_cast<uint32_t>(object->m_nParentIndex));
        WriteString(buffer, object->GetName());
        // The map is rescanned for each type, which groups the events by type. Each type opens its
        // own list even when nothing matches, so the reader knows the type from the list's
        // position.
        for (int32_t type = 0; type < kEventTypeCount; ++type) {
            DebugCountedList events(buffer);
            for (CObjectEventMap::Element& element : object->m_EventsMap) {
                if (element.hash == 0 || element.v == nullptr) continue;
                if (EventKeyType(element.k) != type) continue;
                CCode* code = element.v->e_code;
                DebugWriteU32(buffer, static_cast<uint32_t>(EventKeySubtype(element.k)));
                // An event without code is still listed, with kNoCode, address 0 and a null name.
                DebugWriteU32(buffer, code != nullptr ? static_cast<uint32_t>(code->i_CodeIndex) : kNoCode);
                WriteCodeAddress(buffer, code);
                WriteString(buffer, CodeName(code));
                events.Count();
            }
        }
        objects.Count();
    });
}

void AddScripts(IBuffer* buffer) {
    // A negative number is sent as 0, matching the loop that then never runs; cast directly, -1
    // would announce 4294967295 scripts.
    DebugWriteU32(buffer,
                  static_cast<uint32_t>(g_Scripts.Script_Main_number > 0 ? g_Scripts.Script_Main_number : 0));
    // Empty slots are written too, so an entry's position is its script index.
    for (int32_t i = 0; i < g_Scripts.Script_Main_number; ++i) {
        CScript* script = g_Scripts.Script_Main_items[i];
        CCode* code = script != nullptr ? script->s_code : nullptr;
        // A slot with neither bytecode nor a native function gets kNoCode and then its name,
        // without the two addresses, so the reader must test the index before expecting those 16
        // bytes. A purely native script takes the other branch and sends both addresses as 0.
        if (script == nullptr || (code == nullptr && script->s_pFunc == nullptr)) {
            DebugWriteU32(buffer, kNoCode);
        } else {
            DebugWriteU32(buffer, static_cast<uint32_t>(script->CodeIndex()));
            DebugWriteU64(buffer, reinterpret_cast<uintptr_t>(CodeStart(code)));
            DebugWriteU64(buffer, reinterpret_cast<uintptr_t>(CodeEnd(code)));
        }
        WriteString(buffer, script != nullptr ? script->s_name : nullptr);
    }
}

void AddFunctionNames(IBuffer* buffer) {
    DebugWriteU32(buffer, static_cast<uint32_t>(g_BuiltinRegistry.the_numb));
    // The position is the function id, so a missing name still takes its place in the list.
    for (int32_t i = 0; i < g_BuiltinRegistry.the_numb; ++i)
        WriteString(buffer, g_BuiltinRegistry.the_functions != nullptr
                                ? g_BuiltinRegistry.the_functions[i].f_name
                                : nullptr);
    DebugCountedList names(buffer);
    int32_t slots = g_VarNamesInstance.Length();
    for (int32_t i = 0; i < slots; ++i) {
        const char* name = g_VarNamesInstance.Get(i);
        if (name == nullptr) continue;
        // Empty slots are skipped, so each name carries its id explicitly: slot 7 is sent as
        // 100007.
        DebugWriteS32(buffer, 100000 + i);
        WriteString(buffer, name);
        names.Count();
    }
    // One past the last possible id, counting empty slots: 250 slots give 100250.
    g_VmDebugState.debugVarNamesInst_Max = 100000 + slots;
}

void AddCreationCode(IBuffer* buffer) {
    int32_t rooms = Room_Number();
    DebugWriteU32(buffer, static_cast<uint32_t>(rooms > 0 ? rooms : 0));
    // Runs on across rooms, because the instance names form one list for the whole game. If the
    // first room writes three instances, the next room's first one takes name 3.
    int32_t written = 0;
    for (int32_t index = 0; index < rooms; ++index) {
        CRoom* room = Room_Data(index);
        WriteString(buffer, room != nullptr ? room->m_pName : nullptr);
        CCode* creation = room != nullptr ? room->m_pCreationCode : nullptr;
        if (creation != nullptr) {
            DebugWriteU32(buffer, static_cast<uint32_t>(creation->i_CodeIndex));
            WriteCodeAddress(buffer, creation);
        } else {
            DebugWriteU32(buffer, kNoCode);
        }
        // Opened before the check below, so a room without instance records has its list as well.
        DebugCountedList instances(buffer);
        if (room == nullptr || room->m_pInstanceRecords == nullptr) continue;
        for (uint8_t* bytes : room->m_pInstanceRecords->records) {
            if (bytes == nullptr) continue;
            SRoomInstanceRecord record;
            // The record is copied out of its raw bytes, which need not be aligned for the struct.
            memcpy(&record, bytes, sizeof(record));
            CCode* code = record.id >= 0 ? Code_GetEntry(record.creationCode) : nullptr;
            // Skipped records must not advance the name counter, or the names after them would
            // shift onto the wrong instances.
            if (code == nullptr || code->i_CodeIndex == -1) continue;
            DebugWriteU32(buffer, static_cast<uint32_t>(code->i_CodeIndex));
            WriteCodeAddress(buffer, code);
            WriteString(buffer, InstanceName(written++));
            DebugWriteU32(buffer, static_cast<uint32_t>(record.id));
            instances.Count();
        }
    }
}

void AddTimelineCode(IBuffer* buffer) {
    int32_t timelines = TimeLine_Number();
    DebugWriteU32(buffer, static_cast<uint32_t>(timelines > 0 ? timelines : 0));
    for (int32_t index = 0; index < timelines; ++index) {
        CTimeLine* timeline = TimeLine_Data(index);
        WriteString(buffer, TimeLine_Name(index));
        int32_t moments = timeline != nullptr ? timeline->GetCount() : 0;
        DebugWriteU32(buffer, static_cast<uint32_t>(moments));
        for (int32_t m = 0; m < moments; ++m) {
            CTimeLine::Entry entry = timeline->GetEvent(m);
            // An entry holds either a script or a CEvent pointer, so IsScript has to be asked
            // before the cast. Script moments go out with kNoCode and address 0.
            CCode* code = entry != 0 && !CTimeLine::IsScript(entry) ? reinterpret_cast<CEvent*>(entry)->e_code
                                                                    : nullptr;
            DebugWriteU32(buffer, static_cast<uint32_t>(timeline->GetStep(m)));
            DebugWriteU32(buffer, code != nullptr ? static_cast<uint32_t>(code->i_CodeIndex) : kNoCode);
            WriteCodeAddress(buffer, code);
        }
    }
}

void Debug_WriteGameStructure(IBuffer* buffer) {
    buffer->Seek(eBuffer_Start, 0);
    DebugWriteU32(buffer, kDebugMagic);
    // Holds the place of the total length at offset 4, unknown until the sections are written.
    DebugWriteU32(buffer, 0);
    DebugWriteU32(buffer, kDebugCommandGameStructure);
    DebugWriteU32(buffer, kDebugTagVersion);
    DebugWriteU32(buffer, kDebugStructureVersion);
    DebugWriteU32(buffer, kDebugPlatform);
    DebugWriteU32(buffer, kDebugTagCode);
    AddVMCodeBuffers(buffer);
    DebugWriteU32(buffer, kDebugTagObjects);
    TraverseObjects(buffer);
    DebugWriteU32(buffer, kDebugTagScripts);
    AddScripts(buffer);
    DebugWriteU32(buffer, kDebugTagFunctions);
    AddFunctionNames(buffer);
    DebugWriteU32(buffer, kDebugTagCreationCode);
    AddCreationCode(buffer);
    DebugWriteU32(buffer, kDebugTagTimelines);
    AddTimelineCode(buffer);
    // Has to come last, once the final section has fixed the packet's length.
    Debug_PatchLength(buffer);
}
