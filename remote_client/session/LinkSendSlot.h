// One queued message of the link's transmitter; eight of them form a
// circle, of which seven can hold messages.
#pragma once

#include "WinTypes.h"

struct LinkSendSlot {
    LinkSendSlot* next;
    BYTE* start;          // message start in the send ring
    int stored;           // bytes after compression
    BYTE* sendPosition;   // where the next frame's payload starts
    int left;             // bytes still to send
    const BYTE* piece;    // part now being written to the driver
    int pieceLength;
    int frames;
    int unacked;
    int saved;            // uncompressed length minus stored length
    int firstLength;      // payload up to the ring end...
    int secondLength;     // ... and from the ring start
    int writeFlag;
    WORD messageFlags;
    BYTE sendState;       // 3 header, 2 first piece, 1 second piece, 0 idle
};
