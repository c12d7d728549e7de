// The session pane: the child window of the session frame that shows the
// host's screen. It keeps a shadow bitmap, a full memory copy of the host
// screen, on which every display order is replayed together with the pane
// itself; painting copies from the shadow one to one with scroll bars, or
// stretched to the pane. Local mouse actions become mouse records, and
// every input record of the session leaves through its 128-byte send
// buffer. The pane knows its session only through CWinTermSession.
#pragma once

#include "ClientFontEntry.h"
#include "FrameworkWin.h"
#include "InputSendBuffer.h"
#include "PaneGeometry.h"
#include "ReplayState.h"

// What the pane needs of its session and frame.
class CWinTermSession {
public:
    virtual ~CWinTermSession() = default;
    virtual IHostLink* HostLink() = 0;
    // The frame's keyboard mode: 0 while host input is off.
    virtual int KeyboardMode() const = 0;
    virtual bool FrameHasFocus() const = 0;
    // A host geometry order changed the host screen: the frame lays out again.
    virtual void HostScreenChanged() = 0;
    // The host sent a display order that cannot be replayed: the session
    // must end with this status (the text says what was wrong).
    virtual void DisplayOrdersDamaged(OrderFault fault, const char* text) = 0;
};

// What the pane copies from the session when it is made.
struct WinTermParams {
    WORD hostGeometry[6];        // host options offset 2: width, height, colours, three kept
    BYTE hostGreyOption;         // host options byte 0x9F
    int localFontCount;
    const ClientFontEntry* localFonts;
    bool scaled;
    DWORD bitmapCacheBytes;
    const HCURSOR* standardCursors;
    int standardCursorCount;
};

class CWinTerm : public CWnd {
    DECLARE_DYNAMIC(CWinTerm)
public:
    static constexpr UINT kPaneId = 0xE900;
    static constexpr UINT kClassStyle = 0x302B;
    static constexpr int kMaxHostCursors = 64;

    // Allocated zero-filled.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    CWinTerm(CWnd* frame, CWinTermSession* session, const WinTermParams& params);
    ~CWinTerm() override;

    DWORD SendToHost(const BYTE* bytes, DWORD count);
    void SendMouseEvent(int x, int y, BYTE flags);
    void RestoreCursor();
    // Replays one buffer of display orders; 1 when they consumed it exactly.
    UINT ProcessOrders(const BYTE* bytes, int length);
    void FreeGdiObjects();
    void SetClipRects();

