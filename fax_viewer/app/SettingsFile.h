// The viewer's four sections of DV4.INI ("Fax Viewer", "Fax Cleanup",
// "Fax OCR", "Fax Annotation") read into and written from the settings
// blocks, key by key in a fixed order. Section and key names are string
// table texts: a section whose name does not load is skipped, a key whose
// name does not load keeps its default (and is not written).
//
// The recent-file list and the bar layout live in the same file but are
// the framework's; the application reads and writes them itself.
#pragma once

#include "ProfileStore.h"
#include "SettingsBlocks.h"

class CSettingsFile
{
public:
    // What the reading depends on besides the file: the screen width decides
    // the large-button defaults, and the placement starts with the show
    // command the program was started with.
    struct Environment
    {
        int nScreenWidth;
        int nShowCmd;
    };

    explicit CSettingsFile(CProfileStore& store) : m_store(store) {}

    void Load(ViewerSettings& settings, const Environment& env);
    void Save(const ViewerSettings& settings);

    // Keeps the values that select among choices or count something inside
    // their ranges, whatever the file (or a caller) put there. Each section
    // read is held to them; a section skipped keeps what it had.
    static void Clamp(ViewerSettings& settings);

    // A key that is missing reads as -1: large buttons when the screen is at
    // least 800 pixels wide.
    static BOOL ResolveLargeButtons(int nValue, int nScreenWidth);

private:
    static void ClampCleanup(CleanupOptions& cleanup);
    static void ClampOcr(OcrOptions& ocr);
    static void ClampAnnotation(AnnotationDefaults& annotation);
    void LoadViewer(ViewerSettings& settings, const Environment& env);
    void LoadCleanup(CleanupOptions& cleanup);
    void LoadOcr(OcrOptions& ocr, const Environment& env);
    void LoadAnnotation(AnnotationDefaults& annotation);
    void SaveViewer(const ViewerSettings& settings);
    void SaveCleanup(const CleanupOptions& cleanup);
    void SaveOcr(const OcrOptions& ocr);
    void SaveAnnotation(const AnnotationDefaults& annotation);

    CProfileStore& m_store;
};
