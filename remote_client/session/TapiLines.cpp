/*
 * Calls TAPI through a replaceable function table that all instances share. Initialize obtains the
 * line application handle and the device count on which every device lookup rests. Methods that
 * take a device name turn it into an index with FindDevice, which asks GetDeviceName about one
 * line after another. Variable-size answers pass through CTapiResult, which repeats a call until
 * its block is large enough and then hands out spans, entries and texts only from the part TAPI
 * reports as used.
 */
#include "TapiLines.h"

#include "ByteReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const char kDeviceClass[] = "comm/datamodem";

// A result TAPI says it needs more than this for, or that still does not
// fit after this many tries, is not believed.
const DWORD kLargestResult = 1 << 20;
const int kMostFetches = 16;

const TapiFunctions kSystemTapi = {
    ::lineInitialize, ::lineShutdown, ::lineNegotiateAPIVersion, ::lineGetDevCaps, ::lineGetDevConfig,
    ::lineConfigDialog, ::lineConfigDialogEdit, ::lineGetCountry, ::lineGetTranslateCaps, ::lineTranslateDialog,
};

// Shutdown calls through whichever table is current, so change it only while no instance is
// initialised.
const TapiFunctions* g_pTapi = &kSystemTapi;
DWORD_PTR g_dwFirstOwner = 0;   // the first owner ever given, kept for the process

// A TAPI variable-size result: dwTotalSize, dwNeededSize, dwUsedSize first.
class CTapiResult
{
public:
    // Calls `fetch` with a block of `firstSize` bytes, then again with the
    // size TAPI says it needs, until the result fits. FALSE when TAPI fails,
    // or keeps asking for more than it had.
    BOOL Fetch(DWORD firstSize, const std::function<LONG(void*)>& fetch)
    {
        // Room for at least the three leading size fields, since two of them are read back after
        // the call.
        DWORD size = std::max<DWORD>(firstSize, 3 * sizeof(DWORD));
        for (int fetches = 1;; ++fetches) {
            // Each try starts from a zeroed block, so a field TAPI does not write reads as 0.
            m_block.assign(size, 0);
            // The first DWORD is dwTotalSize, which tells TAPI how much it may write.
            std::memcpy(m_block.data(), &size, sizeof size);
            if (fetch(m_block.data()) != 0)
                return FALSE;
            DWORD needed = Field(offsetof(VARSTRING, dwNeededSize));
            // A first block of 1264 bytes and a needed size of 2000 lead to a second try with
            // 2000; the loop ends once the needed size is no larger than the block.
            if (needed <= size)
                break;
            if (needed > kLargestResult || fetches == kMostFetches)
                return FALSE;
            size = needed;
        }
        // Capped at the block's size, so Span and Entry stay inside the block even when TAPI
        // reports more as used.
        m_dwUsed = std::min<DWORD>(Field(offsetof(VARSTRING, dwUsedSize)), (DWORD)m_block.size());
        return TRUE;
    }

    // A DWORD of the result; 0 outside what TAPI filled in.
    DWORD Field(size_t offset) const
    {
        if (offset > m_block.size())
            return 0;
        CByteReader reader(m_block.data() + offset, m_block.size() - offset);
        return reader.ReadU32();
    }
    // A DWORD that lies only partly in the used part reads as 0: with 40 bytes used, offset 36 is
    // read and 37 is not.
    DWORD UsedField(size_t offset) const { return offset + sizeof(DWORD) <= m_dwUsed ? Field(offset) : 0; }

    // Where [offset, offset + size) lies wholly inside the used part.
    const BYTE* Span(DWORD offset, DWORD size) const
    {
        // Subtracting after the first test avoids a sum that could wrap: with 100 bytes used,
        // offset 90 and size 0xFFFFFFFF are refused because only 10 bytes remain.
        if (offset > m_dwUsed || size > m_dwUsed - offset)
            return nullptr;
        return m_block.data() + offset;
    }

    // Where entry `index` of a list of fixed-size entries starts, when the
    // whole entry lies in the used part; else 0 (an offset never 0 here,
    // since the fixed part comes first).
    DWORD Entry(DWORD listOffset, DWORD index, DWORD entrySize) const
    {
        // Computed in 64 bits, so a huge index cannot wrap back into the block. List offset 24,
        // index 2 and entry size 44 give 112, which needs 156 used bytes.
        uint64_t at = listOffset + (uint64_t)index * entrySize;
        if (at == 0 || at + entrySize > m_dwUsed)
            return 0;
        return (DWORD)at;
    }

