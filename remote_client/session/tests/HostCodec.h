// The test host's own, deliberately plain version of the message
// compression: a reference decoder and a simple encoder (runs, brute-force
// matches, the adaptive Huffman model written straight from the rules).
// It shares no code with the client's compressor.
#pragma once

#include "HostDecoder.h"
#include "HostEncoder.h"
