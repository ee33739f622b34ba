/*
 * Holds each controller's values for the current and the previous input step and answers queries
 * by code from them. Update shifts current to previous before it copies new values in, and the
 * pressed and released tests compare the two through Values, so they report a change correctly
 * only when Update runs once per step. The pads hang in a static table that is sized by
 * SetGamePadCount and emptied when the process ends. Connection events carry the table index, so a
 * pad must be in its slot before SetConnected for the event to name it.
 */
#include "runner/platform/gamepad.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runner/platform/async_events.h"
#include "runner/platform/console.h"
#include "runner/platform/gamepad_mapping.h"

std::vector<KFGamePad*> KFGamePad::ms_ppGamePads;
int32_t KFGamePad::msGamePadCount = 0;

namespace {

// Pads the back end has not shut down when the process ends are deleted with the table.
struct PadTableOwner {
    ~PadTableOwner() {
        for (KFGamePad*& pad : KFGamePad::ms_ppGamePads) {
            delete pad;
            pad = nullptr;
        }
    }
};
// Defined after ms_ppGamePads in the same file, so it is destroyed first and the vector still
// exists while the pads are deleted.
PadTableOwner g_padTableOwner;

// Removing these bits from a button code leaves the plain axis index.
constexpr int32_t kButtonSourceBits =
    GAMEPAD_SWITCH_SOURCE_AXIS | GAMEPAD_SWITCH_SOURCE_NEG_AXIS | GAMEPAD_SWITCH_SOURCE_FULL_AXIS;

void PostConnection(bool connected, int32_t index) {
    std::vector<AsyncMapEntry> entries(2);
    entries[0].key = "event_type";
    entries[0].isText = true;
    entries[0].text = connected ? "gamepad discovered" : "gamepad lost";
    entries[1].key = "pad_index";
    entries[1].number = index;
    CreateAsynEventWithMap(kAsyncSystemEvent, std::move(entries));
}

// Null matches nothing, so a free option slot is never found by name.
bool SameName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && strcasecmp(a, b) == 0;
}

}  // namespace

// The name and the initialised flag stay, so the slot remains taken; Clear resets those two itself
// to free it.
void GamepadOption::Release() {
    kind = kOptionUndefined;
    boolean = false;
    int32 = 0;
    int64 = 0;
    real = 0.0;
    text.clear();
    script.reset();
}

KFGamePad::KFGamePad(int32_t buttons, int32_t axes) {
    UpdateCounts(buttons, axes);
}

KFGamePad::KFGamePad(int32_t buttons, int32_t axes, int32_t options) : KFGamePad(buttons, axes) {
    UpdateOptionCount(options);
}

KFGamePad::~KFGamePad() {
    RemoveMapping();
}

void KFGamePad::SetGamePadCount(int32_t n) {
    rel_csol->Output("Attempting to set gamepadcount to %d\n", n);
    if (n < 0) n = 0;
    if (n == msGamePadCount) return;
    // Shrinking only drops the pointers past n. Such a pad is out of reach of the clean-up at
    // exit, so freeing it is left to the caller.
    ms_ppGamePads.resize(static_cast<size_t>(n), nullptr);
    msGamePadCount = n;
}

KFGamePad* KFGamePad::Get(int32_t index) {
    if (index < 0 || index >= msGamePadCount) return nullptr;
    return ms_ppGamePads[static_cast<size_t>(index)];
}

void KFGamePad::SetDeviceId(const char* text) {
    if (text == nullptr) return;
    // strnlen bounds the read, so a text of 511 characters or more needs no terminator within
    // them.
    std::string description(text, strnlen(text, kGamepadDescriptionLength));
    if (description != m_description) m_description = description;
}

// The current and previous arrays change size together because Values checks one count and then
// reads both. Values that still fit are kept and added ones start at 0.
void KFGamePad::UpdateCounts(int32_t buttons, int32_t axes) {
    buttons = std::max(buttons, 0);
    axes = std::max(axes, 0);
    if (buttons != m_buttonCount) {
        m_previousButtons.resize(static_cast<size_t>(buttons), 0.0f);
        m_currentButtons.resize(static_cast<size_t>(buttons), 0.0f);
        m_buttonCount = buttons;
    }
    if (axes != m_axisCount) {
        m_currentAxes.resize(static_cast<size_t>(axes), 0.0f);
        m_previousAxes.resize(static_cast<size_t>(axes), 0.0f);
        m_axisCount = axes;
    }
}

