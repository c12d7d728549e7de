/*
 * Converts a cover sheet by reading it whole into a shared document and writing that document out
 * in the current form. For the length of a conversion, the editor core's message and picture hooks
 * are replaced, so messages are kept as text and pictures as paths. The shared document and
 * message allow one conversion at a time.
 */
#include "conversions.h"

#include "CoverSheetFile.h"
#include "EditorServices.h"
#include "PicturePaths.h"

#include <cstdio>

namespace {

// The editor's messages become the reason of a failed conversion instead
// of boxes nobody asked for.
std::string g_lastMessage;

// Answers as if the user had pressed OK; a later message replaces an earlier one.
int RecordMessage(const char* text, const char* caption, UINT flags)
{
    g_lastMessage = text;
    return IDOK;
}

// Pictures are not opened: the converted sheet names the same files.
template <typename Slot>
int KeepPicturePath(const RECT* pageRect, int sizing, const char* path, Slot* slot)
{
    // A path longer than the slot's buffer is cut, but still ends in a NUL.
    snprintf(slot->path, sizeof slot->path, "%s", path);
    slot->pageRect = *pageRect;
    slot->sizing = (BYTE)sizing;
    slot->loaded = 1;
    return 1;
}

int KeepBitmapPath(const RECT* pageRect, int sizing, const char* path, BitmapObject* slot)
{
    return KeepPicturePath(pageRect, sizing, path, slot);
}

int KeepMetafilePath(DocWindow, const RECT* pageRect, int sizing, const char* path, MetafileObject* slot)
{
    return KeepPicturePath(pageRect, sizing, path, slot);
}

const PictureLoaders kPathKeepingLoaders = {KeepBitmapPath, KeepMetafilePath};

const char* ReadFailure(int code)
{
    switch (code) {
    case CVR_OPEN_FAILED:
        return "the file cannot be read or is empty";
    case CVR_SHORT_READ:
        return "the file is cut short";
    case CVR_BAD_VERSION:
        return "no cover sheet of a known version";
    default:
        return "the cover sheet is damaged";
    }
}

// The cover sheet core keeps global hooks: set for one conversion only.
class EditorHooks {
public:
    // The old loaders are saved in the initializer, before the body replaces them. The destructor
    // puts both hooks back on every return path.
    EditorHooks() : m_oldHook(SetEditorMessageHook(RecordMessage)), m_oldLoaders(g_PictureLoaders)
    {
        g_PictureLoaders = &kPathKeepingLoaders;
        g_lastMessage.clear();
    }
    ~EditorHooks()
    {
        g_PictureLoaders = m_oldLoaders;
        SetEditorMessageHook(m_oldHook);
    }

private:
    EditorMessageHook m_oldHook;
    const PictureLoaders* m_oldLoaders;
};

CoverSheetDoc g_sheet;

}  // namespace

ConversionOutcome ConvertCoverSheetFile(const char* source, const char* target)
{
    ConversionOutcome outcome{false, ""};
    EditorHooks hooks;
    CvrHeader header = {};
    int result = 0;
    // On failure the result is an error code for ReadFailure; on success it holds flags such as
    // CVR_OLDER_FILE.
    if (!ReadCoverSheet(source, NULL, &g_sheet, &header, &result)) {
        outcome.reason = ReadFailure(result);
        return outcome;
    }
    if (result & CVR_OLDER_FILE)
        SetCurrentSignature(&header);   // the notes stay
    header.flag = 0;
    outcome.converted = WriteCoverSheetFile(target, GetFileNamePart(target), &g_sheet, &header) == 1;
    // EditorHooks emptied the message at the start, so any text here comes from this conversion.
    if (!outcome.converted)
        outcome.reason = g_lastMessage.empty() ? "the converted sheet could not be written" : g_lastMessage;
    // Reached after a failed write too, so the shared document keeps no objects for the next call.
    FreeCoverSheetObjects(&g_sheet);
    return outcome;
}
