// What the test extension library saw, in the record it exports as "zvt_seen" for the tests to
// read back.
#pragma once

struct SeenRecord {
    int builtinCalls;
    int argc;
    double first;
    void* self;
    int registered;
    double tableSize;
    int slot31Null;
    int inits;
    int finals;
    char preGraphics[64];
};
