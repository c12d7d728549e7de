// Running-key XOR that hides bytes from casual reading. It is obfuscation
// only: the key is fixed and public, so it protects nothing from anyone who
// looks. Both ends of every use (logon record, link messages, address book
// file) run these two routines with the same starting key.
#pragma once

#include "WinTypes.h"

// The starting value of the running key, one value for the whole system.
constexpr BYTE kScrambleSeed = 0x5A;

// Writes the scrambled form of `length` bytes to `dest`, or over `source`
// when `dest` is null. The key restarts at kScrambleSeed on every call.
void ScrambleBytes(const BYTE* source, BYTE* dest, int length);
void DescrambleBytes(const BYTE* source, BYTE* dest, int length);
