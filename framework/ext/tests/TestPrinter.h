// A real printer for print tests: Wine's PostScript driver on the port
// FILE:, so that a job given an output file writes PostScript there. It is
// added for a test and removed after it, leaving the prefix as it was.
#pragma once

#include "FrameworkWin.h"

#include <vector>

extern const TCHAR kTestPrinterName[];

BOOL InstallTestPrinter();
void RemoveTestPrinter();
// A DEVNAMES block for the test printer, as a print dialog returns it.
HGLOBAL TestPrinterDevNames();

// One page of a rendering: 8-bit grey, row by row.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    int At(int x, int y) const { return pixels[(size_t)y * width + x]; }
    // Share of black pixels (below 128) in the rectangle, 0..1.
    double BlackShare(int x0, int y0, int x1, int y1) const;
};

// Renders a PostScript file with Ghostscript at the given resolution.
// Empty when Ghostscript could not be run or gave nothing.
std::vector<GreyPage> RenderPostScript(const CString& psPath, int dpi);
