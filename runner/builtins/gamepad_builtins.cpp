// The gamepad builtins: queries of the pad table (connection, description, counts, buttons,
// axes, hats), its settings (threshold, dead zone, vibration, colour, options) and the
// controller-mapping database. The registrar then loads the mapping databases and starts the
// gamepad back end.
#include <cmath>
#include <memory>
#include <string>

#include "runner/builtins/input_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/gamepad.h"
#include "runner/platform/gamepad_backend.h"
#include "runner/platform/gamepad_mapping.h"

namespace {

// Releases what result held before overwriting it, since it may hold a counted string or a shared
// array whose reference would otherwise be lost. Because of that it can be called twice on one
// result: many builtins below store 0 first as the answer for their early returns, then store the
// real value over it.
void Real(RValue& result, double value) {
    FREE_RValue(&result);
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

// Differs from Real in the kind alone: the value is still 1.0 or 0.0 in val, but the script sees a
// boolean. The option builtins use it, while the button and connection queries answer plain
// numbers.
void Bool(RValue& result, bool value) {
    FREE_RValue(&result);
    result.val = value ? 1.0 : 0.0;
    result.flags = 0;
    result.kind = VALUE_BOOL;
}

// The pad of argument 0 when it names a filled slot of the table.
KFGamePad* PadOf(RValue* args, int32_t* index = nullptr) {
    // The index goes to the caller before the lookup, so it is filled in even when the slot turns
    // out empty and null is returned. Callers need it because the button and axis translators work
    // by slot number, not by pad pointer.
    int32_t pad = ZVGetInt32(args, 0);
    if (index != nullptr) *index = pad;
    return KFGamePad::Get(pad);
}

// Gate for builtins that need working gamepad support: on failure it reports the problem and the
// caller returns at once. Callers that must answer something store their default in result before
// calling it. The count, threshold and mapping builtins skip this gate and rely on the slot lookup
// alone.
bool Supported() {
    if (GamepadSupportedM()) return true;
    GamepadReportFailureM();
    return false;
}

// An option value a script stored: a copy under the value model's rules (strings counted,
// arrays and structs shared), released with the option.
class ScriptOptionValue : public GamepadScriptValue {
public:
    // Sets the member to undefined first, so it has a definite kind before COPY_RValue writes to
    // it.
    explicit ScriptOptionValue(const RValue& value) {
        RValue_SetUndefined(&m_value);
        COPY_RValue(&m_value, &value);
    }
    // Overrides a virtual destructor, so the held reference is released even when the option is
    // deleted through its GamepadScriptValue pointer.
    ~ScriptOptionValue() override { FREE_RValue(&m_value); }
    // The reference is good only while the option lives; F_GamepadGetOption copies from it at
    // once.
    const RValue& Value() const { return m_value; }

private:
    RValue m_value;
};

// Range-checked setting of a float in 0 to 1 (a value that is not a number is out of range).
template <typename Setter>
void SetUnitSetting(RValue& result, RValue* args, const char* error, Setter setter) {
    // The script gets 0 on success as well as on failure; a bad value shows through the error, not
    // through the result.
    Real(result, 0.0);
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) return;
    float value = ZVGetFloat(args, 1);
    // Written as a negated range test so that NaN is caught: comparisons with NaN are false, so
    // the inner test fails and the negation reports it. Testing value < 0 || value > 1 instead
    // would let NaN through to the pad. Both ends are accepted: 0 and 1 pass, 1.01 is refused and
    // the pad keeps its old setting.
    if (!(value >= 0.0f && value <= 1.0f)) {
        ZVError("%s", error);
        return;
    }
    setter(pad, value);
}

using ButtonQuery = bool (KFGamePad::*)(int32_t) const;

// Shared body of the down, pressed and released checks; the member pointer selects which state of
// the pad is asked. Missing support or an empty slot answers 0, the same as a button that is not
// active.
void ButtonCheck(RValue& result, RValue* args, ButtonQuery query) {
    Real(result, 0.0);
    if (!Supported()) return;
    int32_t index = 0;
    KFGamePad* pad = PadOf(args, &index);
    if (pad == nullptr) return;
    // The script's button number is translated for this slot before the query, since the pad is
    // asked by its own code. Passing the script's number straight to the query would skip that
    // step.
    int32_t code = TranslateGamepadButtonM(index, ZVGetInt32(args, 1));
    Real(result, (pad->*query)(code) ? 1.0 : 0.0);
}

}  // namespace

