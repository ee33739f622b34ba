// The desktop back end of the dialogs and the clipboard: the provider the video driver allows,
// helper programs started without a shell, and SDL's clipboard.
#include "runner/platform/sdl/sdl_dialogs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runner/platform/file_dialogs.h"
#include "tests/support/headless_gl.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

// The video subsystem is started once for the suite, because both the choice of provider and SDL's
// clipboard depend on it. Each test gets a console capture of its own.
class SdlDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before the subsystem starts, since SDL picks its video driver at that point.
        headless_gl::UseOffscreenVideo();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    ConsoleCapture m_console;
};

TEST_F(SdlDialogsTest, TheOffscreenDriverGetsTheScriptedProvider) {
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    std::unique_ptr<DialogProvider> provider = Sdl_MakeDialogProvider(false);
    EXPECT_NE(dynamic_cast<ScriptedDialogProvider*>(provider.get()), nullptr);
    provider = Sdl_MakeDialogProvider(true);
    // On the same driver, the argument alone turns the scripted provider into the headless one.
    EXPECT_NE(dynamic_cast<HeadlessDialogProvider*>(provider.get()), nullptr);
}

TEST_F(SdlDialogsTest, HelperProgramsGetTheirArgumentsVerbatim) {
    std::string output;
    // No shell: quotes, semicolons and dollars reach the program as they are.
    EXPECT_EQ(RunHelperProgram({"printf", "%s|", "a b", "$HOME;", "'q'"}, &output), 0);
    // printf repeats its format for each remaining argument, so three arguments give three fields,
    // each closed by a bar.
    EXPECT_EQ(output, "a b|$HOME;|'q'|");
    EXPECT_EQ(RunHelperProgram({"false"}, &output), 1);
    // A program that cannot be started shows either as a failed start, -1, or as a child that
    // exits with 127; both are accepted.
    int missing = RunHelperProgram({"no-such-helper-program-zv"}, &output);
    EXPECT_TRUE(missing == -1 || missing == 127) << missing;
    EXPECT_EQ(RunHelperProgram({}, &output), -1);
    // The answer is bounded.
    EXPECT_EQ(RunHelperProgram({"head", "-c", "200000", "/dev/zero"}, &output), 0);
    // Of the 200000 bytes the first 65536 are kept, and the exit code of 0 shows that the program
    // could still write the rest.
    EXPECT_EQ(output.size(), 64u * 1024u);
}

TEST_F(SdlDialogsTest, WithoutTheHelperRequestsAreCancelledWithOneLine) {
    const char* saved = getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string old = saved != nullptr ? saved : "";
    setenv("PATH", "/nonexistent", 1);
    SdlDialogProvider provider;
    DialogAnswer answer = provider.TextInput("Title", "Prompt", "default");
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(provider.Login("Title", "user", "pw").ok);
    std::string chosen;
    FileDialogRequest request;
    EXPECT_FALSE(provider.FileName(request, &chosen));
    setenv("PATH", old.c_str(), 1);
    const std::string& console = m_console.console.text;
    // Three requests fail, but the provider reports the lack of a helper once; the second search
    // starts just past the first hit and must find nothing.
    size_t line = console.find("No dialog helper");
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(console.find("No dialog helper", line + 1), std::string::npos) << "one line";
}

TEST_F(SdlDialogsTest, TheClipboardThroughSdl) {
    ScopedValue<ClipboardHooks> hooks(g_ClipboardHooks);
    Sdl_InstallClipboard();
    Clipboard_SetText("from the game \xE2\x98\xBA");
    EXPECT_TRUE(Clipboard_HasText());
    std::string text;
    ASSERT_TRUE(Clipboard_GetText(&text));
    EXPECT_EQ(text, "from the game \xE2\x98\xBA");
    char* direct = SDL_GetClipboardText();
    EXPECT_STREQ(direct, "from the game \xE2\x98\xBA") << "SDL holds the text";
    SDL_free(direct);
    // Empty text in SDL counts as no text at all: the query says no and the getter fails.
    SDL_SetClipboardText("");
    EXPECT_FALSE(Clipboard_HasText());
    EXPECT_FALSE(Clipboard_GetText(&text));
}

}  // namespace