    // A text of the result, cut at its first NUL, or at its last byte when
    // TAPI left it unterminated. Copied into at most nSize - 1 characters.
    BOOL Text(DWORD offset, DWORD size, LPSTR lpszOut, int nSize) const
    {
        const BYTE* p = Span(offset, size);
        if (p == nullptr || size == 0)
            return FALSE;
        const BYTE* nul = static_cast<const BYTE*>(std::memchr(p, 0, size));
        size_t length = nul != nullptr ? (size_t)(nul - p) : size - 1;
        if (lpszOut != nullptr && nSize > 0) {
            length = std::min(length, (size_t)nSize - 1);
            std::memcpy(lpszOut, p, length);
            lpszOut[length] = '\0';
        }
        return TRUE;
    }

private:
    std::vector<BYTE> m_block;
    DWORD m_dwUsed = 0;
};

void ClearText(LPSTR lpsz, int nSize)
{
    if (lpsz != nullptr && nSize > 0)
        lpsz[0] = '\0';
}

}

CTapiLines::CTapiLines(DWORD_PTR dwOwner, HINSTANCE hInstance, LPCSTR lpszAppName)
    : m_bInitialized(0), m_dwOwner(dwOwner), m_hInstance(hInstance), m_hLineApp(0), m_dwNumDevs(0)
{
    if (g_dwFirstOwner == 0)
        g_dwFirstOwner = dwOwner;
    m_szAppName[0] = '\0';
    if (lpszAppName != nullptr) {
        std::strncpy(m_szAppName, lpszAppName, sizeof m_szAppName - 1);
        // strncpy leaves no terminator when it fills its whole count.
        m_szAppName[sizeof m_szAppName - 1] = '\0';
    }
}

CTapiLines::~CTapiLines()
{
    Shutdown();
}

void CTapiLines::SetFunctions(const TapiFunctions* pFunctions)
{
    g_pTapi = pFunctions != nullptr ? pFunctions : &kSystemTapi;
}

BOOL CTapiLines::Initialize()
{
    if (m_bInitialized)
        return TRUE;
    // Some TAPI implementations succeed without writing the count.
    m_dwNumDevs = 0;
    HLINEAPP hLineApp = 0;
    if (g_pTapi->lineInitialize(&hLineApp, m_hInstance, smLineCallbackFunc, m_szAppName, &m_dwNumDevs) != 0) {
        // With no devices counted, the device lookups find nothing after a failed start.
        m_dwNumDevs = 0;
        return FALSE;
    }
    m_hLineApp = hLineApp;
    m_bInitialized = 1;
    return TRUE;
}

void CTapiLines::Shutdown()
{
    // Lets the destructor run after an explicit Shutdown without closing the handle twice.
    if (!m_bInitialized)
        return;
    g_pTapi->lineShutdown(m_hLineApp);
    m_hLineApp = 0;
    m_bInitialized = 0;
    m_dwNumDevs = 0;
}

BOOL CTapiLines::GetDeviceName(DWORD dwDevice, LPSTR lpszName, int nSize)
{
    ClearText(lpszName, nSize);
    if (!m_bInitialized || dwDevice >= m_dwNumDevs)
        return FALSE;
    DWORD dwVersion = 0;
    LINEEXTENSIONID extension;
    // Both ends of the version range are 1.4, so a line that cannot agree on exactly that is
    // passed over.
    if (g_pTapi->lineNegotiateAPIVersion(m_hLineApp, dwDevice, kApiVersion, kApiVersion, &dwVersion, &extension) != 0)
        return FALSE;
    CTapiResult caps;
    if (!caps.Fetch(1264, [&](void* block) {
            return g_pTapi->lineGetDevCaps(m_hLineApp, dwDevice, kApiVersion, 0, (LPLINEDEVCAPS)block);
        }))
        return FALSE;
    // The name is copied as single bytes, hence the ASCII test. The line must also carry
    // data-modem calls over a voice bearer and be able to place a call. A field outside the used
    // part reads as 0 and so fails its test, and a line without a name is refused as well.
    if (caps.UsedField(offsetof(LINEDEVCAPS, dwStringFormat)) != STRINGFORMAT_ASCII ||
        (caps.UsedField(offsetof(LINEDEVCAPS, dwMediaModes)) & LINEMEDIAMODE_DATAMODEM) == 0 ||
        (caps.UsedField(offsetof(LINEDEVCAPS, dwBearerModes)) & LINEBEARERMODE_VOICE) == 0 ||
        (caps.UsedField(offsetof(LINEDEVCAPS, dwLineFeatures)) & LINEFEATURE_MAKECALL) == 0)
        return FALSE;
    char name[260];
    if (!caps.Text(caps.UsedField(offsetof(LINEDEVCAPS, dwLineNameOffset)),
                   caps.UsedField(offsetof(LINEDEVCAPS, dwLineNameSize)), name, sizeof name) ||
        name[0] == '\0')
        return FALSE;
    if (lpszName != nullptr && nSize > 0) {
        std::strncpy(lpszName, name, (size_t)nSize - 1);
        lpszName[nSize - 1] = '\0';
    }
    return TRUE;
}

