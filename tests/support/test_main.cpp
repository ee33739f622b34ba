// The test programs' entry point. The memory manager starts first, as in the runner's main, so that
// in a build without sanitizers the size-class buckets and the per-thread cell caches serve the
// tests' small blocks (a sanitizer build serves them from the C library, unless run with
// ZV_ENGINE_HEAP=1: see runner/platform/heap_choice.h). After each test
// the buckets' free lists are walked: a cell released twice, a write through a released cell or a
// miscount fails the test that caused it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "runner/platform/bucket.h"
#include "runner/platform/cell_cache.h"
#include "runner/platform/job_manager.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/tagged_heap.h"

namespace {

struct SizeClass {
    CBucketBase* bucket;
    int cellSize;
};
const SizeClass kClasses[] = {
    {&_8byte, 8},     {&_16byte, 16},   {&_32byte, 32},   {&_64byte, 64},
    {&_128byte, 128}, {&_256byte, 256}, {&_512byte, 512}, {&_16Kbyte, 16384},
};

// What is wrong with a list of cells of the class linked through their first words, or an empty
// string. The walk stops after the number of cells the list should hold, so a loop cannot hold it.
std::string ListFault(int index, const void* head, int64_t expected) {
    uintptr_t cellSize = static_cast<uintptr_t>(kClasses[index].cellSize);
    int64_t walked = 0;
    const void* cell = head;
    for (; cell != nullptr && walked < expected; ++walked) {
        if (bucketClassOf(cell) != index || reinterpret_cast<uintptr_t>(cell) % cellSize != 0) {
            return "cell " + std::to_string(walked) + " is not a cell of the class: the list was overwritten";
        }
        memcpy(&cell, cell, sizeof(void*));
    }
    if (cell != nullptr) return "it holds more cells than were released (a cell released twice?)";
    if (walked != expected) {
        return "it holds " + std::to_string(walked) + " cells, " + std::to_string(expected) +
               " were released";
    }
    return {};
}

class BucketListCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (m_damaged) return;  // reported once: the lists cannot be trusted any more
        // This thread's cell cache first: its cells then go back to the free lists.
        for (int index = 0; index < CellCache::kCachedClasses; ++index) {
            Report(index, "cell cache",
                   ListFault(index, CellCache::t_cache.head[index], CellCache::t_cache.count[index]));
        }
        if (m_damaged) return;
        CellCache::Flush();
        MutexLock lock(TaggedHeap::Lock());
        for (int index = 0; index < static_cast<int>(std::size(kClasses)); ++index) {
            const CBucketBase& bucket = *kClasses[index].bucket;
            uintptr_t cellSize = static_cast<uintptr_t>(kClasses[index].cellSize);
            // The cells of the newest page that were never handed out count as free too.
            int64_t fresh =
                bucket.m_freshNext == 0 ? 0 : (bucket.m_freshNext - bucket.m_freshLow) / cellSize + 1;
            int64_t batched = 0;
            for (const void* batch = bucket.m_pFreeBatches; batch != nullptr && !m_damaged;
                 batch = BatchAfter(index, batch)) {
                Report(index, "batch list", ListFault(index, batch, kFreeBatchCells));
                batched += kFreeBatchCells;
            }
            if (m_damaged) return;
            Report(index, "free list",
                   ListFault(index, bucket.m_pFreeList, bucket.m_numFree - fresh - batched));
        }
    }

    // The batch after a batch of the class, through the second word of its first cell; null (and
    // reported) when that word points outside the class.
    const void* BatchAfter(int index, const void* batch) {
        const void* next = nullptr;
        memcpy(&next, static_cast<const char*>(batch) + sizeof(void*), sizeof(void*));
        if (next != nullptr && bucketClassOf(next) != index) {
            Report(index, "batch list",
                   "a batch's link is not a cell of the class: the list was overwritten");
            return nullptr;
        }
        return next;
    }

    void Report(int index, const char* list, const std::string& fault) {
        if (fault.empty()) return;
        m_damaged = true;
        ADD_FAILURE() << "after the test, the " << list << " of the " << kClasses[index].cellSize
                      << "-byte cells is damaged: " << fault;
    }

    bool m_damaged = false;
};

// With ZV_TEST_TIMES=<file>, each test appends a line "<suite>.<name> <wall ms> <process CPU ms>
// <main thread CPU ms>" to the file: a test whose wall time stands far above its CPU time waits on
// something (a sleep, a poll, another thread), and a loaded machine stretches such waits.
class TestTimes : public ::testing::EmptyTestEventListener {
public:
    explicit TestTimes(const char* path) : m_file(fopen(path, "a")) {}
    ~TestTimes() override {
        if (m_file != nullptr) fclose(m_file);
    }

private:
    static double Milliseconds(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        m_wall = Milliseconds(CLOCK_MONOTONIC);
        m_process = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        m_thread = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (m_file == nullptr) return;
        fprintf(m_file, "%s.%s %.0f %.0f %.0f\n", test.test_suite_name(), test.name(),
                Milliseconds(CLOCK_MONOTONIC) - m_wall, Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - m_process,
                Milliseconds(CLOCK_THREAD_CPUTIME_ID) - m_thread);
        fflush(m_file);
    }

    FILE* m_file;
    double m_wall = 0, m_process = 0, m_thread = 0;
};

}  // namespace

// The leak checker reads every thread's roots at exit, including the dynamic thread-local blocks
// it learnt of by watching their look-ups. Once Mesa's driver is loaded, a block so recorded on the
// main thread can point at nothing (the leak checker then stops with a crash, depending on the
// environment's size); reading thread-local blocks straight from the threads avoids the record.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Mesa's software driver keeps a few blocks of its own to the end of some runs that opened and
// closed a headless context and then played on; they are the driver's, not the program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

int main(int argc, char** argv) {
    // SDL's silent audio driver, unless the run names another; the video driver is chosen by the
    // tests that draw (tests/support/headless_gl.h), the others run on the null platform.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The check runs many test processes side by side: each takes one rasteriser thread of Mesa's
    // software driver (by default one per processor) and two job workers (by default one per
    // processor less two), unless the run names its own. What is drawn is the same.
    setenv("LP_NUM_THREADS", "1", 0);
    setenv(kJobWorkersVariable, "2", 0);
    MemoryManager::Init();
    ::testing::InitGoogleTest(&argc, argv);
    // Appended, so it runs before the printer reports the test's end and its failure counts.
    ::testing::UnitTest::GetInstance()->listeners().Append(new BucketListCheck);
    if (const char* times = getenv("ZV_TEST_TIMES"); times != nullptr && times[0] != '\0')
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestTimes(times));
    return RUN_ALL_TESTS();
}
