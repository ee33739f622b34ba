// A recursive mutex.
#pragma once

#include <pthread.h>

class Mutex {
public:
    explicit Mutex(const char* name = nullptr);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Init(const char* name);
    void Lock();
    void Unlock();

private:
    pthread_mutex_t m_mutex;
};
