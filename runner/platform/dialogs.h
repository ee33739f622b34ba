// The windows that tell the player something or ask for an answer: the blocking message (and
// error) window, and the asynchronous message, text-input, yes/no and login dialogs whose answers
// come back later as the runner's Dialog asynchronous events. A DialogProvider shows them:
//
//   SdlDialogProvider (platform/sdl)  SDL message boxes for messages and yes/no, zenity (started
//                                     without a shell) for text, login and file names
//   ScriptedDialogProvider            answers from a queue: tests, and the offscreen and dummy
//                                     video drivers, where SDL message boxes cannot show
//   HeadlessDialogProvider            "-headless": messages to standard error, requests cancelled
//
// Every provider is modal: the frame stops while a window is open. An asynchronous dialog's answer
// is kept and handed back at the next frame (Dialogs_Process), in the formats the runner expects:
//
//   message (asynchronous)   status 1, "OK"
//   text input, OK           status 1 when the text is not empty (else 0), the text
//   text input, cancel       status 0, ""
//   question, yes / no       status 1, "1" / status 0, "0"
//   login, OK                status n + 1 (n: the user name's length in UTF-8 bytes; 0 when it is
//                            empty), user name "#" password
//   login, cancel            status 0, ""
//
// The blocking message's OK answers no other dialog: only a message opened as an asynchronous
// message answers the dialog waiting for it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// What a window gave back: whether it was confirmed, and the texts typed (the text input's
// answer, or the user name and password).
struct DialogAnswer {
    bool ok = false;
    std::string text;
    std::string password;
};

// A file-name window's request.
struct FileDialogRequest {
    bool save = false;
    std::vector<std::string> extensions;  // allowed extensions ("png"); empty: any file
    std::string defaultName, folder, title;
    bool hasDefaultName = false, hasFolder = false, hasTitle = false;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // A message with an OK button; returns when it is dismissed.
    virtual void Message(const char* title, const char* text) = 0;
    // A message after which the game ends: shown as Message shows it, and written to standard
    // error too when the window alone shows it (a window can open where no one sees it).
    virtual void FatalMessage(const char* title, const char* text) { Message(title, text); }
    virtual bool Question(const char* title, const char* question) = 0;
    virtual DialogAnswer TextInput(const char* title, const char* prompt, const char* defaultText) = 0;
    virtual DialogAnswer Login(const char* title, const char* userName, const char* password) = 0;
    // A chosen path, or false when cancelled.
    virtual bool FileName(const FileDialogRequest& request, std::string* path) = 0;
};

// Answers from queues that tests fill; an empty queue answers OK to messages, no to questions and
// cancel to the rest. Every request is recorded; messages are also written to standard error.
class ScriptedDialogProvider : public DialogProvider {
public:
    struct Request {
        std::string kind;  // "message", "question", "input", "login", "open", "save"
        std::string title, text, extra;
    };
    void Message(const char* title, const char* text) override;
    bool Question(const char* title, const char* question) override;
    DialogAnswer TextInput(const char* title, const char* prompt, const char* defaultText) override;
    DialogAnswer Login(const char* title, const char* userName, const char* password) override;
    bool FileName(const FileDialogRequest& request, std::string* path) override;

    std::deque<bool> questionAnswers;
    std::deque<DialogAnswer> answers;   // text input and login
    std::deque<std::string> fileNames;  // "" cancels
    std::vector<Request> requests;
};

// "-headless": messages go to standard error; requests are answered as cancelled.
class HeadlessDialogProvider : public DialogProvider {
public:
    void Message(const char* title, const char* text) override;
    bool Question(const char* title, const char* question) override;
    DialogAnswer TextInput(const char* title, const char* prompt, const char* defaultText) override;
    DialogAnswer Login(const char* title, const char* userName, const char* password) override;
    bool FileName(const FileDialogRequest& request, std::string* path) override;
};

struct DialogState {
    std::unique_ptr<DialogProvider> provider;  // null: the headless behaviour
    int32_t idDialog = -1;                     // g_idDialog: the asynchronous dialog on screen
    std::string caption;                       // g_pWindowCaption: every dialog's title
    bool errorWindowAsync = false;             // the message window was opened asynchronously
};
extern DialogState g_DialogState;

// Replaces the provider; the old one is returned (tests put it back).
std::unique_ptr<DialogProvider> Dialogs_SetProvider(std::unique_ptr<DialogProvider> provider);
DialogProvider& Dialogs_Provider();
// The dialog caption (g_pWindowCaption).
void Dialogs_SetCaption(const char* caption);
const char* Dialogs_Caption();

// The blocking message: the caption as title; returns when OK is pressed; then
// "Kilnforge: <text>" on the console.
void ShowMessage(const char* text);
// The same for a message after which the game ends (a game that cannot start, a script error that
// ends it): on standard error as well, whatever shows the window.
void ShowFatalMessage(const char* text);
// The asynchronous message: answers dialog `id` with status 1 and "OK" when dismissed.
void showMessage(const char* caption, const char* text, int32_t id);
// The text-input and yes/no dialogs, shown after g_idDialog was set.
void DisplayMessageView(const char* caption, const char* prompt, const char* defaultText);
void DisplayQuestionView(const char* question);
// The login dialog, pre-filled, for dialog `id`.
void loginDialogAsync(const char* userName, const char* password, int32_t id);
// Hands back the answers kept since the last call (once per frame, before the step).
void Dialogs_Process();
// Whether an answer waits for Dialogs_Process.
bool Dialogs_AnswerPending();