LONG CTapiLines::FindDevice(LPCSTR lpszDevice)
{
    if (lpszDevice == nullptr)
        return -1;
    // Every step fetches the line's capabilities again, so an unusable line never matches even if
    // its name does. Before Initialize the count is 0 and the answer is -1.
    for (DWORD device = 0; device < m_dwNumDevs; ++device) {
        char name[260];
        if (GetDeviceName(device, name, sizeof name) && std::strcmp(name, lpszDevice) == 0)
            return (LONG)device;
    }
    return -1;
}

BOOL CTapiLines::GetDevConfig(LPCSTR lpszDevice, LPVOID lpConfig, DWORD dwSize)
{
    LONG device = FindDevice(lpszDevice);
    if (device < 0)
        return FALSE;
    CTapiResult config;
    // The first try has room for a 128-byte configuration; a larger one costs a second call.
    if (!config.Fetch(sizeof(VARSTRING) + 128, [&](void* block) {
            return g_pTapi->lineGetDevConfig((DWORD)device, (LPVARSTRING)block, kDeviceClass);
        }))
        return FALSE;
    DWORD length = config.UsedField(offsetof(VARSTRING, dwStringSize));
    const BYTE* bytes = config.Span(config.UsedField(offsetof(VARSTRING, dwStringOffset)), length);
    if (bytes == nullptr)
        return FALSE;
    // A longer configuration is cut to dwSize and still counts as success; a shorter one leaves
    // the rest of the caller's buffer as it was. With a null buffer the call only tells whether a
    // configuration can be had.
    if (lpConfig != nullptr)
        std::memcpy(lpConfig, bytes, std::min(length, dwSize));
    return TRUE;
}

BOOL CTapiLines::ConfigDialog(LPCSTR lpszDevice, HWND hwndOwner, LPVOID lpConfig, DWORD dwSize)
{
    LONG device = FindDevice(lpszDevice);
    if (device < 0)
        return FALSE;
    // Without a buffer the dialog works on the line itself; with one it edits the caller's copy.
    if (lpConfig == nullptr || dwSize == 0)
        return g_pTapi->lineConfigDialog((DWORD)device, hwndOwner, kDeviceClass) == 0;

    CTapiResult edited;
    // Fetch reports only success or failure, so TAPI's own code is kept here for the test that
    // follows it.
    LONG result = 0;
    auto edit = [&](void* block) {
        result = g_pTapi->lineConfigDialogEdit((DWORD)device, hwndOwner, kDeviceClass, lpConfig, dwSize,
                                               (LPVARSTRING)block);
        return result;
    };
    BOOL bEdited = edited.Fetch(sizeof(VARSTRING) + dwSize, edit);
    if (!bEdited && result == (LONG)LINEERR_STRUCTURETOOSMALL) {
        // The configuration given is not one TAPI takes: start from the
        // line's stored one, once.
        if (!GetDevConfig(lpszDevice, lpConfig, dwSize))
            return FALSE;
        // GetDevConfig has just overwritten lpConfig, which the lambda passes again.
        bEdited = edited.Fetch(sizeof(VARSTRING) + dwSize, edit);
    }
    if (!bEdited)
        return FALSE;
    DWORD length = edited.UsedField(offsetof(VARSTRING, dwStringSize));
    const BYTE* bytes = edited.Span(edited.UsedField(offsetof(VARSTRING, dwStringOffset)), length);
    if (bytes == nullptr)
        return FALSE;
    // Clears what a shorter answer would leave behind: 60 bytes put into a 128-byte buffer are
    // followed by 68 zeros.
    std::memset(lpConfig, 0, dwSize);
    std::memcpy(lpConfig, bytes, std::min(length, dwSize));
    return TRUE;
}

