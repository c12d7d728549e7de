// Constants of the compressed message format, shared by both directions.
#pragma once

#include "WinTypes.h"

constexpr int kMaxMessageBytes = 8192;
constexpr int kNeverCompressedBytes = 8;   // messages this short are sent as they are
constexpr BYTE kStageHuffman = 1;
constexpr BYTE kStageLz = 2;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHistoryZeroBytes = 2;
constexpr int kHistorySlidePosition = 16384;  // both sides slide when the position reaches this
constexpr int kHistoryKeptBytes = 12288;      // ... keeping this much before the position
constexpr int kRunFieldMarker = 0xFF;         // high byte of a match field that means a run
constexpr int kRescaleRatio = 10;
