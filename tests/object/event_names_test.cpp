// Readable event names as error reports show them: the long and short forms of every type, key,
// mouse, Other and asynchronous subtype names, and the unnamed entries.
#include "runner/object/event_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/object/instance_fixture.h"

namespace {

using instance_test::InstanceTest;

// Checks event names against tables of numbers and expected texts. The first test asks for the
// long and short name of a type and subtype pair, and the second calls the four subtype functions
// directly at the edges and gaps of their ranges. The instance fixture is needed because a
// collision event is named after an object in the registry.
class EventNamesTest : public InstanceTest {};

TEST_F(EventNamesTest, LongAndShortNamesOfEachType) {
    AddObject("oFirst");
    // The order of the two objects matters: the row with type 4 and subtype 1 takes the subtype as
    // an object index and expects the second object's name.
    AddObject("oWall");
    struct Case {
        int32_t type, subtype;
        const char* name;
        const char* shortName;
    };
    // Texts are matched exactly, including the leading space and the subtype number joined on in
    // the long step names. Type 7 changes wording with its subtype: 59 is still an Other event,
    // while 62 and 76 are asynchronous ones, named or not.
    const Case cases[] = {
        {0, 0, "Create Event", "Create"},
        {1, 0, "Destroy Event", "Destroy"},
        {2, 3, "Alarm Event for alarm 3", "Alarm 3"},
        {3, 1, " Step Event1", "BeginStep"},
        {3, 2, " Step Event2", "EndStep"},
        {3, 0, " Step Event0", "Step"},
        {4, 1, " Step EventoWall", "oWall"},
        {5, 65, "Keyboard Event for A-key Key", "A-key"},
        {6, 53, "Mouse Event for Glob Left Pressed", "Glob Left Pressed"},
        {7, 4, "Other Event: Room Start", "Room Start"},
        {7, 59, "Other Event: <unknown>", "<unknown>"},
        {7, 62, "Async Event: HTTP", "HTTP"},
        {7, 76, "Async Event: <unknown>", "<unknown>"},
        {8, 64, "Draw Event", "Draw"},
        {9, 13, "Key Press Event for <Enter> Key", "press <Enter>"},
        {10, 112, "Key Release Event for F1 Key", "release F1"},
        {11, 0, "<Unknown Event>", "<Unknown Event>"},
        {12, 0, "<Unknown Event>", "<Unknown Event>"},
        {13, 2, "<Unknown Event>", "<Unknown Event>"},
        {14, 0, "PreCreate Event", "PreCreate"},
        {15, 0, "<Unknown Event>", "<Unknown Event>"},
    };
    // The names are wrapped in std::string so that their text is compared and not the addresses of
    // two C strings.
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(Get_Event_Name(c.type, c.subtype)), c.name) << c.type << "," << c.subtype;
        EXPECT_EQ(std::string(Get_Event_Name_Short(c.type, c.subtype)), c.shortName)
            << c.type << "," << c.subtype;
    }
}

TEST_F(EventNamesTest, SubtypeNames) {
    struct Case {
        // The four functions share one signature, so a row can carry the function it tests and a
        // single loop serves them all.
        const char* (*names)(int32_t);
        int32_t subtype;
        const char* name;
    };
    // Unnamed numbers sit beside named ones on purpose, such as key 108 between 106 and 111, or
    // web subtype 59 just below 60, so a range that is one too wide or a table shifted by one
    // shows.
    const Case cases[] = {
        {KeyToStr, 0, "<no key>"},
        {KeyToStr, 1, "<any key>"},
        {KeyToStr, 8, "<Backspace>"},
        {KeyToStr, 27, "<Escape>"},
        {KeyToStr, 32, "<Space>"},
        {KeyToStr, 40, "<Down>"},
        {KeyToStr, 46, "<Delete>"},
        {KeyToStr, 48, "0-key"},
        {KeyToStr, 90, "Z-key"},
        {KeyToStr, 96, "Keypad-0"},
        {KeyToStr, 105, "Keypad-9"},
        {KeyToStr, 106, "Keypad *"},
        {KeyToStr, 111, "Keypad /"},
        {KeyToStr, 108, "<unknown>"},
        {KeyToStr, 123, "F12"},
        {KeyToStr, 186, "<unknown>"},
        {MouseToStr, 0, "Left Button"},
        {MouseToStr, 3, "No Button"},
        {MouseToStr, 11, "Mouse Leave"},
        {MouseToStr, 12, "<unknown>"},
        {MouseToStr, 19, "Joystick 1 Down"},
        {MouseToStr, 20, "<unknown>"},
        {MouseToStr, 43, "Joystick 2 Button 8"},
        {MouseToStr, 58, "Glob Middle Released"},
        {MouseToStr, 61, "Mouse Wheel Down"},
        {MouseToStr, 62, "<unknown>"},
        {OtherToStr, 9, "No More Health"},
        {OtherToStr, 10, "User Defined 0"},
        {OtherToStr, 25, "User Defined 15"},
        {OtherToStr, 30, "Close Button"},
        {OtherToStr, 47, "Outside View 7"},
        {OtherToStr, 50, "Boundary View 0"},
        {OtherToStr, 58, "Animation Update"},
        {OtherToStr, 31, "<unknown>"},
        {WebToStr, 60, "Image Loaded"},
        {WebToStr, 64, "<unknown>"},
        {WebToStr, 66, "IAP"},
        {WebToStr, 75, "System Event"},
        {WebToStr, 59, "<unknown>"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(c.names(c.subtype)), c.name) << c.subtype;
}

}  // namespace
