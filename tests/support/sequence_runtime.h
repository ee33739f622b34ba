// Test support: the object runtime with the sequence tables emptied before and after each test
// (sequences, curves, tracks and the event queues), for the tests of the sequence objects.
#pragma once

#include "runner/sequence/sequence_chunks.h"
#include "tests/support/object_runtime.h"

class SequenceRuntimeTest : public ObjectRuntimeTest {
protected:
    void SetUp() override {
        ObjectRuntimeTest::SetUp();
        Sequence_Init();
    }
    void TearDown() override {
        Sequence_Init();
        ObjectRuntimeTest::TearDown();
    }
};
