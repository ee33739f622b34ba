// The runner options of "options.ini": names, versions, orientations, debug mode, tracing and
// the native libraries to initialise before graphics.
#include <gtest/gtest.h>

#include <string>

#include "runner/data/ini_file.h"
#include "runner/platform/app_identity.h"
#include "runner/run/command_line.h"
#include "runner/run/platform_setup.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

// Each test feeds an ini text to Platform_Setup and then reads the process-wide option structs it
// writes to. gtest builds a new fixture for every test, so the ScopedValue members take the
// options' values before the body runs and are destroyed after TearDown.
class PlatformSetupTest : public ::testing::Test {
protected:
    void TearDown() override {
        PropagateGameName(nullptr);
        PropagateCopyright(nullptr);
    }

    void Apply(const std::string& text) {
        IniFile ini;
        // The text stays valid until Apply returns, even when the caller passes a temporary string
        // as the orientation loop does.
        ini.SetText(text.data(), static_cast<int32_t>(text.size()));
        Platform_Setup(&ini);
    }

    // The options a set-up changes, put back after each test.
    ScopedValue<bool> m_landscape{g_PlatformSetup.orientLandscape};
    ScopedValue<bool> m_portrait{g_PlatformSetup.orientPortrait};
    ScopedValue<bool> m_landscapeFlipped{g_PlatformSetup.orientLandscapeFlipped};
    ScopedValue<bool> m_portraitFlipped{g_PlatformSetup.orientPortraitFlipped};
    ScopedValue<int32_t> m_majorVersion{g_PlatformSetup.optionsMajorVersion};
    ScopedValue<int32_t> m_minorVersion{g_PlatformSetup.optionsMinorVersion};
    ScopedValue<int32_t> m_buildVersion{g_PlatformSetup.optionsBuildVersion};
    ScopedValue<bool> m_debugMode{g_CommandLineOptions.debugMode};
    ScopedValue<bool> m_traceCalls{g_CommandLineOptions.traceCalls};
    ScopedValue<bool> m_physicsDebugDraw{g_CommandLineOptions.physicsDebugDraw};
    ScopedValue<int32_t> m_perfDisplayFlags{g_CommandLineOptions.perfDisplayFlags};
};

TEST_F(PlatformSetupTest, SectionMacNamesTheGameAndGivesItsVersion) {
    Apply(
        "[Mac]\nDisplayName=\"Night Shift\"\nCopyright=(c) Zorvo\nMajorVersion=2\nMinorVersion=7\n"
        "BuildVersion=113\n");
    EXPECT_STREQ(GetPropagatedGameName(), "Night Shift");
    EXPECT_STREQ(GetPropagatedCopyright(), "(c) Zorvo");
    EXPECT_EQ(g_PlatformSetup.optionsMajorVersion, 2);
    EXPECT_EQ(g_PlatformSetup.optionsMinorVersion, 7);
    EXPECT_EQ(g_PlatformSetup.optionsBuildVersion, 113);
    // Another section's keys are not read.
    Apply("[Other]\nDisplayName=x\nMajorVersion=9\n");
    // Both keys occur in the second text, but under another section, so the first call's values
    // survive: 2 stays and 9 is ignored.
    EXPECT_STREQ(GetPropagatedGameName(), "Night Shift");
    EXPECT_EQ(g_PlatformSetup.optionsMajorVersion, 2);
}

TEST_F(PlatformSetupTest, OrientationsTakeTrueFalseOrANumberAndMissingKeysKeepTheirValue) {
    struct Case {
        const char* value;
        bool allowed;
    };
    // The word is matched by case: "True" allows the orientation, while "true" is neither that
    // word nor a nonzero number and so reads as false. Among the numbers, 0 is false and 2 is
    // true.
    const Case cases[] = {{"True", true}, {"False", false}, {"0", false}, {"2", true}, {"true", false}};
    for (const Case& c : cases) {
        // Starting from the opposite value means the check passes only if the set-up really wrote
        // the option. The landscape option is absent from the text, so its true must survive.
        g_PlatformSetup.orientPortrait = !c.allowed;
        g_PlatformSetup.orientLandscape = true;
        Apply(std::string("[Mac]\nOrientPortrait=") + c.value + "\n");
        EXPECT_EQ(g_PlatformSetup.orientPortrait, c.allowed) << c.value;
        EXPECT_TRUE(g_PlatformSetup.orientLandscape) << c.value;
    }
    Apply("[Mac]\nOrientLandscape=False\nOrientLandscapeFlipped=0\nOrientPortraitFlipped=False\n");
    EXPECT_FALSE(g_PlatformSetup.orientLandscape);
    EXPECT_FALSE(g_PlatformSetup.orientLandscapeFlipped);
    EXPECT_FALSE(g_PlatformSetup.orientPortraitFlipped);
}

TEST_F(PlatformSetupTest, DebugAndTraceSwitchTheirModes) {
    Apply("[Mac]\nDebug=1\nTrace=1\n");
    // One Debug key drives three options: debug mode, the performance display flags (set to 2) and
    // the physics debug drawing.
    EXPECT_TRUE(g_CommandLineOptions.debugMode);
    EXPECT_EQ(g_CommandLineOptions.perfDisplayFlags, 2);
    EXPECT_TRUE(g_CommandLineOptions.physicsDebugDraw);
    EXPECT_TRUE(g_CommandLineOptions.traceCalls);
    // Without the keys the command line's choice stays.
    Apply("[Mac]\nDisplayName=x\n");
    EXPECT_TRUE(g_CommandLineOptions.debugMode);
    EXPECT_TRUE(g_CommandLineOptions.traceCalls);
    // An explicit 0 switches off what the first text switched on, unlike a missing key, which
    // changes nothing.
    Apply("[Mac]\nDebug=0\nTrace=0\n");
    EXPECT_FALSE(g_CommandLineOptions.debugMode);
    EXPECT_FALSE(g_CommandLineOptions.traceCalls);
}

TEST_F(PlatformSetupTest, EverySectionMayNameALibraryToInitialiseBeforeGraphics) {
    // The capture has to exist before Apply, because the messages are printed while the set-up
    // runs.
    ConsoleCapture capture;
    Apply(
        "[Mac]\nDisplayName=x\n[Steam]\nPreGraphicsInitFile=zv_none_a.so|zv_none_b.so\n"
        "PreGraphicsInitArg=appid\n[Audio]\nPreGraphicsInitFile=zv_none_c.so\n");
    // A list of files separated by "|" fails as one entry: a single message quotes the whole list
    // as it was written. The message for the second section shows that reading goes on after a
    // failure.
    EXPECT_NE(capture.console.text.find(
                  "Failed to initialized extension, tried files: zv_none_a.so|zv_none_b.so.\n"),
              std::string::npos)
        << capture.console.text;
    EXPECT_NE(capture.console.text.find("Failed to initialized extension, tried files: zv_none_c.so.\n"),
              std::string::npos)
        << capture.console.text;
}

}  // namespace
