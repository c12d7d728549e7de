// The conversions of the conversion manager stand-in, one per kind of file
// this system knows. Each writes its target only when the whole file was
// converted, so that a failure leaves the source (even when it is also the
// target) and any earlier target as they were.
#pragma once
#include <windows.h>

#include <string>

struct ConversionOutcome {
    bool converted;
    std::string reason;     // why not, when not
};

// A toolbar file (.dvb) of the earlier installation's version: 2 goes
// through Cobbet and then Brindle, 3 (and 0, unknown) through Brindle.
ConversionOutcome ConvertToolbarFile(const char* source, const char* target, unsigned long version);
// A cover sheet (.cvr) of the older or the current form, written in the
// current one; its pictures keep the paths it names.
ConversionOutcome ConvertCoverSheetFile(const char* source, const char* target);
