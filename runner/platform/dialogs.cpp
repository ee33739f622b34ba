/*
 * Shows dialogs through the installed provider and holds each asynchronous answer as a closure
 * until Dialogs_Process runs it. The window has already closed when its closure is queued, but the
 * result reaches the input query code only when the queue is drained. The dialog id in
 * g_DialogState ties a request to its answer: message and login closures check it and reset it to
 * -1, while text and question closures leave the matching to the handlers they call. Blocking
 * messages bypass the queue.
 */
#include "runner/platform/dialogs.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "runner/platform/console.h"
#include "runner/platform/input_query.h"

DialogState g_DialogState;

namespace {

// Answers kept for the next frame, oldest first.
std::deque<std::function<void()>> g_pendingAnswers;

HeadlessDialogProvider g_headless;

// Pops the oldest scripted answer, or gives the fallback once the queue is empty, so a script that
// runs out never blocks.
template <typename T>
T Take(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// Turns null into an empty string, since neither std::string nor a "%s" conversion may be given a
// null pointer.
const char* Text(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

void ScriptedDialogProvider::Message(const char* title, const char* text) {
    requests.push_back({"message", Text(title), Text(text), ""});
    fprintf(stderr, "%s\n", Text(text));
}

bool ScriptedDialogProvider::Question(const char* title, const char* question) {
    requests.push_back({"question", Text(title), Text(question), ""});
    return Take(questionAnswers, false);
}

DialogAnswer ScriptedDialogProvider::TextInput(const char* title, const char* prompt,
                                               const char* defaultText) {
    requests.push_back({"input", Text(title), Text(prompt), Text(defaultText)});
    return Take(answers, DialogAnswer{});
}

DialogAnswer ScriptedDialogProvider::Login(const char* title, const char* userName, const char* password) {
    // For a login the record's text holds the user name and its extra field the password.
    requests.push_back({"login", Text(title), Text(userName), Text(password)});
    return Take(answers, DialogAnswer{});
}

bool ScriptedDialogProvider::FileName(const FileDialogRequest& request, std::string* path) {
    std::string extensions;
    // Each extension is followed by a semicolon, the last included: "png" and "jpg" are recorded
    // as "png;jpg;".
    for (const std::string& extension : request.extensions) extensions += extension + ";";
    requests.push_back({request.save ? "save" : "open", request.title, request.defaultName, extensions});
    *path = Take(fileNames, std::string());
    // An empty name means cancelled, and the path has then been overwritten with an empty string;
    // the headless provider leaves it untouched.
    return !path->empty();
}

void HeadlessDialogProvider::Message(const char*, const char* text) {
    fprintf(stderr, "%s\n", Text(text));
}

bool HeadlessDialogProvider::Question(const char*, const char* question) {
    fprintf(stderr, "%s\n", Text(question));
    return false;
}

DialogAnswer HeadlessDialogProvider::TextInput(const char*, const char*, const char*) {
    return {};
}

DialogAnswer HeadlessDialogProvider::Login(const char*, const char*, const char*) {
    return {};
}

bool HeadlessDialogProvider::FileName(const FileDialogRequest&, std::string*) {
    return false;
}

std::unique_ptr<DialogProvider> Dialogs_SetProvider(std::unique_ptr<DialogProvider> provider) {
    // After the swap the parameter holds the old provider, which passes to the caller. Installing
    // null brings back the headless fallback.
    std::swap(provider, g_DialogState.provider);
    return provider;
}

DialogProvider& Dialogs_Provider() {
    if (g_DialogState.provider != nullptr) return *g_DialogState.provider;
    return g_headless;
}

void Dialogs_SetCaption(const char* caption) {
    g_DialogState.caption = Text(caption);
}

const char* Dialogs_Caption() {
    return g_DialogState.caption.c_str();
}

void ShowMessage(const char* text) {
    g_DialogState.errorWindowAsync = false;
    Dialogs_Provider().Message(Dialogs_Caption(), Text(text));
    // The text is passed as an argument, not as the format, so percent signs in it print as they
    // are.
    dbg_csol->Output("Kilnforge: %s\n", Text(text));
}

void ShowFatalMessage(const char* text) {
    g_DialogState.errorWindowAsync = false;
    Dialogs_Provider().FatalMessage(Dialogs_Caption(), Text(text));
    dbg_csol->Output("Kilnforge: %s\n", Text(text));
}

void showMessage(const char* caption, const char* text, int32_t id) {
    g_DialogState.idDialog = id;
    g_DialogState.errorWindowAsync = true;
    Dialogs_Provider().Message(Text(caption), Text(text));
    g_pendingAnswers.emplace_back([id] {
        // OK on the message window: it answers the dialog it was opened for.
        g_DialogState.errorWindowAsync = false;
        // Answers only if the id is still the one this message was opened for. If message 5 is
        // followed by login 6 before the queue is drained, this closure finds 6 and leaves it for
        // the login. A negative id means no dialog waits for the message.
        if (g_DialogState.idDialog != id || id < 0) return;
        // Cleared before the result is delivered, so that an id set during that call would not be
        // wiped afterwards.
        g_DialogState.idDialog = -1;
        InputQuery::SetResult(id, 1, "OK");
    });
}

void DisplayMessageView(const char*, const char* prompt, const char* defaultText) {
    DialogAnswer answer = Dialogs_Provider().TextInput(Dialogs_Caption(), Text(prompt), Text(defaultText));
    // Cancelling and confirming an empty text both hand back an empty string, so the receiver
    // cannot tell them apart.
    std::string text = answer.ok ? answer.text : std::string();
    g_pendingAnswers.emplace_back([text] { InputQueryHandleReturn(text.c_str()); });
}

void DisplayQuestionView(const char* question) {
    bool yes = Dialogs_Provider().Question(Dialogs_Caption(), Text(question));
    g_pendingAnswers.emplace_back([yes] { InputQueryQuestionHandleReturn(yes); });
}

void loginDialogAsync(const char* userName, const char* password, int32_t id) {
    g_DialogState.idDialog = id;
    DialogAnswer answer = Dialogs_Provider().Login(Dialogs_Caption(), Text(userName), Text(password));
    g_pendingAnswers.emplace_back([answer] {
        if (g_DialogState.idDialog < 0) return;
        int32_t pending = g_DialogState.idDialog;
        g_DialogState.idDialog = -1;
        if (answer.ok) {
            // The name's byte count travels with the joined text, so the split does not depend on
            // finding "#": "ann" and "pw" give 3 and "ann#pw", and a name may itself contain "#".
            std::string text = answer.text + "#" + answer.password;
            InputQuery::SetUserNamePassword(pending, static_cast<int32_t>(answer.text.size()), text.c_str());
        } else {
            InputQuery::SetUserNamePassword(pending, 0, "");
        }
    });
}

void Dialogs_Process() {
    // The count is fixed on entry, so answers queued by a running closure wait for the next call.
    // The emptiness test covers a closure that drains the queue itself.
    size_t count = g_pendingAnswers.size();
    for (size_t i = 0; i < count && !g_pendingAnswers.empty(); ++i) {
        // Taken off the queue before it runs, so a nested call cannot run the same answer twice.
        std::function<void()> answer = std::move(g_pendingAnswers.front());
        g_pendingAnswers.pop_front();
        answer();
    }
}

bool Dialogs_AnswerPending() {
    return !g_pendingAnswers.empty();
}
