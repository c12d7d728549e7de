// Geometry and time rules of the clock control: the face table, the hands,
// the layout, the position of a point on the face and the step rules.
// Portable; the window procedure in Clock.cpp draws what these compute.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct FacePoint {
    int16_t x, y;
};
static_assert(sizeof(FacePoint) == 4, "the face resource holds 16-bit pairs");

constexpr int kFacePoints = 60;
constexpr int kFaceRadius = 8000;
constexpr size_t kFaceResourceSize = kFacePoints * sizeof(FacePoint);

struct ClockPoint {
    int32_t x, y;
};

struct ClockRect {
    int32_t left, top, right, bottom;
};

// Screen resolution in pixels per 100 mm, vertically and horizontally.
struct ScreenRatio {
    int32_t dv, dh;
};

// Pixels per 100 mm from the screen's resolution and size; a size of 0 (no
// physical size known) gives square pixels.
ScreenRatio ComputeScreenRatio(int horzRes, int vertRes, int horzSizeMm, int vertSizeMm);

// Reads the 240-byte face resource (little-endian) and scales every y by
// dv / dh. False when the data is not exactly one table.
bool LoadFaceTable(const uint8_t* data, size_t size, ScreenRatio ratio, FacePoint out[kFacePoints]);

// The closed hand polygon: side, tip, other side, tail, side.
void ComputeHandPolygon(const FacePoint table[kFacePoints], int position, int radius,
                        ClockPoint centre, int widthPercent, int lengthPercent,
                        int tailPercent, ClockPoint out[5]);

// Table index 0-59 the point (x, y) of the face points at; -1 for the centre
// itself or a face too small to have a radius.
int PositionOfPoint(const FacePoint table[kFacePoints], ClockPoint centre, int radius, int x, int y);

struct ClockLayout {
    ClockRect face;
    int32_t radius;
    ClockPoint centre;
    ClockRect band;
    ClockRect text;
    ClockRect hourUpDown, minuteUpDown, ampmButton;   // right and bottom exclusive
};

// Layout of a client area cx x cy with the text "8" measuring cw x ch.
ClockLayout ComputeClockLayout(int cx, int cy, int cw, int ch, ScreenRatio ratio);
// The children's places for a (possibly new) character width.
void PlaceClockChildren(ClockLayout* layout, int cw);

// Hours are kept as 0-11 plus the afternoon flag.
struct ClockTime {
    int32_t hour, minute, second;
    bool afternoon;
};

// Takes a host record {hour, minute, second}, normalising it in place.
ClockTime NormaliseHostTime(int32_t record[3]);
int32_t Hour24(const ClockTime& t);
// The hour becomes `hour`; crossing between 11 and 0 toggles the afternoon.
void StepHour(ClockTime* t, int hour);
// The minute becomes `minute`; crossing between 59 and 0 carries into the hour.
void StepMinute(ClockTime* t, int minute);

struct MarkLayout {
    int32_t width, height;   // of an hour mark
    ClockPoint centre;
    int32_t radius;
};

// Where the 60 marks lie on a face of the given layout.
MarkLayout ComputeMarkLayout(const ClockLayout& layout, int horzRes, ScreenRatio ratio);
ClockPoint MarkPoint(const MarkLayout& marks, const FacePoint& p);