// Answers 1 without asking the back end. The back end is asked later, by the builtins that call
// Supported.
void F_GamepadSupported(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Real(result, 1.0);
}

void F_GamepadGetDeviceCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Real(result, KFGamePad::msGamePadCount);
}

// The null test comes first and short-circuits, so an index without a pad answers 0, just like a
// pad that is present but not connected.
void F_GamepadConnected(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    Real(result, pad != nullptr && pad->IsConnected() ? 1.0 : 0.0);
}

// An empty slot gives an empty string, so the script receives a string in either case.
void F_GamepadGetDescription(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    ZVCreateString(&result, pad != nullptr ? pad->GetDescription() : "");
}

// Answers 0 for an empty slot, which a script cannot tell from a threshold that was set to 0.
void F_GamepadGetButtonThreshold(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    Real(result, pad != nullptr ? pad->GetButtonThreshold() : 0.0);
}

void F_GamepadSetButtonThreshold(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetUnitSetting(result, args, "Button threshold is outside the accepted range",
                   [](KFGamePad* pad, float value) { pad->SetButtonThreshold(value); });
}

void F_GamepadGetAxisDeadzone(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    Real(result, pad != nullptr ? pad->GetAxisDeadzone() : 0.0);
}

void F_GamepadSetAxisDeadzone(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetUnitSetting(result, args, "Axis dead zone is outside the accepted range",
                   [](KFGamePad* pad, float value) { pad->SetAxisDeadzone(value); });
}

void F_GamepadButtonCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    Real(result, pad != nullptr ? pad->ButtonCount() : 0);
}

void F_GamepadButtonCheck(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ButtonCheck(result, args, &KFGamePad::ButtonDown);
}

void F_GamepadButtonCheckPressed(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ButtonCheck(result, args, &KFGamePad::ButtonPressed);
}

void F_GamepadButtonCheckReleased(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ButtonCheck(result, args, &KFGamePad::ButtonReleased);
}

// Follows the same steps as ButtonCheck but hands back the pad's value itself instead of reducing
// it to 1 or 0.
void F_GamepadButtonValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, 0.0);
    if (!Supported()) return;
    int32_t index = 0;
    KFGamePad* pad = PadOf(args, &index);
    if (pad == nullptr) return;
    Real(result, pad->ButtonValue(TranslateGamepadButtonM(index, ZVGetInt32(args, 1))));
}

void F_GamepadAxisCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    Real(result, pad != nullptr ? pad->AxisCount() : 0);
}

// Uses the axis translator, not the button one; the two take the same slot number but translate
// different sets of script numbers.
void F_GamepadAxisValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, 0.0);
    if (!Supported()) return;
    int32_t index = 0;
    KFGamePad* pad = PadOf(args, &index);
    if (pad == nullptr) return;
    Real(result, pad->AxisValue(TranslateGamepadAxisM(index, ZVGetInt32(args, 1))));
}

// The hat number goes to the pad untranslated, which is why the slot index is not asked for here.
void F_GamepadHatValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, 0.0);
    if (!Supported()) return;
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) return;
    Real(result, pad->HatValue(ZVGetInt32(args, 1)));
}

void F_GamepadHatCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    Real(result, pad != nullptr ? pad->HatCount() : 0);
}

// Leaves result untouched, so the script sees whatever the caller put there beforehand.
void F_GamepadRemoveMapping(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (KFGamePad* pad = PadOf(args)) pad->RemoveMapping();
}

// Scripts reach this as gamepad_test_mapping. The mapping is given to one pad, unlike the two
// database builtins below, which take no pad index.
void F_GamepadAddMapping(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) return;
    pad->AddMapping(ZVGetString(args, 1));
}

