#include "runner/platform/job_manager.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runner/platform/thread.h"
#include "tests/support/saved_environment.h"

namespace {

std::vector<intptr_t> g_ran;
std::vector<intptr_t> g_cleaned;
std::thread::id g_ranOn;

void Record(intptr_t arg) {
    g_ran.push_back(arg);
    g_ranOn = std::this_thread::get_id();
}
void RecordCleanup(intptr_t arg) {
    g_cleaned.push_back(arg);
}

class JobWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ran.clear();
        g_cleaned.clear();
    }
};

TEST(JobManagerTest, OneWorkerPerHardwareThreadLessTwoAndAtLeastOne) {
    const struct {
        int hardware, workers;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 6}, {64, 62}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(JobManager::WorkerCount(c.hardware), c.workers) << c.hardware;
}

TEST_F(JobWorkerTest, IdsIncreaseByOneAcrossJobsAndGetNextJobID) {
    JobWorker worker(0);
    int64_t first = worker.AddNewJob(Record, nullptr, 1);
    int64_t taken = GetNextJobID();
    int64_t second = worker.AddNewJob(Record, nullptr, 2);
    EXPECT_EQ(taken, first + 1);
    EXPECT_EQ(second, first + 2);
    EXPECT_EQ(worker.AddNewJob(nullptr, RecordCleanup, 3), -1) << "a job needs a work function";
    EXPECT_EQ(worker.GetNumTasks(), 2);
}

TEST_F(JobWorkerTest, TheRingGrowsWhenTheEighthJobIsAddedAndKeepsItsOrderWhenWrapped) {
    JobWorker worker(0);
    for (intptr_t i = 0; i < 7; ++i) worker.AddNewJob(Record, nullptr, i);
    EXPECT_EQ(worker.m_capacity, 8);
    worker.AddNewJob(Record, nullptr, 7);
    EXPECT_EQ(worker.m_capacity, 16) << "seven queued is capacity - 1";
    EXPECT_EQ(worker.m_maxTasks, 8);

    // Run 12 of them, then queue more so the ring wraps past its end before it grows again.
    for (int i = 0; i < 8; ++i) worker.ExecuteJob();
    for (intptr_t i = 8; i < 22; ++i) worker.AddNewJob(Record, nullptr, i);
    EXPECT_LT(worker.m_tail, worker.m_head) << "the queue wraps";
    worker.AddNewJob(Record, nullptr, 22);
    worker.AddNewJob(Record, nullptr, 23);
    EXPECT_EQ(worker.m_capacity, 32);
    while (worker.GetNumTasks() > 0) worker.ExecuteJob();
    ASSERT_EQ(g_ran.size(), 24u);
    for (intptr_t i = 0; i < 24; ++i) EXPECT_EQ(g_ran[i], i);
}

TEST_F(JobWorkerTest, RemovingAQueuedJobCallsOnlyItsCleanup) {
    JobWorker worker(0);
    int64_t a = worker.AddNewJob(Record, RecordCleanup, 10);
    int64_t b = worker.AddNewJob(Record, RecordCleanup, 11);
    int64_t c = worker.AddNewJob(Record, RecordCleanup, 12);
    EXPECT_FALSE(worker.HasJobFinished(b));
    EXPECT_TRUE(worker.RemoveJob(b));
    EXPECT_FALSE(worker.RemoveJob(b)) << "no longer queued";
    EXPECT_FALSE(worker.RemoveJob(-7));
    EXPECT_TRUE(worker.HasJobFinished(b));
    EXPECT_EQ(g_cleaned, std::vector<intptr_t>{11});
    EXPECT_EQ(worker.GetNumTasks(), 2);
    worker.ExecuteJob();
    worker.ExecuteJob();
    worker.ExecuteJob();  // an empty queue runs nothing
    EXPECT_EQ(g_ran, (std::vector<intptr_t>{10, 12}));
    EXPECT_TRUE(worker.HasJobFinished(a));
    EXPECT_TRUE(worker.HasJobFinished(c));
}

TEST_F(JobWorkerTest, TerminateHandsEveryQueuedJobToExactlyOneOfItsFunctions) {
    JobWorker worker(0);
    worker.AddNewJob(Record, RecordCleanup, 1);
    worker.AddNewJob(Record, nullptr, 2);
    worker.AddNewJob(Record, RecordCleanup, 3);
    worker.Terminate();
    EXPECT_EQ(worker.GetState(), JobWorker::eTerminated);
    EXPECT_EQ(g_cleaned, (std::vector<intptr_t>{1, 3}));
    EXPECT_EQ(g_ran, std::vector<intptr_t>{2});
    EXPECT_EQ(g_ranOn, std::this_thread::get_id()) << "run on the terminating thread";
    EXPECT_EQ(worker.GetNumTasks(), 0);
}

TEST_F(JobWorkerTest, TheManagerGivesANewJobToTheFirstIdleWorker) {
    JobManager manager;
    manager.Init(8);
    ASSERT_EQ(manager.m_numWorkers, 6);
    manager.AddNewJob(Record, nullptr, 1);
    EXPECT_EQ(manager.m_pWorkers[0]->GetNumTasks(), 1);
    manager.AddNewJob(Record, nullptr, 2);
    EXPECT_EQ(manager.m_pWorkers[1]->GetNumTasks(), 1) << "worker 0 is no longer idle";
    for (int i = 2; i < 6; ++i) manager.AddNewJob(Record, nullptr, i + 1);
    manager.AddNewJob(Record, nullptr, 7);
    EXPECT_EQ(manager.m_pWorkers[0]->GetNumTasks(), 2) << "all busy: the first of the least busy";
    EXPECT_EQ(manager.GetNumTasks(), 7);
    EXPECT_TRUE(manager.HasJobFinished(-5)) << "an id never issued";
    int64_t left = manager.Process(5000);
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 5000);
    EXPECT_EQ(manager.GetNumTasks(), 7) << "Process runs no jobs";
    manager.Init(8);
    EXPECT_EQ(manager.m_numWorkers, 6) << "a second Init keeps the workers";
}

