// Test support: the asynchronous events the platform floor posts, kept here instead of going to
// the runner's request queue while a PostedAsyncEventCapture lives (a fixture member); the hook
// that was installed before comes back when it ends.
#pragma once

#include <vector>

#include "runner/platform/async_events.h"

class PostedAsyncEventCapture {
public:
    PostedAsyncEventCapture() : m_saved(g_AsyncEventHooks) {
        Events().clear();
        g_AsyncEventHooks.post = Record;
    }
    ~PostedAsyncEventCapture() {
        g_AsyncEventHooks = m_saved;
        Events().clear();
    }
    PostedAsyncEventCapture(const PostedAsyncEventCapture&) = delete;
    PostedAsyncEventCapture& operator=(const PostedAsyncEventCapture&) = delete;

    // The events posted so far, oldest first.
    static std::vector<PostedAsyncEvent>& Events() {
        static std::vector<PostedAsyncEvent> events;
        return events;
    }

private:
    static void Record(const PostedAsyncEvent& event) { Events().push_back(event); }
    AsyncEventHooks m_saved;
};

inline std::vector<PostedAsyncEvent>& PostedAsyncEvents() {
    return PostedAsyncEventCapture::Events();
}