// Problems come back as text in place of a mapping: one message for an empty slot, another when
// the pad has no mapping string. A script that stores the answer has to compare it with these
// messages, so changing their wording changes what scripts see.
void F_GamepadGetMapping(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) {
        ZVCreateString(&result, "device index out of range");
        return;
    }
    std::string text;
    ZVCreateString(&result, pad->GetMappingString(&text) ? text.c_str() : "no mapping");
}

void F_GamepadGetGuid(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) {
        ZVCreateString(&result, "device index out of range");
        return;
    }
    // The GUID may be null, so it is tested before a string is built from it, and "none" stands
    // in.
    ZVCreateString(&result, pad->GetGuid() != nullptr ? pad->GetGuid() : "none");
}

// Arguments 1 and 2 are the two motor speeds, passed on as given; the 0 to 1 test of
// SetUnitSetting is not applied here. The result stays 0 whether or not the speeds were set.
void F_GamepadSetVibration(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, 0.0);
    if (!Supported()) return;
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) return;
    pad->SetMotorSpeeds(ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}

// Argument 0 is the mapping text, not a pad index. Only an unparsable line is printed to the
// console; other outcomes pass silently, and result is not written.
void F_GamepadAddMappingFromString(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    const char* line = ZVGetString(args, 0);
    if (SGamepadMapping::AddToDatabase(line) == MappingAddition::kUnparsable) {
        rel_csol->Output("Unable to parse mapping string - %s\n", line);
    }
}

void F_GamepadAddMappingFromFile(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, SGamepadMapping::CreateFromFile(ZVGetString(args, 0)));
}

void F_GamepadGetDatabase(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    std::string text;
    // Walks the linked list from its head and ends each entry with a newline, the last one
    // included. Two entries A and B give "A\nB\n", and an empty database gives an empty string.
    for (SGamepadMapping* entry = SGamepadMapping::s_pGPDatabaseEntries; entry != nullptr;
         entry = entry->next) {
        text += entry->ToString();
        text += '\n';
    }
    ZVCreateString(&result, text.c_str());
}

void F_GamepadSetColour(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Real(result, 0.0);
    if (!Supported()) return;
    KFGamePad* pad = PadOf(args);
    if (pad == nullptr) return;
    // Keeps the low 24 bits of the script's colour and sets bit 24 above them. 0x0000FF becomes
    // 0x10000FF and black becomes 0x1000000, so the value passed on is never 0 and stray high bits
    // in the argument are dropped.
    KFGamePad::SetColour(pad, (ZVGetInt32(args, 1) & 0xFFFFFF) | 0x1000000);
}

// The answer is false until the pad accepts the option, so the early returns report failure
// without further work.
void F_GamepadSetOption(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Bool(result, false);
    if (!Supported()) return;
    int32_t index = 0;
    KFGamePad* pad = PadOf(args, &index);
    if (pad == nullptr) return;
    const char* name = args[1].Kind() == VALUE_STRING ? ZVGetString(args, 1) : nullptr;
    // The name test comes first, so a name that is not a string is refused before argument 2 is
    // copied. The copy holds its own reference, which lets the option outlive the script's
    // argument.
    if (name != nullptr && pad->SetOption(name, std::make_unique<ScriptOptionValue>(args[2]))) {
        Bool(result, true);
        return;
    }
    // A null name is printed as an empty string, because giving a null pointer to %s is undefined.
    rel_csol->Output("Failed to set option '%s' for gamepad %d.\n", name != nullptr ? name : "", index);
}