// Without a count the workers follow the processors the process may run on, less two, and
// ZV_JOB_WORKERS caps them; a value that is not a positive number is ignored.
TEST(JobManagerTest, TheWorkerCountFollowsTheUsableProcessorsAndItsCap) {
    SavedVariable saved(kJobWorkersVariable);
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    const int uncapped = JobManager::WorkerCount(CPU_COUNT(&set));
    struct Case {
        const char* cap;  // nullptr: not set
        int workers;
    };
    const Case cases[] = {{nullptr, uncapped}, {"1", 1},         {"100000", uncapped}, {"0", uncapped},
                          {"-3", uncapped},    {"2x", uncapped}, {"", uncapped}};
    for (const Case& c : cases) {
        if (c.cap == nullptr) {
            unsetenv(kJobWorkersVariable);
        } else {
            setenv(kJobWorkersVariable, c.cap, 1);
        }
        JobManager manager;
        manager.Init();
        EXPECT_EQ(manager.m_numWorkers, c.workers) << (c.cap != nullptr ? c.cap : "(not set)");
    }
}

// The first worker has taken its one job off its queue and is running it: a second job goes to
// another worker and runs meanwhile instead of waiting behind it.
std::atomic<bool> g_firstRunning{false}, g_secondRan{false}, g_releaseFirst{false};

TEST(JobManagerTest, AWorkerStillRunningAJobIsNotIdle) {
    JobManager manager;
    manager.Init(8);
    manager.Start();
    g_firstRunning = g_secondRan = g_releaseFirst = false;
    manager.AddNewJob(
        [](intptr_t) {
            g_firstRunning = true;
            while (!g_releaseFirst) std::this_thread::yield();
        },
        nullptr, 0);
    while (!g_firstRunning) std::this_thread::yield();
    EXPECT_EQ(manager.m_pWorkers[0]->GetNumTasks(), 0) << "its queue is empty";
    manager.AddNewJob([](intptr_t) { g_secondRan = true; }, nullptr, 0);
    // A bound on the wait, not a measure: queued behind the first, the second would never run.
    for (int i = 0; i < 20000 && !g_secondRan; ++i) usleep(500);
    EXPECT_TRUE(g_secondRan) << "the second job ran while the first still held its worker";
    g_releaseFirst = true;
    manager.Terminate();
}

TEST(JobManagerTest, WithoutWorkersNoJobIsTaken) {
    JobManager manager;
    EXPECT_EQ(manager.AddNewJob(Record, nullptr, 1), -1);
    EXPECT_TRUE(manager.HasJobFinished(0));
    EXPECT_EQ(manager.Process(-10), 0);
}

std::atomic<int> g_completed{0};
std::atomic<int64_t> g_sum{0};

TEST(JobManagerTest, StartedWorkersRunEveryJobAndWaitingForThemWorks) {
    g_completed = 0;
    g_sum = 0;
    JobManager manager;
    manager.Init(4);
    manager.Start();
    const int kJobs = 200;
    std::vector<int64_t> ids;
    for (int i = 0; i < kJobs; ++i) {
        ids.push_back(manager.AddNewJob(
            [](intptr_t arg) {
                g_sum += arg;
                ++g_completed;
            },
            nullptr, i));
    }
    for (int64_t id : ids) {
        while (!manager.HasJobFinished(id)) CThread::Sleep(1);
    }
    EXPECT_EQ(g_completed, kJobs);
    EXPECT_EQ(g_sum, kJobs * (kJobs - 1) / 2);
    manager.Terminate();
    for (int32_t i = 0; i < manager.m_numWorkers; ++i) {
        EXPECT_EQ(manager.m_pWorkers[i]->GetState(), JobWorker::eTerminated);
    }
}

std::atomic<pid_t> g_workerThread{0};

// How often the thread has given up the processor of its own accord: every sleep counts one.
long VoluntarySwitches(pid_t thread) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
    return -1;
}

// An idle worker sleeps until it gets a job or is stopped: it does not wake up to poll its queue
// (which took a fifth of a core while the game idled). Its state stays idle while it sleeps.
TEST(JobManagerTest, AnIdleWorkerSleepsUntilAJobOrTheStopArrives) {
    JobWorker worker(0);
    ASSERT_TRUE(worker.Start());
    int64_t id = worker.AddNewJob([](intptr_t) { g_workerThread = gettid(); }, nullptr, 0);
    while (!worker.HasJobFinished(id) || worker.GetState() != JobWorker::eIdle) CThread::Sleep(1);
    pid_t thread = g_workerThread;
    long before = VoluntarySwitches(thread);
    ASSERT_GE(before, 0);
    CThread::Sleep(200);
    EXPECT_LE(VoluntarySwitches(thread) - before, 1) << "woke up while nothing was queued";
    EXPECT_EQ(worker.GetState(), JobWorker::eIdle);

    // A new job wakes it at once, and so does the request to stop.
    g_completed = 0;
    id = worker.AddNewJob([](intptr_t) { ++g_completed; }, nullptr, 0);
    while (!worker.HasJobFinished(id)) CThread::Sleep(1);
    EXPECT_EQ(g_completed, 1);
    worker.Terminate();
    EXPECT_EQ(worker.GetState(), JobWorker::eTerminated);
}

}  // namespace
