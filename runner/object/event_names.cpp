/*
 * Turns an event type and number into readable text, in a long form for error reports and a short
 * form. The two Get_Event_Name functions choose by type and pass the number to helpers for keys,
 * mouse, step and other events. Results are either constant strings or static buffers that later
 * calls overwrite, so a caller who needs a name for longer has to copy it. The buffers are shared
 * without locking, so calls from several threads at once would disturb each other.
 */
#include "runner/object/event_names.h"

#include <cstdio>

#include "runner/object/event_key.h"
#include "runner/object/object_definition.h"

namespace {

// Two separate buffers, because the key name is an argument when eventName is formatted, and
// snprintf must not read from the buffer it writes to.
struct EventNamesFileState {
    char eventName[512];
    char keyName[64];
};
EventNamesFileState g_eventNames;

constexpr const char kUnknown[] = "<unknown>";

// Indexed directly by the mouse subtype. The null entries hold the places of unnamed subtypes, so
// removing one would shift the names after it: "Joystick 1 Left" has to stay at 16, "Glob Left
// Button" at 50 and "Mouse Wheel Up" at 60.
const char* const kMouseNames[] = {
    "Left Button",
    "Right Button",
    "Middle Button",
    "No Button",
    "Left Pressed",
    "Right Pressed",
    "Middle Pressed",
    "Left Released",
    "Right Released",
    "Middle Released",
    "Mouse Enter",
    "Mouse Leave",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Joystick 1 Left",
    "Joystick 1 Right",
    "Joystick 1 Up",
    "Joystick 1 Down",
    nullptr,
    "Joystick 1 Button 1",
    "Joystick 1 Button 2",
    "Joystick 1 Button 3",
    "Joystick 1 Button 4",
    "Joystick 1 Button 5",
    "Joystick 1 Button 6",
    "Joystick 1 Button 7",
    "Joystick 1 Button 8",
    nullptr,
    nullptr,
    "Joystick 2 Left",
    "Joystick 2 Right",
    "Joystick 2 Up",
    "Joystick 2 Down",
    nullptr,
    "Joystick 2 Button 1",
    "Joystick 2 Button 2",
    "Joystick 2 Button 3",
    "Joystick 2 Button 4",
    "Joystick 2 Button 5",
    "Joystick 2 Button 6",
    "Joystick 2 Button 7",
    "Joystick 2 Button 8",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Glob Left Button",
    "Glob Right Button",
    "Glob Middle Button",
    "Glob Left Pressed",
    "Glob Right Pressed",
    "Glob Middle Pressed",
    "Glob Left Released",
    "Glob Right Released",
    "Glob Middle Released",
    nullptr,
    "Mouse Wheel Up",
    "Mouse Wheel Down",
};

// Names the subtypes below 60; gaps such as 26 to 29 give the unknown text. Numbered names are
// formatted into a static buffer that the next numbered name overwrites.
const char* OtherName(int32_t subtype) {
    static const char* const kNames[] = {
        "Outside Room", "Intersect Boundary", "Game Start",    "Game End",    "Room Start",
        "Room End",     "No More Lives",      "Animation End", "End Of Path", "No More Health"};
    static char buffer[32];
    if (subtype >= 0 && subtype <= 9) return kNames[subtype];
    // User events count from 0, so subtype 12 becomes "User Defined 2".
    if (subtype >= 10 && subtype <= 25) {
        snprintf(buffer, sizeof(buffer), "User Defined %d", subtype - 10);
        return buffer;
    }
    if (subtype == 30) return "Close Button";
    // The view number is the distance from the start of the range: 43 gives "Outside View 3", and
    // 53 below gives "Boundary View 3".
    if (subtype >= 40 && subtype <= 47) {
        snprintf(buffer, sizeof(buffer), "Outside View %d", subtype - 40);
        return buffer;
    }
    if (subtype >= 50 && subtype <= 57) {
        snprintf(buffer, sizeof(buffer), "Boundary View %d", subtype - 50);
        return buffer;
    }
    if (subtype == 58) return "Animation Update";
    return kUnknown;
}

}  // namespace

// Codes from 8 up follow the Windows virtual-key codes, while 0 and 1 stand for no key and any
// key. Fixed names are returned as constants; digits, letters, keypad digits and function keys are
// formatted into keyName, which the next such call overwrites.
const char* KeyToStr(int32_t key) {
    switch (key) {
        case 0:
            return "<no key>";
        case 1:
            return "<any key>";
        case 8:
            return "<Backspace>";
        case 9:
            return "<Tab>";
        case 13:
            return "<Enter>";
        case 16:
            return "<Shift>";
        case 17:
            return "<Ctrl>";
        case 18:
            return "<Alt>";
        case 27:
            return "<Escape>";
        case 32:
            return "<Space>";
        case 33:
            return "<Page Up>";
        case 34:
            return "<Page Down>";
        case 35:
            return "<End>";
        case 36:
            return "<Home>";
        case 37:
            return "<Left>";
        case 38:
            return "<Up>";
        case 39:
            return "<Right>";
        case 40:
            return "<Down>";
        case 45:
            return "<Insert>";
        case 46:
            return "<Delete>";
        case 106:
            return "Keypad *";
        case 107:
            return "Keypad +";
        case 109:
            return "Keypad -";
        case 110:
            return "Keypad .";
        case 111:
            return "Keypad /";
        default:
            break;
    }
    // Digits and capital letters have the same codes as their characters, so %c prints them
    // directly: 65 gives "A-key" and 48 gives "0-key".
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90)) {
        snprintf(g_eventNames.keyName, sizeof(g_eventNames.keyName), "%c-key", key);
    } else if (key >= 96 && key <= 105) {
        // Keypad digits start at 96, so 97 gives "Keypad-1".
        snprintf(g_eventNames.keyName, sizeof(g_eventNames.keyName), "Keypad-%d", key - 96);
    } else if (key >= 112 && key <= 123) {
        // Subtracting 111 makes 112 come out as F1 and 123 as F12.
        snprintf(g_eventNames.keyName, sizeof(g_eventNames.keyName), "F%d", key - 111);
    } else {
        return kUnknown;
    }
    return g_eventNames.keyName;
}