// Stores no default: without support, without a pad or without the option, result keeps what the
// caller put in it. Once the option is found, its kind decides how the value is handed back.
void F_GamepadGetOption(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!Supported()) return;
    int32_t index = 0;
    KFGamePad* pad = PadOf(args, &index);
    if (pad == nullptr) return;
    const char* name = args[1].Kind() == VALUE_STRING ? ZVGetString(args, 1) : nullptr;
    GamepadOption* option = pad->GetOption(name);
    if (option == nullptr) {
        rel_csol->Output("Could not get option '%s' for gamepad %d.\n", name != nullptr ? name : "", index);
        return;
    }
    FREE_RValue(&result);
    // Undefined is the fallback for an option kind the switch does not handle and for a script
    // value of another class, so those cases still leave a valid value.
    RValue_SetUndefined(&result);
    switch (option->kind) {
        case kOptionBool:
            Bool(result, option->boolean);
            break;
        case kOptionInt32:
            result.val32 = option->int32;
            result.kind = VALUE_INT32;
            break;
        case kOptionInt64:
            // Kept as a 64-bit integer rather than sent through Real, since a double holds whole
            // numbers exactly only up to 2^53.
            result.val64 = option->int64;
            result.kind = VALUE_INT64;
            break;
        case kOptionReal:
            Real(result, option->real);
            break;
        case kOptionString:
            ZVCreateString(&result, option->text.c_str());
            break;
        case kOptionScriptValue:
            // The option stores its script value through a base pointer, so the cast checks that
            // it is the class defined here before reading it. COPY_RValue then gives the script
            // its own reference, and the option keeps its value.
            if (auto* held = dynamic_cast<ScriptOptionValue*>(option->script.get())) {
                COPY_RValue(&result, &held->Value());
            }
            break;
        default:
            break;
    }
}

// The number after each function is its script argument count and must cover the highest args
// index the function reads: gamepad_set_vibration takes 3 because args[0] to args[2] are used.
// Both spellings of the colour setter lead to one function.
void InitGamepadFunctions() {
    Function_Add("gamepad_is_supported", F_GamepadSupported, 0, false);
    Function_Add("gamepad_get_device_count", F_GamepadGetDeviceCount, 0, false);
    Function_Add("gamepad_is_connected", F_GamepadConnected, 1, false);
    Function_Add("gamepad_get_description", F_GamepadGetDescription, 1, false);
    Function_Add("gamepad_get_button_threshold", F_GamepadGetButtonThreshold, 1, false);
    Function_Add("gamepad_set_button_threshold", F_GamepadSetButtonThreshold, 2, false);
    Function_Add("gamepad_get_axis_deadzone", F_GamepadGetAxisDeadzone, 1, false);
    Function_Add("gamepad_set_axis_deadzone", F_GamepadSetAxisDeadzone, 2, false);
    Function_Add("gamepad_button_count", F_GamepadButtonCount, 1, false);
    Function_Add("gamepad_button_check", F_GamepadButtonCheck, 2, false);
    Function_Add("gamepad_button_check_pressed", F_GamepadButtonCheckPressed, 2, false);
    Function_Add("gamepad_button_check_released", F_GamepadButtonCheckReleased, 2, false);
    Function_Add("gamepad_button_value", F_GamepadButtonValue, 2, false);
    Function_Add("gamepad_axis_count", F_GamepadAxisCount, 1, false);
    Function_Add("gamepad_axis_value", F_GamepadAxisValue, 2, false);
    Function_Add("gamepad_hat_value", F_GamepadHatValue, 2, false);
    Function_Add("gamepad_hat_count", F_GamepadHatCount, 1, false);
    Function_Add("gamepad_remove_mapping", F_GamepadRemoveMapping, 1, false);
    Function_Add("gamepad_test_mapping", F_GamepadAddMapping, 2, false);
    Function_Add("gamepad_get_mapping", F_GamepadGetMapping, 1, false);
    Function_Add("gamepad_get_guid", F_GamepadGetGuid, 1, false);
    Function_Add("gamepad_set_vibration", F_GamepadSetVibration, 3, false);
    Function_Add("gamepad_add_hardware_mapping_from_string", F_GamepadAddMappingFromString, 1, false);
    Function_Add("gamepad_add_hardware_mapping_from_file", F_GamepadAddMappingFromFile, 1, false);
    Function_Add("gamepad_get_hardware_mappings", F_GamepadGetDatabase, 0, false);
    Function_Add("gamepad_set_color", F_GamepadSetColour, 2, false);
    Function_Add("gamepad_set_colour", F_GamepadSetColour, 2, false);
    Function_Add("gamepad_set_option", F_GamepadSetOption, 3, false);
    Function_Add("gamepad_get_option", F_GamepadGetOption, 2, false);
    // The mapping databases are loaded before the back end starts, so the mappings are already in
    // place when it begins its work.
    GamepadMappings_LoadAtStart();
    GamepadInitM();
}
