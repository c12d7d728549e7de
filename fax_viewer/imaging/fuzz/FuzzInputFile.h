// A fuzz input as a memory file of its own bytes, for the filters under test
// to attach to.
#pragma once

#include "Framework.h"

#include <cstddef>
#include <cstdint>

class CFuzzInputFile : public CMemFile
{
public:
    CFuzzInputFile(const uint8_t* data, size_t size)
    {
        if (size > 0)
            Write(data, UINT(size));
        SeekToBegin();
    }
};
