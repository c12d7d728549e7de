// Copies a version-2 toolbar file to a version-3 file record by record,
// renumbering the command ids that changed.
#pragma once
#include "ByteStream.h"

// True when the header and every button the header counts were copied.
// The header is copied as it stands, magic included.
bool ConvertToolbarV2ToV3(ByteSource& source, ByteSink& target);
