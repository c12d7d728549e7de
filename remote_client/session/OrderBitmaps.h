// The bits that display orders carry (raster blits with a bitmap source,
// device-independent bitmap blits) and the bitmap cache the host fills: a
// plain byte buffer of the size the user chose, never cleared, in which the
// host names the offsets. This class keeps the cache, the last cache offset
// and the work buffer, and turns the host's rows into rows a platform bitmap
// can be made from; the pane makes the bitmap.
//
// Every bound is checked without overflow: the host can never make the
// client write or read outside the cache or the work buffer, and rows are
// always at least as wide as the bitmap the platform will read them as.
#pragma once

#include "DisplayOrder.h"

#include <cstdint>
#include <vector>

// What the pane is to make from the work buffer.
struct PreparedBitmap {
    enum Kind { kReuse, kDevice, kDib, kSkip } kind;
    int width, height;
    int rowBytes;        // of the rows in the work buffer
    int planes, bitsPerPixel;
    bool sixteenColours; // a DIB through the 16-colour header, else the 256-colour one
    const BYTE* bits;
};

class COrderBitmaps {
public:
    static constexpr size_t kWorkBufferSize = 16192;
    static constexpr size_t kMaxCachedBits = 8000;

    explicit COrderBitmaps(size_t cacheSize);

    // The local display and whether the host's pixels can be used as they are.
    void SetDisplay(int planes, int bitsPerPixel);
    void SetColourMatch(bool hostHas16Colours, bool greysAgree);
    BYTE DisplayFormat() const { return displayFormat_; }

    // Class 2: the source of (sx + w) x (sy + h). The number of bytes the
    // order's bits took (0 when the cache or the current bitmap served), or
    // -1 when the bits are refused.
    int GetOrderBitmap(const RopBltOrder& order, PreparedBitmap& out);
    // Class 10: false when the bits are refused (a bad order).
    bool PrepareDib(const DibOrder& order, PreparedBitmap& out);

    // Host rows into the work buffer's rows; the row width (positive: device
    // rows, negative: bottom-up device-independent rows), or 0 when the
    // image would not fit `capacity`.
    int ConvertBits(BYTE* dst, size_t capacity, const BYTE* src, int rowBytes, int rows, BYTE format,
                    int width, bool deviceFormat);
    // ConvertBits in the form the display calls for, and what to make of
    // the result; 0 when refused.
    int ConvertInto(BYTE* dst, size_t capacity, const BYTE* src, int rowBytes, int rows, BYTE format, int width,
                    PreparedBitmap& out);
    // A pattern brush's 8 x 8 bits, converted the same way.
    int ConvertPattern(const BrushOrder& brush, PreparedBitmap& out);

    LONG LastCacheOffset() const { return lastOffset_; }
    size_t CacheSize() const { return cache_.size(); }
    const BYTE* Cache() const { return cache_.data(); }
    int ConvertCount() const { return converts_; }
    const BYTE* WorkBuffer() const { return work_; }

    // Bits per pixel of a format code (planar counts as 4), 0 when unknown.
    static int FormatBitsPerPixel(BYTE format);
    // The smallest host row that holds `width` pixels of `format` (one plane for planar).
    static uint64_t HostRowBytes(BYTE format, uint64_t width);

private:
    bool IsDeviceFormat(BYTE format) const;
    bool StoreInCache(LONG offset, const BYTE* bits, uint64_t size);
    const BYTE* CachedBits(LONG offset, uint64_t size) const;

    std::vector<BYTE> cache_;
    LONG lastOffset_;
    BYTE displayFormat_;
    int displayPlanes_, displayBits_;
    bool host16_, greysAgree_;
    int converts_;
    BYTE work_[kWorkBufferSize];
};