void KFGamePad::UpdateCounts(int32_t buttons, int32_t axes, int32_t hats) {
    UpdateCounts(buttons, axes);
    hats = std::max(hats, 0);
    if (hats != m_hatCount) {
        m_currentHats.resize(static_cast<size_t>(hats), 0);
        m_previousHats.resize(static_cast<size_t>(hats), 0);
        m_hatCount = hats;
    }
}

void KFGamePad::UpdateOptionCount(int32_t n) {
    n = std::max(n, 0);
    // GetOption and FreeOption hand out pointers into this vector, so a change of size can leave
    // earlier ones dangling.
    if (static_cast<size_t>(n) != m_options.size()) m_options.resize(static_cast<size_t>(n));
}

// A null name makes a slot free again, so options must be initialised anew afterwards. The counts,
// mapping, GUID, description, threshold, dead zone and motor speeds survive.
void KFGamePad::Clear() {
    std::fill(m_previousButtons.begin(), m_previousButtons.end(), 0.0f);
    std::fill(m_currentButtons.begin(), m_currentButtons.end(), 0.0f);
    std::fill(m_currentAxes.begin(), m_currentAxes.end(), 0.0f);
    std::fill(m_previousAxes.begin(), m_previousAxes.end(), 0.0f);
    std::fill(m_currentHats.begin(), m_currentHats.end(), 0u);
    std::fill(m_previousHats.begin(), m_previousHats.end(), 0u);
    for (GamepadOption& option : m_options) {
        option.name = nullptr;
        option.initialised = false;
        option.Release();
    }
}

int32_t KFGamePad::IndexInTable() const {
    for (int32_t i = 0; i < msGamePadCount; ++i) {
        if (ms_ppGamePads[static_cast<size_t>(i)] == this) return i;
    }
    return -1;
}

void KFGamePad::SetConnected(bool connected) {
    bool changed = connected != m_connected;
    m_connected = connected;
    // Only a real change posts, so a back end may repeat the same state without flooding the event
    // queue.
    if (changed) PostConnection(connected, IndexInTable());
    if (!connected) Clear();
}

void KFGamePad::Update(const float* buttons, const float* axes) {
    // This must come before the new values are copied in. With a null button array both steps end
    // up equal, so no button counts as just pressed or released.
    m_previousButtons = m_currentButtons;
    if (m_axisCount > 0) m_previousAxes = m_currentAxes;
    // The caller's arrays must hold at least as many values as the pad's counts, since their
    // length is not checked.
    if (buttons != nullptr) std::copy(buttons, buttons + m_buttonCount, m_currentButtons.begin());
    if (axes != nullptr && m_axisCount > 0) std::copy(axes, axes + m_axisCount, m_currentAxes.begin());
}

void KFGamePad::Update(const float* buttons, const float* axes, const uint32_t* hats) {
    Update(buttons, axes);
    m_previousHats = m_currentHats;
    if (hats != nullptr && m_hatCount > 0) std::copy(hats, hats + m_hatCount, m_currentHats.begin());
}

float KFGamePad::GetButtonValueFromAxis(int32_t code, const float* axisValues) const {
    // The two bits contradict each other, so such a code reads as 0.
    if ((code & GAMEPAD_SWITCH_SOURCE_NEG_AXIS) != 0 && (code & GAMEPAD_SWITCH_SOURCE_FULL_AXIS) != 0)
        return 0.0f;
    int32_t index = code & ~kButtonSourceBits;
    if (index < 0 || index >= m_axisCount || axisValues == nullptr) return 0.0f;
    float v = axisValues[index];
    // The code 0x3002 reads the negative half of axis 2: with a dead zone of 0.2, -0.8 gives 0.8
    // and -0.1 gives 0. The value is not rescaled past the dead zone as it is in AxisValue.
    if ((code & GAMEPAD_SWITCH_SOURCE_NEG_AXIS) != 0) return v < -m_axisDeadzone ? -v : 0.0f;
    return v > m_axisDeadzone ? v : 0.0f;
}

