// The monochrome BMP container and the DIB row codec: the header we write,
// what the probe accepts and refuses, and the line model of read rows.
#include "BitmapTestSupport.h"

#include "BitmapFormat.h"
#include "BmpDataFilter.h"
#include "BmpFileFilter.h"
#include "ByteOrder.h"
#include "ImagingMessage.h"

#include <gtest/gtest.h>


namespace {

// Fields of a hand-made BMP, written as the file lays them out.
struct BmpFields {
    // A value of 12 selects the short core layout in MakeBmp; any other value goes into the size
    // field as it stands, so a test can claim a size the header does not have.
    DWORD headerSize = 40;
    LONG width = 8;
    LONG height = 2;
    WORD planes = 1;
    WORD bits = 1;
    DWORD compression = 0;
    DWORD colorsUsed = 0;
    std::vector<COLORREF> palette{0x000000, 0xFFFFFF};   // black, white as ppmtobmp writes
    // Moves only the offset field, not the rows; a test that wants a real gap must put the extra
    // bytes at the front of `rows` itself.
    LONG offBitsDelta = 0;                               // added to the true offset
    std::string rows;                                    // pixel rows as stored
};

// The braces build the string from a list of characters, so zero bytes are kept as data.
std::string Le16(unsigned v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string Le32(DWORD v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// Puts the fields together without checking them, so that damaged files can be made as easily as
// good ones. Both the size and the offset are computed from the parts really written.
std::string MakeBmp(const BmpFields& f)
{
    std::string info;
    bool core = f.headerSize == 12;
    if (core) {
        // The core header holds 16-bit width and height and ends after the bit count: 4 + 4 x 2 =
        // 12 bytes. Compression and colour count have no place in it.
        info = Le32(12) + Le16(WORD(f.width)) + Le16(WORD(f.height)) + Le16(f.planes) + Le16(f.bits);
    } else {
        // These fields make 40 bytes. The cast to DWORD keeps the bits of a negative height, so -4
        // is stored as fc ff ff ff.
        info = Le32(f.headerSize) + Le32(DWORD(f.width)) + Le32(DWORD(f.height)) + Le16(f.planes) +
               Le16(f.bits) + Le32(f.compression) + Le32(DWORD(f.rows.size())) +
               Le32(11811) + Le32(11811) +   // 300 dpi, which the page ignores
               Le32(f.colorsUsed) + Le32(0);
        // Larger headers are filled up with zeros, 84 of them for size 124. The maximum keeps all
        // 40 bytes when the claimed size is 4 or 20, so there only the size field is wrong.
        info.resize(std::max<size_t>(info.size(), f.headerSize), '\0');
    }
    std::string table;
    for (COLORREF c : f.palette) {
        // File order is blue, green, red. A fourth, reserved byte follows in every layout but the
        // core one, so two colours take 6 bytes there and 8 elsewhere.
        table += std::string{char(GetBValue(c)), char(GetGValue(c)), char(GetRValue(c))};
        if (!core)
            table += '\0';
    }
    // For the default fields this is 14 + 40 + 8 = 62. A negative delta wraps in the unsigned sum
    // and comes out right after the cast: -1 gives 61.
    DWORD offBits = DWORD(14 + info.size() + table.size() + f.offBitsDelta);
    DWORD size = DWORD(14 + info.size() + table.size() + f.rows.size());
    return "BM" + Le32(size) + Le32(0) + Le32(offBits) + info + table + f.rows;
}

// Rows "as seen": top row first, 1 = black; stored bottom row first with
// the palette black, white (bit 0 = black).
std::string StoredRows(const std::vector<std::string>& top, int stride, bool bottomUp = true)
{
    std::string out;
    for (size_t i = 0; i < top.size(); ++i) {
        const std::string& row = top[bottomUp ? top.size() - 1 - i : i];
        // Bits start as 0, which is black here, and only white pixels are set below. Padding
        // therefore looks black, and a reader that ran past the width would show it.
        std::string bytes(size_t(stride), '\0');
        // The leftmost pixel is the highest bit: "1111100000" sets pixels 5 to 9 and gives the
        // bytes 07 c0, then two bytes of padding at stride 4.
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] == '0')
                bytes[x / 8] = char(BYTE(bytes[x / 8]) | (0x80 >> (x % 8)));
        out += bytes;
    }
    return out;
}

// The handler is a plain function without a context argument, so what it records has to live in
// globals.
UINT g_lastMessage;
int g_messages;
int RecordMessage(UINT id, UINT)
{
    g_lastMessage = id;
    ++g_messages;
    return 1;
}

// Installs the handler for one scope and puts the former one back at its end. Counters start at
// zero for each recorder, so a test that makes one per case counts each case alone.
struct MessageRecorder {
    ImagingMessageHandler previous = SetImagingMessageHandler(RecordMessage);
    MessageRecorder() { g_lastMessage = 0; g_messages = 0; }
    ~MessageRecorder() { SetImagingMessageHandler(previous); }
};

#ifdef _WIN32

// Called for each child of the box, buttons included; only the text with the expected word is
// kept. TRUE carries the enumeration on.
BOOL CALLBACK KeepPromptText(HWND child, LPARAM text)
{
    char buf[256] = "";
    GetWindowTextA(child, buf, sizeof buf);
    if (std::string(buf).find("Unsupported") != std::string::npos)
        *reinterpret_cast<std::string*>(text) = buf;
    return TRUE;
}

std::string g_boxText;
bool g_boxSeen = false;

// Looks for a visible window of the system's dialog class, #32770, and passes over the thread's
// other windows. FALSE ends the search once the box is found.
BOOL CALLBACK AnswerBoxWindow(HWND window, LPARAM)
{
    char cls[32] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(window))
        return TRUE;
    EnumChildWindows(window, KeepPromptText, LPARAM(&g_boxText));
    g_boxSeen = true;
    // Posted, not sent, so the box handles the OK command from its own loop after this callback
    // has returned.
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// Runs inside the box's own message loop, on the thread that shows it.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), AnswerBoxWindow, 0);
}

