// A TAPI of our own for the tests: the lines a modem list needs, answers
// that grow, damaged names, two countries and two dialing locations (the
// current one in country 49, area "030"). CTapiLines::SetFunctions(&kFake)
// puts it in place of the system's.
#pragma once

#include "TapiLines.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The defaults describe a data modem line that can make calls, so a test changes just the field it
// is about.
struct FakeLine {
    std::string nameBytes;   // as TAPI gives them, NUL or not
    DWORD media = LINEMEDIAMODE_DATAMODEM | LINEMEDIAMODE_INTERACTIVEVOICE;
    DWORD bearer = LINEBEARERMODE_VOICE;
    DWORD features = LINEFEATURE_MAKECALL;
    DWORD format = STRINGFORMAT_ASCII;
    std::string config = "CFG0";
};

struct FakeTapi {
    std::vector<FakeLine> lines;
    // When false, FakeInitialize leaves the caller's count as it was.
    bool writesCount = true;
    // Extra bytes the caps claim to need on the first calls, one per call.
    std::vector<DWORD> neededSteps;
    int capsCalls = 0;
    bool growForever = false;
    bool nameOffsetOutside = false;
    // -1 until the configuration dialog is called; then the device it was called for.
    int configDialogDevice = -1;
    int editCalls = 0;
    bool firstEditTooSmall = false;
    std::string lastEditInput;
};

// Shared by all the fake functions and kept from one test to the next, counters included, so a
// test that relies on the call counts must start from a fresh FakeTapi.
FakeTapi g_fake;

LONG WINAPI FakeInitialize(LPHLINEAPP app, HINSTANCE, LINECALLBACK, LPCSTR, LPDWORD count)
{
    *app = 0x1234;
    if (g_fake.writesCount)
        *count = (DWORD)g_fake.lines.size();
    return 0;
}
LONG WINAPI FakeShutdown(HLINEAPP) { return 0; }
LONG WINAPI FakeNegotiate(HLINEAPP, DWORD dev, DWORD, DWORD, LPDWORD version, LPLINEEXTENSIONID)
{
    *version = 0x10004;
    // The version is written before the device is checked, so it is set even when the device ID is
    // refused.
    return dev < g_fake.lines.size() ? 0 : LINEERR_BADDEVICEID;
}

// Fills a variable-size result: the fixed part, then `tail` after it.
template <class T>
LONG FillResult(void* block, const std::string& tail, DWORD extraNeeded, void (*fixed)(T*, DWORD tailOffset))
{
    // The caller must have set dwTotalSize, since it bounds all that is written here. The tail
    // lands right behind the fixed part, so offsets handed to `fixed` count from the start of the
    // block.
    T* result = (T*)block;
    DWORD total = result->dwTotalSize;
    DWORD needed = sizeof(T) + (DWORD)tail.size() + extraNeeded;
    // Clears everything but the first four bytes, which hold the caller's dwTotalSize.
    std::memset((BYTE*)block + 4, 0, total - 4);
    result->dwNeededSize = needed;
    // As in TAPI, a block that is too small is no error: the call returns 0 and the caller has to
    // see that dwNeededSize exceeds dwTotalSize. Only the size fields are filled, 12 bytes for
    // three DWORDs, and `fixed` is not run.
    if (total < needed) {
        result->dwUsedSize = std::min<DWORD>(total, 12);
        return 0;
    }
    result->dwUsedSize = sizeof(T) + (DWORD)tail.size();
    fixed(result, sizeof(T));
    std::memcpy((BYTE*)block + sizeof(T), tail.data(), tail.size());
    return 0;
}

LONG WINAPI FakeDevCaps(HLINEAPP, DWORD dev, DWORD, DWORD, LPLINEDEVCAPS caps)
{
    ++g_fake.capsCalls;
    if (dev >= g_fake.lines.size())
        return LINEERR_BADDEVICEID;
    // Static because FillResult takes a plain function pointer, so the lambda cannot capture; it
    // is copied anew on each call.
    static FakeLine line;
    line = g_fake.lines[dev];
    DWORD extra = 0;
    // Asking for the present size on top of the real need keeps the answer too large for the block
    // even after the caller has grown it, so the caller must stop by itself.
    if (g_fake.growForever)
        extra = caps->dwTotalSize;   // always a little more than there is
    else if (g_fake.capsCalls <= (int)g_fake.neededSteps.size())
        extra = g_fake.neededSteps[g_fake.capsCalls - 1];
    return FillResult<LINEDEVCAPS>(caps, line.nameBytes, extra, [](LINEDEVCAPS* c, DWORD at) {
        // For a short name, 4000 bytes further on lies beyond the used part of the block, as in a
        // damaged answer.
        c->dwLineNameOffset = g_fake.nameOffsetOutside ? at + 4000 : at;
        c->dwLineNameSize = (DWORD)line.nameBytes.size();
        c->dwStringFormat = line.format;
        c->dwMediaModes = line.media;
        c->dwBearerModes = line.bearer;
        c->dwLineFeatures = line.features;
    });
}

LONG WINAPI FakeGetDevConfig(DWORD dev, LPVARSTRING config, LPCSTR deviceClass)
{
    static std::string bytes;
    // Only this device class has a configuration; any other gets the same error as an unknown
    // device.
    if (dev >= g_fake.lines.size() || std::strcmp(deviceClass, "comm/datamodem") != 0)
        return LINEERR_BADDEVICEID;
    bytes = g_fake.lines[dev].config;
    return FillResult<VARSTRING>(config, bytes, 0, [](VARSTRING* v, DWORD at) {
        v->dwStringFormat = STRINGFORMAT_BINARY;
        v->dwStringOffset = at;
        v->dwStringSize = (DWORD)bytes.size();
    });
}

