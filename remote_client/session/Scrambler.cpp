/*
 * Scrambles and restores bytes with an XOR key that starts at kScrambleSeed and grows, modulo 256,
 * by each scrambled byte. Scrambling goes byte by byte, since a key depends on the output just
 * made. Restoring has the scrambled bytes up front, so blocks of 32 and then 16 go through vector
 * code where the processor has it. The block routines return the count done and hand over the key
 * with which the plain loop finishes the tail.
 */
#include "Scrambler.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define SCRAMBLER_AVX2 1
#endif

void ScrambleBytes(const BYTE* source, BYTE* dest, int length)
{
    BYTE* out = dest ? dest : const_cast<BYTE*>(source);
    BYTE key = kScrambleSeed;
    for (int i = 0; i < length; ++i) {
        BYTE scrambled = (BYTE)(source[i] ^ key);
        out[i] = scrambled;
        // For input 41 42 hex, 41 ^ 5A gives 1B and moves the key to 75; then 42 ^ 75 gives 37 and
        // moves it to AC.
        key = (BYTE)(key + scrambled);
    }
}

namespace {

#if SCRAMBLER_AVX2
// Thirty-two keys at a time: the prefix sum within each half, then the low
// half's total added to the high half.
__attribute__((target("avx2"))) int DescrambleBlocksAvx2(const BYTE* source, BYTE* out, int length, BYTE& key)
{
    const __m256i lastByte = _mm256_set1_epi8(15);
    __m256i keys = _mm256_set1_epi8((char)key);
    int i = 0;
    for (; i + 32 <= length; i += 32) {
        __m256i scrambled = _mm256_loadu_si256((const __m256i*)(source + i));
        // The shifts by 1, 2, 4 and 8 double the span summed to 16 bytes. They do not cross the
        // middle of the register, hence the correction after them.
        __m256i sums = _mm256_add_epi8(scrambled, _mm256_slli_si256(scrambled, 1));
        sums = _mm256_add_epi8(sums, _mm256_slli_si256(sums, 2));
        sums = _mm256_add_epi8(sums, _mm256_slli_si256(sums, 4));
        sums = _mm256_add_epi8(sums, _mm256_slli_si256(sums, 8));
        __m256i halfTotals = _mm256_shuffle_epi8(sums, lastByte);
        sums = _mm256_add_epi8(sums, _mm256_permute2x128_si256(halfTotals, halfTotals, 0x08));
        // Moves the sums up one byte across both halves, because a key excludes its own byte: byte
        // 0 gets zero and byte 16 the sum through byte 15.
        __m256i before = _mm256_alignr_epi8(sums, _mm256_permute2x128_si256(sums, sums, 0x08), 15);
        _mm256_storeu_si256((__m256i*)(out + i), _mm256_xor_si256(scrambled, _mm256_add_epi8(keys, before)));
        __m256i total = _mm256_shuffle_epi8(sums, lastByte);
        keys = _mm256_add_epi8(keys, _mm256_permute2x128_si256(total, total, 0x11));
    }
    key = (BYTE)_mm_cvtsi128_si32(_mm256_castsi256_si128(keys));
    return i;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

#if defined(__SSE2__)
// The key at each byte is the seed plus the sum of the scrambled bytes
// before it, so sixteen keys at a time are a prefix sum of the block.
int DescrambleBlocks(const BYTE* source, BYTE* out, int length, BYTE& key)
{
    int i = 0;
#if SCRAMBLER_AVX2
    if (HasAvx2())
        i = DescrambleBlocksAvx2(source, out, length, key);
#endif
    __m128i keys = _mm_set1_epi8((char)key);
    for (; i + 16 <= length; i += 16) {
        __m128i scrambled = _mm_loadu_si128((const __m128i*)(source + i));
        // Bytes 1 2 3 4 become 1 3 5 7 after this step and 1 3 6 10 after the next.
        __m128i sums = _mm_add_epi8(scrambled, _mm_slli_si128(scrambled, 1));
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 2));
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 4));
        sums = _mm_add_epi8(sums, _mm_slli_si128(sums, 8));
        __m128i blockKeys = _mm_add_epi8(keys, _mm_slli_si128(sums, 1));
        _mm_storeu_si128((__m128i*)(out + i), _mm_xor_si128(scrambled, blockKeys));
        // The block's total, in every byte, moves the key on.
        __m128i total = _mm_srli_si128(sums, 15);
        total = _mm_unpacklo_epi8(total, total);
        total = _mm_shufflelo_epi16(total, 0);
        total = _mm_unpacklo_epi64(total, total);
        keys = _mm_add_epi8(keys, total);
    }
    key = (BYTE)_mm_cvtsi128_si32(keys);
    return i;
}
#else
int DescrambleBlocks(const BYTE*, BYTE*, int, BYTE&)
{
    return 0;
}
#endif

}

void DescrambleBytes(const BYTE* source, BYTE* dest, int length)
{
    BYTE* out = dest ? dest : const_cast<BYTE*>(source);
    BYTE key = kScrambleSeed;
    for (int i = DescrambleBlocks(source, out, length, key); i < length; ++i) {
        // Read before the store, which in place overwrites the byte that the key still needs.
        BYTE scrambled = source[i];
        out[i] = (BYTE)(scrambled ^ key);
        key = (BYTE)(key + scrambled);
    }
}
