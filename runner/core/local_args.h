// The writable arguments of a compiled function, and the local-variable blocks of calls.
#pragma once

#include <cstdint>

#include "runner/core/zv_rvalue.h"

class ZVObjectBase;

// A compiled script builds one on entry from the caller's arguments, so that it can assign
// to its arguments without touching the caller's values:
//
//     ZVLocalArgs arguments(argc, 2, args);  // declares two parameters
//     ZVRValue& a = arguments[0];
//
// The cells lie in one block, in order (the argument built-ins read them from its start); cells
// past the passed arguments are undefined; the destructor releases every cell.
struct ZVLocalArgs {
    int32_t m_argCount;  // number of argument cells
    ZVRValue* m_cells;   // the m_argCount cells

    // The block lives inside the object for up to this many cells (every call of a script
    // builds one, and most take few arguments); larger blocks come from ZVAlloc.
    static constexpr int kInlineCells = 8;

    ZVLocalArgs(int count, int capacity, ZVRValue** arguments) {
        if (count <= capacity && capacity <= kInlineCells) [[likely]] {
            // The usual call: no more arguments than declared, the block inside the object. The
            // declared count is a constant where a compiled script's frame is built, so the
            // copies unroll there into one per parameter.
            Fill(InlineCells(), capacity, count, arguments);
            return;
        }
        if (count < 0) count = 0;
        int n = count > capacity ? count : capacity;
        Fill(n <= kInlineCells ? InlineCells() : AllocBlock(n), n, count, arguments);
    }
    // The cells die with the object: each releases what it holds.
    ~ZVLocalArgs() { Release<0>(); }
    // Releases every cell and the block now, leaving no cells. A frame that knows the count its
    // script declares names it, and the usual block of that many cells is released cell by cell
    // without a loop; the destructor that follows then finds nothing left.
    template <int Usual>
    void Release() {
        if (Usual > 0 && Usual <= kInlineCells && m_argCount == Usual) [[likely]] {
            // So few cells always lie inside the object.
            for (int i = 0; i < Usual; ++i) FREE_RValue(&m_cells[i]);
        } else {
            for (int i = 0; i < m_argCount; ++i) FREE_RValue(&m_cells[i]);
            if (m_cells != InlineCells()) [[unlikely]]
                FreeBlock(m_cells);
        }
        m_argCount = 0;
        m_cells = InlineCells();
    }
    ZVLocalArgs(const ZVLocalArgs&) = delete;
    ZVLocalArgs& operator=(const ZVLocalArgs&) = delete;

    ZVRValue& operator[](int index) { return m_cells[index]; }

private:
    ZVRValue* InlineCells() { return reinterpret_cast<ZVRValue*>(m_inline); }

    // Lays out n cells in the block: copies of the count passed values (the copy rule: references
    // taken, the write barrier passed), then undefined ones. The cells are plain bits until here:
    // each is written whole, never assigned over.
    void Fill(ZVRValue* cells, int n, int count, ZVRValue** arguments) {
        m_argCount = n;
        m_cells = cells;
        for (int i = 0; i < n; ++i) {
            RValue* cell = &cells[i];
            if (i < count) {
                const RValue* source = arguments[i];
                cell->kind = source->kind;
                cell->flags = source->flags;
                cell->val64 = source->val64;
                if (KIND_IsCounted(cell->kind)) [[unlikely]]
                    COPY_RValue_do__Post(cell, source);
            } else {
                RValue_SetUndefined(cell);
            }
        }
    }
    static ZVRValue* AllocBlock(int n);
    static void FreeBlock(ZVRValue* block);

    alignas(16) unsigned char m_inline[kInlineCells * sizeof(RValue)];
};

// Class name of local-variable blocks.
constexpr const char kLocalsClassName[] = "Locals";
// A block of n local variables of a call: a struct of n slots without prototype.
ZVObjectBase* ZVAllocLocalStackNew(int32_t count);
// The locals of a bytecode call: a block of `count` variables whose parent (its prototype, which
// the enclosing-locals walk follows) is the function's captured scope when it has one.
ZVObjectBase* ZVAllocLocals(int32_t count, ZVObjectBase* scope);
// Frees a locals block a call made (after taking it out of every generation's roots).
void ZVFreeLocals(ZVObjectBase* locals);
// Stamps an object with the collector's current counter (null is ignored).
void MarkObjectAsCurrent(ZVObjectBase* object);
