// A bar host over memory that records what the loader asked of it.
#pragma once
#include <cstdint>
#include <new>
#include <set>
#include <vector>

#include "BarHost.h"

// Display icons are plain numbers here, and liveIcons holds those made but not yet released. A
// test sets failExtraction or storeOutOfMemory before loading to make one step fail. The class
// uses EXPECT_EQ, so gtest must be included before this header.
class FakeBarHost : public BarHost {
public:
    std::vector<uint8_t> icons;
    std::vector<std::vector<uint8_t>> extracted;   // icon data handed over for display
    std::vector<int32_t> defaultIconFor;           // second ids asked for
    int buttonValues = 0;
    int clears = 0;
    std::set<uintptr_t> liveIcons;
    bool failExtraction = false;
    int stores = 0;
    int storeOutOfMemory = 0;   // the store (counted from 1) that runs out of memory

    // Far above the numbers given to extracted icons, which start at 0x101, so the two kinds can
    // be told apart.
    static constexpr uintptr_t kDefaultIcon = 0x7000;

    void ClearIcons() override
    {
        icons.clear();
        ++clears;
    }
    bool StoreIcon(const uint8_t* icon, uint16_t length, uint16_t* offset) override
    {
        // Stores are counted from 1, so the default of 0 never matches. The throw comes before the
        // buffer or *offset changes.
        if (++stores == storeOutOfMemory)
            throw std::bad_alloc();
        *offset = (uint16_t)icons.size();
        icons.insert(icons.end(), icon, icon + length);
        return true;
    }
    const uint8_t* IconBytes(uint16_t offset, uint16_t length) const override
    {
        return (size_t)offset + length <= icons.size() ? icons.data() + offset : nullptr;
    }
    bool MakeDisplayIcon(const uint8_t* icon, uint16_t length, IconHandle* displayIcon) override
    {
        if (failExtraction)
            return false;
        extracted.emplace_back(icon, icon + length);
        // The list of extracted icons only grows, so a number is not used twice and a stale handle
        // cannot match a newer icon.
        uintptr_t handle = 0x100 + extracted.size();
        liveIcons.insert(handle);
        *displayIcon = (IconHandle)handle;
        return true;
    }
    void ReleaseDisplayIcon(IconHandle displayIcon) override
    {
        // Erasing gives 0 for a default icon or one already released, which fails the running
        // test.
        EXPECT_EQ(1u, liveIcons.erase((uintptr_t)displayIcon)) << "not an extracted icon";
    }
    IconHandle DefaultIcon(BarSet*, int32_t secondCommand) override
    {
        defaultIconFor.push_back(secondCommand);
        return (IconHandle)kDefaultIcon;
    }
    uint32_t ButtonValue(BarSet*, ButtonModelRecord*) override
    {
        ++buttonValues;
        return 0x5555;
    }
};
