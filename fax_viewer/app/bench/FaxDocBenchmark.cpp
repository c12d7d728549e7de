// Opening a long fine-resolution .fax document into the working store and
// saving it again, timed, with the process's peak memory. Run by
// run_faxdoc_benchmark.sh beside libtiff's tiffcp on the same pages.
//
//   fax_doc_bench make PAGES FOLDER   writes FOLDER\in.fax (+ pages) and
//                                     FOLDER\page_NNN.tif for tiffcp
//   fax_doc_bench run FOLDER          opens in.fax, saves out.fax
#include "FaxDoc.h"
#include "FaxFixtures.h"
#include "FaxViewerApp.h"
#include "TestSupport.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class CBenchApp : public CFaxViewerApp
{
public:
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        std::printf("message: %s\n", lpszPrompt);
        return IDOK;
    }
};
CBenchApp theApp;

class CBenchDoc : public CFaxDoc
{
public:
    CBenchDoc() { m_bAutoDelete = FALSE; }
};

// Four different pages of text, cycled: a page of a business letter.
PageImage BenchPage(int i)
{
    return MakePage(PageKind::Text, 1728, 2200, unsigned(i % 4 + 1));
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

int Make(int pages, const std::string& folder)
{
    WriteFaxDocument(folder + "\\in.fax", pages, [](int i) {
        FaxPageSpec spec;
        spec.image = BenchPage(i);
        return spec;
    });
    for (int i = 0; i < pages; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\page_%03d.tif", i);
        WriteFileBytes(folder + name, WrapTiff(EncodePage(BenchPage(i), false), 1728, 2200, 3, 0));
    }
    return 0;
}

int Run(const std::string& folder)
{
    double before = PeakMegabytes();
    CBenchDoc doc;
    if (!doc.OnNewDocument())
        return 1;
    LARGE_INTEGER t0, t1, t2;
    ::QueryPerformanceCounter(&t0);
    if (!doc.OnOpenDocument((folder + "\\in.fax").c_str()))
        return 1;
    ::QueryPerformanceCounter(&t1);
    if (!doc.DoSave((folder + "\\out.fax").c_str(), TRUE))
        return 1;
    ::QueryPerformanceCounter(&t2);
    std::printf("pages %d open %.3f s save %.3f s peak working set %.1f MB (%.1f MB before opening)\n",
                doc.GetPageCount(), Seconds(t0, t1), Seconds(t1, t2), PeakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
    ::OleInitialize(NULL);
    int result = 2;
    if (argc == 4 && std::string(argv[1]) == "make")
        result = Make(std::atoi(argv[2]), argv[3]);
    else if (argc == 3 && std::string(argv[1]) == "run")
        result = Run(argv[2]);
    else
        std::fprintf(stderr, "usage: fax_doc_bench make PAGES FOLDER | run FOLDER\n");
    ::OleUninitialize();
    return result;
}