// Both results are set on every path, and a code that selects nothing gives 0 for both.
// Axis-sourced buttons are worked out afresh from both axis arrays, so they have press and release
// edges like real buttons.
void KFGamePad::Values(int32_t code, float* now, float* before) const {
    *now = *before = 0.0f;
    if (code < 0) return;
    if ((code & GAMEPAD_SWITCH_SOURCE_AXIS) != 0) {
        *now = GetButtonValueFromAxis(code, m_currentAxes.data());
        *before = GetButtonValueFromAxis(code, m_previousAxes.data());
        return;
    }
    if (code >= m_buttonCount) return;
    *now = m_currentButtons[static_cast<size_t>(code)];
    *before = m_previousButtons[static_cast<size_t>(code)];
}

bool KFGamePad::ButtonDown(int32_t code) const {
    // With a threshold of 0 the zeros from Values would count as down, so negative codes are
    // turned away first.
    if (code < 0) return false;
    float now, before;
    Values(code, &now, &before);
    return now >= m_buttonThreshold;
}

bool KFGamePad::ButtonPressed(int32_t code) const {
    if (code < 0) return false;
    float now, before;
    Values(code, &now, &before);
    // Going from 0.3 to 0.6 across a threshold of 0.5 is a press; staying at 0.6 is not. Both
    // steps are judged by the present threshold, so changing it can itself produce an edge.
    return now >= m_buttonThreshold && before < m_buttonThreshold;
}

bool KFGamePad::ButtonReleased(int32_t code) const {
    if (code < 0) return false;
    float now, before;
    Values(code, &now, &before);
    return now < m_buttonThreshold && before >= m_buttonThreshold;
}

float KFGamePad::ButtonValue(int32_t code) const {
    float now, before;
    Values(code, &now, &before);
    return now;
}

float KFGamePad::AxisValue(int32_t code) const {
    if (code < 0) return 0.0f;
    // A button read as an axis gives its stored value, with neither dead zone nor negation
    // applied.
    if ((code & GAMEPAD_AXIS_SOURCE_BUTTON) != 0) {
        int32_t index = code & ~GAMEPAD_AXIS_SOURCE_BUTTON;
        return index < m_buttonCount ? m_currentButtons[static_cast<size_t>(index)] : 0.0f;
    }
    int32_t index = code & ~GAMEPAD_AXIS_INVERT;
    if (index >= m_axisCount) return 0.0f;
    float v = m_currentAxes[static_cast<size_t>(index)];
    float d = m_axisDeadzone;
    // The range outside the dead zone is stretched back to 0 to 1, so the value does not jump at
    // the edge: with d = 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1.
    if (d > 0.0f) {
        float magnitude = std::fabs(v);
        if (magnitude < d) {
            v = 0.0f;
        } else {
            float sign = v >= 0.0f ? 1.0f : -1.0f;
            // A dead zone of 1 would divide by zero, so from there on only the sign is returned.
            v = d >= 1.0f ? sign : sign * (magnitude - d) / (1.0f - d);
        }
    }
    if ((code & GAMEPAD_AXIS_INVERT) != 0) v = -v;
    return v;
}

uint32_t KFGamePad::HatValue(int32_t hat) const {
    if (hat < 0 || hat >= m_hatCount) return 0;
    return m_currentHats[static_cast<size_t>(hat)];
}

void KFGamePad::SetMotorSpeeds(float left, float right) {
    m_leftMotor = std::clamp(left, 0.0f, 1.0f);
    m_rightMotor = std::clamp(right, 0.0f, 1.0f);
    // std::clamp hands a NaN back because both of its comparisons are false, so NaN is turned into
    // 0 here.
    if (std::isnan(left)) m_leftMotor = 0.0f;
    if (std::isnan(right)) m_rightMotor = 0.0f;
}

void KFGamePad::SetColour(KFGamePad*, int32_t) {}

void KFGamePad::RemoveMapping() {
    // Database entries are shared and must outlive the pad, so only a mapping outside the database
    // is deleted. Clearing the pointer makes a second call harmless.
    if (m_mapping != nullptr && !m_mapping->inDatabase) delete m_mapping;
    m_mapping = nullptr;
}

