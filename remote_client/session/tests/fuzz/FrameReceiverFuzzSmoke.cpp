// The frame receiver target under another name, so that the smoke test can
// link both targets into one program.
#define LLVMFuzzerTestOneInput FrameReceiverFuzzOneInput
#include "FrameReceiverFuzz.cpp"
