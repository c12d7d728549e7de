/*
 * Joins two ends in memory and offers them through the function table of a loadable link driver,
 * so that link code can run without a real line. Written bytes gather in the sender's unit; the
 * next header, or a read at the other end, commits it to the peer's inbox, and faults are applied
 * at that point. The static PipeLibrary fields choose the end handed out and make loading steps
 * fail, so they must be set before the driver is loaded. No locks are taken here.
 */
#include "PipeDriver.h"

#include <algorithm>

// Starts 4096 ticks before the 32-bit counter wraps, so advancing it soon takes timeout arithmetic
// across zero.
uint32_t g_pipeNow = 0xFFFFF000u;
DWORD PipeClock() { return g_pipeNow; }

PipeEnd* PipeLibrary::nextEnd = nullptr;
int PipeLibrary::missingOrdinal = 0;
bool PipeLibrary::failLoad = false;
bool PipeLibrary::failCreate = false;
int PipeLibrary::loads = 0;
int PipeLibrary::releases = 0;

namespace {

// A fault set to 0 draws no random number, so it leaves the sequence for the others unchanged.
int Chance(PipeEnd* end, int percent) { return percent > 0 && (int)(end->random() % 100) < percent; }

} // namespace

void PipeEnd::ReleaseDelayed(bool all)
{
    for (auto it = delayed.begin(); it != delayed.end();) {
        // The unsigned difference stays right across the wrap: from 0xFFFFFFF0 to 0x100 is 272
        // ticks, so the frame is released.
        if (all || g_pipeNow - it->first > 200) {
            peer->inbox.insert(peer->inbox.end(), it->second.begin(), it->second.end());
            it = delayed.erase(it);
        } else {
            ++it;
        }
    }
}

void PipeEnd::Commit()
{
    // Reads commit as well, often with nothing pending, and the remainders below need a size above
    // zero.
    if (unit.empty())
        return;
    std::vector<BYTE> frame;
    frame.swap(unit);
    ++unitsWritten;
    if (Chance(this, faults.dropPercent))
        return;
    // Hits one unit and then disarms. If the unit is too short, it stays armed for a later one.
    if (corruptNextAt >= 0 && corruptNextAt < (int)frame.size()) {
        frame[corruptNextAt] ^= 0xFF;
        corruptNextAt = -1;
    }
    // The mask is 1 to 255, not 0, so the byte really changes.
    if (Chance(this, faults.corruptPercent))
        frame[random() % frame.size()] ^= (BYTE)(1 + random() % 255);
    // Leaves 0 to size - 1 bytes, so at least one is lost.
    if (Chance(this, faults.truncatePercent))
        frame.resize(random() % frame.size());
    if (Chance(this, faults.delayPercent)) {
        delayed.push_back({g_pipeNow, frame});
        return;
    }
    peer->inbox.insert(peer->inbox.end(), frame.begin(), frame.end());
    if (Chance(this, faults.duplicatePercent))
        peer->inbox.insert(peer->inbox.end(), frame.begin(), frame.end());
    // Overdue frames go in behind the newer one, which puts them out of order.
    ReleaseDelayed(false);
}

int PipeRead(PipeEnd* end, BYTE* buffer, int max)
{
    // A stalled end returns before the commit, so the peer's unit stays where it is.
    if (end->stalled)
        return 0;
    end->peer->Commit();
    end->peer->ReleaseDelayed(false);
    int count = (int)std::min<size_t>(max, end->inbox.size());
    std::copy(end->inbox.begin(), end->inbox.begin() + count, buffer);
    end->inbox.erase(end->inbox.begin(), end->inbox.begin() + count);
    return count;
}

int PipeWrite(PipeEnd* end, const BYTE* buffer, int count, int flag)
{
    if (flag == kLinkWriteHeader)
        end->Commit();  // headers (and raw data) start a new unit
    // The new count is not included, so one write may pass the capacity. A return of 0 means that
    // nothing was taken.
    if (end->peer->inbox.size() + end->unit.size() > end->capacity)
        return 0;
    // Takes 1 to count bytes of a payload; headers are not split.
    if (end->faults.partialWrites && flag == kLinkWritePayload && count > 1)
        count = 1 + (int)(end->random() % count);
    end->unit.insert(end->unit.end(), buffer, buffer + count);
    return count;
}

namespace {

void* LINK_CALL PipeCreate()
{
    if (PipeLibrary::failCreate)
        return nullptr;
    PipeEnd* end = PipeLibrary::nextEnd;
    if (end)
        end->created = true;
    return end;
}
void LINK_CALL PipeDestroy(void* handle) { static_cast<PipeEnd*>(handle)->created = false; }
int LINK_CALL PipeOpen(void* handle, int, LinkOpenBlock*)
{
    static_cast<PipeEnd*>(handle)->opened = true;
    return 1;
}
int LINK_CALL PipeClose(void* handle)
{
    static_cast<PipeEnd*>(handle)->opened = false;
    return 0;
}
int LINK_CALL PipeReadEntry(void* handle, BYTE* buffer, int max)
{
    return PipeRead(static_cast<PipeEnd*>(handle), buffer, max);
}
int LINK_CALL PipeWriteEntry(void* handle, const BYTE* buffer, int count, int flag)
{
    return PipeWrite(static_cast<PipeEnd*>(handle), buffer, count, flag);
}
int LINK_CALL PipeStatus(void* handle, LinkStatus* status)
{
    PipeEnd* end = static_cast<PipeEnd*>(handle);
    status->flags = 1;
    status->bytesQueued = (DWORD)end->unit.size();
    return 0;
}
int LINK_CALL PipeReset(void* handle)
{
    ++static_cast<PipeEnd*>(handle)->resets;
    return 0;
}
int LINK_CALL PipeReserved(void*) { return 0; }

int g_module;

void* LoadPipe(const char* fileName)
{
    if (PipeLibrary::failLoad)
        return nullptr;
    ++PipeLibrary::loads;
    return &g_module;
}

void* PipeEntry(void*, int ordinal)
{
    // The default of 0 hides nothing, since the ordinals run from 1 to 9 in table order.
    if (ordinal == PipeLibrary::missingOrdinal)
        return nullptr;
    void* entries[] = {(void*)PipeCreate, (void*)PipeDestroy, (void*)PipeOpen,
                       (void*)PipeClose, (void*)PipeReadEntry, (void*)PipeWriteEntry,
                       (void*)PipeStatus, (void*)PipeReset, (void*)PipeReserved};
    return ordinal >= 1 && ordinal <= 9 ? entries[ordinal - 1] : nullptr;
}

void ReleasePipe(void*) { ++PipeLibrary::releases; }
DWORD PipeLastError() { return 0; }

const LinkDriverLoader kPipeLoader = {LoadPipe, PipeEntry, ReleasePipe, PipeLastError};

} // namespace

const LinkDriverLoader* PipeLoader() { return &kPipeLoader; }
