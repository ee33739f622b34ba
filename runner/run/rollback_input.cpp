/*
 * Packs live keyboard, mouse and gamepad state into bits and turns the bits of each player back
 * into script structs. The definition has to come first: SetInputDefinition or
 * MakeDefaultInputDefinition sets the byte size by which InitInputBuffers sizes the buffers.
 * PollInput then fills localInput, the inputs of all players arrive in the buffer GetInputBuffer
 * returns, and CommitInputBuffer splits them by player. CreateInputStruct decodes that split by
 * walking the same definition in the same order as PollInput. The functions share the global
 * inputs, without any locking here.
 */
#include "runner/run/rollback_input.h"

#include "runner/run/rollback_runtime.h"

#include <cstring>
#include <unordered_set>

#include "runner/builtins/builtin_results.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/object/room_views.h"
#include "runner/platform/console.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/input_state.h"
#include "runner/platform/view_input.h"
#include "runner/run/rollback_snapshot.h"

namespace Rollback {

RollbackInputs inputs;

namespace {

// The value kinds accepted as an input code; a string or a struct, for example, is refused by the
// definition setters.
bool IsReal(const RValue& value) {
    const uint32_t kind = value.Kind();
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64;
}

bool IsMouseButton(int32_t code) {
    return code >= 1 && code <= 5;
}
bool IsTrigger(int32_t code) {
    return code == INPUT_GAMEPAD_TRIGGER_LEFT || code == INPUT_GAMEPAD_TRIGGER_RIGHT;
}
// The axes are the last codes of the gamepad range, so its end is theirs too.
bool IsAxis(int32_t code) {
    return code >= INPUT_GAMEPAD_AXIS_FIRST && code <= INPUT_GAMEPAD_LAST;
}
// Also true for triggers and axes, so a caller has to test IsAxis and IsTrigger before it treats
// the code as a digital button.
bool IsGamepad(int32_t code) {
    return code >= INPUT_GAMEPAD_FIRST && code <= INPUT_GAMEPAD_LAST;
}

// Pad 0 when one is connected.
KFGamePad* FirstPad() {
    return KFGamePad::msGamePadCount > 0 ? KFGamePad::Get(0) : nullptr;
}

// The variables of a struct in the order of its variable table: (label, value).
template <typename Visit>
void ForEachVariable(ZVObjectBase* structure, Visit visit) {
    // A struct without a variable table is visited as an empty one.
    if (structure->m_pNamedVars == nullptr) return;
    for (const auto& element : *structure->m_pNamedVars) {
        if (element.v == nullptr || element.v->Kind() == VALUE_UNSET) continue;
        visit(VariableName(element.k), *element.v);
    }
}

// Counts through ForEachVariable, so a struct that holds nothing but unset variables counts as
// empty.
int32_t CountVariables(ZVObjectBase* structure) {
    int32_t count = 0;
    ForEachVariable(structure, [&count](const char*, const RValue&) { ++count; });
    return count;
}

struct DefaultKey {
    const char* label;
    int32_t code;
};
// Each of these codes takes a single bit, which the size computed in MakeDefaultInputDefinition
// relies on.
constexpr DefaultKey kDefaultDefinition[] = {
    {"w", 87}, {"a", 65},     {"s", 83},  {"d", 68},    {"z", 90},    {"x", 88},
    {"c", 67}, {"space", 32}, {"up", 38}, {"left", 37}, {"down", 40}, {"right", 39},
};

// The values written into an input struct: a key keeps the first non-zero value given to it.
class InputStructWriter {
public:
    explicit InputStructWriter(ZVObjectBase* structure) : m_struct(structure) {}
    void SetIfZeroOrUnset(const std::string& key, double value) {
        // Lets several codes share a label. With "left" on two keys and just the second held, the
        // first writes 0, the second replaces it with 1, and a later 0 would be ignored.
        if (m_nonZero.count(key) != 0) return;
        m_struct->Add(key.c_str(), value, JS_ATTRIBUTES_PUT);
        if (value != 0.0) m_nonZero.insert(key);
    }
    // Overwrites whatever the exchanged bits gave.
    void Set(const std::string& key, double value) { m_struct->Add(key.c_str(), value, JS_ATTRIBUTES_PUT); }
    // Stores a boolean, while the values decoded from exchanged bits are stored as numbers.
    void SetBool(const std::string& key, bool value) { m_struct->Add(key.c_str(), value, JS_ATTRIBUTES_PUT); }

private:
    ZVObjectBase* m_struct;
    // Keys that already hold a non-zero value; Set and SetBool neither consult nor update it.
    std::unordered_set<std::string> m_nonZero;
};

// The three values of a held-pressed-released control from live input.
void SetLiveStates(InputStructWriter& out, const std::string& label, bool down, bool pressed, bool released) {
    out.SetBool(label, down);
    out.SetBool(label + "_pressed", pressed);
    out.SetBool(label + "_released", released);
}

// Reads the devices of this machine instead of the player's buffers, and overwrites what
// CreateInputStruct decoded under the same label.
void ApplyMock(InputStructWriter& out, const InputDefinitionEntry& entry) {
    const int32_t code = entry.code;
    if (IsMouseButton(code)) {
        SetLiveStates(out, entry.label, IO_Button_Down(code, 0), IO_Button_Pressed(code, 0),
                      IO_Button_Released(code, 0));
    } else if (code == INPUT_MOUSE_ROOM_X || code == INPUT_MOUSE_ROOM_Y) {
        float x = 0.0f, y = 0.0f;
        GR_Window_Views_Convert(static_cast<float>(g_ViewInput.mouseX),
                                static_cast<float>(g_ViewInput.mouseY), x, y);
        out.Set(entry.label, ZVTruncToInt32(code == INPUT_MOUSE_ROOM_X ? x : y));
    } else if (code == INPUT_MOUSE_WINDOW_X || code == INPUT_MOUSE_WINDOW_Y) {
        out.Set(entry.label, code == INPUT_MOUSE_WINDOW_X ? g_ViewInput.mouseX : g_ViewInput.mouseY);
    } else if (IsGamepad(code)) {
        KFGamePad* pad = FirstPad();
        // Without a pad the label keeps the value decoded from the exchanged bits, if it had one.
        if (pad == nullptr) return;
        if (IsAxis(code)) {
            out.Set(entry.label, pad->AxisValue(TranslateGamepadAxisM(0, code)));
        } else if (IsTrigger(code)) {
            out.Set(entry.label, pad->ButtonValue(TranslateGamepadButtonM(0, code)));
        } else {
            const int32_t button = TranslateGamepadButtonM(0, code);
            SetLiveStates(out, entry.label, pad->ButtonDown(button), pad->ButtonPressed(button),
                          pad->ButtonReleased(button));
        }
    } else {
        // The wheel codes read the keyboard state of their codes here, which is always up.
        SetLiveStates(out, entry.label, IO_Key_Down(code), IO_Key_Pressed(code), IO_Key_Released(code));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Buffers

void InputBuffer::SetSize(int32_t size) {
    if (size < 0) size = 0;
    if (size == GetSize()) return;
    // The old contents are dropped, not carried over into the new size.
    data.assign(static_cast<size_t>(size), 0);
}

void InputBuffer::Clear() {
    std::fill(data.begin(), data.end(), 0);
}

void InputBuffer::SetBit(int32_t bit, bool value) {
    // The sign needs its own test: -1 / 8 is 0 in C++, so a negative bit could pass the size
    // check. Bits beyond the buffer are ignored, and GetBit reads them as false.
    if (bit < 0 || bit / 8 >= GetSize()) return;
    // Bit 10, for example, is mask 4 in byte 1.
    const auto mask = static_cast<uint8_t>(1u << (bit % 8));
    uint8_t& byte = data[static_cast<size_t>(bit / 8)];
    byte = value ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

bool InputBuffer::GetBit(int32_t bit) const {
    if (bit < 0 || bit / 8 >= GetSize()) return false;
    return (data[static_cast<size_t>(bit / 8)] & (1u << (bit % 8))) != 0;
}

// ---------------------------------------------------------------------------------------------
// Definitions

int32_t GetInputBits(int32_t code) {
    // The one source of field widths: SetInputDefinition sums them, PollInput writes by them and
    // ReadBits reads by them. A new multi-bit code also needs its own branch in PollInput and in
    // CreateInputStruct, whose last branch steps over exactly one bit.
    if (IsAxis(code)) return kAxisBits;
    if (IsTrigger(code)) return kTriggerBits;
    if (code == INPUT_MOUSE_ROOM_X || code == INPUT_MOUSE_ROOM_Y) return 32;
    if (code == INPUT_MOUSE_WINDOW_X || code == INPUT_MOUSE_WINDOW_Y) return kWindowCoordinateBits;
    return 1;
}

int32_t BitsNeeded(uint32_t n) {
    int32_t bits = 0;
    // Shifts until nothing is left: 5 becomes 2, 1, 0, which gives 3.
    for (; n != 0; n >>= 1) ++bits;
    return bits;
}

void SetInputDefinition(ZVObjectBase* structure) {
    if (structure == nullptr || CountVariables(structure) == 0) {
        ZVError("Empty input definition.");
        return;
    }
    // Cleared only after the check above, so an empty struct leaves the earlier definition and its
    // size in place.
    inputs.definition.clear();
    int32_t bits = 0;
    // Shared by all labels, so a code may not appear twice even under two different labels.
    std::unordered_set<int32_t> seen;
    auto add = [&bits, &seen](const char* label, const RValue& value) {
        const int32_t code = ZVTruncToInt32(REAL_RValue_Ex(&value));
        if (!seen.insert(code).second)
            ZVError("Input definition contains constant %d twice which is not allowed.", code);
        bits += GetInputBits(code);
        // The size printed is the running total including this entry, not the width of the entry
        // alone.
        dbg_csol->Output("Pushing '%s' with keycode '%d' to input definition, size %d bits.\n", label, code,
                         bits);
        inputs.definition.push_back({label, code});
    };
    ForEachVariable(structure, [&add](const char* label, const RValue& value) {
        if (IsReal(value)) {
            add(label, value);
        } else if (value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr) {
            const RefDynamicArrayOfRValue* codes = value.pRefArray;
            // Each code of an array becomes an entry of its own with the same label and its own
            // bits; CreateInputStruct merges them again.
            for (int32_t i = 0; i < codes->length; ++i) {
                if (IsReal(codes->m_Array[i])) {
                    add(label, codes->m_Array[i]);
                } else {
                    ZVError("Input definition with label %s is not a real value or array of reals.", label);
                }
            }
        } else {
            ZVError("Input definition with label %s is not a real value or array of reals.", label);
        }
    });
    // Rounds up to whole bytes: one axis and one key are 9 + 1 = 10 bits, and (10 + 7) / 8 gives
    // 2.
    inputs.inputSize = (bits + 7) / 8;
}

void SetMockInputDefinition(int32_t playerId, ZVObjectBase* structure) {
    if (structure == nullptr || CountVariables(structure) == 0) {
        ZVError("Empty mock input definition for player_id %d.", playerId);
        return;
    }
    // Collected apart and moved in at the end, so a new definition replaces the player's whole
    // earlier list. Mocks take no bits and leave inputSize alone.
    std::vector<InputDefinitionEntry> mocks;
    ForEachVariable(structure, [&mocks, playerId](const char* label, const RValue& value) {
        if (!IsReal(value)) ZVError("Mock definition contains non-real value.");
        const int32_t code = ZVTruncToInt32(REAL_RValue_Ex(&value));
        dbg_csol->Output("Pushing '%s' with keycode '%d' to mock input definition for player_id %d.\n", label,
                         code, playerId);
        mocks.push_back({label, code});
    });
    inputs.inputMocks[playerId] = std::move(mocks);
}

void MakeDefaultInputDefinition() {
    // A definition set earlier wins.
    if (!inputs.definition.empty()) return;
    for (const DefaultKey& key : kDefaultDefinition) inputs.definition.push_back({key.label, key.code});
    // Takes the number of entries as the number of bits: 12 keys give (12 + 7) / 8 = 2 bytes.
    inputs.inputSize = static_cast<int32_t>(inputs.definition.size() + 7) / 8;
}

// ---------------------------------------------------------------------------------------------
// The buffers of a game

void InitInputBuffers(int32_t players) {
    // CommitInputBuffer and CreateInputStruct use this count as the bound for the per-player
    // lists, so it has to match their length.
    inputs.numPlayers = players;
    inputs.localInput.SetSize(inputs.inputSize);
    for (std::vector<InputBuffer>* list : {&inputs.playerInput, &inputs.playerInputLast}) {
        list->resize(static_cast<size_t>(players));
        for (InputBuffer& buffer : *list) buffer.SetSize(inputs.inputSize);
    }
    // The players lie back to back: with 2 bytes each, player 1 starts at byte 2.
    inputs.combinedInput.SetSize(players * inputs.inputSize);
    inputs.combinedScratchBuffer.SetSize(players * inputs.inputSize);
}

void ResetInputBuffers() {
    // An empty definition lets MakeDefaultInputDefinition apply again.
    inputs.definition.clear();
    inputs.inputMocks.clear();
    inputs.playerInput.clear();
    inputs.playerInputLast.clear();
    inputs.inputSize = 0;
    // With no players, CreateInputStruct refuses every player_id, so the cleared lists are not
    // indexed.
    inputs.numPlayers = 0;
}

int32_t GetInputSize() {
    return inputs.inputSize;
}

InputBuffer& GetInputBuffer() {
    // The inputs still to be committed; scripts see what is written here only after
    // CommitInputBuffer.
    return inputs.combinedScratchBuffer;
}

InputBuffer& GetInputState() {
    // The committed inputs. The next CommitInputBuffer takes the previous frame from here and not
    // from playerInput, so changing this buffer also changes which keys then count as pressed or
    // released.
    return inputs.combinedInput;
}

// The highest of the count bits goes first: value 6 in 3 bits is written as 1, 1, 0.
void WriteLocalBits(uint32_t value, int32_t count, int32_t position) {
    for (int32_t i = 0; i < count; ++i)
        inputs.localInput.SetBit(position + i, ((value >> (count - 1 - i)) & 1u) != 0);
}

uint32_t ReadBits(const InputBuffer& buffer, int32_t code, int32_t& position) {
    const int32_t count = GetInputBits(code);
    uint32_t value = 0;
    // Each step shifts the earlier bits up, so the first bit read ends as the highest, the reverse
    // of WriteLocalBits. Bits past the end of the buffer read as 0.
    for (int32_t i = 0; i < count; ++i) value = (value << 1) | (buffer.GetBit(position + i) ? 1u : 0u);
    position += count;
    return value;
}

// The result refers to localInput itself, which the next call overwrites, so a caller that needs
// the bits longer has to copy them.
InputBuffer& PollInput() {
    inputs.localInput.Clear();
    int32_t position = 0;
    for (const InputDefinitionEntry& entry : inputs.definition) {
        const int32_t code = entry.code;
        const int32_t bits = GetInputBits(code);
        uint32_t value = 0;
        if (IsMouseButton(code)) {
            value = IO_Button_Down(code, 0) ? 1 : 0;
        } else if (IsGamepad(code)) {
            if (KFGamePad* pad = FirstPad()) {
                if (IsAxis(code)) {
                    // Maps -1 to 1 onto 0 to 500, which fits 9 bits: 0.5 is sent as 375, and
                    // CreateInputStruct gets 375 / 500 * 2 - 1 = 0.5 back.
                    value = static_cast<uint32_t>(
                        ZVTruncToInt32((pad->AxisValue(TranslateGamepadAxisM(0, code)) + 1.0) * 500.0 * 0.5));
                } else if (IsTrigger(code)) {
                    // Maps 0 to 1 onto 0 to 250, which fits 8 bits: 0.5 is sent as 125.
                    value = static_cast<uint32_t>(
                        ZVTruncToInt32(pad->ButtonValue(TranslateGamepadButtonM(0, code)) * 250.0));
                } else {
                    value = pad->ButtonDown(TranslateGamepadButtonM(0, code)) ? 1 : 0;
                }
            }
        } else if (code == INPUT_MOUSE_ROOM_X || code == INPUT_MOUSE_ROOM_Y) {
            // Room coordinates may be negative and keep all 32 bits, so the sign survives the
            // cast. They also skip the mask below, as shifting 1u by 32 is undefined.
            float x = 0.0f, y = 0.0f;
            if (code == INPUT_MOUSE_ROOM_X) {
                GR_Window_Views_Convert(static_cast<float>(g_ViewInput.mouseX), 0.0f, x, y);
                value = static_cast<uint32_t>(ZVTruncToInt32(x));
            } else {
                GR_Window_Views_Convert(0.0f, static_cast<float>(g_ViewInput.mouseY), x, y);
                value = static_cast<uint32_t>(ZVTruncToInt32(y));
            }
        } else if (code == INPUT_MOUSE_WINDOW_X || code == INPUT_MOUSE_WINDOW_Y) {
            value =
                static_cast<uint32_t>(code == INPUT_MOUSE_WINDOW_X ? g_ViewInput.mouseX : g_ViewInput.mouseY);
        } else if (code == INPUT_WHEEL_UP || code == INPUT_WHEEL_DOWN) {
            value = (code == INPUT_WHEEL_UP ? IO_Wheel_Up(0) : IO_Wheel_Down(0)) ? 1 : 0;
        } else {
            value = IO_Key_Down(code) ? 1 : 0;
        }
        // The value's low bits only: a window coordinate of 16384 or more wraps.
        if (bits < 32) value &= (1u << bits) - 1u;
        WriteLocalBits(value, bits, position);
        position += bits;
    }
    return inputs.localInput;
}

void CommitInputBuffer() {
    const auto size = static_cast<size_t>(inputs.inputSize);
    // With a size of 0 there is nothing to copy, and the buffers may have no storage to point to.
    for (int32_t player = 0; player < inputs.numPlayers && size > 0; ++player) {
        const size_t offset = static_cast<size_t>(player) * size;
        // combinedInput still holds the previous frame here. It must be replaced only after this
        // loop, or both frames would be equal and no key would ever count as pressed or released.
        memcpy(inputs.playerInputLast[static_cast<size_t>(player)].GetBuffer(),
               inputs.combinedInput.GetBuffer() + offset, size);
        memcpy(inputs.playerInput[static_cast<size_t>(player)].GetBuffer(),
               inputs.combinedScratchBuffer.GetBuffer() + offset, size);
    }
    inputs.combinedInput.data = inputs.combinedScratchBuffer.data;
}

void CreateInputStruct(RValue& result, int32_t playerId, bool useMocks) {
    // Releases what result held, so the caller has to pass an initialised value.
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    result.kind = VALUE_STRUCT;
    result.pObj = AllocateGenericObject();
    // The struct is already in place, so for a bad player_id result holds one without any input
    // values.
    if (playerId < 0 || playerId >= inputs.numPlayers) {
        ZVError("Input player_id %d is out of range.", playerId);
        return;
    }
    InputStructWriter out(result.pObj);
    const InputBuffer& now = inputs.playerInput[static_cast<size_t>(playerId)];
    const InputBuffer& last = inputs.playerInputLast[static_cast<size_t>(playerId)];
    int32_t position = 0;
    for (const InputDefinitionEntry& entry : inputs.definition) {
        const int32_t code = entry.code;
        if (code >= INPUT_MOUSE_ROOM_X && code <= INPUT_MOUSE_WINDOW_Y) {
            // The cast to a signed integer brings a negative room coordinate back.
            out.SetIfZeroOrUnset(entry.label, static_cast<int32_t>(ReadBits(now, code, position)));
        } else if (IsTrigger(code)) {
            out.SetIfZeroOrUnset(entry.label, static_cast<float>(ReadBits(now, code, position)) / 250.0f);
        } else if (IsAxis(code)) {
            out.SetIfZeroOrUnset(entry.label,
                                 static_cast<float>(ReadBits(now, code, position)) / 500.0f * 2.0f - 1.0f);
        } else {
            // The same bit in both frames gives the edges: 1 now and 0 before is pressed, 0 now
            // and 1 before is released. The three keys are merged separately when codes share a
            // label.
            const bool held = now.GetBit(position);
            const bool before = last.GetBit(position);
            ++position;
            out.SetIfZeroOrUnset(entry.label, held ? 1.0 : 0.0);
            out.SetIfZeroOrUnset(entry.label + "_pressed", held && !before ? 1.0 : 0.0);
            out.SetIfZeroOrUnset(entry.label + "_released", !held && before ? 1.0 : 0.0);
        }
    }
    if (!useMocks) return;
    auto mocks = inputs.inputMocks.find(playerId);
    if (mocks == inputs.inputMocks.end()) return;
    // Applied last so that live values replace the decoded ones; a mock label outside the
    // definition is added to the struct.
    for (const InputDefinitionEntry& entry : mocks->second) ApplyMock(out, entry);
}

}  // namespace Rollback
