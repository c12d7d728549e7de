/*
 * Runs one fuzz input through a bitmap reader and reports whether the checked rules held.
 * RunBitmapFuzzInput resets g_held and picks a helper by target; the helpers lower the flag
 * through Check, so a run ends in a single verdict. A CException counts as an acceptable answer to
 * damaged input: the helpers catch and delete it without touching the flag. The flag is a plain
 * global, so two runs must not overlap in threads.
 */
#include "BitmapFuzzEntries.h"

#include "FuzzInputFile.h"
#include "BmpDataFilter.h"
#include "BmpFileFilter.h"
#include "Dib.h"
#include "PcxDataFilter.h"
#include "PcxFileFilter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Whether the input kept every rule checked on it so far.
bool g_held = true;

// A failed check sticks: later checks that pass cannot raise the flag again within the run.
void Check(bool condition)
{
    g_held = g_held && condition;
}

// Opens the container, then reads every line (and seeks about) through
// its codec.
template <class Container, class Codec>
void ReadContainer(const uint8_t* data, size_t size)
{
    CFuzzInputFile file(data, size);   // outlives the filters attached to it
    Container container;
    Codec codec;
    try {
        if (!container.Attach(&file, "input", CFile::modeRead, FALSE))
            return;
        CFormat* format = container.GetFormat(0);
        container.OpenPage(0, CFile::modeRead);
        container.OpenPageData(0, CFile::modeRead);
        if (codec.Attach(format, &container, CFile::modeRead, FALSE)) {
            codec.BeginRead();
            // The cap bounds the time spent on an input whose header claims a huge height.
            for (int lines = 0; lines < 5000 && codec.ReadLine(); ++lines) {
                Check(codec.m_nCount <= codec.m_nCapacity);
                // Positions may repeat but not go back, and may equal the width but not pass it.
                for (int i = 1; i < codec.m_nCount; ++i)
                    Check(codec.m_pPos[i] >= codec.m_pPos[i - 1] && codec.m_pPos[i] <= codec.m_nWidth);
            }
            for (size_t i = 0; i < size && i < 16; ++i)
                if (codec.SeekLine(data[i] % 64))
                    codec.ReadLine();
            codec.EndRead();
            codec.Detach();
        }
        container.Detach();
    } catch (CException* e) {
        if (getenv("BITMAP_FUZZ_DEBUG"))
            fprintf(stderr, "exception %s\n", e->GetRuntimeClass()->m_lpszClassName);
        e->Delete();
    }
}

// Touches every byte a valid DIB claims and turns it about.
void Exercise(CDib& dib)
{
    if (dib.GetDIB() == NULL)
        return;
    const BYTE* bits = dib.GetBits();
    unsigned sum = 0;
    // Reading each byte lets a memory checker notice an image size larger than the block.
    for (DWORD i = 0; i < dib.GetImageSize(); ++i)
        sum += bits[i];
    Check(dib.GetBits() + dib.GetImageSize() <= reinterpret_cast<BYTE*>(dib.GetDIB()) + dib.GetPackedSize());
    CDWordArray colors;
    dib.GetPaletteColors(colors);
    // Only blocks under 1 MiB are turned, which keeps a single input quick.
    if (dib.GetPackedSize() < 1u << 20) {
        for (int r : {1, 2, 3, 0})
            dib.Rotate(r);
    }
    (void)sum;
}

void LoadArchive(const uint8_t* data, size_t size)
{
    CFuzzInputFile file(data, size);
    // NULL at the start lets the delete at the end run even when the archive throws before giving
    // an object.
    CDib* dib = NULL;
    try {
        CArchive ar(&file, CArchive::load);
        ar >> dib;
        if (dib != NULL)
            Exercise(*dib);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
    }
    delete dib;
}

// The process id keeps parallel processes apart; within one process each run overwrites the same
// file.
std::string TempPath()
{
#ifdef _WIN32
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "lumaret_dib_fuzz_" + std::to_string(GetCurrentProcessId()) + ".bmp";
#else
    return "/tmp/lumaret_dib_fuzz_" + std::to_string(getpid()) + ".bmp";
#endif
}

void LoadFileAndHandle(const uint8_t* data, size_t size)
{
    std::string path = TempPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CDib dib;
    try {
        dib.LoadFile(path.c_str());
        Exercise(dib);
    } catch (CException* e) {
        e->Delete();
    }
    std::remove(path.c_str());
    // The same bytes as a clipboard block, without the file header.
    if (size <= 14)
        return;
    // The size test above keeps this unsigned subtraction from wrapping: 54 bytes of input leave a
    // block of 40.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size - 14);
    if (h == NULL)
        return;
    std::memcpy(GlobalLock(h), data + 14, size - 14);
    GlobalUnlock(h);
    try {
        dib.CreateFromHandle(h);
        Exercise(dib);
    } catch (CException* e) {
        e->Delete();
    }
    GlobalFree(h);
}

}  // namespace

// The table follows the order of BitmapFuzzTarget; an index outside it gives an empty string.
const char* BitmapFuzzTargetName(int target)
{
    static const char* const names[] = {"bmp", "pcx", "dibarchive", "dibfile"};
    return target >= 0 && target < bitmapFuzzTargetCount ? names[target] : "";
}

bool RunBitmapFuzzInput(int target, const uint8_t* data, size_t size)
{
    g_held = true;
    switch (target) {
    case bitmapFuzzBmp:
        ReadContainer<CBmpFileFilter, CBmpDataFilter>(data, size);
        break;
    case bitmapFuzzPcx:
        ReadContainer<CPcxFileFilter, CPcxDataFilter>(data, size);
        break;
    case bitmapFuzzDibArchive:
        LoadArchive(data, size);
        break;
    case bitmapFuzzDibFile:
        LoadFileAndHandle(data, size);
        break;
    }
    return g_held;
}
