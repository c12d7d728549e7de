/*
 * Installs a PostScript printer under Wine, builds the DEVNAMES block that selects it, and turns
 * the PostScript of a job into grey pages whose blackness can be measured. A print test installs
 * the printer, prints to a file, passes that file to RenderPostScript and removes the printer.
 * Paths change form on the way: Windows calls get drive letters, Ghostscript gets Unix names.
 */
#include "TestPrinter.h"

#include <winspool.h>

#include <cstdio>
#include <cstdlib>

const TCHAR kTestPrinterName[] = _T("Luma Test Printer");

namespace {

const TCHAR kDriverName[] = _T("Wine PostScript Driver");

CString SourceFile(LPCTSTR lpszRelative)
{
    // With the variable set to /src, the file /framework/x.ppd becomes Z:\src\framework\x.ppd.
    // When it is not set, no drive is put in front.
    const char* root = std::getenv("LUMA_SOURCE_DIR");
    CString path = root != NULL ? root : "";
    // A Unix path reaches Wine through drive Z:.
    if (path.Left(1) == _T("/"))
        path = _T("Z:") + path;
    path += lpszRelative;
    path.Replace('/', '\\');
    return path;
}

BOOL PrinterExists()
{
    HANDLE hPrinter = NULL;
    if (!::OpenPrinter((LPTSTR)kTestPrinterName, &hPrinter, NULL))
        return FALSE;
    ::ClosePrinter(hPrinter);
    return TRUE;
}

// Reads one decimal number from a PGM header, skipping white space and comments that run from # to
// the end of the line. Gives FALSE when something other than a digit follows, the end of the file
// included.
BOOL ReadNumber(FILE* f, int& value)
{
    int c = std::fgetc(f);
    while (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '#') {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = std::fgetc(f);
        c = std::fgetc(f);
    }
    if (c < '0' || c > '9')
        return FALSE;
    value = 0;
    while (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        c = std::fgetc(f);
    }
    return TRUE;    // the one white space after the number is used up
}

// Ghostscript is a Linux program and wants Linux paths.
CString UnixPath(const CString& path)
{
    typedef char*(CDECL * UnixNameProc)(LPCWSTR);
    UnixNameProc toUnix =
        (UnixNameProc)(void*)::GetProcAddress(::GetModuleHandle(_T("kernel32")), "wine_get_unix_file_name");
    // Wine's kernel32 exports this function and Windows' own does not; without it the path is
    // returned as it came.
    if (toUnix == NULL)
        return path;
    WCHAR wide[MAX_PATH];
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    if (unix == NULL)
        return path;
    // The name was allocated on the process heap and has to be freed here, so it is copied first.
    CString result = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return result;
}

}

BOOL InstallTestPrinter()
{
    if (PrinterExists())
        return TRUE;
    TCHAR driverDir[MAX_PATH] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectory(NULL, NULL, 1, (LPBYTE)driverDir, sizeof driverDir, &needed))
        return FALSE;
    // The copy goes into the driver directory under the same name that pDataFile gives below.
    CString ppd = CString(driverDir) + _T("\\LUMATEST.PPD");
    if (!::CopyFile(SourceFile(_T("/framework/ext/tests/data/lumatest.ppd")), ppd, FALSE))
        return FALSE;

    DRIVER_INFO_3 driver = {};
    driver.cVersion = 3;
    driver.pName = (LPTSTR)kDriverName;
    driver.pDriverPath = (LPTSTR) "wineps.drv";
    driver.pConfigFile = (LPTSTR) "wineps.drv";
    driver.pDataFile = (LPTSTR) "LUMATEST.PPD";
    // RemoveTestPrinter deletes the printer but not the driver, so a later installation may find
    // the driver there already and can carry on.
    if (!::AddPrinterDriver(NULL, 3, (LPBYTE)&driver) && ::GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        return FALSE;

    PRINTER_INFO_2 printer = {};
    printer.pPrinterName = (LPTSTR)kTestPrinterName;
    printer.pPortName = (LPTSTR) "FILE:";
    // Must be the name the driver was added under, or the printer is not created.
    printer.pDriverName = (LPTSTR)kDriverName;
    printer.pPrintProcessor = (LPTSTR) "WinPrint";
    printer.pDatatype = (LPTSTR) "RAW";
    HANDLE hPrinter = ::AddPrinter(NULL, 2, (LPBYTE)&printer);
    if (hPrinter == NULL)
        return FALSE;
    ::ClosePrinter(hPrinter);
    return TRUE;
}