BOOL CTapiLines::EnumCountries(COUNTRYPROC pfnCallback, DWORD_PTR dwContext)
{
    CTapiResult list;
    // Country 0 asks for all countries. The 24 bytes hold just the fixed part of the list, so the
    // first call mainly learns the needed size.
    if (!list.Fetch(24, [&](void* block) { return g_pTapi->lineGetCountry(0, kApiVersion, (LPLINECOUNTRYLIST)block); }))
        return FALSE;
    DWORD count = list.UsedField(offsetof(LINECOUNTRYLIST, dwNumCountries));
    DWORD listOffset = list.UsedField(offsetof(LINECOUNTRYLIST, dwCountryListOffset));
    for (DWORD i = 0; i < count; ++i) {
        DWORD base = list.Entry(listOffset, i, sizeof(LINECOUNTRYENTRY));
        // The count is TAPI's word only; the first entry that does not fit in the used part ends
        // the list, and the countries already reported stand.
        if (base == 0)
            break;
        char name[260];
        // A country whose name cannot be read is still reported, with an empty name.
        if (!list.Text(list.UsedField(base + offsetof(LINECOUNTRYENTRY, dwCountryNameOffset)),
                       list.UsedField(base + offsetof(LINECOUNTRYENTRY, dwCountryNameSize)), name, sizeof name))
            name[0] = '\0';
        if (pfnCallback != nullptr)
            pfnCallback(name, list.UsedField(base + offsetof(LINECOUNTRYENTRY, dwCountryCode)),
                        list.UsedField(base + offsetof(LINECOUNTRYENTRY, dwCountryID)), dwContext);
    }
    return TRUE;
}

BOOL CTapiLines::GetCurrentLocation(DWORD* pdwCountryId, LPSTR lpszAreaCode, int nSize)
{
    ClearText(lpszAreaCode, nSize);
    CTapiResult caps;
    if (!caps.Fetch(44, [&](void* block) {
            return g_pTapi->lineGetTranslateCaps(m_hLineApp, kApiVersion, (LPLINETRANSLATECAPS)block);
        }))
        return FALSE;
    DWORD count = caps.UsedField(offsetof(LINETRANSLATECAPS, dwNumLocations));
    DWORD listOffset = caps.UsedField(offsetof(LINETRANSLATECAPS, dwLocationListOffset));
    DWORD current = caps.UsedField(offsetof(LINETRANSLATECAPS, dwCurrentLocationID));
    for (DWORD i = 0; i < count; ++i) {
        DWORD base = caps.Entry(listOffset, i, sizeof(LINELOCATIONENTRY));
        if (base == 0)
            break;
        // The current location is given by its permanent identifier, not by its place in the list.
        if (caps.UsedField(base + offsetof(LINELOCATIONENTRY, dwPermanentLocationID)) != current)
            continue;
        if (pdwCountryId != nullptr)
            *pdwCountryId = caps.UsedField(base + offsetof(LINELOCATIONENTRY, dwCountryID));
        caps.Text(caps.UsedField(base + offsetof(LINELOCATIONENTRY, dwCityCodeOffset)),
                  caps.UsedField(base + offsetof(LINELOCATIONENTRY, dwCityCodeSize)), lpszAreaCode, nSize);
        break;
    }
    // TRUE says that TAPI answered, not that a location matched. Without a match the area code is
    // empty and *pdwCountryId keeps what the caller put there, so preset it.
    return TRUE;
}

BOOL CTapiLines::TranslateDialog(HWND hwndOwner)
{
    return g_pTapi->lineTranslateDialog(m_hLineApp, 0, kApiVersion, hwndOwner, NULL) == 0;
}

// lineInitialize is given this callback, but the methods here work from return values, so it only
// names the message for a debugger and touches no instance.
void CALLBACK CTapiLines::smLineCallbackFunc(DWORD, DWORD dwMessage, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    const char* trace;
    switch (dwMessage) {
    case LINE_CALLSTATE: trace = "smLineCallbackFunc: LINE_CALLSTATE\n"; break;
    case LINE_CLOSE: trace = "smLineCallbackFunc: LINE_CLOSE\n"; break;
    case LINE_LINEDEVSTATE: trace = "smLineCallbackFunc: LINE_LINEDEVSTATE\n"; break;
    case LINE_REPLY: trace = "smLineCallbackFunc: LINE_REPLY\n"; break;
    case LINE_CREATE: trace = "smLineCallbackFunc: LINE_CREATE\n"; break;
    default: trace = "smLineCallbackFunc message ignored\n"; break;
    }
    ::OutputDebugStringA(trace);
}