void KFGamePad::AddMapping(const char* line) {
    // The old mapping goes first, since overwriting the pointer would leak one the pad owns.
    RemoveMapping();
    m_mapping = SGamepadMapping::CreateFromString(line);
}

// Reads exactly 16 bytes and keeps them as 32 lowercase hex digits, high half first, so the byte
// 0x3f becomes "3f". A null GUID drops the mapping but keeps the earlier GUID text.
void KFGamePad::FindMappingFromGUID(const uint8_t* guid) {
    RemoveMapping();
    if (guid == nullptr) return;
    static const char kDigits[] = "0123456789abcdef";
    m_guid.clear();
    for (int i = 0; i < 16; ++i) {
        m_guid += kDigits[guid[i] >> 4];
        m_guid += kDigits[guid[i] & 15];
    }
    m_mapping = SGamepadMapping::FindFromGUID(guid);
}

bool KFGamePad::GetMappingString(std::string* out) const {
    if (m_mapping == nullptr) return false;
    *out = m_mapping->ToString();
    return true;
}

void KFGamePad::SetGuid(const char* text) {
    m_guid = text != nullptr ? text : "";
}

GamepadOption* KFGamePad::GetOption(const char* name) {
    if (name == nullptr) return nullptr;
    for (GamepadOption& option : m_options) {
        if (SameName(option.name, name)) return &option;
    }
    return nullptr;
}

// Only overwrites an option that already has a slot. For an unknown name it answers false, and the
// value passed in is destroyed.
bool KFGamePad::SetOption(const char* name, std::unique_ptr<GamepadScriptValue> value) {
    GamepadOption* option = GetOption(name);
    if (option == nullptr) return false;
    option->Release();
    option->kind = kOptionScriptValue;
    option->script = std::move(value);
    option->initialised = true;
    return true;
}

// The name pointer is stored, not its text, so it must outlive the slot. Names are not compared:
// initialising one twice takes two slots, and GetOption finds the first.
GamepadOption* KFGamePad::FreeOption(const char* name) {
    for (GamepadOption& option : m_options) {
        if (option.name == nullptr) {
            option.name = name;
            option.initialised = true;
            option.Release();
            return &option;
        }
    }
    return nullptr;
}

void KFGamePad::InitOptionBool(const char* name, bool value) {
    // With no free slot the value is silently dropped, so UpdateOptionCount has to make room
    // before any of the initialisers run.
    if (GamepadOption* option = FreeOption(name)) {
        option->kind = kOptionBool;
        option->boolean = value;
    }
}

void KFGamePad::InitOptionInt32(const char* name, int32_t value) {
    if (GamepadOption* option = FreeOption(name)) {
        option->kind = kOptionInt32;
        option->int32 = value;
    }
}

void KFGamePad::InitOptionInt64(const char* name, int64_t value) {
    if (GamepadOption* option = FreeOption(name)) {
        option->kind = kOptionInt64;
        option->int64 = value;
    }
}

void KFGamePad::InitOptionDouble(const char* name, double value) {
    if (GamepadOption* option = FreeOption(name)) {
        option->kind = kOptionReal;
        option->real = value;
    }
}

void KFGamePad::InitOptionString(const char* name, const char* value) {
    if (GamepadOption* option = FreeOption(name)) {
        option->kind = kOptionString;
        option->text = value != nullptr ? value : "";
    }
}

GamepadOption* KFGamePad::SelectNextUninitializedOption(const char* name) {
    return FreeOption(name);
}

void ForgetAllGamePads() {
    for (KFGamePad* pad : KFGamePad::ms_ppGamePads) {
        if (pad == nullptr) continue;
        // The pads stay in the table with their arrays allocated, so they can be connected again
        // later.
        pad->SetConnected(false);
        pad->Clear();
    }
}

void GamePadRestart() {
    for (int32_t i = 0; i < KFGamePad::msGamePadCount; ++i) {
        KFGamePad* pad = KFGamePad::ms_ppGamePads[static_cast<size_t>(i)];
        // Posts directly because SetConnected would see no change of state and stay silent.
        if (pad != nullptr && pad->IsConnected()) PostConnection(true, i);
    }
}