void RemoveTestPrinter()
{
    HANDLE hPrinter = NULL;
    // Deleting a printer needs more than the default access. When the printer does not exist,
    // OpenPrinter fails and nothing is done.
    PRINTER_DEFAULTS defaults = {NULL, NULL, PRINTER_ALL_ACCESS};
    if (::OpenPrinter((LPTSTR)kTestPrinterName, &hPrinter, &defaults)) {
        ::DeletePrinter(hPrinter);
        ::ClosePrinter(hPrinter);
    }
}

HGLOBAL TestPrinterDevNames()
{
    const TCHAR driver[] = _T("winspool");
    const TCHAR port[] = _T("FILE:");
    size_t nDriver = sizeof driver / sizeof(TCHAR), nDevice = lstrlen(kTestPrinterName) + 1,
           nPort = sizeof port / sizeof(TCHAR);
    HGLOBAL hDevNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                                      sizeof(DEVNAMES) + (nDriver + nDevice + nPort) * sizeof(TCHAR));
    LPDEVNAMES lp = (LPDEVNAMES)::GlobalLock(hDevNames);
    LPTSTR text = (LPTSTR)lp;
    // The offsets count characters from the start of the block, not bytes. With one-byte
    // characters, the 8-byte header puts the driver at 8, the device at 8 + 9 = 17 and the port at
    // 17 + 18 = 35; each length includes the closing zero.
    lp->wDriverOffset = sizeof(DEVNAMES) / sizeof(TCHAR);
    lp->wDeviceOffset = (WORD)(lp->wDriverOffset + nDriver);
    lp->wOutputOffset = (WORD)(lp->wDeviceOffset + nDevice);
    lstrcpy(text + lp->wDriverOffset, driver);
    lstrcpy(text + lp->wDeviceOffset, kTestPrinterName);
    lstrcpy(text + lp->wOutputOffset, port);
    ::GlobalUnlock(hDevNames);
    // The block now belongs to the caller, who has to free it.
    return hDevNames;
}

// The limits x1 and y1 are left out, and an empty rectangle gives 0 instead of a division by zero.
// At checks no bounds, so the rectangle must lie within the page.
double GreyPage::BlackShare(int x0, int y0, int x1, int y1) const
{
    int black = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total)
            black += At(x, y) < 128;
    return total == 0 ? 0.0 : (double)black / total;
}

std::vector<GreyPage> RenderPostScript(const CString& psPath, int dpi)
{
    std::vector<GreyPage> pages;
    // The spooler hands the job to its file when the printer DC goes.
    for (int i = 0; i < 100 && ::GetFileAttributes(psPath) == INVALID_FILE_ATTRIBUTES; ++i)
        ::Sleep(50);
    // Any older output is deleted and an empty file put in its place, so pages of an earlier run
    // cannot be taken for new ones.
    CString outPath = psPath + _T(".pgm");
    ::DeleteFile(outPath);
    ::CloseHandle(::CreateFile(outPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    // Ghostscript is a Linux program; Wine starts it like any other.
    CString command;
    // The output name has no page number in it, so all pages land in one file, in the binary form
    // that starts with P5. The paths are not quoted and must not contain spaces.
    command.Format(_T("Z:\\usr\\bin\\gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -r%d -sOutputFile=%s %s"), dpi,
                   (LPCTSTR)UnixPath(outPath), (LPCTSTR)UnixPath(psPath));
    STARTUPINFO si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcess may write to its command line, so it is given the string's own buffer.
    if (!::CreateProcess(NULL, command.GetBuffer(0), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return pages;
    ::WaitForSingleObject(pi.hProcess, 30000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // The handle of a Linux program may be signalled before it is done:
    // wait until its output stops growing.
    LONGLONG lastSize = -1;
    // Two equal sizes above 0, taken 100 ms apart, count as finished: 0, 4000, 9000, 9000 stops at
    // the fourth look. After 200 looks, about 20 seconds, the file is read as it stands.
    for (int i = 0; i < 200; ++i) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        LONGLONG size = ::GetFileAttributesEx(outPath, GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
        if (size > 0 && size == lastSize)
            break;
        lastSize = size;
        ::Sleep(100);
    }

    FILE* f = std::fopen(outPath, "rb");
    if (f == NULL)
        return pages;
    // The pages follow each other, each a whole PGM file.
    for (;;) {
        if (std::fgetc(f) != 'P' || std::fgetc(f) != '5')
            break;
        GreyPage page;
        int maxval = 0;
        if (!ReadNumber(f, page.width) || !ReadNumber(f, page.height) || !ReadNumber(f, maxval) || maxval != 255)
            break;
        page.pixels.resize((size_t)page.width * page.height);
        // A page that is cut short is dropped and ends the reading; the pages before it are kept.
        if (std::fread(page.pixels.data(), 1, page.pixels.size(), f) != page.pixels.size())
            break;
        pages.push_back(page);
    }
    std::fclose(f);
    return pages;
}
