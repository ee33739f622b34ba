#include "runner/platform/job_manager.h"

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/thread.h"
#include "runner/platform/timing.h"

std::atomic<int64_t> g_CurrJobID{0};
JobManager* g_pJobMan = nullptr;

namespace {
constexpr int kMaxProbes = 8;

// The processors this process may run on (taskset and cgroup cpusets narrow them), or every
// processor online when the set cannot be read.
int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// ZV_JOB_WORKERS=N caps the workers (the test programs run many processes side by side and ask
// for a few each); 0 when it is not set or not a positive number.
int WorkerCap() {
    const char* text = getenv(kJobWorkersVariable);
    if (text == nullptr) return 0;
    char* end = nullptr;
    long cap = strtol(text, &end, 10);
    return end != text && *end == '\0' && cap > 0 && cap < 1024 ? static_cast<int>(cap) : 0;
}
}  // namespace

int64_t GetNextJobID() {
    return g_CurrJobID.fetch_add(1);
}

JobWorker::JobWorker(int index)
    : m_pThread(nullptr),
      m_pJobs(static_cast<SJob**>(MemoryManager::Alloc(8 * sizeof(SJob*), __FILE__, __LINE__, true))),
      m_head(0),
      m_tail(0),
      m_numTasks(0),
      m_capacity(8),
      m_maxTasks(0),
      m_index(index),
      m_state(eCreated),
      m_currentJobID(-1),
      m_pMutex(new Mutex("JobWorker")),
      m_wakeCount(0) {
    m_state = eBusy;
    m_pThread = new CThread;
    m_pThread->m_pTermMutex = new Mutex("TermMutex");
}

JobWorker::~JobWorker() {
    Terminate();
    delete m_pThread->m_pTermMutex;
    delete m_pThread;
    delete m_pMutex;
    MemoryManager::Free(m_pJobs);
}

bool JobWorker::Start() {
    if (m_pThread == nullptr) return false;
    m_bThreadStarted =
        m_pThread->Start(JobWorkerThreadFunc, this, "Job Worker Thread", CThread::ePriority_Normal);
    return m_bThreadStarted;
}

int64_t JobWorker::AddNewJob(JobFunc work, JobFunc cleanup, intptr_t arg) {
    if (work == nullptr) return -1;
    SJob* job = static_cast<SJob*>(MemoryManager::Alloc(sizeof(SJob), __FILE__, __LINE__, true));
    if (job == nullptr) return -1;
    job->id = GetNextJobID();
    job->pWork = work;
    job->pCleanup = cleanup;
    job->arg = arg;
    int64_t id = job->id;

    {
        MutexLock lock(m_pMutex);
        if (!Enqueue(job)) {
            MemoryManager::Free(job);
            return -1;
        }
    }
    Wake();
    return id;
}

bool JobWorker::Enqueue(SJob* job) {
    if (m_numTasks >= m_capacity - 1) {
        int32_t oldCapacity = m_capacity;
        int32_t capacity = oldCapacity == 0 ? 2 : oldCapacity * 2;
        void* grown = MemoryManager::ReAlloc(m_pJobs, sizeof(SJob*) * capacity, __FILE__, __LINE__);
        if (grown == nullptr) return false;
        m_pJobs = static_cast<SJob**>(grown);
        m_capacity = capacity;
        if (m_tail < m_head) {
            // The queue wraps: its start moves to just after the old end.
            memcpy(m_pJobs + oldCapacity, m_pJobs, sizeof(SJob*) * m_tail);
            memset(m_pJobs, 0, sizeof(SJob*) * m_tail);
            m_tail += oldCapacity;
        }
    }
    m_pJobs[m_tail] = job;
    m_tail = (m_tail + 1) % m_capacity;
    int32_t tasks = ++m_numTasks;
    if (tasks > m_maxTasks) m_maxTasks = tasks;
    return true;
}

void JobWorker::Wake() {
    m_wakeCount.fetch_add(1);
    m_wakeCount.notify_all();
}

int32_t JobWorker::QueuePlace(int64_t id) const {
    int32_t count = m_numTasks;
    for (int32_t k = 0; k < count; ++k) {
        const SJob* job = m_pJobs[(m_head + k) % m_capacity];
        if (job != nullptr && job->id == id) return k;
    }
    return -1;
}

bool JobWorker::RemoveJob(int64_t id) {
    MutexLock lock(m_pMutex);
    int32_t k = QueuePlace(id);
    if (k < 0) return false;
    SJob* job = m_pJobs[(m_head + k) % m_capacity];
    if (job->pCleanup != nullptr) job->pCleanup(job->arg);
    MemoryManager::Free(job);
    int32_t count = m_numTasks;
    for (int32_t j = k; j < count - 1; ++j) {
        m_pJobs[(m_head + j) % m_capacity] = m_pJobs[(m_head + j + 1) % m_capacity];
    }
    m_pJobs[(m_head + count - 1) % m_capacity] = nullptr;
    m_tail = (m_tail - 1 + m_capacity) % m_capacity;
    --m_numTasks;
    return true;
}

bool JobWorker::HasJobFinished(int64_t id) {
    // Under the lock a job is queued, running or finished: the worker moves it from the queue
    // to m_currentJobID without releasing the lock.
    MutexLock lock(m_pMutex);
    return m_currentJobID != id && QueuePlace(id) < 0;
}