// Without a handler the message is a real box with the prompt from the
// string table; a timer of the same thread answers it once it is shown.
TEST(ImagingMessage, WithoutAHandlerARealBoxIsShown)
{
    ImagingMessageHandler previous = SetImagingMessageHandler(NULL);
    g_boxText.clear();
    g_boxSeen = false;
    // A timer without a window posts to this thread's queue, and the box's loop dispatches it
    // while the call below is blocked. It repeats every 50 ms, so a tick that comes before the box
    // is visible does no harm.
    UINT_PTR timer = SetTimer(NULL, 0, 50, AnswerBox);
    int result = ImagingMessageBox(CBmpFileFilter::kMessageUnsupported, MB_OK);
    KillTimer(NULL, timer);
    SetImagingMessageHandler(previous);
    EXPECT_TRUE(g_boxSeen);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("Unsupported file type.  Only monochrome .BMP files can be imported.", g_boxText);
}

#endif

TEST(BmpFileFilter, WritesTheHeaderOfAFaxPage)
{
    PageImage page = MakePage(PageKind::Text, 1728, 2200);
    std::string file = WriteImage(Container::Bmp, page);
    // A row is 1728 / 8 = 216 bytes, already a multiple of four; 216 x 2200 + 62 bytes of headers
    // and palette = 475262.
    ASSERT_EQ(475262u, file.size());
    const BYTE* p = reinterpret_cast<const BYTE*>(file.data());
    EXPECT_EQ(0x4D42, ReadLE16(p));
    EXPECT_EQ(475262u, ReadLE32(p + 2));       // bfSize
    EXPECT_EQ(0u, ReadLE32(p + 6));
    EXPECT_EQ(62u, ReadLE32(p + 10));          // bfOffBits
    EXPECT_EQ(40u, ReadLE32(p + 14));
    EXPECT_EQ(1728u, ReadLE32(p + 18));
    EXPECT_EQ(2200u, ReadLE32(p + 22));
    EXPECT_EQ(1, ReadLE16(p + 26));
    EXPECT_EQ(1, ReadLE16(p + 28));
    EXPECT_EQ(0u, ReadLE32(p + 30));
    EXPECT_EQ(475200u, ReadLE32(p + 34));      // 216 x 2200
    // Pixels per metre: 204 / 0.0254 = 8031.5 less a trifle, rounded to 8031, and 196 / 0.0254 =
    // 7716.5 and a little more, rounded to 7717.
    EXPECT_EQ(8031u, ReadLE32(p + 38));
    EXPECT_EQ(7717u, ReadLE32(p + 42));
    EXPECT_EQ(2u, ReadLE32(p + 46));
    EXPECT_EQ(0u, ReadLE32(p + 50));
    EXPECT_EQ(Hex("ff ff ff 00 | 00 00 00 00"), file.substr(54, 8));   // white, black
    ReadResult back = ReadImage(Container::Bmp, file);
    ASSERT_TRUE(back.ok);
    EXPECT_TRUE(back.page == page);
}

