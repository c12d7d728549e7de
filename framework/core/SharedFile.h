// A memory file kept in one global memory block, so that the block can be
// handed to the clipboard or to another owner. The file keeps the block
// locked while it holds it and frees it on Close unless it was detached.
#pragma once

#include "GlobalMemory.h"
#include "MemFile.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Hands the block (unlocked) to the caller and empties the file.
    HGLOBAL Detach();
    // Takes a block: the file's content is the whole block, which the file
    // now owns; with bAllowGrow FALSE writing past it throws.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(DWORD nBytes) override;
    BYTE* Realloc(BYTE* lpMem, DWORD nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory;
    BOOL m_bAllowGrow;
};
