// Command id maps written as runs, "216-220 -> 217-221; 227 -> 0; 289-297
// -> 227": a run maps element by element onto the run on its right, or
// every element onto a single id. Tests check the converters' maps against
// the lists in this form, id by id.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace fixtures {

// Reads "a" or "a-b"; false when the text is neither.
inline bool ReadRun(const std::string& text, int32_t* first, int32_t* last)
{
    char rest = 0;
    int a = 0, b = 0;
    int n = std::sscanf(text.c_str(), " %d - %d %c", &a, &b, &rest);
    if (n == 1) {
        *first = *last = a;
        return true;
    }
    *first = a;
    *last = b;
    return n == 2 && b >= a;
}

// The map the runs list; empty when the list is malformed or names an id twice.
inline std::map<int32_t, int32_t> CommandRuns(const std::string& list)
{
    std::map<int32_t, int32_t> map;
    std::istringstream runs(list);
    std::string run;
    while (std::getline(runs, run, ';')) {
        const size_t arrow = run.find("->");
        int32_t from, fromLast, to, toLast;
        if (arrow == std::string::npos || !ReadRun(run.substr(0, arrow), &from, &fromLast) ||
            !ReadRun(run.substr(arrow + 2), &to, &toLast))
            return {};
        const bool spread = to != toLast;
        if (spread && toLast - to != fromLast - from)
            return {};
        for (int32_t id = from; id <= fromLast; ++id) {
            if (!map.emplace(id, spread ? to + (id - from) : to).second)
                return {};
        }
    }
    return map;
}

}  // namespace fixtures
