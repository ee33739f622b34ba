// The engine's picture of one game controller (KFGamePad): its buttons, axes and hats in the
// current and the previous input step, the threshold that makes an analogue button pressed, the
// axes' dead zone, its controller mapping and GUID, the requested motor speeds, a description and
// a table of named options. All pads live in one table indexed by the pad number scripts use; a
// back end (gamepad_backend.h) fills it, connects and disconnects pads and feeds them once per
// step; connecting and disconnecting post "gamepad discovered" / "gamepad lost" as asynchronous
// system events with the pad's index.
//
// Button and axis codes: a plain index, or an index with source bits (the back end's translation
// of a script's code gives them):
//   buttons: 0x1000 read from an axis; with 0x2000 its negative half, with 0x4000 the whole axis
//   axes:    0x1000 read from a button; 0x8000 negated
// A negative code selects nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SGamepadMapping;

constexpr int32_t GAMEPAD_SWITCH_SOURCE_AXIS = 0x1000;
constexpr int32_t GAMEPAD_SWITCH_SOURCE_NEG_AXIS = 0x2000;
constexpr int32_t GAMEPAD_SWITCH_SOURCE_FULL_AXIS = 0x4000;
constexpr int32_t GAMEPAD_AXIS_SOURCE_BUTTON = 0x1000;
constexpr int32_t GAMEPAD_AXIS_INVERT = 0x8000;

// The description holds at most this many characters.
constexpr size_t kGamepadDescriptionLength = 511;

// A value a script stored in an option: a value of the script value model, opaque on this floor
// (the gamepad builtins keep it and copy it back).
class GamepadScriptValue {
public:
    virtual ~GamepadScriptValue() = default;
};

// The value kinds an option can hold: those of the initialisers, and a script's value.
enum GamepadOptionKind : int32_t {
    kOptionReal = 0,
    kOptionString = 1,
    kOptionUndefined = 5,
    kOptionInt32 = 7,
    kOptionInt64 = 10,
    kOptionBool = 13,
    kOptionScriptValue = -1,
};

struct GamepadOption {
    const char* name = nullptr;  // supplied by the back end and kept; null marks a free slot
    bool initialised = false;
    GamepadOptionKind kind = kOptionUndefined;
    bool boolean = false;
    int32_t int32 = 0;
    int64_t int64 = 0;
    double real = 0.0;
    std::string text;
    std::unique_ptr<GamepadScriptValue> script;

    // Releases the value: undefined.
    void Release();
};

class KFGamePad {
public:
    KFGamePad() = default;
    KFGamePad(int32_t buttons, int32_t axes);
    KFGamePad(int32_t buttons, int32_t axes, int32_t options);
    ~KFGamePad();
    KFGamePad(const KFGamePad&) = delete;
    KFGamePad& operator=(const KFGamePad&) = delete;

    // The pad table.
    static std::vector<KFGamePad*> ms_ppGamePads;
    static int32_t msGamePadCount;
    // Resizes the table to n slots (existing pads kept, new slots empty); never deletes pads.
    static void SetGamePadCount(int32_t n);
    // The pad of a valid index (0 to count - 1, slot filled), else null.
    static KFGamePad* Get(int32_t index);

    // Copies the text into the description (cut to 511 characters) when it differs.
    void SetDeviceId(const char* text);
    const char* GetDescription() const { return m_description.c_str(); }
    void UpdateCounts(int32_t buttons, int32_t axes);
    void UpdateCounts(int32_t buttons, int32_t axes, int32_t hats);
    void UpdateOptionCount(int32_t n);
    // Zeroes every value and empties every option slot.
    void Clear();

    // Stores the state; a change posts "gamepad discovered" or "gamepad lost" with the pad's
    // index (-1 when it is not in the table). Disconnected, the pad is cleared.
    void SetConnected(bool connected);
    bool IsConnected() const { return m_connected; }

    // The previous values become the current ones' predecessors; null arrays leave the current
    // values.
    void Update(const float* buttons, const float* axes);
    void Update(const float* buttons, const float* axes, const uint32_t* hats);

    int32_t ButtonCount() const { return m_connected ? m_buttonCount : 0; }
    int32_t AxisCount() const { return m_connected ? m_axisCount : 0; }
    int32_t HatCount() const { return m_connected ? m_hatCount : 0; }
    bool ButtonDown(int32_t code) const;
    bool ButtonPressed(int32_t code) const;
    bool ButtonReleased(int32_t code) const;
    float ButtonValue(int32_t code) const;
    float GetButtonValueFromAxis(int32_t code, const float* axisValues) const;
    float AxisValue(int32_t code) const;
    uint32_t HatValue(int32_t hat) const;

    float GetButtonThreshold() const { return m_buttonThreshold; }
    void SetButtonThreshold(float threshold) { m_buttonThreshold = threshold; }
    float GetAxisDeadzone() const { return m_axisDeadzone; }
    void SetAxisDeadzone(float deadzone) { m_axisDeadzone = deadzone; }
    // Each speed clamped to 0 to 1.
    void SetMotorSpeeds(float left, float right);
    float LeftMotorSpeed() const { return m_leftMotor; }
    float RightMotorSpeed() const { return m_rightMotor; }
    // A light-bar colour request; it has no effect on this platform.
    static void SetColour(KFGamePad* pad, int32_t colour);

    // Mapping and identity.
    void RemoveMapping();
    void AddMapping(const char* line);
    void FindMappingFromGUID(const uint8_t* guid);
    SGamepadMapping* GetMapping() const { return m_mapping; }
    // The mapping in printed form; false without a mapping.
    bool GetMappingString(std::string* out) const;
    const char* GetGuid() const { return m_guid.empty() ? nullptr : m_guid.c_str(); }
    void SetGuid(const char* text);

    // Options: the first slot whose name equals `name` ignoring case (null: none).
    GamepadOption* GetOption(const char* name);
    bool SetOption(const char* name, std::unique_ptr<GamepadScriptValue> value);
    void InitOptionBool(const char* name, bool value);
    void InitOptionInt32(const char* name, int32_t value);
    void InitOptionInt64(const char* name, int64_t value);
    void InitOptionDouble(const char* name, double value);
    void InitOptionString(const char* name, const char* value);
    // The first free slot, named and marked initialised (the caller stores the value); null when
    // the table is full or empty.
    GamepadOption* SelectNextUninitializedOption(const char* name);
    int32_t OptionCount() const { return static_cast<int32_t>(m_options.size()); }

private:
    // The button's values now and at the previous update.
    void Values(int32_t code, float* now, float* before) const;
    GamepadOption* FreeOption(const char* name);
    int32_t IndexInTable() const;

    bool m_connected = false;
    int32_t m_buttonCount = 0;
    int32_t m_axisCount = 0;
    int32_t m_hatCount = 0;
    std::vector<float> m_previousButtons, m_currentButtons;
    std::vector<float> m_currentAxes, m_previousAxes;
    std::vector<uint32_t> m_currentHats, m_previousHats;
    SGamepadMapping* m_mapping = nullptr;  // owned unless it is a database entry
    std::string m_guid;
    float m_buttonThreshold = 0.5f;
    float m_axisDeadzone = 0.0f;
    float m_leftMotor = 0.0f;
    float m_rightMotor = 0.0f;
    std::string m_description;
    std::vector<GamepadOption> m_options;
};

// Disconnects every pad (posting "gamepad lost" for those that were connected) and clears it.
void ForgetAllGamePads();
// Posts "gamepad discovered" for every connected pad (the game restarts).
void GamePadRestart();
