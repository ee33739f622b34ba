// Job workers: short pieces of work run off the main thread. Each worker owns a thread and a
// ring of queued jobs under its own lock; the manager hands a new job to an idle worker, or to
// the least busy of those it probes. Jobs on one worker run one at a time, in order. An idle
// worker's thread sleeps until a job is queued for it or it is told to stop.
#pragma once

#include <atomic>
#include <cstdint>

class CThread;
class Mutex;

using JobFunc = void (*)(intptr_t arg);

struct SJob {
    int64_t id;
    JobFunc pWork;     // required
    JobFunc pCleanup;  // called instead of the work when the job is removed or dropped; may be null
    intptr_t arg;
};

// Job ids: 0 for the first job, then one more per job across all workers.
extern std::atomic<int64_t> g_CurrJobID;
int64_t GetNextJobID();

class JobWorker {
public:
    enum State { eCreated = 0, eBusy = 1, eIdle = 2, eTerminated = 3 };

    explicit JobWorker(int index);
    ~JobWorker();
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    bool Start();
    // The job's id, or -1 for a null work function or when no record could be allocated.
    int64_t AddNewJob(JobFunc work, JobFunc cleanup, intptr_t arg);
    // Removes a queued job, calling its cleanup function; false when it is not queued.
    bool RemoveJob(int64_t id);
    bool HasJobFinished(int64_t id);
    int32_t GetNumTasks() const { return m_numTasks; }
    // The queued jobs and the one running: what a new job would wait behind.
    int32_t GetLoad() const { return m_numTasks + (m_currentJobID.load() != -1 ? 1 : 0); }
    int32_t GetState() const { return m_state; }
    // Runs one queued job on the calling thread; nothing when the queue is empty.
    void ExecuteJob();
    // One turn of the worker loop: with an empty queue, mark the worker idle and sleep until a
    // job is added or Terminate asks the thread to stop; else mark it busy and run one job.
    void Process();
    // Stops the thread (after its current job), then hands every queued job's argument to its
    // cleanup function, or runs its work on the calling thread when it has none.
    void Terminate();

    CThread* m_pThread;
    SJob** m_pJobs;  // the ring
    int32_t m_head;  // next job to run
    int32_t m_tail;  // where the next job is stored
    std::atomic<int32_t> m_numTasks;
    int32_t m_capacity;
    int32_t m_maxTasks;
    int32_t m_index;
    std::atomic<int32_t> m_state;
    std::atomic<int64_t> m_currentJobID;  // -1 when none runs
    Mutex* m_pMutex;
    // Advanced, with the sleeping thread woken, whenever a job is added or the thread is told to
    // stop; the idle thread sleeps on it.
    std::atomic<uint32_t> m_wakeCount;

private:
    // Wakes the worker's thread if it sleeps.
    void Wake();
    // The job's place in the queue counted from its head, or -1; the caller holds m_pMutex.
    int32_t QueuePlace(int64_t id) const;
    // Stores the job at the ring's tail, growing the ring when needed; false when it could not
    // grow. The caller holds m_pMutex.
    bool Enqueue(SJob* job);

    bool m_bThreadStarted = false;  // the thread was started and not yet joined
};

class JobManager {
public:
    JobManager() = default;
    ~JobManager();
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // Creates the workers, one per hardware thread less two (at least one); none is started.
    // Without a count: the processors the process may run on, capped by ZV_JOB_WORKERS.
    void Init();
    void Init(int hardwareThreads);
    void Start();
    int64_t AddNewJob(JobFunc work, JobFunc cleanup, intptr_t arg);
    bool RemoveJob(int64_t id);
    bool HasJobFinished(int64_t id);
    int32_t GetNumTasks();
    // Runs nothing; returns the budget less the time spent here, never below 0.
    int64_t Process(int64_t budgetMicroseconds);
    void Terminate();

    static int WorkerCount(int hardwareThreads);

    JobWorker** m_pWorkers = nullptr;
    int32_t m_numWorkers = 0;

private:
    void InitWorkers(int count);
};

// The environment variable that caps the job workers of a process.
inline constexpr char kJobWorkersVariable[] = "ZV_JOB_WORKERS";

// The runner's job manager, created at start-up.
extern JobManager* g_pJobMan;

void* JobWorkerThreadFunc(CThread* thread);
