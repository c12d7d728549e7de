// The main frame's table and text rules: help contexts of commands, the
// repair of a saved dock layout, and the viewer's DDE commands.
#pragma once

#include "Framework.h"

#include <cstddef>
#include <vector>

// The help context for a command, dialog or prompt id (low 16 bits);
// ids not in the table give the contents topic.
const unsigned kHelpContents = 16200;
const unsigned kHelpOcrEditor = 16246;
unsigned HelpContextFor(unsigned nId);

// One saved bar of a dock layout: its id, the dock bar it was last docked
// in, and for dock bars the ids of their bars (0 ends a row, id + 0x10000
// keeps a place for a hidden bar).
struct DockRecord
{
    unsigned nBarId;
    unsigned nLastDockId;
    std::vector<unsigned> bars;
};
// Places kept in dock bars the bar was not last docked in go, repeated
// ids go, and each list ends in exactly one 0 (an empty list stays empty).
void RepairDockRecords(std::vector<DockRecord>& records);

// The command text of a DDE execute block of nSize bytes: FALSE when no
// terminating NUL lies inside the block.
BOOL ReadDdeCommand(const void* pBlock, size_t nSize, CString& command);

enum DdeVerb
{
    kDdeBracketed,      // "[...]": the shell's commands
    kDdeOpen,           // "open " + path (path may be empty)
    kDdeQueryClose,
    kDdeClose,
    kDdeMinimize,
    kDdeUnknown,
};
DdeVerb ParseDdeCommand(const CString& command, CString& argument);
