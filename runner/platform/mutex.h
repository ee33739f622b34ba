// The engine's lock: a recursive POSIX mutex. The name serves debugging only and is not kept.
#pragma once

#include <pthread.h>

class Mutex {
public:
    explicit Mutex(const char* name = nullptr);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // (Re)initialises the mutex; used for locks created in raw storage.
    void Init(const char* name);
    // True when the lock was acquired. A thread holding the lock may take it again; each Lock
    // needs its own Unlock.
    bool Lock();
    void Unlock();

private:
    pthread_mutex_t m_mutex;
};

// Holds a Mutex for the life of a scope.
class MutexLock {
public:
    explicit MutexLock(Mutex* mutex) : m_mutex(mutex) { m_mutex->Lock(); }
    ~MutexLock() { m_mutex->Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex* m_mutex;
};
