/*
 * Builds the global memory functions for systems other than Windows on top of malloc, with one
 * process-wide table of blocks. Each public function takes the heap's mutex, looks the handle up
 * and works on the Block record it finds. Two maps are kept in step: handle to record for every
 * block, and data address to handle for blocks that currently have data. Discarding frees the data
 * but keeps the record, so the handle survives and GlobalReAlloc can give it data again.
 */
#include "GlobalMemory.h"

#ifndef _WIN32

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// One block. A fixed block's handle is its data pointer, as on Windows; a
// moveable block's handle is the address of this record, which stays put
// while the data moves.
struct Block {
    UINT flags;
    SIZE_T size;
    unsigned lockCount;
    bool discarded;
    void* data;
};

struct Heap {
    // Not recursive: a public function that called another one while holding it would deadlock.
    // The helpers below take no lock and rely on their caller for it.
    std::mutex mutex;
    std::unordered_map<HGLOBAL, Block*> byHandle;
    std::unordered_map<const void*, HGLOBAL> byData;
};

Heap& TheHeap()
{
    static Heap heap;
    return heap;
}

Block* Find(Heap& heap, HGLOBAL hMem)
{
    auto it = heap.byHandle.find(hMem);
    return it == heap.byHandle.end() ? NULL : it->second;
}

bool IsMoveable(const Block* block)
{
    return (block->flags & GMEM_MOVEABLE) != 0;
}

// Data of at least one byte, so that a zero-size block still has an address.
void* AllocData(SIZE_T bytes, bool zero)
{
    void* data = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    return data;
}

// The caller must hold the mutex and have checked that the block is unlocked. The address leaves
// byData before it is freed, since malloc may hand the same address to another block.
void Discard(Heap& heap, Block* block)
{
    heap.byData.erase(block->data);
    std::free(block->data);
    block->data = NULL;
    block->size = 0;
    block->discarded = true;
}

}

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = new Block{uFlags, dwBytes, 0, false, NULL};
    bool moveable = IsMoveable(block);
    if (moveable && dwBytes == 0) {
        // A moveable block of size 0 starts out discarded, as on Windows.
        block->discarded = true;
    } else {
        // A fixed block of size 0 still gets one byte here, because its address has to serve as
        // the handle.
        block->data = AllocData(dwBytes, (uFlags & GMEM_ZEROINIT) != 0);
        if (block->data == NULL) {
            delete block;
            return NULL;
        }
    }
    HGLOBAL handle = moveable ? (HGLOBAL)block : (HGLOBAL)block->data;
    heap.byHandle[handle] = block;
    if (block->data != NULL)
        heap.byData[block->data] = handle;
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, hMem);
    if (block == NULL)
        return NULL;
    // With GMEM_MODIFY the size is ignored and only the discardable bit of a moveable block can
    // change; a fixed block is left as it is.
    if (uFlags & GMEM_MODIFY) {
        if (IsMoveable(block))
            block->flags = (block->flags & ~GMEM_DISCARDABLE) | (uFlags & GMEM_DISCARDABLE);
        return hMem;
    }
    if (dwBytes == 0 && IsMoveable(block)) {
        // Discarding: only an unlocked block can lose its data.
        if (block->lockCount != 0)
            return NULL;
        if (!block->discarded)
            Discard(heap, block);
        return hMem;
    }
    if (!IsMoveable(block) && dwBytes > block->size)
        return NULL;   // a fixed block never moves
    // A discarded block has no data to resize and gets a fresh allocation. Resizing may move the
    // data of a moveable block, so pointers from earlier GlobalLock calls must be fetched again.
    void* data = block->data != NULL ? std::realloc(block->data, dwBytes ? dwBytes : 1)
                                     : AllocData(dwBytes, false);
    // Nothing has been changed yet, so on failure the block keeps its old data, size and map
    // entries.
    if (data == NULL)
        return NULL;
    if (block->data != NULL)
        heap.byData.erase(block->data);
    // Only the added part is cleared: growing from 10 to 16 bytes zeroes bytes 10 to 15. A
    // discarded block has size 0, so all of it is cleared.
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > block->size)
        std::memset((char*)data + block->size, 0, dwBytes - block->size);
    block->data = data;
    block->size = dwBytes;
    block->discarded = false;
    heap.byData[data] = hMem;
    return hMem;
}

// Returns NULL on success and the handle itself when it is unknown. The lock count is not
// consulted.
HGLOBAL GlobalFree(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, hMem);
    if (block == NULL)
        return hMem;
    if (block->data != NULL)
        heap.byData.erase(block->data);
    heap.byHandle.erase(hMem);
    std::free(block->data);
    delete block;
    return NULL;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, hMem);
    if (block == NULL || block->discarded)
        return NULL;
    // The count stops at 255 so that it fits the low byte of GlobalFlags. Fixed blocks are never
    // counted.
    if (IsMoveable(block) && block->lockCount < GMEM_LOCKCOUNT)
        ++block->lockCount;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, hMem);
    if (block == NULL || block->lockCount == 0)
        return FALSE;
    --block->lockCount;
    // TRUE means the block is still locked. FALSE covers the last unlock as well as an unknown
    // handle or a block that was not locked.
    return block->lockCount != 0;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, hMem);
    return block == NULL || block->discarded ? 0 : block->size;
}

UINT GlobalFlags(HGLOBAL hMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    Block* block = Find(heap, hMem);
    if (block == NULL)
        return GMEM_INVALID_HANDLE;
    // The parts occupy separate bits: a discardable block locked twice gives 0x0102, and a
    // discarded one gives 0x4100.
    return block->lockCount | (block->flags & GMEM_DISCARDABLE) | (block->discarded ? GMEM_DISCARDED : 0);
}

HGLOBAL GlobalHandle(LPCVOID pMem)
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    auto it = heap.byData.find(pMem);
    return it == heap.byData.end() ? NULL : it->second;
}

int GlobalTestDiscardAll()
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    int count = 0;
    for (auto& entry : heap.byHandle) {
        Block* block = entry.second;
        if ((block->flags & GMEM_DISCARDABLE) && IsMoveable(block) && block->lockCount == 0 && !block->discarded) {
            // Safe inside the loop because Discard changes byData and the record, not the byHandle
            // map being walked.
            Discard(heap, block);
            ++count;
        }
    }
    return count;
}

int GlobalTestBlockCount()
{
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> guard(heap.mutex);
    return (int)heap.byHandle.size();
}

#endif
