/*
 * Renumbers command ids through a table of runs searched from the top. MapBarCommands applies it
 * to both ids of each button, changing the bar in place. It must run once per loaded bar, after
 * reading and before writing, because some results are themselves ids in the table: 258 becomes
 * 244, and a second pass would make that 234.
 */
#include "CommandMapV3ToV4.h"

#include "BarSet.h"

namespace {

// The underlying bool lets MapCommandV3ToV4 test the value directly as a condition.
enum Spread : bool { kOnto = false, kSpread = true };

// A run of version-3 ids: spread element by element from `to` on, or all
// mapped onto `to`.
struct CommandRun {
    // Both ends belong to the run; a single id has first equal to last.
    int32_t first;
    int32_t last;
    int32_t to;
    Spread spread;
};

// The runs rise and don't overlap, so at most one matches an id; keep it so when adding one.
// Several ids may share a target, for instance 18205 and 18503 both give 203, so the map can't be
// reversed.
constexpr CommandRun kCommandRuns[] = {
    {231, 233, 228, kOnto},
    {236, 240, 229, kSpread},
    {241, 241, 229, kOnto},
    {243, 243, 229, kOnto},
    {244, 251, 234, kSpread},
    {253, 254, 242, kSpread},
    {258, 266, 244, kSpread},
    {267, 269, 252, kOnto},
    {270, 280, 253, kSpread},
    {281, 281, 265, kOnto},
    {282, 286, 267, kSpread},
    {287, 288, 274, kSpread},
    {289, 297, 227, kOnto},
    {298, 303, 280, kSpread},
    {304, 304, 278, kOnto},
    {305, 305, 277, kOnto},
    {306, 313, 286, kSpread},
    {314, 314, 279, kOnto},
    {315, 316, 294, kSpread},
    {318, 319, 296, kSpread},
    {320, 320, 305, kOnto},
    {322, 325, 308, kOnto},
    {327, 327, 278, kOnto},
    {333, 336, 300, kSpread},
    {337, 341, 310, kSpread},
    {342, 345, 306, kSpread},
    {346, 362, 315, kSpread},
    {364, 374, 333, kSpread},
    {18116, 18124, 18115, kSpread},
    {18201, 18202, 18200, kSpread},
    {18204, 18204, 18202, kOnto},
    {18205, 18205, 203, kOnto},
    {18206, 18217, 18203, kSpread},
    {18219, 18219, 18226, kOnto},
    {18220, 18229, 18216, kSpread},
    {18230, 18230, 18229, kOnto},
    {18414, 18414, 18445, kOnto},
    {18415, 18416, 18414, kSpread},
    {18418, 18419, 18441, kSpread},
    {18420, 18420, 18427, kOnto},
    {18421, 18421, 18420, kOnto},
    {18422, 18422, 18443, kOnto},
    {18423, 18423, 18429, kOnto},
    {18424, 18424, 18431, kOnto},
    {18425, 18425, 18446, kOnto},
    {18503, 18503, 203, kOnto},
    {18504, 18516, 18503, kSpread},
    {18602, 18602, 203, kOnto},
    {18603, 18620, 18602, kSpread},
    {18703, 18703, 203, kOnto},
    {18704, 18715, 18703, kSpread},
    {18802, 18802, 203, kOnto},
    {18803, 18812, 18802, kSpread},
    {18813, 18814, 18816, kSpread},
};

}  // namespace

int32_t MapCommandV3ToV4(int32_t id)
{
    for (const CommandRun& run : kCommandRuns) {
        // In the spread run 236 to 240, id 238 becomes 229 + 2 = 231. In the run 231 to 233, each
        // id becomes 228.
        if (id >= run.first && id <= run.last)
            return run.spread ? run.to + (id - run.first) : run.to;
    }
    // Ids in the gaps, such as 242, end here, as do negative ones from sign extension.
    return id;
}

void MapBarCommands(BarEntry* bar)
{
    for (ButtonModelRecord& button : bar->buttons) {
        button.command = MapCommandV3ToV4(button.command);
        button.secondCommand = MapCommandV3ToV4(button.secondCommand);
    }
}