TEST(BmpFileFilter, LinesWrittenOutOfOrderGiveTheSameFile)
{
    PageImage page = MakePage(PageKind::Random, 77, 13, 5);
    // A permutation of all 13 lines. Rows are stored bottom first, so the writer must place each
    // by its index and not by its order of arrival.
    std::vector<int> order{12, 0, 5, 3, 11, 1, 2, 4, 6, 10, 7, 9, 8};
    EXPECT_EQ(WriteImage(Container::Bmp, page), WriteImage(Container::Bmp, page, order));
}

TEST(BmpDataFilter, ReadsRowsAsPaletteIndexes)
{
    // 10 x 2, palette black then white: white is index 1 and bit value 1.
    BmpFields f;
    f.width = 10;
    f.rows = StoredRows({"1111100000", "0000000000"}, 4);
    ReadResult r = ReadImage(Container::Bmp, MakeBmp(f));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(2u, r.entries.size());
    // Each entry is where a run starts, and the colours alternate from white. Here white starts at
    // 0 and is empty, black runs from 0 to 5, white from 5 to 10, and the last entry closes the
    // line at the width.
    EXPECT_EQ((std::vector<int>{0, 0, 5, 10}), r.entries[0]);   // starts black
    EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), r.colors[0]);
    EXPECT_EQ((std::vector<int>{0, 10}), r.entries[1]);         // a white line: two entries
    EXPECT_EQ((std::vector<int>{1, 0}), r.colors[1]);
}

TEST(BmpDataFilter, AWhiteFaxRowIsTwoEntries)
{
    BmpFields f;
    f.width = 1728;
    f.height = 1;
    // All bits are 1, which is white in the default palette; 216 bytes need no padding.
    f.rows = std::string(216, '\xff');
    ReadResult r = ReadImage(Container::Bmp, MakeBmp(f));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ((std::vector<int>{0, 1728}), r.entries[0]);
    EXPECT_EQ((std::vector<int>{1, 0}), r.colors[0]);
}

TEST(BmpDataFilter, PaddingBitsAreNotPixels)
{
    // Width 3: the five padding bits of the byte are 0 = black in this palette.
    BmpFields f;
    f.width = 3;
    f.height = 1;
    f.rows = Hex("a0 00 00 00");   // 1 0 1 then padding
    ReadResult r = ReadImage(Container::Bmp, MakeBmp(f));
    ASSERT_TRUE(r.ok);
    // White 0 to 1, black 1 to 2, white 2 to 3: the line closes at 3, and the black padding adds
    // no run.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), r.entries[0]);
}

struct Orientation {
    const char* name;
    BmpFields fields;
};

TEST(BmpFileFilter, ReadsBothRowOrdersBothPalettesAndTheCoreHeader)
{
    // Thirteen pixels leave three padding bits in the second byte. The rows cover a solid black
    // line, a solid white one, and black at both edges.
    std::vector<std::string> rows{"0011001100110", "1111111111111", "0000000000000", "1000000000001"};
    PageImage expected;
    expected.width = 13;
    for (const std::string& row : rows) {
        std::vector<uint8_t> pixels;
        for (char c : row)
            pixels.push_back(c == '1');
        expected.rows.push_back(pixels);
    }
    std::vector<Orientation> cases;
    BmpFields bottomUp;
    bottomUp.width = 13;
    bottomUp.height = 4;
    bottomUp.rows = StoredRows(rows, 4);
    cases.push_back({"bottom-up", bottomUp});
    BmpFields topDown = bottomUp;
    // A negative height says that the top row is stored first, so the rows are laid out in that
    // order too.
    topDown.height = -4;
    topDown.rows = StoredRows(rows, 4, false);
    cases.push_back({"top-down", topDown});
    BmpFields whiteFirst = bottomUp;
    whiteFirst.palette = {0xFFFFFF, 0x000000};
    // With white as index 0 every bit has to be turned over to show the same page.
    for (char& c : whiteFirst.rows)
        c = char(~c);
    cases.push_back({"white first", whiteFirst});
    BmpFields core = bottomUp;
    core.headerSize = 12;
    cases.push_back({"core header", core});
    BmpFields big = bottomUp;
    big.headerSize = 124;
    big.colorsUsed = 2;
    cases.push_back({"124-byte header", big});
    BmpFields gap = bottomUp;
    gap.offBitsDelta = 6;
    // The six filler bytes match the delta: the offset field says 68, and a reader that assumed 62
    // would take the filler for pixels.
    gap.rows = std::string(6, 'x') + gap.rows;
    cases.push_back({"rows after a gap", gap});
    for (const Orientation& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadImage(Container::Bmp, MakeBmp(c.fields));
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.page == expected);
    }
}

