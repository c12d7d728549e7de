// Builds cover sheet files byte by byte, field by field, so that a test
// shows what every byte means.
#pragma once
#include "CoverSheetDoc.h"
#include "CoverSheetFile.h"

#include <cstdint>
#include <string>
#include <vector>

class CvrBytes {
public:
    CvrBytes& U8(int value);
    CvrBytes& U16(int value);
    CvrBytes& U32(uint32_t value);
    // A character field: the text, then zeros up to the width.
    CvrBytes& Text(const std::string& text, size_t width);
    // Raw bytes, no terminator added.
    CvrBytes& Raw(const std::string& bytes);
    CvrBytes& Rect(int left, int top, int right, int bottom);
    CvrBytes& Append(const CvrBytes& other);

    // Header: notes (50), signature (14), flag.
    CvrBytes& Header(const std::string& notes, const std::string& signature);
    // Counts: 1728, height, texts, variable texts, boxes, bitmaps, metafiles, 8500, page code, 0.
    CvrBytes& Counts(int height, int texts, int varTexts, int boxes, int bitmaps, int metafiles,
                     int pageCode);

    std::vector<BYTE> bytes;
};

// The signature this editor writes and the older ones it reads.
extern const std::string kCurrentSignature;   // "DV401970212v \0"
std::string Signature(const std::string& digits, char type);

// Records with the values the tests use.
CvrBytes SampleText(const std::string& text);
CvrBytes SampleOlderText(const std::string& text);
CvrBytes SampleVarText();
CvrBytes SampleBox();
CvrBytes SampleBitmap(const std::string& path);
CvrBytes SampleMetafile(const std::string& path);

// A file in the test's temporary folder; removed by the caller.
std::string TestFilePath(const std::string& name);
std::vector<BYTE> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<BYTE>& bytes);
