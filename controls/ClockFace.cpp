/*
 * Computes the pixel geometry of a clock control, finds which table entry a pixel points at, and
 * steps a time kept in 12-hour form. LoadFaceTable folds the ScreenRatio into the table's y
 * values, so hands and marks need only one horizontal radius. ComputeClockLayout must therefore
 * get the same ratio, or the hands will not fit the face. Nothing is remembered between calls;
 * results travel in the caller's structs.
 */
#include "ClockFace.h"

#include <math.h>

namespace {

// Multiplying first keeps the fraction: 4000 at length 50 gives 25, where dividing first would
// give 0.
int Scale(int value, int length)
{
    return value * length / kFaceRadius;
}

ClockPoint Offset(ClockPoint c, int dx, int dy)
{
    return ClockPoint{c.x + dx, c.y + dy};
}

// First index in [from, to) for which `test` holds, else `to`.
template <typename Test>
int FirstIndex(int from, int to, Test test)
{
    int i = from;
    while (i < to && !test(i))
        ++i;
    return i;
}

}  // namespace

ScreenRatio ComputeScreenRatio(int horzRes, int vertRes, int horzSizeMm, int vertSizeMm)
{
    if (horzSizeMm <= 0 || vertSizeMm <= 0)
        return ScreenRatio{1, 1};
    ScreenRatio r{vertRes * 100 / vertSizeMm, horzRes * 100 / horzSizeMm};
    // Both members serve as divisors later, so a ratio that rounds down to 0 also falls back to
    // 1:1.
    if (r.dv <= 0 || r.dh <= 0)
        return ScreenRatio{1, 1};
    return r;
}

bool LoadFaceTable(const uint8_t* data, size_t size, ScreenRatio ratio, FacePoint out[kFacePoints])
{
    if (!data || size != kFaceResourceSize || ratio.dh == 0)
        return false;
    for (int i = 0; i < kFacePoints; ++i) {
        const uint8_t* p = data + 4 * i;
        int16_t x = (int16_t)(p[0] | p[1] << 8);
        int16_t y = (int16_t)(p[2] | p[3] << 8);
        out[i].x = x;
        out[i].y = (int16_t)(y * ratio.dv / ratio.dh);
    }
    return true;
}

void ComputeHandPolygon(const FacePoint table[kFacePoints], int position, int radius,
                        ClockPoint centre, int widthPercent, int lengthPercent,
                        int tailPercent, ClockPoint out[5])
{
    // The second modulo brings negative positions into range: -1 becomes 59.
    int p = ((position % kFacePoints) + kFacePoints) % kFacePoints;
    int width = radius * widthPercent / 100;
    int length = radius * lengthPercent / 100;
    int tail = radius * tailPercent / 100;
    // A quarter turn on lies at right angles to the hand. Taking it from the table instead of
    // rotating the tip keeps the y scaling right.
    const FacePoint& side = table[(p + 15) % kFacePoints];
    const FacePoint& tip = table[p];
    const FacePoint& back = table[(p + 30) % kFacePoints];
    int sx = Scale(side.x, width), sy = Scale(side.y, width);
    out[0] = Offset(centre, sx, sy);
    out[1] = Offset(centre, Scale(tip.x, length), Scale(tip.y, length));
    out[2] = Offset(centre, -sx, -sy);
    out[3] = Offset(centre, Scale(back.x, tail), Scale(back.y, tail));
    out[4] = out[0];
}

int PositionOfPoint(const FacePoint t[kFacePoints], ClockPoint c, int r, int x, int y)
{
    int dx = x - c.x, dy = y - c.y;
    // The centre has no direction and would divide by a zero length; a radius above kFaceRadius
    // would make unitsPerPixel 0.
    if (r <= 0 || r > kFaceRadius || (dx == 0 && dy == 0))
        return -1;
    double length = sqrt((double)dx * dx + (double)dy * dy);
    int px = (int)(c.x + r * dx / length + 0.5);
    int py = (int)(c.y + r * dy / length + 0.5);
    int unitsPerPixel = kFaceRadius / r;
    int u = (px - c.x) * unitsPerPixel;
    int v = (py - c.y) * unitsPerPixel;

    // The searches rely on a table running clockwise from the top, with y growing downwards. Here
    // x and y both rise with the index: the y search starts one entry before the x search stopped,
    // and the result is the entry before its own stop. If x stops at 3 and y then stops at 4, the
    // result is 3.
    if (u >= 0 && v < 0) {
        int i = FirstIndex(0, 14, [&](int k) { return t[k].x > u; });
        int j = i > 0 ? i - 1 : 0;
        j = FirstIndex(j, 14, [&](int k) { return t[k].y > v; });
        return j == 14 ? 14 : (j > 0 ? j - 1 : 0);
    }
    if (u >= 0) {
        int i = FirstIndex(15, 29, [&](int k) { return t[k].x < u; });
        int j = FirstIndex(i - 1, 29, [&](int k) { return t[k].y > v; });
        return j == 29 ? 29 : j - 1;
    }
    if (v >= 0) {
        int i = FirstIndex(30, 44, [&](int k) { return t[k].x < u; });
        int j = FirstIndex(i - 1, 44, [&](int k) { return t[k].y < v; });
        return j == 44 ? 44 : j - 1;
    }
    // The bound of 60 lets j reach 59; a single y comparison then decides whether to step back.
    int i = FirstIndex(45, 60, [&](int k) { return t[k].x > u; });
    int j = i - 1;
    return t[j].y >= v ? j : j - 1;
}

