// A message for link tests: odd seeds give noise, even seeds rows of text.
#pragma once

#include "WinTypes.h"

#include <random>
#include <vector>

inline std::vector<BYTE> TestMessage(int length, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<BYTE> message(length);
    for (int i = 0; i < length; ++i)
        message[i] = seed % 2 ? (BYTE)random() : (BYTE)("screen row "[i % 11]);
    return message;
}
