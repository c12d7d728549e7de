// Screen replay benchmark (a program, not a test): a recorded stream of
// screen updates of a 1024 x 768 host is replayed by the session pane onto
// its window and shadow bitmap, and the same updates, decoded once, are
// drawn by direct GDI calls on a window and a bitmap of the same kind, in
// the same run. Prints orders per second, megapixels per second and
// full-screen updates per second for both. Run it under Wine with a display
// (see README.md):  ReplayBenchmark.exe [repetitions]
#include "OrderEncoder.h"
#include "WinTerm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("Replay Benchmark") {}
};
// MFC needs one application object, constructed before main calls AfxWinInit.
CBenchApp theApp;

constexpr int kWidth = 1024, kHeight = 768;

// A link without a host: it reports every byte as written, so the pane never sees a failed or
// partial write.
class NullLink : public IHostLink {
public:
    void Poll() override {}
    int Write(const BYTE*, int count) override { return count; }
};

// The least a session must offer for the pane to run. FrameHasFocus returns false, which makes
// CWinTerm::MovePointer return early and leaves the user's pointer alone.
class BenchSession : public CWinTermSession {
public:
    NullLink link;
    IHostLink* HostLink() override { return &link; }
    int KeyboardMode() const override { return 0; }
    bool FrameHasFocus() const override { return false; }
    void HostScreenChanged() override {}
    // Ends the whole program with status 1, so no figures are printed for a stream that was only
    // partly drawn.
    void DisplayOrdersDamaged(OrderFault fault, const char* text) override
    {
        std::fprintf(stderr, "damaged stream: %s\n", text);
        std::exit(1);
    }
};

// One full-screen update, as a desktop's host would send it: the whole
// background, a window with title bar and frame, 40 lines of text from a
// glyph cache, toolbar buttons, an image from the bitmap cache in strips,
// list rows by scan-line segments, and a scroll of part of the screen.
// `parts` selects pieces (bit 0 background and frame, 1 text, 2 buttons,
// 3 image strips, 4 list rows, 5 scroll) for the breakdown.
OrderEncoder FullScreenUpdate(int frameNumber, int parts = 0x3F)
{
    OrderEncoder e;
    // Runs from 10 to 209 and changes with each update, so successive backgrounds differ.
    int shade = 10 + frameNumber % 200;
    if (parts & 1) {
        e.OpaqueRectColour(shade, 0, 0, kWidth, kHeight);
        e.SelectBrush(1).PatBlt(0xF0, 1, 0, 0, kWidth, 24);
        e.SelectBrush(2).Frame(0xF0, 1, 4, 4, 16, 32, kWidth - 16, kHeight - 16);
    }
    for (int line = 0; line < 40 && (parts & 2); ++line) {
        std::vector<uint8_t> text;
        // The step of 7 shares no factor with 26, so each line goes through all the letters. They
        // stay within a to z, the only glyphs that Definitions loads.
        for (int i = 0; i < 100; ++i)
            text.push_back(uint8_t('a' + (i * 7 + line + frameNumber) % 26));
        e.Text(0, 0, 255, 0, 32, 48 + line * 17, text);
    }
    // Buttons lie 40 apart and are 36 wide; the last starts at 24 + 23 * 40 = 944 and ends at 980,
    // inside the screen.
    for (int button = 0; button < 24 && (parts & 4); ++button)
        e.SelectBrush(3).PatBlt(0xF0, 1, 24 + button * 40, 2, 36, 20);
    // The complement of an offset asks for the strip stored there, and no bits are sent. Strip 1
    // lies at 1792, which is 256 * 7 bytes, and is asked for as -1793. The complement keeps strip
    // 0 distinct as well, since ~0 is -1.
    for (int strip = 0; strip < 28 && (parts & 8); ++strip)
        e.Dib(700, 400 + strip * 7, 256, 7, 0, 0, 8, 0, 256, ~(strip * 1792), {});
    for (int row = 0; row < 120 && (parts & 16); ++row)
        e.RowSegments(1, 0, 600 + row, {{40, 300}, {320, 640}}, true);
    // Moves an area of 600 by 280 up by 17 pixels, the height of one text line. Source and target
    // overlap, so the order in which pane and shadow are copied matters here.
    if (parts & 32)
        e.ScreenBlt(0xCC, 1, 40, 300, 600, 280, 40, 317);
    return e;
}