    void SetScaled(bool scaled);
    void RecalcFrame();
    HDC ShadowDC() const { return m_hShadowDC; }
    HBITMAP ShadowBitmap() const { return m_hShadowBitmap; }
    const PaneGeometry& Geometry() const { return m_geometry; }
    bool IsDamaged() const { return m_bDamaged; }
    HCURSOR CurrentCursor() const { return m_hCurrentCursor; }
    CReplayState& ReplayState() { return m_state; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateShadowBitmap();
    void Scroll(int bar, int newOffset);
    PaneFrame CurrentFrame() const;
    void UpdateScrollBars();

    // Orders (false: a bad order, m_fault says why).
    bool Dispatch(const DisplayOrder& order);
    bool SetHostScreen(const WORD geometry[6]);
    bool RopBlt(const RopBltOrder& order);
    bool DrawFrame(const FrameOrder& order);
    bool TextOut(const TextOrder& order);
    void MovePointer(int x, int y);
    bool DrawPrimitive(const PrimitiveOrder& order);
    void SetPixel(const PixelOrder& order);
    bool SaveScreenBits(const DisplayOrder& order);
    bool DibBlt(const DibOrder& order);
    void FillOpaqueRect(const OpaqueRectOrder& order);
    void DrawSegment(const OrderSegment& segment, int row, bool patternBlit);
    bool Fail(OrderFault fault);

    // Objects and colours.
    bool DefineCursor(const CursorOrder& order);
    void DefineBrush(const BrushOrder& order);
    void SetPaletteEntries();
    void DefinePen(const PenOrder& order);
    void SetBrushOrigin(int x, int y);
    void SelectCursor(int slot);
    void SelectBrush(int slot);
    void ApplyAttributeSet(int set);
    void SetMixMode(int mix);
    void SetBackgroundIndex(int index);
    void SetTextIndex(int index);
    void SelectCurrentBrush(int surfaces);
    void ApplyHatchBackground(bool hatchFlag);
    HBITMAP MakeBitmap(const PreparedBitmap& prepared, const BITMAPINFO* header, UINT usage);
    HBITMAP MakeOrderBitmap(const PreparedBitmap& prepared);
    void BuildOrderBitmap(const PreparedBitmap& prepared);
    void BuildDibBitmap(const PreparedBitmap& prepared, BYTE compression);
    void SelectOrderBitmap(HBITMAP bitmap);
    BITMAPINFO* RgbHeader(bool sixteen, int width, int height);

    // Fonts and glyph caches.
    void DefineGlyphCache(const GlyphCacheOrder& order);
    void DefineFont(const FontOrder& order);
    void RealizeFont(int recreate);
    void DrawCachedText(int x, int y, int count, const BYTE* chars, const int* advances, BYTE options);

    void SelectClipRegions();
    void RemoveClipRegions();
    bool PointerInside();

    // The attributes last set on each surface (0 pane, 1 shadow), so that
    // orders that repeat them cost no platform calls.
    struct SurfaceState {
        bool known;
        int rop2, bkMode;
        COLORREF bkColour, textColour;
    };
    void ForgetSurfaceState();
    SurfaceState& KnownState(int surface);
    void SetRop2On(int surface, int rop2);
    void SetBkModeOn(int surface, int mode);
    void SetBkColourOn(int surface, COLORREF colour);
    void SetTextColourOn(int surface, COLORREF colour);
    HDC Surface(int surface) const { return surface == 0 ? m_hPaneDC : m_hShadowDC; }
    void LoadOrderBitmap(const PreparedBitmap& prepared, const BITMAPINFO* header, UINT usage);

    CWnd* m_pFrame;
    CWinTermSession* m_pSession;
    CReplayState m_state;
    CInputSendBuffer m_sendBuffer;
    CMouseRecordQueue m_mouseRecords;

    // Host and pane.
    WORD m_hostGeometry[6];
    PaneGeometry m_geometry;
    int m_cxEdge, m_cyEdge, m_cxVScroll, m_cyHScroll;
    bool m_bScrollBars;
    BYTE m_mouseRecord[6];
    bool m_bPointerInside, m_bPointerKnown, m_bSkipNextMove;
    SurfaceState m_surfaces[2];
    bool m_bClipSelected;
    int m_orderBitmapWidth, m_orderBitmapHeight;   // of a colour order bitmap that can be refilled
    bool m_bDamaged;
    OrderFault m_fault;
    int m_localFontCount;
    const ClientFontEntry* m_pLocalFonts;

    // Surfaces.
    HDC m_hPaneDC, m_hShadowDC, m_hOrderDC, m_hSavedDC;
    HBITMAP m_hShadowBitmap, m_hOrderBitmap, m_hSavedBitmap;
    HBITMAP m_hFirstOrderBitmap, m_hFirstSavedBitmap, m_hFirstShadowBitmap;
    int m_nShadowState;
    HBRUSH m_hPaneFirstBrush, m_hShadowFirstBrush;
    HPEN m_hPaneFirstPen, m_hShadowFirstPen;
    HPALETTE m_hPalette;
    int m_displayPlanes, m_displayBits, m_rasterCaps;

    // Cursors.
    HCURSOR m_hPriorCursor, m_hCurrentCursor;
    HCURSOR m_hostCursors[kMaxHostCursors + 1];    // slots 1-64
    HCURSOR m_standardCursors[64];                  // slots 65-128

    // Drawing objects.
    struct BrushRecord {
        int style;
        COLORREF colour;
        int hatch;
        BYTE hatchBackground;
        HBRUSH brush;
        HBITMAP pattern;
    };
    BrushRecord m_brushes[64];
    HBRUSH m_hCurrentBrush;
    int m_lastBrushStyle;
    BYTE m_hatchBkIndex;
    int m_brushOriginX, m_brushOriginY;
    HPEN m_pens[64];
    HPEN m_hCurrentPen;
    int m_currentPenSlot;
    int m_lastMix;
    BYTE m_bkIndex, m_textIndex;

    // Order state.
    OrderRect m_clip;
    HRGN m_hShadowClip, m_hPaneClip;
    OrderRect m_opaqueRect;
    int m_charExtra, m_breakExtra, m_breakCount;
    int m_textBkMode;
    OrderPoint m_points[COrderDecoder::kMaxPoints];
    OrderRect m_savedRect;

    // Fonts.
    LOGFONT m_hostFonts[64];
    LOGFONT m_workFont;
    HFONT m_hCurrentFont;
    int m_fontIndex;
    int m_fontHeight;
    bool m_bOverhang;
    ABC m_abc[256];
    int m_advances[256];
    HDC m_hTextDC;                  // glyph-cache text, kept for the next text of its size
    HBITMAP m_hTextBitmap, m_hFirstTextBitmap;
    CachedTextImage m_textImage;
    int m_textBitmapWidth, m_textBitmapHeight;
};