TEST(BmpFileFilter, OpensAtFaxResolutionWhateverTheFileSays)
{
    BmpFields f;
    f.rows = StoredRows({"10101010", "01010101"}, 4);
    CTestMemFile file(MakeBmp(f));
    CBmpFileFilter filter;
    ASSERT_TRUE(filter.Attach(&file, "a.bmp", CFile::modeRead, FALSE));
    CBitmapFormat* format = static_cast<CBitmapFormat*>(filter.GetFormat(0));
    // The file claims 11811 pixels per metre, which is 300 dpi, yet the format has to report the
    // fax resolution.
    EXPECT_EQ(CSize(204, 196), format->GetResolution());
    EXPECT_EQ(CSize(8, 2), format->GetPageSize());
    EXPECT_EQ(0x000000u, format->GetColor(0));
    EXPECT_EQ(0xFFFFFFu, format->GetColor(1));
    EXPECT_EQ(62u, filter.GetDataOffset());
    filter.Detach();
}

struct Refusal {
    const char* name;
    BmpFields fields;
};

TEST(BmpFileFilter, RefusesWhatItCannotShowWithItsMessage)
{
    std::vector<Refusal> cases;
    // Every case starts from a good 8 x 2 file and spoils one property, adjusting the palette
    // where needed, so a refusal can be traced to that property.
    auto add = [&](const char* name, auto change) {
        BmpFields f;
        f.rows = StoredRows({"10101010", "01010101"}, 4);
        change(f);
        cases.push_back({name, f});
    };
    add("header size 20", [](BmpFields& f) { f.headerSize = 20; });
    add("header size 4", [](BmpFields& f) { f.headerSize = 4; });
    add("run-length compression", [](BmpFields& f) { f.compression = 1; });
    add("two planes", [](BmpFields& f) { f.planes = 2; });
    add("24 bits", [](BmpFields& f) { f.bits = 24; f.palette.clear(); });
    add("4 bits with two colours", [](BmpFields& f) { f.bits = 4; f.colorsUsed = 2; });
    add("8 bits", [](BmpFields& f) { f.bits = 8; f.colorsUsed = 2; });
    add("32 bits", [](BmpFields& f) { f.bits = 32; f.palette.clear(); });
    add("bit count 255", [](BmpFields& f) { f.bits = 255; f.palette.clear(); });
    add("one colour", [](BmpFields& f) { f.colorsUsed = 1; f.palette.resize(1); });
    add("three colours", [](BmpFields& f) { f.colorsUsed = 3; f.palette.push_back(0x808080); });
    // Four bytes for each of these colours wraps in 32 bits to 0xFFFFFFFC, so the count has to be
    // judged before a table size is computed from it.
    add("huge colour count", [](BmpFields& f) { f.colorsUsed = 0xFFFFFFFF; });
    add("zero width", [](BmpFields& f) { f.width = 0; });
    add("negative width", [](BmpFields& f) { f.width = -8; });
    add("width 65536", [](BmpFields& f) { f.width = 65536; });
    add("huge width", [](BmpFields& f) { f.width = 0x7FFFFFFF; });
    add("zero height", [](BmpFields& f) { f.height = 0; });
    // This value has no positive counterpart in 32 bits, so it cannot be negated to get a row
    // count.
    add("most negative height", [](BmpFields& f) { f.height = LONG(0x80000000); });
    // A row takes 8192 bytes, and 8192 x 0x7FFFFFFF is close to 2^44, far beyond a 32-bit file
    // offset.
    add("rows not addressable", [](BmpFields& f) { f.width = 65535; f.height = 0x7FFFFFFF; });
    // Offset 61 falls on the last byte of the palette, which ends at 62.
    add("offset inside the colour table", [](BmpFields& f) { f.offBitsDelta = -1; });
    add("offset past the end of the file", [](BmpFields& f) { f.offBitsDelta = 0x7FFFFFF0; });
    add("short colour table", [](BmpFields& f) { f.palette.resize(1); f.rows.clear(); });
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        std::string bytes = MakeBmp(c.fields);
        // MakeBmp gave 58 bytes, with one colour; the two added here end the file halfway through
        // the second colour.
        if (std::string(c.name) == "short colour table")
            bytes.resize(14 + 40 + 4 + 2);
        ReadResult r = ReadImage(Container::Bmp, bytes);
        EXPECT_TRUE(r.userException);
        // Exactly one message: the user must not be told twice about the same file.
        EXPECT_EQ(1, g_messages);
        EXPECT_EQ(10912u, g_lastMessage);
    }
}

