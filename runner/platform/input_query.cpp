/*
 * Queues dialog requests and shows the oldest, then turns its answer into an asynchronous event.
 * Add appends a request and calls Kick when the queue was empty; the answer comes back by request
 * id through SetResult or SetUserNamePassword, and Deliver removes the request, posts the event
 * and calls Kick for the next. Input and question windows hand back no id, so
 * g_DialogState.idDialog remembers which request is on screen, with a negative value meaning none.
 * An answer whose id is no longer queued is dropped.
 */
#include "runner/platform/input_query.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "runner/platform/async_events.h"
#include "runner/platform/dialogs.h"

namespace {

// The strings are owned copies, because a request may wait behind others long after the caller's
// pointers are gone.
struct DialogRequest {
    int32_t id = 0;
    DialogKind kind = kDialogInput;
    std::string first, second, third;  // caption or user name; prompt, text or password; answer
};

struct DialogQueue {
    std::deque<DialogRequest> queue;  // oldest first
    int32_t nextId = 0;
};
DialogQueue g_dialogs;

AsyncMapEntry Number(const char* key, double value) {
    AsyncMapEntry entry;
    entry.key = key;
    entry.number = value;
    return entry;
}

AsyncMapEntry Text(const char* key, std::string text) {
    AsyncMapEntry entry;
    entry.key = key;
    entry.isText = true;
    entry.text = std::move(text);
    return entry;
}

// Shows the front request without removing it: it stays queued until Deliver, so a non-empty queue
// means a dialog is already up.
void Kick() {
    if (g_dialogs.queue.empty()) return;
    const DialogRequest& oldest = g_dialogs.queue.front();
    switch (oldest.kind) {
        case kDialogInput:
            inputDialogAsync(oldest.first.c_str(), oldest.second.c_str(), oldest.third.c_str(), oldest.id);
            break;
        case kDialogQuestion:
            questionDialogAsync(oldest.first.c_str(), oldest.second.c_str(), oldest.id);
            break;
        case kDialogMessage:
            showMessage(oldest.first.c_str(), oldest.second.c_str(), oldest.id);
            break;
        case kDialogLogin:
            loginDialogAsync(oldest.first.c_str(), oldest.second.c_str(), oldest.id);
            break;
    }
}

int32_t Add(DialogKind kind, const char* first, const char* second, const char* third) {
    DialogRequest request;
    request.id =
        g_AsyncEventHooks.nextRequestId != nullptr ? g_AsyncEventHooks.nextRequestId() : g_dialogs.nextId++;
    request.kind = kind;
    request.first = first != nullptr ? first : "";
    request.second = second != nullptr ? second : "";
    request.third = third != nullptr ? third : "";
    // Must be read before the push. Only a request that enters an empty queue is shown here; a
    // later one waits for the Kick in Deliver.
    bool wasEmpty = g_dialogs.queue.empty();
    g_dialogs.queue.push_back(std::move(request));
    // Taken before Kick, because an answer arriving during the show call would already have erased
    // the entry.
    int32_t id = g_dialogs.queue.back().id;
    if (wasEmpty) Kick();
    return id;
}

// Delivers an answered dialog: its event, then out of the queue and the next one shown.
void Deliver(int32_t id, std::vector<AsyncMapEntry> entries) {
    for (auto it = g_dialogs.queue.begin(); it != g_dialogs.queue.end(); ++it) {
        if (it->id != id) continue;
        // Erased before Kick, so that the front is the next request and not the one just answered.
        // The erase invalidates the iterator, hence the return straight after.
        g_dialogs.queue.erase(it);
        CreateAsynEventWithMap(kAsyncDialogEvent, std::move(entries));
        Kick();
        return;
    }
}

const DialogRequest* Find(int32_t id) {
    for (const DialogRequest& request : g_dialogs.queue) {
        if (request.id == id) return &request;
    }
    return nullptr;
}

}  // namespace

namespace InputQuery {

int32_t InputAsync(const char* caption, const char* prompt, const char* answer) {
    return Add(kDialogInput, caption, prompt, answer);
}

int32_t QuestionAsync(const char* caption, const char* text) {
    return Add(kDialogQuestion, caption, text, nullptr);
}

int32_t ShowMessageASync(const char* caption, const char* text) {
    return Add(kDialogMessage, caption, text, nullptr);
}

int32_t LoginASync(const char* userName, const char* password) {
    return Add(kDialogLogin, userName, password, nullptr);
}

void SetResult(int32_t id, int32_t status, const char* text) {
    const DialogRequest* request = Find(id);
    if (request == nullptr) return;
    std::string answer = text != nullptr ? text : "";
    std::vector<AsyncMapEntry> entries;
    entries.push_back(Number("id", id));
    if (request->kind == kDialogInput || request->kind == kDialogQuestion) {
        entries.push_back(Text("result", answer));
        // atof reads the leading number and gives 0 when there is none: "12abc" becomes 12 and
        // "abc" becomes 0.
        entries.push_back(Number("value", atof(answer.c_str())));
    }
    entries.push_back(Number("status", status));
    Deliver(id, std::move(entries));
}

// Splits the text by length, not by searching for the separator, so a user name may itself contain
// "#". For "bob#pw" with length 3 the name is "bob", the password starts at byte 4 ("pw") and the
// status is 4. A length past the end is cut to the text's size, which leaves the password empty; a
// negative one counts as 0 and gives status 0.
void SetUserNamePassword(int32_t id, int32_t userNameLength, const char* text) {
    if (Find(id) == nullptr) return;
    std::string data = text != nullptr ? text : "";
    auto n = static_cast<size_t>(userNameLength > 0 ? userNameLength : 0);
    if (n > data.size()) n = data.size();
    std::string userName = data.substr(0, n);
    std::string password = data.size() > n + 1 ? data.substr(n + 1) : std::string();
    int32_t status = n > 0 ? static_cast<int32_t>(n) + 1 : 0;
    Deliver(id, {Number("id", id), Text("username", userName), Text("password", password),
                 Number("status", status)});
}

int32_t QueuedCount() {
    return static_cast<int32_t>(g_dialogs.queue.size());
}

// The fallback id counter keeps running, so a late answer to a forgotten dialog cannot match a
// newer request.
void Reset() {
    g_dialogs.queue.clear();
}

}  // namespace InputQuery

void InputQueryHandleReturn(const char* text) {
    if (g_DialogState.idDialog < 0) return;
    int32_t id = g_DialogState.idDialog;
    // Cleared before SetResult, which may show the next dialog and store its id here; clearing
    // afterwards would lose that id.
    g_DialogState.idDialog = -1;
    // Status is 1 only for non-empty text, so confirming an empty field reports the same as
    // leaving the window.
    InputQuery::SetResult(id, text != nullptr && text[0] != '\0' ? 1 : 0, text);
}

void InputQueryQuestionHandleReturn(bool yes) {
    if (g_DialogState.idDialog < 0) return;
    int32_t id = g_DialogState.idDialog;
    g_DialogState.idDialog = -1;
    // The answer is passed as digits so that the event's "value" also reads as 1 or 0.
    InputQuery::SetResult(id, yes ? 1 : 0, yes ? "1" : "0");
}

void inputDialogAsync(const char* caption, const char* prompt, const char* defaultText, int32_t id) {
    // Set before the window is shown, so that its answer finds the id.
    g_DialogState.idDialog = id;
    DisplayMessageView(caption, prompt, defaultText);
}

void questionDialogAsync(const char*, const char* question, int32_t id) {
    g_DialogState.idDialog = id;
    DisplayQuestionView(question);
}
