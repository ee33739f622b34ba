// The runner's side of the asynchronous dialogs: a queue of dialog requests shown one at a time,
// oldest first, and their answers turned into Dialog asynchronous events (Other subtype 63):
//
//   input, question   "id", "result" (the answer text), "value" (the text read as a number), "status"
//   login             "id", "username", "password", "status"
//   message           "id", "status"
//
// Requests are numbered from the runner's request counter (shared with HTTP requests; a counter of
// its own without the runner). An answer is posted as soon as the window hands it back
// (async_events.h: the runner delivers it in its next asynchronous phase), and the next queued
// dialog is shown then.
#pragma once

#include <cstdint>

constexpr int32_t kAsyncDialogEvent = 63;

enum DialogKind : int32_t { kDialogInput = 0, kDialogQuestion = 1, kDialogMessage = 2, kDialogLogin = 3 };

namespace InputQuery {
// Queue a dialog and answer its request number; the first of an empty queue is shown at once.
int32_t InputAsync(const char* caption, const char* prompt, const char* answer);
int32_t QuestionAsync(const char* caption, const char* text);
int32_t ShowMessageASync(const char* caption, const char* text);
int32_t LoginASync(const char* userName, const char* password);
// Answers of the windows (status and text as dialogs.h lists them).
void SetResult(int32_t id, int32_t status, const char* text);
// Login: the text is the user name, "#" and the password; n the user name's length in bytes.
void SetUserNamePassword(int32_t id, int32_t userNameLength, const char* text);
// Dialogs waiting (shown or not).
int32_t QueuedCount();
// Forgets every queued dialog (tests, and the end of the game).
void Reset();
}  // namespace InputQuery

// The text-input window's answer (OK: the text; Exit: ""), and the question window's.
void InputQueryHandleReturn(const char* text);
void InputQueryQuestionHandleReturn(bool yes);
// Show a queued input or question dialog: g_idDialog becomes `id`.
void inputDialogAsync(const char* caption, const char* prompt, const char* defaultText, int32_t id);
void questionDialogAsync(const char* caption, const char* question, int32_t id);