TEST(BmpFileFilter, LeavesOtherFilesToTheNextContainerQuietly)
{
    // An empty file, a signature with no header after it, a foreign signature, and a PCX header of
    // 128 bytes.
    for (std::string bytes : {std::string(), std::string("BM"), std::string("PK\3\4") + std::string(40, '\0'),
                              Hex("0a 05 01 01") + std::string(124, '\0')}) {
        MessageRecorder messages;
        ReadResult r = ReadImage(Container::Bmp, bytes);
        EXPECT_FALSE(r.probeAccepted);
        EXPECT_FALSE(r.userException);
        EXPECT_EQ(0, g_messages);
    }
}

TEST(BmpFileFilter, MessageTextAndFilterStrings)
{
    CString text;
    ASSERT_TRUE(text.LoadString(10912));
    EXPECT_STREQ("Unsupported file type.  Only monochrome .BMP files can be imported.", (LPCTSTR)text);
    CBmpFileFilter filter;
    EXPECT_STREQ("Monochrome Bitmap (*.bmp)", (LPCTSTR)filter.GetFilterString(0));
    EXPECT_STREQ(".bmp", (LPCTSTR)filter.GetFilterString(3));
    EXPECT_TRUE(filter.HasCapability(0));
    EXPECT_TRUE(filter.HasCapability(1));
    for (int n = 2; n < 6; ++n)
        EXPECT_FALSE(filter.HasCapability(n));
    EXPECT_EQ(1, filter.GetPageCount());
}

TEST(BmpDataFilter, RefusesDescriptorsItCannotDecode)
{
    CTestMemFile file;
    CBitmapFormat format;
    format.SetPageSize(100, 10);
    CBmpDataFilter codec;
    // The refusals come one property at a time. The last attach, with both values right, shows
    // that nothing else in the descriptor caused them and that a refused codec can be attached
    // again.
    format.SetBitsPerPixel(4);
    EXPECT_FALSE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    format.SetBitsPerPixel(1);
    format.SetNumColors(3);
    EXPECT_FALSE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    format.SetNumColors(2);
    EXPECT_TRUE(codec.Attach(&format, &file, CFile::modeRead, FALSE));
    codec.Detach();
}

TEST(BmpDataFilter, ATruncatedFileEndsTheLastLineEarly)
{
    BmpFields f;
    f.width = 16;
    f.height = 2;
    f.rows = StoredRows({"1111111100000000", "0000000011111111"}, 4);
    std::string bytes = MakeBmp(f);
    // Rows are stored bottom first, so the file ends with the top row. Its two pixel bytes are
    // still there and only padding is lost, but the row is incomplete and none of it is decoded.
    bytes.resize(bytes.size() - 2);   // the top row loses half of its bytes
    ReadResult r = ReadImage(Container::Bmp, bytes);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(2u, r.entries.size());
    EXPECT_EQ((std::vector<int>{0, 0}), r.entries[0]);   // nothing of the top row
    EXPECT_EQ((std::vector<int>{0, 8, 16}), r.entries[1]);
}

TEST(BmpDataFilter, TopDownFlagSurvivesReset)
{
    CBmpDataFilter codec;
    codec.SetTopDown(TRUE);
    // Reset must leave the row order alone; otherwise a top-down page would be read upside down
    // after it.
    codec.Reset();
    EXPECT_TRUE(codec.IsTopDown());
}

}  // namespace
