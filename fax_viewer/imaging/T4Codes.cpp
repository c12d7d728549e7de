/*
 * Turns the printed code tables into the forms that coding and decoding use. The run codes are
 * bit-reversed into the encode tables, from which the joined run codes are made, and are also
 * entered into one decode tree per colour, which is then walked for every 13-bit pattern to fill
 * the lookup table. These forms are built on first use inside function-local statics, and later
 * calls hand out the same data. The mode codes stand here twice, as printed for the reading table
 * and already reversed for the writer, so a change to one must be made in the other.
 */
#include "T4Codes.h"

#include <cstddef>
#include <vector>

namespace T4 {
namespace {

// The codes of T.4 Tables 1, 2 and 3 as they are printed: value with the
// first bit as the most significant of `length` bits.
struct PrintedCode {
    uint16_t value;
    uint8_t length;
};

// The index is the run length, so the order matters: entry 2 is the code of a white run of two.
// Encode tables and decode tree both read this array and therefore agree.
const PrintedCode kWhiteTerminating[64] = {
    {0b00110101, 8}, {0b000111, 6},   {0b0111, 4},     {0b1000, 4},
    {0b1011, 4},     {0b1100, 4},     {0b1110, 4},     {0b1111, 4},
    {0b10011, 5},    {0b10100, 5},    {0b00111, 5},    {0b01000, 5},
    {0b001000, 6},   {0b000011, 6},   {0b110100, 6},   {0b110101, 6},
    {0b101010, 6},   {0b101011, 6},   {0b0100111, 7},  {0b0001100, 7},
    {0b0001000, 7},  {0b0010111, 7},  {0b0000011, 7},  {0b0000100, 7},
    {0b0101000, 7},  {0b0101011, 7},  {0b0010011, 7},  {0b0100100, 7},
    {0b0011000, 7},  {0b00000010, 8}, {0b00000011, 8}, {0b00011010, 8},
    {0b00011011, 8}, {0b00010010, 8}, {0b00010011, 8}, {0b00010100, 8},
    {0b00010101, 8}, {0b00010110, 8}, {0b00010111, 8}, {0b00101000, 8},
    {0b00101001, 8}, {0b00101010, 8}, {0b00101011, 8}, {0b00101100, 8},
    {0b00101101, 8}, {0b00000100, 8}, {0b00000101, 8}, {0b00001010, 8},
    {0b00001011, 8}, {0b01010010, 8}, {0b01010011, 8}, {0b01010100, 8},
    {0b01010101, 8}, {0b00100100, 8}, {0b00100101, 8}, {0b01011000, 8},
    {0b01011001, 8}, {0b01011010, 8}, {0b01011011, 8}, {0b01001010, 8},
    {0b01001011, 8}, {0b00110010, 8}, {0b00110011, 8}, {0b00110100, 8},
};

// Runs 64, 128 ... 1728.
const PrintedCode kWhiteMakeUp[27] = {
    {0b11011, 5},     {0b10010, 5},     {0b010111, 6},    {0b0110111, 7},
    {0b00110110, 8},  {0b00110111, 8},  {0b01100100, 8},  {0b01100101, 8},
    {0b01101000, 8},  {0b01100111, 8},  {0b011001100, 9}, {0b011001101, 9},
    {0b011010010, 9}, {0b011010011, 9}, {0b011010100, 9}, {0b011010101, 9},
    {0b011010110, 9}, {0b011010111, 9}, {0b011011000, 9}, {0b011011001, 9},
    {0b011011010, 9}, {0b011011011, 9}, {0b010011000, 9}, {0b010011001, 9},
    {0b010011010, 9}, {0b011000, 6},    {0b010011011, 9},
};

const PrintedCode kBlackTerminating[64] = {
    {0b0000110111, 10},   {0b010, 3},           {0b11, 2},            {0b10, 2},
    {0b011, 3},           {0b0011, 4},          {0b0010, 4},          {0b00011, 5},
    {0b000101, 6},        {0b000100, 6},        {0b0000100, 7},       {0b0000101, 7},
    {0b0000111, 7},       {0b00000100, 8},      {0b00000111, 8},      {0b000011000, 9},
    {0b0000010111, 10},   {0b0000011000, 10},   {0b0000001000, 10},   {0b00001100111, 11},
    {0b00001101000, 11},  {0b00001101100, 11},  {0b00000110111, 11},  {0b00000101000, 11},
    {0b00000010111, 11},  {0b00000011000, 11},  {0b000011001010, 12}, {0b000011001011, 12},
    {0b000011001100, 12}, {0b000011001101, 12}, {0b000001101000, 12}, {0b000001101001, 12},
    {0b000001101010, 12}, {0b000001101011, 12}, {0b000011010010, 12}, {0b000011010011, 12},
    {0b000011010100, 12}, {0b000011010101, 12}, {0b000011010110, 12}, {0b000011010111, 12},
    {0b000001101100, 12}, {0b000001101101, 12}, {0b000011011010, 12}, {0b000011011011, 12},
    {0b000001010100, 12}, {0b000001010101, 12}, {0b000001010110, 12}, {0b000001010111, 12},
    {0b000001100100, 12}, {0b000001100101, 12}, {0b000001010010, 12}, {0b000001010011, 12},
    {0b000000100100, 12}, {0b000000110111, 12}, {0b000000111000, 12}, {0b000000100111, 12},
    {0b000000101000, 12}, {0b000001011000, 12}, {0b000001011001, 12}, {0b000000101011, 12},
    {0b000000101100, 12}, {0b000001011010, 12}, {0b000001100110, 12}, {0b000001100111, 12},
};

// Entry i stands for a run of 64 * (i + 1), as in the white table: entry 0 is 64 and entry 26 is
// 1728.
const PrintedCode kBlackMakeUp[27] = {
    {0b0000001111, 10},    {0b000011001000, 12},  {0b000011001001, 12},  {0b000001011011, 12},
    {0b000000110011, 12},  {0b000000110100, 12},  {0b000000110101, 12},  {0b0000001101100, 13},
    {0b0000001101101, 13}, {0b0000001001010, 13}, {0b0000001001011, 13}, {0b0000001001100, 13},
    {0b0000001001101, 13}, {0b0000001110010, 13}, {0b0000001110011, 13}, {0b0000001110100, 13},
    {0b0000001110101, 13}, {0b0000001110110, 13}, {0b0000001110111, 13}, {0b0000001010010, 13},
    {0b0000001010011, 13}, {0b0000001010100, 13}, {0b0000001010101, 13}, {0b0000001011010, 13},
    {0b0000001011011, 13}, {0b0000001100100, 13}, {0b0000001100101, 13},
};

// Runs 1792, 1856 ... 2560, the same for both colours.
const PrintedCode kExtendedMakeUp[kExtendedMakeUpCount] = {
    {0b00000001000, 11},  {0b00000001100, 11},  {0b00000001101, 11},  {0b000000010010, 12},
    {0b000000010011, 12}, {0b000000010100, 12}, {0b000000010101, 12}, {0b000000010110, 12},
    {0b000000010111, 12}, {0b000000011100, 12}, {0b000000011101, 12}, {0b000000011110, 12},
    {0b000000011111, 12},
};

// Mirrors the code within its own length, not within 16 bits, so the first bit to send lands in
// bit 0. White run 2 is printed 0111 (7) and becomes 1110 (14), still 4 bits long.
Code Reversed(PrintedCode c)
{
    uint16_t bits = 0;
    for (int i = 0; i < c.length; ++i)
        if (c.value & (1u << (c.length - 1 - i)))
            bits |= uint16_t(1u << i);
    return Code{bits, c.length};
}

struct EncodeTables {
    Code table[2][kEncodeEntries];
    Code extended[kExtendedMakeUpCount];
    EncodeTables()
    {
        const PrintedCode* term[2] = {kWhiteTerminating, kBlackTerminating};
        const PrintedCode* makeUp[2] = {kWhiteMakeUp, kBlackMakeUp};
        for (int colour = 0; colour < 2; ++colour) {
            for (int i = 0; i < 64; ++i)
                table[colour][i] = Reversed(term[colour][i]);
            for (int i = 0; i < 27; ++i)
                table[colour][64 + i] = Reversed(makeUp[colour][i]);
            // Length 0 makes this entry add no bits when it is shifted out. It sits right behind
            // the last make-up code, at 64 + 27 = 91.
            table[colour][kEmptyEntry] = Code{0, 0};
        }
        for (int i = 0; i < kExtendedMakeUpCount; ++i)
            extended[i] = Reversed(kExtendedMakeUp[i]);
    }
};

// Being a local static, the tables are complete before anyone reads them, including the
// RunCodeTables constructor, whatever the order in which other static objects are initialised.
const EncodeTables& Encode()
{
    static const EncodeTables tables;
    return tables;
}

// Joins codes for runs 0 to 2623, the longest make-up run plus the longest terminating run. White
// run 200 takes make-up 192 (010111) and terminating 8 (10011): reversed they are 58 and 25,
// giving 58 + (25 << 6) = 1658 in 11 bits.
struct RunCodeTables {
    RunCode table[2][kRunCodeRuns];
    RunCodeTables()
    {
        const EncodeTables& codes = Encode();
        for (int colour = 0; colour < 2; ++colour) {
            for (int run = 0; run < kRunCodeRuns; ++run) {
                // For runs below 64 this stays empty, so the shift below is by 0 and the
                // terminating code stands alone.
                Code makeUp{0, 0};
                // Run 2000 rounds down to 1984, which is extended entry (1984 - 1792) / 64 = 3,
                // and leaves 16 for the terminating code.
                if (run >= 1792)
                    makeUp = codes.extended[(run / 64 * 64 - 1792) / 64];
                else if (run >= 64)
                    makeUp = codes.table[colour][63 + run / 64];
                // Taken even when the remainder is 0: a run of 64 still needs the terminating code
                // of run 0, because a make-up code does not end a run.
                const Code& term = codes.table[colour][run % 64];
                table[colour][run] = RunCode{uint32_t(makeUp.bits) | uint32_t(term.bits) << makeUp.length,
                                             uint32_t(makeUp.length) + term.length};
            }
        }
    }
};

// A decode tree built from the printed codes, in the node form above.
struct Tree {
    std::vector<int16_t> child;   // 2 cells per node