void PlaceClockChildren(ClockLayout* l, int cw)
{
    int bandWidth = l->band.right - l->band.left;
    int bandHeight = l->band.bottom - l->band.top;
    int rowWidth = 6 * cw + 26;
    int x0 = l->face.left + (bandWidth - rowWidth) / 2;
    if (x0 < 0)
        x0 = 0;
    // A row wider than the face widens the band equally on both sides: a band from 40 to 80 with
    // cw 8 becomes 23 to 97.
    if (l->band.left > x0) {
        int widen = l->band.left - x0;
        l->band.left -= widen;
        l->band.right += widen;
    }
    int top = l->band.top + 3;
    int upDownHeight = bandHeight - 4 > 0 ? bandHeight - 4 : 0;
    l->hourUpDown = ClockRect{x0, top, x0 + 11, top + upDownHeight};
    l->text = ClockRect{x0 + 15, top, x0 + 15 + 6 * cw, l->band.bottom - 2};
    l->minuteUpDown = ClockRect{l->text.right + 4, top, l->text.right + 15, top + upDownHeight};
    int buttonHeight = bandHeight - 2 > 0 ? bandHeight - 2 : 0;
    l->ampmButton = ClockRect{l->text.right + 19, l->band.top + 1,
                              l->text.right + 19 + 4 * cw, l->band.top + 1 + buttonHeight};
}

ClockLayout ComputeClockLayout(int cx, int cy, int cw, int ch, ScreenRatio ratio)
{
    ClockLayout l{};
    l.face = ClockRect{0, 0, cx, cy};
    int bh = 3 * ch / 2;
    int h = cy - bh;
    if (h < 0)
        h = 0;   // too small for the band: a face of no height
    // Tests whether a full-height face would be too wide. For 200 x 324 with ch 16 and a 1:1
    // ratio, h is 300, so the width limits: the face runs from 50 to 250 and the band starts at
    // 250.
    if (h * ratio.dh / ratio.dv >= cx) {
        int faceHeight = cx * ratio.dv / ratio.dh;
        l.face.top += (h - faceHeight) / 2;
        l.face.bottom = l.face.top + faceHeight;
    } else {
        int faceWidth = h * ratio.dh / ratio.dv;
        l.face.left += (cx - faceWidth) / 2;
        l.face.right = l.face.left + faceWidth;
        l.face.bottom = h;
    }
    l.radius = (l.face.right - l.face.left) / 2;
    l.centre = ClockPoint{l.face.left + l.radius, l.face.top + (l.face.bottom - l.face.top) / 2};
    l.band = ClockRect{l.face.left, l.face.bottom, l.face.right, l.face.bottom + bh - 1};
    PlaceClockChildren(&l, cw);
    return l;
}

// A field out of range becomes 0 in the caller's record, not the nearest limit. The record stays
// in 24-hour form while the result splits it: 17 becomes 5 with afternoon set.
ClockTime NormaliseHostTime(int32_t record[3])
{
    if (record[0] < 0 || record[0] > 23)
        record[0] = 0;
    if (record[1] < 0 || record[1] > 59)
        record[1] = 0;
    if (record[2] < 0 || record[2] > 59)
        record[2] = 0;
    ClockTime t{record[0], record[1], record[2], false};
    if (t.hour >= 12) {
        t.hour -= 12;
        t.afternoon = true;
    }
    return t;
}

int32_t Hour24(const ClockTime& t)
{
    return t.hour + (t.afternoon ? 12 : 0);
}

void StepHour(ClockTime* t, int hour)
{
    if ((t->hour == 11 && hour == 0) || (t->hour == 0 && hour == 11))
        t->afternoon = !t->afternoon;
    t->hour = hour;
}

void StepMinute(ClockTime* t, int minute)
{
    // Needs the old minute, so the new one is stored last. Stepping back from 0:00 in the
    // afternoon gives 11:59 in the morning; a jump from 58 to 2 carries nothing.
    if (t->minute == 0 && minute == 59)
        StepHour(t, t->hour == 0 ? 11 : t->hour - 1);
    else if (t->minute == 59 && minute == 0)
        StepHour(t, t->hour == 11 ? 0 : t->hour + 1);
    t->minute = minute;
}

MarkLayout ComputeMarkLayout(const ClockLayout& l, int horzRes, ScreenRatio ratio)
{
    MarkLayout m{};
    int faceWidth = l.face.right - l.face.left;
    m.width = horzRes > 0 ? faceWidth * 25 / horzRes : 0;
    if (m.width < 2)
        m.width = 2;
    m.height = m.width * ratio.dv / ratio.dh;
    if (m.height < 1)
        m.height = 1;
    ClockRect c{l.face.left + m.height / 2 + 5, l.face.top + m.width / 2 + 5,
                l.face.right - m.height / 2 - 5, l.face.bottom - m.width / 2 - 5};
    m.radius = (c.right - c.left) / 2;
    m.centre = ClockPoint{c.left + m.radius, c.top + (c.bottom - c.top) / 2};
    return m;
}

ClockPoint MarkPoint(const MarkLayout& m, const FacePoint& p)
{
    // The y of p already carries the screen ratio, so one radius serves both axes.
    return ClockPoint{m.centre.x + p.x * m.radius / kFaceRadius,
                      m.centre.y + p.y * m.radius / kFaceRadius};
}