LONG WINAPI FakeConfigDialog(DWORD dev, HWND, LPCSTR)
{
    g_fake.configDialogDevice = (int)dev;
    return 0;
}

LONG WINAPI FakeConfigDialogEdit(DWORD dev, HWND, LPCSTR, LPVOID in, DWORD size, LPVARSTRING out)
{
    static std::string edited;
    ++g_fake.editCalls;
    // Stored before the refusal below, so a test can see what was passed even in a refused call.
    g_fake.lastEditInput.assign((const char*)in, size);
    // Here the lack of room is told by an error code, not by dwNeededSize, and only on the first
    // edit; a repeated call goes through.
    if (g_fake.firstEditTooSmall && g_fake.editCalls == 1)
        return LINEERR_STRUCTURETOOSMALL;
    // Device 2 with the input "CFG0" gives "EDITED-2-CFG0"; an input under four bytes is taken
    // whole.
    edited = "EDITED-" + std::to_string(dev) + "-" + g_fake.lastEditInput.substr(0, 4);
    return FillResult<VARSTRING>(out, edited, 0, [](VARSTRING* v, DWORD at) {
        v->dwStringFormat = STRINGFORMAT_BINARY;
        v->dwStringOffset = at;
        v->dwStringSize = (DWORD)edited.size();
    });
}

LONG WINAPI FakeGetCountry(DWORD, DWORD, LPLINECOUNTRYLIST list)
{
    // Two countries, names after the entries.
    static std::string tail;
    // The tail starts with room for both entries and the names are appended later. Appending may
    // move the string's memory, so the entries must be filled in through the pointer before that.
    tail.assign(2 * sizeof(LINECOUNTRYENTRY), '\0');
    LINECOUNTRYENTRY* entries = (LINECOUNTRYENTRY*)&tail[0];
    // Name offsets count from the start of the whole list, so they skip its fixed part and both
    // entries.
    const DWORD base = sizeof(LINECOUNTRYLIST) + 2 * sizeof(LINECOUNTRYENTRY);
    entries[0].dwCountryID = 1;
    entries[0].dwCountryCode = 1;
    entries[0].dwCountryNameOffset = base;
    // Seven letters and the NUL, so the second name begins at base + 8. That one has no NUL, and
    // its reader has to go by the size.
    entries[0].dwCountryNameSize = 8;
    entries[1].dwCountryID = 49;
    entries[1].dwCountryCode = 49;
    entries[1].dwCountryNameOffset = base + 8;
    entries[1].dwCountryNameSize = 7;   // unterminated
    tail += std::string("Vimland", 7) + '\0' + "Nordmar";
    return FillResult<LINECOUNTRYLIST>(list, tail, 0, [](LINECOUNTRYLIST* l, DWORD at) {
        l->dwNumCountries = 2;
        l->dwCountryListOffset = at;
        l->dwCountryListSize = 2 * sizeof(LINECOUNTRYENTRY);
    });
}

LONG WINAPI FakeTranslateCaps(HLINEAPP, DWORD, LPLINETRANSLATECAPS caps)
{
    static std::string tail;
    tail.assign(2 * sizeof(LINELOCATIONENTRY), '\0');
    LINELOCATIONENTRY* locations = (LINELOCATIONENTRY*)&tail[0];
    // The layout is that of the country list: two entries, then the area codes of four bytes each,
    // NUL included.
    const DWORD base = sizeof(LINETRANSLATECAPS) + 2 * sizeof(LINELOCATIONENTRY);
    locations[0].dwPermanentLocationID = 1;
    locations[0].dwCountryID = 1;
    locations[0].dwCityCodeOffset = base;
    locations[0].dwCityCodeSize = 4;
    locations[1].dwPermanentLocationID = 7;
    locations[1].dwCountryID = 49;
    locations[1].dwCityCodeOffset = base + 4;
    locations[1].dwCityCodeSize = 4;
    tail += std::string("010\0", 4) + std::string("030\0", 4);
    return FillResult<LINETRANSLATECAPS>(caps, tail, 0, [](LINETRANSLATECAPS* c, DWORD at) {
        c->dwNumLocations = 2;
        c->dwLocationListOffset = at;
        c->dwLocationListSize = 2 * sizeof(LINELOCATIONENTRY);
        // This is a permanent ID and not an index: 7 picks the second entry, country 49 with area
        // "030".
        c->dwCurrentLocationID = 7;
    });
}

LONG WINAPI FakeTranslateDialog(HLINEAPP, DWORD, DWORD, HWND, LPCSTR) { return 0; }

// Filled by position, so the order must follow the members of TapiFunctions.
const TapiFunctions kFake = {FakeInitialize,   FakeShutdown,       FakeNegotiate,      FakeDevCaps,
                             FakeGetDevConfig, FakeConfigDialog,   FakeConfigDialogEdit, FakeGetCountry,
                             FakeTranslateCaps, FakeTranslateDialog};

// A line whose name ends in a NUL; for a name without one, set nameBytes directly.
FakeLine Line(const std::string& name)
{
    FakeLine line;
    line.nameBytes = name + '\0';
    return line;
}

} // namespace