void JobWorker::ExecuteJob() {
    if (m_numTasks == 0) return;
    SJob* job;
    {
        MutexLock lock(m_pMutex);
        if (m_numTasks == 0) return;  // removed meanwhile
        job = m_pJobs[m_head];
        m_pJobs[m_head] = nullptr;
        m_head = (m_head + 1) % m_capacity;
        --m_numTasks;
        m_currentJobID = job != nullptr ? job->id : -1;
    }
    if (job == nullptr) return;
    job->pWork(job->arg);
    m_currentJobID = -1;
    MemoryManager::Free(job);
}

void JobWorker::Process() {
    // Read before the queue and the stop flag are looked at: a job added or a stop asked for
    // after this read changes the count, so the sleep below cannot miss it.
    uint32_t wakeCount = m_wakeCount.load();
    if (m_numTasks == 0) {
        m_state = eIdle;
        if (!m_pThread->m_bTerminate) m_wakeCount.wait(wakeCount);
        return;
    }
    m_state = eBusy;
    ExecuteJob();
}

void JobWorker::Terminate() {
    if (m_bThreadStarted) {
        m_pThread->m_pTermMutex->Lock();
        m_pThread->m_bTerminate = true;
        m_pThread->m_pTermMutex->Unlock();
        Wake();
        m_pThread->WaitForExit();
        m_bThreadStarted = false;
    }
    // Only now: until it has ended, the thread's loop may still mark the worker idle or busy.
    m_state = eTerminated;
    MutexLock lock(m_pMutex);
    int32_t count = m_numTasks;
    for (int32_t k = 0; k < count; ++k) {
        int32_t at = (m_head + k) % m_capacity;
        SJob* job = m_pJobs[at];
        if (job == nullptr) continue;
        if (job->pCleanup != nullptr) {
            job->pCleanup(job->arg);
        } else {
            job->pWork(job->arg);
        }
        MemoryManager::Free(job);
        m_pJobs[at] = nullptr;
    }
    m_numTasks = 0;
    m_head = m_tail = 0;
}

void* JobWorkerThreadFunc(CThread* thread) {
    JobWorker* worker = static_cast<JobWorker*>(thread->m_pUserData);
    for (;;) {
        thread->m_pTermMutex->Lock();
        bool stop = thread->m_bTerminate;
        thread->m_pTermMutex->Unlock();
        if (stop) return nullptr;
        worker->Process();
    }
}

int JobManager::WorkerCount(int hardwareThreads) {
    int count = hardwareThreads - 2;
    return count <= 0 ? 1 : count;
}

JobManager::~JobManager() {
    for (int32_t i = 0; i < m_numWorkers; ++i) delete m_pWorkers[i];
    MemoryManager::Free(m_pWorkers);
}

void JobManager::Init() {
    int count = WorkerCount(UsableProcessors());
    int cap = WorkerCap();
    InitWorkers(cap > 0 && cap < count ? cap : count);
}

void JobManager::Init(int hardwareThreads) {
    InitWorkers(WorkerCount(hardwareThreads));
}

// A second Init keeps the workers it made the first time: one set serves the process.
void JobManager::InitWorkers(int count) {
    if (m_pWorkers != nullptr) return;
    m_pWorkers =
        static_cast<JobWorker**>(MemoryManager::Alloc(sizeof(JobWorker*) * count, __FILE__, __LINE__, true));
    if (m_pWorkers == nullptr) return;
    for (int i = 0; i < count; ++i) m_pWorkers[i] = new JobWorker(i);
    m_numWorkers = count;
}

void JobManager::Start() {
    for (int32_t i = 0; i < m_numWorkers; ++i) m_pWorkers[i]->Start();
}

int64_t JobManager::AddNewJob(JobFunc work, JobFunc cleanup, intptr_t arg) {
    if (m_numWorkers == 0) return -1;
    int probes = m_numWorkers < kMaxProbes ? m_numWorkers : kMaxProbes;
    int chosen = -1;
    int32_t fewest = 0;
    for (int probe = 0; probe < probes; ++probe) {
        int index = m_numWorkers <= kMaxProbes ? probe : rand() % m_numWorkers;
        // A worker whose queue is empty but which still runs a job is not idle.
        int32_t tasks = m_pWorkers[index]->GetLoad();
        if (tasks == 0) {
            chosen = index;
            break;
        }
        if (chosen < 0 || tasks < fewest) {
            chosen = index;
            fewest = tasks;
        }
    }
    return m_pWorkers[chosen]->AddNewJob(work, cleanup, arg);
}

bool JobManager::RemoveJob(int64_t id) {
    for (int32_t i = 0; i < m_numWorkers; ++i) {
        if (m_pWorkers[i]->RemoveJob(id)) return true;
    }
    return false;
}

bool JobManager::HasJobFinished(int64_t id) {
    for (int32_t i = 0; i < m_numWorkers; ++i) {
        if (!m_pWorkers[i]->HasJobFinished(id)) return false;
    }
    return true;
}

int32_t JobManager::GetNumTasks() {
    int32_t total = 0;
    for (int32_t i = 0; i < m_numWorkers; ++i) total += m_pWorkers[i]->GetNumTasks();
    return total;
}

int64_t JobManager::Process(int64_t budgetMicroseconds) {
    int64_t start = Timing_Time();
    int64_t left = budgetMicroseconds - (Timing_Time() - start);
    return left < 0 ? 0 : left;
}

void JobManager::Terminate() {
    for (int32_t i = 0; i < m_numWorkers; ++i) m_pWorkers[i]->Terminate();
}
