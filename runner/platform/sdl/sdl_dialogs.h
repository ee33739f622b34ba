// The desktop's dialogs and clipboard: SDL message boxes for messages and yes/no questions, zenity
// for text input, login and file names (started with posix_spawnp and an argument vector, never a
// shell), SDL's clipboard for plain text.
//
// Without zenity on PATH a text, login or file request is answered as cancelled, with one console
// line. A message box SDL cannot show (no display) goes to standard error.
#pragma once

#include <string>
#include <vector>

#include "runner/platform/dialogs.h"

class SdlDialogProvider : public DialogProvider {
public:
    void Message(const char* title, const char* text) override;
    void FatalMessage(const char* title, const char* text) override;
    bool Question(const char* title, const char* question) override;
    DialogAnswer TextInput(const char* title, const char* prompt, const char* defaultText) override;
    DialogAnswer Login(const char* title, const char* userName, const char* password) override;
    bool FileName(const FileDialogRequest& request, std::string* path) override;
};

// Runs the program (looked up on PATH) with the arguments, its standard output captured (at most
// 64 KB); its exit status, or -1 when it could not be started.
int RunHelperProgram(const std::vector<std::string>& arguments, std::string* output);

// The provider the video driver allows: scripted (answering OK, no and cancel) under the offscreen
// and dummy drivers, where message boxes cannot show; headless with "-headless"; SDL otherwise.
std::unique_ptr<DialogProvider> Sdl_MakeDialogProvider(bool headless);
// SDL's clipboard in g_ClipboardHooks (the video subsystem must be running).
void Sdl_InstallClipboard();
