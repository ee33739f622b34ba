// The bytecode interpreter's execution record, one per interpreter run. The interpreter fills
// it; this form holds only the fields the error path needs to end a run and the running self
// and other that instance walks hand on.
#pragma once

#include <cstdint>

class ZVObjectBase;

struct VMExec {
    ZVObjectBase* pSelf = nullptr;   // the running instance or struct
    ZVObjectBase* pOther = nullptr;  // the other instance or struct of the running code
    int32_t offs = 0;                // byte offset of the next instruction in the running buffer
    int32_t retCount = 0;            // bytecode calls open inside this run (the depth counter)
    int32_t bufferSize = 0;          // byte size of the running buffer: the end of its code
};
