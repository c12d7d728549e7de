// The scanner as the document drives it: load the scanner library, pick a
// source by name, ask for a resolution, acquire pages one by one as
// monochrome bitmaps in a file with their format, unload. The TWAIN scanner
// implements it; tests drive the document with one of their own.
#pragma once

#include "Framework.h"

class CFormat;

class CScanner
{
public:
    virtual ~CScanner() = default;

    virtual BOOL IsAvailable() = 0;
    virtual BOOL Load() = 0;
    virtual void Unload() = 0;
    virtual BOOL SetSource(LPCTSTR lpszProductName) = 0;
    virtual BOOL SelectSource() = 0;
    virtual CString GetSourceName() = 0;
    virtual void SetResolution(CSize dpi) = 0;
    virtual CSize GetResolution() = 0;
    virtual BOOL BeginAcquire() = 0;
    // FALSE when no page follows.
    virtual BOOL AcquirePage() = 0;
    // The page just acquired, positioned at its data, and its format.
    virtual CFile* GetImageFile() = 0;
    virtual CFormat* GetImageFormat() = 0;
    virtual void EndAcquire() = 0;
};