// Definitions the stream starts with: attribute set, brushes, the glyph
// cache with 26 letters, and the image's strips in the bitmap cache.
OrderEncoder Definitions()
{
    OrderEncoder e;
    e.AttributeSet(1, R2_COPYPEN, OPAQUE, 255, 0);
    e.SolidBrush(1, 252).SolidBrush(2, 7).SolidBrush(3, 248);
    e.GlyphCache(0, GlyphCacheBlock::kFlagByteRows, 16, 13, ' ', 0);
    for (int c = 0; c < 26; ++c) {
        std::vector<uint8_t> rows(13);
        // The mask clears the outer bits and 0x40 is always set, so no row of a letter is blank.
        // Letter 1, row 0 gives 37, or 0x25, which becomes 0x24 and then 0x64.
        for (int y = 0; y < 13; ++y)
            rows[y] = uint8_t(((c * 37 + y * 11) & 0x7E) | 0x40);
        e.Glyph(0, 'a' + c, 9, 0, 13, 8, 13, rows);
    }
    for (int strip = 0; strip < 28; ++strip) {
        std::vector<uint8_t> bits(256 * 7);
        // Pixel values stay between 10 and 249, and each strip is shifted by 3 against the one
        // before it, so that the strips differ.
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] = uint8_t((i + strip * 3) % 240 + 10);
        // A non-negative offset comes with bits. The strips lie end to end, 28 * 1792 = 50176
        // bytes in all, which fits in the 262144 bytes of cache that main sets up.
        e.Dib(700, 400 + strip * 7, 256, 7, 0, 0, 8, 0, 256, strip * 1792, bits);
    }
    std::vector<int> ramp(256);
    // Every index maps to itself.
    for (int i = 0; i < 256; ++i)
        ramp[i] = i;
    e.ColorTable(36, ramp);
    return e;
}

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f)
{
    return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

// The same updates drawn with direct GDI calls: what the replay must do at
// least, with every bitmap and glyph image built beforehand.
class DirectDrawer {
public:
    // The window's context is held for the object's whole life, so brushes and colours selected in
    // one step are still there for the next. The window must outlive this object.
    DirectDrawer(HWND window) : window_(window)
    {
        pane_ = ::GetDC(window);
        shadow_ = ::CreateCompatibleDC(pane_);
        // Eight rows more than the screen, which is the size CWinTerm::SetHostScreen makes for 768
        // rows.
        shadowBitmap_ = ::CreateCompatibleBitmap(pane_, kWidth, kHeight + 8);
        ::SelectObject(shadow_, shadowBitmap_);
        source_ = ::CreateCompatibleDC(pane_);
        // The keys are the brush slots that the stream selects, so Draw can look a brush up by the
        // slot number.
        brushes_[1] = ::CreateSolidBrush(RGB(0, 0, 255));
        brushes_[2] = ::CreateSolidBrush(RGB(192, 192, 192));
        brushes_[3] = ::CreateSolidBrush(RGB(128, 128, 128));
        for (HDC dc : {pane_, shadow_})
            ::SetROP2(dc, R2_COPYPEN);
    }
    ~DirectDrawer()
    {
        for (auto& b : brushes_)
            ::DeleteObject(b.second);
        for (auto& b : bitmaps_)
            ::DeleteObject(b.second);
        for (auto& t : texts_)
            ::DeleteObject(t.second);
        ::DeleteDC(source_);
        ::DeleteDC(shadow_);
        ::DeleteObject(shadowBitmap_);
        ::ReleaseDC(window_, pane_);
    }

    // Decodes a stream once, keeping its drawing orders and building their images.
    void Prepare(const std::vector<uint8_t>& bytes, CReplayState& state)
    {
        COrderReader reader(bytes.data(), bytes.size());
        DisplayOrder order;
        while (state.Decoder().Next(reader, order) == COrderDecoder::kOrder) {
            OrderFault fault;
            state.Apply(order, fault);
            Step step;
            step.type = order.type;
            switch (order.type) {
            case OrderType::OpaqueRect: step.rect = order.opaqueRect.rect; step.colour = order.opaqueRect.colour; break;
            // The colour field also carries other small numbers: the slot here, whether a block
            // transfer has a source, and the band width of a frame. Draw reads it according to the
            // step's type.
            case OrderType::SelectBrush: step.colour = order.slot; break;
            case OrderType::RopBlt: {
                const RopBltOrder& r = order.ropBlt;
                // Right and bottom hold width and height here, not edges, and the same goes for
                // images and text. Opaque rectangles and frames keep real edges, so Draw must
                // treat the two kinds differently.
                step.rect = OrderRect{r.x, r.y, r.width, r.height};
                step.colour = r.hasSource ? 1 : 0;
                step.sx = r.sx;
                step.sy = r.sy;
                break;
            }
            case OrderType::Frame: step.rect = order.frame.rect; step.colour = order.frame.bandWidth; break;
            case OrderType::Primitive:
                step.rect = OrderRect{0, order.primitive.row, 0, 0};
                // The segments are copied because the same order object is filled again by the
                // next call of the decoder.
                step.segments.assign(order.primitive.segments, order.primitive.segments + order.primitive.segmentCount);
                break;
            case OrderType::Dib: {
                const DibOrder& d = order.dib;
                step.rect = OrderRect{d.x, d.y, d.width, d.height};
                // Brings both forms of an offset to one key: -1793 becomes 1792, so a strip drawn
                // from the cache finds the bitmap made when its bits arrived.
                int key = d.cacheOffset < 0 ? ~d.cacheOffset : d.cacheOffset;
                // Only the first order with a given key builds a bitmap, and only if the state has
                // prepared image data for it. Later uses share the handle.
                if (bitmaps_.count(key) == 0 && state.Prepared().kind == PreparedBitmap::kDib) {
                    const PreparedBitmap& p = state.Prepared();
                    HBITMAP bitmap = ::CreateCompatibleBitmap(pane_, p.width, p.height);
                    ::SetDIBits(pane_, bitmap, 0, p.height, p.bits, Header(p.width, p.height), DIB_RGB_COLORS);
                    bitmaps_[key] = bitmap;
                }
                step.bitmap = bitmaps_[key];
                break;
            }
            case OrderType::Text: {
                const TextOrder& t = order.text;
                // Fields not set below stay zero.
                CachedTextParams p = {};
                p.hostWidth = kWidth;
                p.fontHeight = 16;
                p.x = t.x;
                p.count = t.count;
                p.chars = t.chars;
                CachedTextImage image;
                state.SelectGlyphCache(0);
                ComposeCachedText(state.CurrentGlyphBlock(), p, image);
                // When a monochrome bitmap is copied to a colour context, 0 bits take the text
                // colour and 1 bits the background colour. Inverting the image makes its set bits
                // come out in the text colour.
                for (BYTE& b : image.rows)
                    b = BYTE(~b);
                step.bitmap = ::CreateBitmap(image.width, image.height, 1, 1, image.rows.data());
                texts_.emplace_back((int)texts_.size(), step.bitmap);
                // Left is a column of the composed image as well as a place on the screen, which
                // is why Draw uses it for both target and source.
                step.rect = OrderRect{image.leftmost, t.y, image.rightmost - image.leftmost, image.height};
                break;
            }
            // Continues the outer loop, so orders that only define something leave no step behind.
            default: continue;
            }
            steps_.push_back(step);
        }
    }

    // Plays every step once, on the pane and on the shadow. One call covers all the updates given
    // to Prepare, to be compared with one ProcessOrders call for each update.
    void Draw()
    {
        for (const Step& s : steps_) {
            const OrderRect& r = s.rect;
            switch (s.type) {
            case OrderType::OpaqueRect: {
                RECT rc = {r.left, r.top, r.right, r.bottom};
                for (HDC dc : {shadow_, pane_}) {
                    ::SetBkColor(dc, RGB(s.colour, s.colour, 255 - s.colour));
                    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr);
                }
                break;
            }
            case OrderType::SelectBrush:
                for (HDC dc : {pane_, shadow_})
                    ::SelectObject(dc, brushes_[s.colour]);
                break;
            case OrderType::RopBlt:
                // For a copy within the screen the pane goes first, while the shadow still holds
                // the old image. After a move up by 17, shadow row 317 would hold what was row
                // 334, and the pane would get rows moved twice.
                if (s.colour) {
                    ::BitBlt(pane_, r.left, r.top, r.right, r.bottom, shadow_, s.sx, s.sy, SRCCOPY);
                    ::BitBlt(shadow_, r.left, r.top, r.right, r.bottom, shadow_, s.sx, s.sy, SRCCOPY);
                } else {
                    for (HDC dc : {pane_, shadow_})
                        ::PatBlt(dc, r.left, r.top, r.right, r.bottom, PATCOPY);
                }
                break;
            // Draws the bands on the shadow and copies the result to the pane in one piece, as
            // CWinTerm::DrawFrame does, but with one width for all four bands and without
            // clipping.
            case OrderType::Frame: {
                int w = r.right - r.left, h = r.bottom - r.top, b = s.colour;
                ::PatBlt(shadow_, r.left, r.top, w - b, b, PATCOPY);
                ::PatBlt(shadow_, r.left + w - b, r.top, b, h - b, PATCOPY);
                ::PatBlt(shadow_, r.left + b, r.bottom - b, w - b, b, PATCOPY);
                ::PatBlt(shadow_, r.left, r.top + b, b, h - b, PATCOPY);
                ::BitBlt(pane_, r.left, r.top, w, h, shadow_, r.left, r.top, SRCCOPY);
                break;
            }
            case OrderType::Primitive:
                for (const OrderSegment& seg : s.segments)
                    for (HDC dc : {pane_, shadow_})
                        ::PatBlt(dc, seg.x1, r.top, seg.x2 - seg.x1, 1, PATCOPY);
                break;
            case OrderType::Dib:
                ::SelectObject(source_, s.bitmap);
                for (HDC dc : {pane_, shadow_})
                    ::BitBlt(dc, r.left, r.top, r.right, r.bottom, source_, 0, 0, SRCCOPY);
                break;
            case OrderType::Text:
                ::SelectObject(source_, s.bitmap);
                // Draws transparent text in two passes. The first combines by AND with black
                // letters on white, which blackens the letters and leaves the rest; the second
                // combines by OR with white letters on black, which turns the letters white and
                // again leaves the rest.
                for (HDC dc : {pane_, shadow_}) {
                    ::SetTextColor(dc, RGB(0, 0, 0));
                    ::SetBkColor(dc, RGB(255, 255, 255));
                    ::BitBlt(dc, r.left, r.top, r.right, r.bottom, source_, r.left, 0, 0x008800C6);
                    ::SetTextColor(dc, RGB(255, 255, 255));
                    ::SetBkColor(dc, RGB(0, 0, 0));
                    ::BitBlt(dc, r.left, r.top, r.right, r.bottom, source_, r.left, 0, 0x00EE0086);
                }
                break;
            default:
                break;
            }
        }
        ::GdiFlush();
    }

private:
    // One drawing call with everything it needs. The meaning of rect and colour depends on type.
    struct Step {
        OrderType type = OrderType::Pixel;
        OrderRect rect = {};
        int colour = 0;
        HBITMAP bitmap = nullptr;
        int sx = 0, sy = 0;
        std::vector<OrderSegment> segments;
    };
    // Describes an 8-bit image with a made-up colour table. The result points to a static buffer
    // that the next call overwrites, so it must be used at once and by one thread only. The
    // positive height means that rows are stored from the bottom up.
    const BITMAPINFO* Header(int w, int h)
    {
        static struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info;
        info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
        for (int i = 0; i < 256; ++i)
            info.colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
        return (const BITMAPINFO*)&info;
    }

    HWND window_;
    HDC pane_, shadow_, source_;
    HBITMAP shadowBitmap_;
    std::map<int, HBRUSH> brushes_;
    std::map<int, HBITMAP> bitmaps_;
    // Text images are not shared between steps; the list only keeps the handles so that the
    // destructor can delete them.
    std::vector<std::pair<int, HBITMAP>> texts_;
    std::vector<Step> steps_;
};

