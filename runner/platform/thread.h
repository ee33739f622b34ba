// The engine's thread object. Owners allocate it, give it a stop mutex and start it; to stop
// it they set m_bTerminate under m_pTermMutex, call WaitForExit, then free the stop mutex and
// the object. The entry function receives the CThread and polls m_bTerminate.
#pragma once

#include <pthread.h>

#include <atomic>

class Mutex;

class CThread {
public:
    enum ePriority { ePriority_Low = 0, ePriority_Normal = 1, ePriority_High = 2 };
    using Entry = void* (*)(CThread* thread);

    // Starts a system thread with default attributes that runs entry(this). The name and the
    // priority are accepted and not applied. False (with m_error set) when no thread could be made.
    bool Start(Entry entry, void* userData, const char* name, ePriority priority);
    // Joins the thread; the result of the join (0 on success).
    int WaitForExit();
    // Suspends the calling thread for the whole delay.
    static void Sleep(int milliseconds);

    pthread_t m_thread{};
    int m_error = 0;                        // result of the last thread creation
    std::atomic<bool> m_bTerminate{false};  // stop request, written under m_pTermMutex
    std::atomic<bool> m_bRunning{false};    // from Start until the entry function returns
    void* m_pUserData = nullptr;
    Entry m_pFunc = nullptr;
    Mutex* m_pTermMutex = nullptr;
};

// Whether the caller runs on the process's main thread.
bool IsMainThread();