    // Both children start out as invalid, so every path that no code fills in later is reported as
    // an invalid code. Growing the vector may move it, so no reference into child may be held
    // across this call.
    int NewNode()
    {
        child.push_back(kInvalidChild);
        child.push_back(kInvalidChild);
        return int(child.size() / 2 - 1);
    }

    // Walks the code from its first printed bit, creating missing nodes on the way, and puts the
    // leaf in the cell of the last bit. This relies on no code being the beginning of another;
    // otherwise a leaf would be overwritten.
    void Add(PrintedCode c, int16_t leaf)
    {
        int node = 0;
        for (int i = 0; i < c.length; ++i) {
            std::size_t cell = 2 * std::size_t(node) + ((c.value >> (c.length - 1 - i)) & 1);
            if (i == c.length - 1) {
                child[cell] = leaf;
                return;
            }
            // Zero can never be a real child, since node 0 is the root, so a positive value alone
            // means that the node exists.
            if (child[cell] <= 0) {
                // The index is fetched before child[cell] is evaluated, because NewNode may
                // reallocate the vector.
                int16_t fresh = int16_t(NewNode());
                child[cell] = fresh;
            }
            node = child[cell];
        }
    }

    explicit Tree(int colour)
    {
        NewNode();   // the root
        const PrintedCode* term = colour == kWhite ? kWhiteTerminating : kBlackTerminating;
        const PrintedCode* makeUp = colour == kWhite ? kWhiteMakeUp : kBlackMakeUp;
        // As int16_t the leaves run from -32768 (run 0) to -30208 (run 2560), well clear of the
        // markers -1 and -2.
        for (int run = 0; run < 64; ++run)
            Add(term[run], int16_t(kLeafBase + run));
        for (int i = 0; i < 27; ++i)
            Add(makeUp[i], int16_t(kLeafBase + 64 * (i + 1)));
        for (int i = 0; i < kExtendedMakeUpCount; ++i)
            Add(kExtendedMakeUp[i], int16_t(kLeafBase + 1792 + 64 * i));
        // Eight, nine or ten zeros and a 1 are invalid (no code has them);
        // eleven zeros and a 1 are an EOL, and further zeros are fill.
        int node = 0;
        // Follows the 0 branch eleven times, sharing the nodes of codes that begin with zeros and
        // adding the rest. Added nodes keep their invalid 1 branch.
        for (int zeros = 0; zeros < 11; ++zeros) {
            int16_t next = child[2 * node];
            if (next <= 0) {
                next = int16_t(NewNode());
                child[2 * node] = next;
            }
            node = next;
        }
        child[2 * node] = int16_t(node);
        child[2 * node + 1] = kEolChild;
    }
};

const Tree& DecodeTree(int colour)
{
    // Both trees are built on the first call, whichever colour is asked for.
    static const Tree white(kWhite), black(kBlack);
    return colour == kWhite ? white : black;
}

// Zeros at the end of the first `length` bits of `bits` (first bit in bit 0).
uint8_t TrailingZeros(uint32_t bits, int length)
{
    uint8_t zeros = 0;
    // Counts back from the last bit read. Bits 0011 with length 4 give 2; if all are zero, the
    // count stops at length.
    while (zeros < length && !(bits >> (length - 1 - zeros) & 1))
        ++zeros;
    return zeros;
}

// Fills each index with the first outcome met on the walk, so a short code fills every index that
// starts with it. White run 3 (1000) owns all 512 indexes whose low four bits are 0001, each with
// length 4 and zeros 3.
std::vector<Entry> BuildLookup(int colour)
{
    const Tree& tree = DecodeTree(colour);
    std::vector<Entry> table(1u << kLookupBits);
    for (uint32_t index = 0; index < table.size(); ++index) {
        int node = 0;
        // This default survives only for index 0: the longest code has 13 bits, so any other
        // pattern reaches a leaf, an EOL or an invalid child within the loop.
        Entry e{0, kLookupBits, kZeros, 0};
        for (int i = 0; i < kLookupBits; ++i) {
            int16_t next = tree.child[2 * node + ((index >> i) & 1)];
            uint8_t length = uint8_t(i + 1);
            uint8_t zeros = TrailingZeros(index, length);
            if (next == kEolChild) {
                e = Entry{0, length, kEol, zeros};
                break;
            }
            if (next == kInvalidChild) {
                e = Entry{0, length, kInvalid, zeros};
                break;
            }
            if (next < 0) {   // a leaf: 0x8000 + run, negative as int16_t
                // Going through uint16_t undoes the sign: the leaf 0x8040 gives run 64, which
                // counts as a make-up code.
                uint16_t run = uint16_t(uint16_t(next) - kLeafBase);
                e = Entry{run, length, uint8_t(run < 64 ? kTerminating : kMakeUp), zeros};
                break;
            }
            node = next;
        }
        table[index] = e;
    }
    return table;
}

// The order must follow the Mode enum, because BuildModeLookup stores the position in this array
// as the mode.
const PrintedCode kModeCodes[] = {
    {0b0001, 4},    // pass
    {0b001, 3},     // horizontal
    {0b1, 1},       // V0
    {0b011, 3},     // VR1
    {0b000011, 6},  // VR2
    {0b0000011, 7}, // VR3
    {0b010, 3},     // VL1
    {0b000010, 6},  // VL2
    {0b0000010, 7}, // VL3
    {0b000000, 6},  // prefix
};

// The ten codes are prefix-free and together cover all 128 patterns, so each index matches exactly
// one of them. V0, a single 1, takes the 64 odd indexes.
std::vector<ModeEntry> BuildModeLookup()
{
    std::vector<ModeEntry> table(1u << kModeBits);
    for (uint32_t index = 0; index < table.size(); ++index) {
        for (int mode = 0; mode <= kModePrefix; ++mode) {
            Code c = Reversed(kModeCodes[mode]);
            // Compares only the low c.length bits; the bits above them belong to whatever follows
            // the mode code in the stream.
            if ((index & ((1u << c.length) - 1)) == c.bits) {
                table[index] = ModeEntry{uint8_t(mode), uint8_t(c.length),
                                         TrailingZeros(index, c.length)};
                break;
            }
        }
    }
    return table;
}

}  // namespace

const Code* EncodeTable(int colour)
{
    return Encode().table[colour & 1];
}

// There is no range check. Run 1792 gives entry 0 and run 2560 entry 12; a smaller make-up run
// must be taken from EncodeTable instead.
const Code& ExtendedMakeUp(int run)
{
    return Encode().extended[(run - 1792) / 64];
}

const RunCode* RunCodeTable(int colour)
{
    static const RunCodeTables tables;
    return tables.table[colour & 1];
}

int TreeNodeCount(int colour)
{
    return int(DecodeTree(colour).child.size() / 2);
}

// Node must be below TreeNodeCount and bit 0 or 1. Only a result above 0 may be passed back in as
// the next node.
int16_t TreeChild(int colour, int node, int bit)
{
    return DecodeTree(colour).child[2 * node + bit];
}

// The vectors are never changed after they are built, so the pointer stays valid for the rest of
// the program and can be fetched once before a decoding loop.
const Entry* LookupTable(int colour)
{
    static const std::vector<Entry> white = BuildLookup(kWhite);
    static const std::vector<Entry> black = BuildLookup(kBlack);
    return colour == kWhite ? white.data() : black.data();
}

const ModeEntry* ModeTable()
{
    static const std::vector<ModeEntry> table = BuildModeLookup();
    return table.data();
}

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be private to this source file. The values are already reversed:
// pass is printed 0001 and stored as 8.
const Code kPassCode = {0x8, 4};
const Code kHorizontalCode = {0x4, 3};
// Ordered by offset from -3 to 3, unlike the Mode enum, which starts with V0 and lists the right
// offsets before the left ones.
const Code kVerticalCode[7] = {
    {0x20, 7}, {0x10, 6}, {0x02, 3},   // VL3, VL2, VL1
    {0x01, 1},                          // V0
    {0x06, 3}, {0x30, 6}, {0x60, 7},   // VR1, VR2, VR3
};

// Nodes (two cells each): 0 root; 2, 4, 6 after 1, 11, 111; 8 after 0;
// 10 after 00; 12, 14, 16 after 001, 0011, 00111; 18, 20, 22 after
// 000, 0000, 00000 (the last loops on further zeros).
const int32_t kAfterPrefix[kAfterPrefixCells] = {
    8, 2,                                // root
    kPrefixInvalid, 4,                   // 1
    kPrefixInvalid, 6,                   // 11
    kPrefixInvalid, kPrefixExtension,    // 111: 0000001111
    10, kPrefixInvalid,                  // 0
    18, 12,                              // 00
    kPrefixInvalid, 14,                  // 001
    kPrefixInvalid, 16,                  // 0011
    kPrefixInvalid, kPrefixExtension,    // 00111: 000000001111
    20, kPrefixInvalid,                  // 000
    22, kPrefixInvalid,                  // 0000
    22, kPrefixEol,                      // 00000 and more zeros, then 1
};

}  // namespace T4
