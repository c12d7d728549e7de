// The run-length code tables of T.4 fax coding, as the codecs use them:
// encode tables of bit strings ready to be shifted out least significant bit
// first, decode trees, and the lookup tables the decoders walk instead of
// the trees.
#pragma once

#include <cstdint>

namespace T4 {

enum { kWhite = 0, kBlack = 1 };

// One code of an encode table: the code with its bits reversed, so that
// its first bit is bit 0, and its length in bits.
struct Code {
    uint16_t bits;
    uint16_t length;
};

// 92 entries per colour: terminating codes 0..63, make-up codes 64..1728
// (entries 64..90), entry 91 the empty code.
enum { kEncodeEntries = 92, kEmptyEntry = 91 };
const Code* EncodeTable(int colour);

// Extended make-up codes 1792..2560, shared by both colours (13 entries).
enum { kExtendedMakeUpCount = 13, kLongestMakeUp = 2560 };
const Code& ExtendedMakeUp(int run);   // run is a multiple of 64, 1792..2560

// The whole code of every run below kRunCodeRuns, make-up code and
// terminating code joined (at most 25 bits, first bit in bit 0): one table
// read and one shift per run when coding.
enum { kRunCodeRuns = kLongestMakeUp + 64 };
struct RunCode {
    uint32_t bits;
    uint32_t length;
};
const RunCode* RunCodeTable(int colour);

// Decode trees: a node has two children, for bit 0 and bit 1. A child above
// 0 is the index of the next node, 0x8000 + run is a leaf, -1 an EOL and -2
// an invalid code. The node reached after eleven zeros leads to itself on a
// 0, so any number of fill zeros is taken in before an EOL.
enum { kLeafBase = 0x8000, kEolChild = -1, kInvalidChild = -2 };
int TreeNodeCount(int colour);
int16_t TreeChild(int colour, int node, int bit);

// Eleven zeros and a 1 never occur inside coded lines: wherever they occur,
// whatever code was being read, an EOL ends there (T.4 resynchronises at
// every EOL). The decoders count the zeros a code ends with for this.
enum { kEolZeros = 11 };

// Lookup of the next kLookupBits bits of the stream (first bit in bit 0):
// the outcome of walking the tree from its root over those bits.
enum { kLookupBits = 13 };
enum Kind : uint8_t {
    kTerminating,   // a run below 64: the run ends
    kMakeUp,        // a make-up run: add and go on with the same colour
    kEol,           // an EOL ends within the looked-up bits
    kInvalid,       // an invalid code: drop it, go on at the root
    kZeros          // kLookupBits zeros: an EOL is on its way; skip zeros
};
struct Entry {
    uint16_t run;
    uint8_t length;      // bits the outcome takes
    uint8_t kind : 4;
    uint8_t zeros : 4;   // zeros at the end of those bits (kZeros: 0)
};
const Entry* LookupTable(int colour);   // 1 << kLookupBits entries

// Two-dimensional mode codes, looked up over the next 7 bits.
enum Mode : uint8_t {
    kModePass, kModeHorizontal,
    kModeV0, kModeVR1, kModeVR2, kModeVR3, kModeVL1, kModeVL2, kModeVL3,
    kModePrefix   // 000000: an EOL, an extension code or an invalid code follows
};
enum { kModeBits = 7 };
struct ModeEntry {
    uint8_t mode;
    uint8_t length;
    uint8_t zeros;   // zeros at the end of the code
};
const ModeEntry* ModeTable();   // 1 << kModeBits entries
inline bool IsVertical(int mode)
{
    return unsigned(mode - kModeV0) <= unsigned(kModeVL3 - kModeV0);
}
// -3..3 for the vertical modes.
inline int VerticalOffset(int mode)
{
    static const int8_t offsets[] = {0, 0, 0, 1, 2, 3, -1, -2, -3, 0};
    return offsets[mode];
}

// Mode codes for the writer, first bit in bit 0.
extern const Code kPassCode, kHorizontalCode;
extern const Code kVerticalCode[7];   // index = offset + 3
// The table walked after the prefix 000000: 24 cells, the child of node n
// for bit x in cell n + x; a child of 0 or above is the next node, and the
// outcomes are these.
enum { kAfterPrefixCells = 24 };
enum { kPrefixEol = -1, kPrefixInvalid = -2, kPrefixExtension = -3 };
extern const int32_t kAfterPrefix[kAfterPrefixCells];

}  // namespace T4
