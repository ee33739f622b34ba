/*
 * Answers the runner's dialog requests and connects its clipboard hooks to SDL. Messages and
 * yes/no questions go straight to SDL message boxes, while text, login and file requests build an
 * argument list, run the helper program and read its answer from standard output. Those three
 * share one convention: a negative status or 127 means the helper did not run and is reported
 * once, another non-zero status is a cancel, and zero means the captured output holds the answer.
 * The factory picks the provider from the headless flag and the current video driver.
 */
#include "runner/platform/sdl/sdl_dialogs.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runner/platform/console.h"
#include "runner/platform/file_dialogs.h"
#include "runner/platform/sdl/main_window.h"

extern char** environ;

namespace {

constexpr size_t kMostHelperOutput = 64 * 1024;
constexpr const char* kHelper = "zenity";

// Reported once: zenity is not there.
bool g_helperMissingReported = false;

void ReportMissingHelper() {
    if (g_helperMissingReported) return;
    g_helperMissingReported = true;
    rel_csol->Output("No dialog helper (%s) found: text, login and file requests are answered as cancelled\n",
                     kHelper);
}

// The helper's answer without its final line end.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

// Starts the program with its standard output tied to a pipe, reads until the pipe closes, then
// reaps the child. The argument strings must outlive the spawn call, since argv only borrows their
// pointers. The output string is left as it was when the program cannot be started.
int RunHelperProgram(const std::vector<std::string>& arguments, std::string* output) {
    if (arguments.empty()) return -1;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes standard output; both original descriptors are
    // then closed, so only standard output keeps the pipe open.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawnp finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the stream.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    output->clear();
    char chunk[4096];
    for (;;) {
        ssize_t got = read(pipeFds[0], chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Once the cap is reached, room is 0 and further data is read but thrown away. Reading on
        // matters: a child blocked on a full pipe would never exit, and waitpid would hang.
        size_t room = kMostHelperOutput - output->size();
        output->append(chunk, std::min(static_cast<size_t>(got), room));
    }
    close(pipeFds[0]);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child has been reaped and
    // leaves no zombie.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that cannot be executed ends with 127.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SdlDialogProvider::Message(const char* title, const char* text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, g_pMainWindow) != 0) {
        fprintf(stderr, "%s\n", text);
    }
}

void SdlDialogProvider::FatalMessage(const char* title, const char* text) {
    // The text is written to standard error before the box opens, so it is on record even if the
    // box cannot be shown.
    fprintf(stderr, "%s\n", text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, g_pMainWindow);
}

bool SdlDialogProvider::Question(const char* title, const char* question) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, g_pMainWindow, title, question, 2, buttons, nullptr};
    // Only button id 1 counts as yes. Escape gives 0, and a box closed without a choice gives -1,
    // so both read as no.
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        fprintf(stderr, "%s\n", question);
        return false;
    }
    return chosen == 1;
}

DialogAnswer SdlDialogProvider::TextInput(const char* title, const char* prompt, const char* defaultText) {
    std::string output;
    int status =
        RunHelperProgram({kHelper, "--entry", std::string("--title=") + title,
                          std::string("--text=") + prompt, std::string("--entry-text=") + defaultText},
                         &output);
    if (status < 0 || status == 127) {
        ReportMissingHelper();
        return {};
    }
    if (status != 0) return {};
    return {true, Trimmed(output), ""};
}

DialogAnswer SdlDialogProvider::Login(const char* title, const char*, const char*) {
    std::string output;
    int status =
        RunHelperProgram({kHelper, "--password", "--username", std::string("--title=") + title}, &output);
    if (status < 0 || status == 127) {
        ReportMissingHelper();
        return {};
    }
    if (status != 0) return {};
    std::string answer = Trimmed(output);
    // The helper prints the name and password joined by a bar, and the split is at the first one:
    // "ann|p|q" gives the name "ann" and the password "p|q".
    size_t bar = answer.find('|');
    if (bar == std::string::npos) return {true, answer, ""};
    return {true, answer.substr(0, bar), answer.substr(bar + 1)};
}

bool SdlDialogProvider::FileName(const FileDialogRequest& request, std::string* path) {
    std::vector<std::string> arguments = {kHelper, "--file-selection"};
    if (request.save) arguments.push_back("--save");
    if (request.hasTitle) arguments.push_back("--title=" + request.title);
    // The folder needs its closing slash before the name is added: "/tmp/saves" and "a.sav" give
    // "/tmp/saves/a.sav". With no default name, the slash marks the path as a folder.
    std::string start;
    if (request.hasFolder)
        start = request.folder + (request.folder.empty() || request.folder.back() == '/' ? "" : "/");
    if (request.hasDefaultName) start += request.defaultName;
    if (!start.empty()) arguments.push_back("--filename=" + start);
    // The patterns form one space-separated filter: "sav" and "txt" become "*.sav *.txt". Empty
    // extensions are skipped.
    std::string patterns;
    for (const std::string& extension : request.extensions) {
        if (extension.empty()) continue;
        patterns += (patterns.empty() ? "" : " ") + std::string("*.") + extension;
    }
    if (!patterns.empty()) arguments.push_back("--file-filter=" + patterns);
    std::string output;
    int status = RunHelperProgram(arguments, &output);
    if (status < 0 || status == 127) {
        ReportMissingHelper();
        return false;
    }
    if (status != 0) return false;
    *path = Trimmed(output);
    return !path->empty();
}

std::unique_ptr<DialogProvider> Sdl_MakeDialogProvider(bool headless) {
    if (headless) return std::make_unique<HeadlessDialogProvider>();
    // The driver is null until SDL's video subsystem runs, and the SDL provider is then chosen, so
    // video must be started before this call for the driver test to count.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) {
        return std::make_unique<ScriptedDialogProvider>();
    }
    return std::make_unique<SdlDialogProvider>();
}

void Sdl_InstallClipboard() {
    g_ClipboardHooks.hasText = [] { return SDL_HasClipboardText() == SDL_TRUE; };
    g_ClipboardHooks.getText = [](std::string* text) {
        // SDL hands back an empty string, not null, when there is no text, so this check is what
        // separates an empty clipboard from a successful read.
        if (SDL_HasClipboardText() != SDL_TRUE) return false;
        char* held = SDL_GetClipboardText();
        if (held == nullptr) return false;
        *text = held;
        // SDL allocated this copy for the caller, so it is released with SDL's own function after
        // the text has been copied out.
        SDL_free(held);
        return true;
    };
    g_ClipboardHooks.setText = [](const char* text) { SDL_SetClipboardText(text); };
}
