// The system's GetMessage failing (answering -1) under the library's real
// message loops: the test program's import of GetMessageA is pointed at a
// stand-in that fails the next calls of the thread that asked for it and
// passes every other call on. The library is linked into the program, so
// each of its loops goes through that import.
#pragma once

#include <windows.h>

// The next nCount calls on this thread fail.
void FailNextGetMessage(int nCount = 1);
// Calls still to fail (0 once a loop has met them all).
int PendingGetMessageFailures();
// The quit message waiting in this thread's queue, removed: its exit code,
// or -1 when none waits.
int TakePendingQuit();
