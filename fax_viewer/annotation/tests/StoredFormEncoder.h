// An encoder of the stored annotation format written from its byte layout
// alone (little-endian values, the archive's Count, string and object-record
// rules, the base record and each kind's extras), for checking what the
// objects write, byte for byte, and for making damaged blocks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class StoredFormEncoder
{
public:
    std::string bytes;

    StoredFormEncoder& U8(unsigned v) { bytes += char(v & 0xFF); return *this; }
    StoredFormEncoder& U16(unsigned v) { return U8(v).U8(v >> 8); }
    StoredFormEncoder& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    StoredFormEncoder& Raw(const std::string& s) { bytes += s; return *this; }
    StoredFormEncoder& Count(uint32_t n)
    {
        if (n < 0xFFFF)
            return U16(n);
        return U16(0xFFFF).U32(n);
    }
    StoredFormEncoder& String(const std::string& s)
    {
        size_t n = s.size();
        if (n < 255)
            U8(unsigned(n));
        else if (n < 0xFFFE)
            U8(0xFF).U16(unsigned(n));
        else
            U8(0xFF).U16(0xFFFF).U32(uint32_t(n));
        return Raw(s);
    }
    // The tag of a new object of `name` (with its class description the
    // first time); returns the object's number.
    int NewObject(const std::string& name, unsigned schema = 0)
    {
        auto it = m_classes.find(name);
        if (it != m_classes.end()) {
            U16(0x8000 | unsigned(it->second));
        } else {
            U16(0xFFFF).U16(schema).U16(unsigned(name.size())).Raw(name);
            m_classes[name] = m_next++;
        }
        return m_next++;
    }
    StoredFormEncoder& Reference(int number) { return U16(unsigned(number)); }

    struct Base {
        std::vector<std::pair<int, int>> points;
        bool noLine = false;
        int penX = 0, penY = 0;
        uint32_t line = 0;
        bool noFill = false;
        uint32_t fill = 0xFFFFFF;
        int rotation = 0;
    };
    StoredFormEncoder& BaseRecord(const Base& b)
    {
        U8(0).Count(uint32_t(b.points.size()));
        for (auto& p : b.points)
            U16(unsigned(p.first) & 0xFFFF).U16(unsigned(p.second) & 0xFFFF);
        return U8(b.noLine).U16(unsigned(b.penX)).U16(unsigned(b.penY)).U32(b.line).U8(b.noFill).U32(b.fill)
            .U8(unsigned(b.rotation));
    }

private:
    std::map<std::string, int> m_classes;
    int m_next = 1;
};
