/*
 * Wraps a POSIX thread: Start launches a trampoline that runs the entry function and clears the
 * running flag when it returns.
 */
#include "runner/platform/thread.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

static void* thread_main(void* argument) {
    CThread* thread = static_cast<CThread*>(argument);
    void* result = thread->m_pFunc(thread);
    thread->m_bRunning = false;
    return result;
}

bool CThread::Start(Entry entry, void* userData, const char*, ePriority) {
    m_pUserData = userData;
    m_pFunc = entry;
    // Set before the thread exists; setting it afterwards could overwrite the false stored by an
    // entry that returns quickly.
    m_bRunning = true;
    m_error = pthread_create(&m_thread, nullptr, thread_main, this);
    if (m_error != 0) m_bRunning = false;
    return m_error == 0;
}

int CThread::WaitForExit() {
    return pthread_join(m_thread, nullptr);
}

// Sleeps the full delay, also a second or more, resuming after signals.
void CThread::Sleep(int milliseconds) {
    if (milliseconds <= 0) return;
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

bool IsMainThread() {
    // On Linux the main thread's id equals the process id; the answer is cached per thread.
    static thread_local const bool isMain = gettid() == getpid();
    return isMain;
}
