// The bar host of the DLL: the icon buffer and default icons come from the
// toolbar library, display icons are extracted from a temporary icon file.
#pragma once
#include <windows.h>

#include "BarHost.h"

class Ndv32BarHost : public BarHost {
public:
    explicit Ndv32BarHost(HINSTANCE instance) : instance_(instance) {}
    ~Ndv32BarHost() override;
    Ndv32BarHost(const Ndv32BarHost&) = delete;
    Ndv32BarHost& operator=(const Ndv32BarHost&) = delete;

    void ClearIcons() override;
    bool StoreIcon(const uint8_t* icon, uint16_t length, uint16_t* offset) override;
    const uint8_t* IconBytes(uint16_t offset, uint16_t length) const override;
    bool MakeDisplayIcon(const uint8_t* icon, uint16_t length, IconHandle* displayIcon) override;
    void ReleaseDisplayIcon(IconHandle displayIcon) override;
    IconHandle DefaultIcon(BarSet* set, int32_t secondCommand) override;
    uint32_t ButtonValue(BarSet* set, ButtonModelRecord* button) override;

    // Deletes the temporary icon file once the icons are read.
    void DiscardIconFile();
    const char* IconFilePath() const { return iconFileMade_ ? iconFile_ : nullptr; }

private:
    bool WriteIconFile(const uint8_t* icon, uint16_t length);

    HINSTANCE instance_;
    HGLOBAL iconBuffer_ = nullptr;
    BYTE* iconBytes_ = nullptr;
    char iconFile_[MAX_PATH] = {};
    bool iconFileMade_ = false;
};