const char* MouseToStr(int32_t subtype) {
    constexpr int32_t count = static_cast<int32_t>(sizeof(kMouseNames) / sizeof(kMouseNames[0]));
    // The range is checked before the table is read, and a null entry counts as unknown, so the
    // result is never null and can go straight to %s.
    if (subtype < 0 || subtype >= count || kMouseNames[subtype] == nullptr) return kUnknown;
    return kMouseNames[subtype];
}

// The table starts at subtype 60, so 62 reads entry 2, "HTTP". Subtypes 64 and 65 fall on null
// entries and give the unknown text, as does a number outside 60 to 75.
const char* WebToStr(int32_t subtype) {
    static const char* const kNames[] = {
        "Image Loaded", "Sound Loaded",    "HTTP",           "Dialog",      nullptr,  nullptr,
        "IAP",          "Cloud",           "Networking",     "Steam",       "Social", "Push",
        "Save-Load",    "Audio Recording", "Audio Playback", "System Event"};
    if (subtype < 60 || subtype > 75 || kNames[subtype - 60] == nullptr) return kUnknown;
    return kNames[subtype - 60];
}

// Splits at 60, the same border that Get_Event_Name uses between its "Other Event" and "Async
// Event" texts.
const char* OtherToStr(int32_t subtype) {
    return subtype >= 60 ? WebToStr(subtype) : OtherName(subtype);
}

// A plain step, or a number other than 1 and 2, gives an empty prefix, so the short name reads
// "Step", "BeginStep" or "EndStep".
const char* StepToStr(int32_t subtype) {
    return subtype == 1 ? "Begin" : subtype == 2 ? "End" : "";
}

// Cases that return at once give constants. Those that break have filled eventName, which is
// returned at the end and overwritten by the next formatted name, long or short.
const char* Get_Event_Name(int32_t eventType, int32_t eventNumber) {
    switch (eventType) {
        case EVENT_CREATE:
            return "Create Event";
        case EVENT_DESTROY:
            return "Destroy Event";
        case EVENT_DRAW:
            return "Draw Event";
        case EVENT_PRECREATE:
            return "PreCreate Event";
        case EVENT_ALARM:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Alarm Event for alarm %d",
                     eventNumber);
            break;
        case EVENT_STEP:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), " Step Event%d", eventNumber);
            break;
        case EVENT_COLLISION:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), " Step Event%s",
                     Object_Name(eventNumber));
            break;
        case EVENT_KEYBOARD:
            // KeyToStr may fill keyName first; its text is then copied into eventName, so the
            // result no longer depends on keyName.
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Keyboard Event for %s Key",
                     KeyToStr(eventNumber));
            break;
        case EVENT_KEYPRESS:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Key Press Event for %s Key",
                     KeyToStr(eventNumber));
            break;
        case EVENT_KEYRELEASE:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Key Release Event for %s Key",
                     KeyToStr(eventNumber));
            break;
        case EVENT_MOUSE:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Mouse Event for %s",
                     MouseToStr(eventNumber));
            break;
        case EVENT_OTHER:
            // Negative numbers take this branch too, and OtherName answers them with the unknown
            // text.
            if (eventNumber <= 59) {
                snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Other Event: %s",
                         OtherName(eventNumber));
            } else {
                snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Async Event: %s",
                         WebToStr(eventNumber));
            }
            break;
        default:
            return "<Unknown Event>";
    }
    return g_eventNames.eventName;
}

// Shares eventName with Get_Event_Name, so a long and a short name cannot be held at the same time
// without copying the first.
const char* Get_Event_Name_Short(int32_t eventType, int32_t eventNumber) {
    switch (eventType) {
        case EVENT_CREATE:
            return "Create";
        case EVENT_DESTROY:
            return "Destroy";
        case EVENT_DRAW:
            return "Draw";
        case EVENT_PRECREATE:
            return "PreCreate";
        case EVENT_ALARM:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "Alarm %d", eventNumber);
            break;
        case EVENT_STEP:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "%sStep",
                     StepToStr(eventNumber));
            break;
        case EVENT_COLLISION:
            // For a collision, eventNumber is the other object's index, and that object's name is
            // the whole text.
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "%s", Object_Name(eventNumber));
            break;
        case EVENT_KEYBOARD:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "%s", KeyToStr(eventNumber));
            break;
        case EVENT_MOUSE:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "%s", MouseToStr(eventNumber));
            break;
        case EVENT_OTHER:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "%s", OtherToStr(eventNumber));
            break;
        case EVENT_KEYPRESS:
            // The prefix keeps the three key events apart: for key 65 the keyboard event reads
            // "A-key", this one "press A-key" and the release "release A-key".
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "press %s",
                     KeyToStr(eventNumber));
            break;
        case EVENT_KEYRELEASE:
            snprintf(g_eventNames.eventName, sizeof(g_eventNames.eventName), "release %s",
                     KeyToStr(eventNumber));
            break;
        default:
            return "<Unknown Event>";
    }
    return g_eventNames.eventName;
}
