// Stand-in for the package's conversion manager OLLERY: the class the
// upgrade utility hands every file of an earlier installation to. It
// converts the kinds of file this system has converters for (toolbar files
// through Cobbet and Brindle, cover sheets through the cover sheet
// editor's reader and writer) and reports every other kind as left as it
// was. Its progress lines go to the status box it is given.
//
// For tests (environment variables):
//   OLLERY_LOG      a file every call appends one line to:
//                   "source<TAB>target<TAB>version<TAB>multi<TAB>reserved<TAB>outcome<TAB>result"
//   OLLERY_STOP     a file name (no folder, any letter case): the call for
//                   that file converts nothing and answers 0 (stop)
//   OLLERY_VERSION  a number the call leaves in *version
#pragma once
#include <windows.h>

#ifdef OLLERY_BUILD
#define OLLERY_API __declspec(dllexport)
#else
#define OLLERY_API __declspec(dllimport)
#endif

#define OLLERY_LOG_VARIABLE "OLLERY_LOG"
#define OLLERY_STOP_VARIABLE "OLLERY_STOP"
#define OLLERY_VERSION_VARIABLE "OLLERY_VERSION"

// Buffers of the paths the caller hands over, the NUL included.
#define OLLERY_PATH_BUFFER 259

class CConversionManager {
public:
    OLLERY_API CConversionManager();
    OLLERY_API ~CConversionManager();

    // Converts `source` into `target` (both writable buffers of
    // OLLERY_PATH_BUFFER bytes). `*version` is the version of the earlier
    // installation (0 when unknown); `moreThanOne` is 1 while a list of
    // files is converted; `reserved` is 0. Non-zero: go on with the next
    // file; 0: stop.
    OLLERY_API int ConvertFile(HWND status, char* source, char* target, unsigned long* version, int moreThanOne,
                               int reserved);

private:
    int m_nCalls;
    int m_nConverted;
    int m_nFailed;
};