// Host pixels an update's drawing orders cover.
double UpdatePixels(const std::vector<uint8_t>& bytes, int& orders)
{
    CReplayState state(4 * 1024 * 1024, 0);
    COrderReader reader(bytes.data(), bytes.size());
    DisplayOrder o;
    double pixels = 0;
    orders = 0;
    while (state.Decoder().Next(reader, o) == COrderDecoder::kOrder) {
        ++orders;
        switch (o.type) {
        case OrderType::OpaqueRect:
            pixels += double(o.opaqueRect.rect.right - o.opaqueRect.rect.left) * (o.opaqueRect.rect.bottom - o.opaqueRect.rect.top);
            break;
        case OrderType::RopBlt: pixels += double(o.ropBlt.width) * o.ropBlt.height; break;
        // Assumes bands of 4, as FullScreenUpdate sends them. A frame of 992 by 720 counts 8 *
        // 1712 = 13696 pixels.
        case OrderType::Frame: pixels += 2.0 * 4 * ((o.frame.rect.right - o.frame.rect.left) + (o.frame.rect.bottom - o.frame.rect.top)); break;
        // An estimate of 9 by 16 pixels for each character: a line of 100 counts 14400.
        case OrderType::Text: pixels += 9.0 * o.text.count * 16; break;
        case OrderType::Dib: pixels += double(o.dib.width) * o.dib.height; break;
        case OrderType::Primitive:
            for (int i = 0; i < o.primitive.segmentCount; ++i)
                pixels += o.primitive.segments[i].x2 - o.primitive.segments[i].x1;
            break;
        default: break;
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandle(nullptr), nullptr, (LPTSTR) "", SW_SHOWNORMAL);
    // Text that is not a number gives 0 and is raised to 1, so there is at least one measured run
    // and the median below has a value to pick.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A second argument selects the parts of the update as a decimal bit mask: 2 draws only the
    // text, 63 everything.
    const int parts = argc > 2 ? std::atoi(argv[2]) : 0x3F;
    const int updates = 60;

    std::vector<std::vector<uint8_t>> stream;
    for (int i = 0; i < updates; ++i)
        stream.push_back(FullScreenUpdate(i, parts).bytes);
    int ordersPerUpdate = 0;
    // The first update can stand for all of them, since updates differ in shade and letters but
    // not in sizes or number of orders.
    double pixelsPerUpdate = UpdatePixels(stream[0], ordersPerUpdate);

    RECT r = {0, 0, kWidth + 4, kHeight + 4};
    ::AdjustWindowRectEx(&r, WS_POPUP, FALSE, 0);
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0), "Replay benchmark", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                   r.right - r.left, r.bottom - r.top, nullptr, nullptr);
    BenchSession session;
    WinTermParams params = {};
    params.hostGeometry[0] = kWidth;
    params.hostGeometry[1] = kHeight;
    params.hostGeometry[2] = 256;
    params.hostGreyOption = 0xC0;
    params.bitmapCacheBytes = 262144;
    CWinTerm* pane = new CWinTerm(&frame, &session, params);
    // Adds one window edge on each side, so that a bordered pane still has the full 1024 by 768
    // inside.
    pane->MoveWindow(0, 0, kWidth + 2 * ::GetSystemMetrics(SM_CXEDGE), kHeight + 2 * ::GetSystemMetrics(SM_CYEDGE));
    OrderEncoder definitions = Definitions();
    // The result needs no check here: a damaged stream ends the program through BenchSession.
    pane->ProcessOrders(definitions.bytes.data(), (int)definitions.bytes.size());

    CWnd other;
    // CS_OWNDC gives the window a context of its own, which keeps its settings for as long as
    // DirectDrawer holds it.
    other.CreateEx(0, AfxRegisterWndClass(CS_OWNDC), "Direct GDI", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    // Declared after its window and so destroyed before it, while the window's context can still
    // be released.
    DirectDrawer direct(other.GetSafeHwnd());
    CReplayState prepareState(262144, 0);
    // The definitions go in front, because Prepare needs the glyphs and strips before the first
    // update that uses them.
    std::vector<uint8_t> all = definitions.bytes;
    for (const auto& update : stream)
        all.insert(all.end(), update.begin(), update.end());
    direct.Prepare(all, prepareState);

    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> replayTimes, directTimes;
    for (int rep = 0; rep < repetitions; ++rep) {
        // Interleaved, so that both see the same load of the machine.
        LARGE_INTEGER a, b, c;
        ::QueryPerformanceCounter(&a);
        // GDI collects calls in batches, so the flush after this loop makes the replay pay for its
        // own drawing and not the direct run. Draw ends with a flush for the same reason.
        for (const auto& update : stream)
            if (pane->ProcessOrders(update.data(), (int)update.size()) != 1)
                return 1;
        ::GdiFlush();
        ::QueryPerformanceCounter(&b);
        direct.Draw();
        ::QueryPerformanceCounter(&c);
        // The middle reading ends the replay and starts the direct run, so nothing between the two
        // goes unmeasured.
        replayTimes.push_back(Seconds(a, b, frequency));
        directTimes.push_back(Seconds(b, c, frequency));
    }
    std::sort(replayTimes.begin(), replayTimes.end());
    std::sort(directTimes.begin(), directTimes.end());
    // The median keeps one disturbed run from shifting the result. With 5 runs it is the third
    // fastest; with an even number it is the slower of the two in the middle.
    double replay = replayTimes[replayTimes.size() / 2], straight = directTimes[directTimes.size() / 2];
    // Both rows of the table divide the same totals by their own time, so they differ only in
    // speed.
    double orders = double(ordersPerUpdate) * updates, pixels = pixelsPerUpdate * updates;
    std::printf("stream: %d full-screen updates of %dx%d, %d orders and %.2f Mpx each, median of %d runs\n", updates,
                kWidth, kHeight, ordersPerUpdate, pixelsPerUpdate / 1e6, repetitions);
    std::printf("%-28s %12s %10s %12s\n", "", "orders/s", "Mpx/s", "updates/s");
    std::printf("%-28s %12.0f %10.1f %12.1f\n", "replay (ProcessOrders)", orders / replay, pixels / replay / 1e6,
                updates / replay);
    std::printf("%-28s %12.0f %10.1f %12.1f\n", "direct GDI, decoded once", orders / straight,
                pixels / straight / 1e6, updates / straight);
    // Above 1 the replay is slower: 2.00 means it took twice as long as the direct calls.
    std::printf("replay / direct time: %.2f\n", replay / straight);
    // The pane goes first, while its parent window and its session still exist.
    delete pane;
    return 0;
}
