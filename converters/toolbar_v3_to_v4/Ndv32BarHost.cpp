/*
 * Keeps icon data in one global memory block filled by the toolbar library, and turns icon data
 * into display icons by writing it to a temporary file from which the platform extracts them.
 * StoreIcon and IconBytes share the block and its pointer. MakeDisplayIcon and DiscardIconFile
 * share one file name, which is reused for each icon until the file is discarded.
 */
#include "Ndv32BarHost.h"

#include <shellapi.h>

#include "HandleFile.h"
#include "IconImage.h"
#include "ndv32.h"

Ndv32BarHost::~Ndv32BarHost()
{
    DiscardIconFile();
    ClearIcons();
}

void Ndv32BarHost::ClearIcons()
{
    // Both members go back to null, so IconBytes returns null until another icon is stored.
    if (iconBuffer_ != nullptr) {
        GlobalUnlock(iconBuffer_);
        GlobalFree(iconBuffer_);
    }
    iconBuffer_ = nullptr;
    iconBytes_ = nullptr;
}

bool Ndv32BarHost::StoreIcon(const uint8_t* icon, uint16_t length, uint16_t* offset)
{
    WORD at = NdvStoreIcon(icon, length, &iconBuffer_, &iconBytes_);
    // The library's offset is checked against the block's size before the caller sees it; on
    // failure *offset is left as it was.
    if (at == NDV_NO_ICON_OFFSET || IconBytes(at, length) == nullptr)
        return false;
    *offset = at;
    return true;
}

const uint8_t* Ndv32BarHost::IconBytes(uint16_t offset, uint16_t length) const
{
    if (iconBuffer_ == nullptr || iconBytes_ == nullptr || (SIZE_T)offset + length > GlobalSize(iconBuffer_))
        return nullptr;
    return iconBytes_ + offset;
}

bool Ndv32BarHost::WriteIconFile(const uint8_t* icon, uint16_t length)
{
    if (!iconFileMade_) {
        // A unique number of 0 makes the call create the file as well as name it, so the flag is
        // set before the first write and the destructor deletes the file even when that write
        // fails.
        if (GetTempFileNameA(".", "~~~", 0, iconFile_) == 0)
            return false;
        iconFileMade_ = true;
    }
    HANDLE file = OpenFile32(iconFile_, TF_CREATE, kSequentialFile);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteFile32(file, icon, length) == length;
    CloseFile32(file);
    return ok;
}

bool Ndv32BarHost::MakeDisplayIcon(const uint8_t* icon, uint16_t length, IconHandle* displayIcon)
{
    *displayIcon = nullptr;
    // The platform's icon loader reads wherever a damaged directory points;
    // such data is carried into the new file but not shown.
    if (!IsIconImage(icon, length))
        return true;
    if (!WriteIconFile(icon, length))
        return false;
    // 1 means the file is of no kind that holds icons.
    HICON extracted = ExtractIconA(instance_, iconFile_, 0);
    *displayIcon = (UINT_PTR)extracted > 1 ? extracted : nullptr;
    return true;
}

void Ndv32BarHost::ReleaseDisplayIcon(IconHandle displayIcon)
{
    ::DestroyIcon((HICON)displayIcon);
}

IconHandle Ndv32BarHost::DefaultIcon(BarSet* set, int32_t secondCommand)
{
    return NdvDefaultIcon(set, secondCommand);
}

uint32_t Ndv32BarHost::ButtonValue(BarSet* set, ButtonModelRecord* button)
{
    return NdvButtonValue(set, button);
}

void Ndv32BarHost::DiscardIconFile()
{
    // Clearing the flag makes a second call do nothing and the next icon take a new file name.
    if (iconFileMade_)
        OpenFile32(iconFile_, TF_DELETE, 0);
    iconFileMade_ = false;
}
