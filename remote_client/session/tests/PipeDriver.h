// An in-process link driver: two ends of a byte pipe, reached through the
// same entry-point table as a driver library, that can drop, duplicate,
// corrupt, truncate and delay whole frames and take writes in pieces.
#pragma once

#include "LinkDriver.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

struct PipeFaults {
    int dropPercent = 0;
    int duplicatePercent = 0;
    int corruptPercent = 0;
    int truncatePercent = 0;
    int delayPercent = 0;
    bool partialWrites = false;
};

struct PipeEnd {
    PipeEnd* peer = nullptr;
    std::deque<BYTE> inbox;
    std::vector<BYTE> unit;  // the frame being written, committed when the next one starts
    std::vector<std::pair<uint32_t, std::vector<BYTE>>> delayed;
    PipeFaults faults;
    std::mt19937 random{1};
    size_t capacity = 1 << 20;
    int unitsWritten = 0;
    int resets = 0;
    int corruptNextAt = -1;  // the next unit of more bytes than this has that byte flipped
    bool stalled = false;    // nothing reaches this end while set; what is sent waits
    bool created = false;
    bool opened = false;

    void Commit();
    void ReleaseDelayed(bool all);
};

// The fake clock every pipe test runs on (milliseconds; starts just before
// the counter wraps).
extern uint32_t g_pipeNow;
DWORD PipeClock();

// A loader whose only library is the pipe driver; create() hands out the
// end given here. `missingOrdinal` makes one entry point absent.
struct PipeLibrary {
    static PipeEnd* nextEnd;
    static int missingOrdinal;
    static bool failLoad;
    static bool failCreate;
    static int loads;
    static int releases;
};
const LinkDriverLoader* PipeLoader();

// Direct access for the host's side.
int PipeRead(PipeEnd* end, BYTE* buffer, int max);
int PipeWrite(PipeEnd* end, const BYTE* buffer, int count, int flag);
