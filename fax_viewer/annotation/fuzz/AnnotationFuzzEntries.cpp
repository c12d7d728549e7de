/*
 * Checks that annotation data survives being read, stored and read again, and builds valid sample
 * inputs for that check. An input's first byte picks the list or clipboard form; Load turns the
 * rest into objects or a refusal, Store writes them out, and the two stored forms are compared.
 * Exceptions from reading end inside Load, which sets a fault text only for an unexpected kind.
 */
#include "AnnotationFuzzEntries.h"

#include "AnnotationStore.h"
#include "Archive.h"
#include "BitmapObject.h"
#include "FileException.h"
#include "HighlightObject.h"
#include "LineObject.h"
#include "MemFile.h"
#include "MemoryException.h"
#include "PolygonObject.h"
#include "RoundRectObject.h"
#include "TextObject.h"

#include <cstring>

namespace {

// Deletes the objects on every return path, including any left by a load that failed.
struct Owned {
    CObArray objects;
    ~Owned() { CAnnotationStore::DeleteAll(objects); }
};

std::string Bytes(CMemFile& file)
{
    std::string out(size_t(file.GetLength()), '\0');
    // Writing leaves the file position at the end, so reading back starts with a seek.
    file.SeekToBegin();
    if (!out.empty())
        file.Read(&out[0], UINT(out.size()));
    return out;
}

std::string Store(const CObArray& objects, bool clipboard, int rotation)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    if (clipboard)
        CAnnotationStore::StoreClipboard(ar, objects, rotation);
    else
        CAnnotationStore::StoreList(ar, objects);
    // Close flushes the archive's buffer into the file; without it Bytes could miss the tail.
    ar.Close();
    return Bytes(file);
}

// Reads `bytes`; "" and the objects when they read, else the refusal.
bool Load(const std::string& bytes, bool clipboard, CObArray& objects, int& rotation, std::string& fault)
{
    // CMemFile takes a writable buffer, so it gets a copy, declared first so that it outlives the
    // file.
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.empty() ? nullptr : &copy[0]), UINT(copy.size()));
    try {
        CArchive ar(&file, CArchive::load);
        if (clipboard)
            CAnnotationStore::LoadClipboard(ar, objects, rotation);
        else
            CAnnotationStore::LoadList(ar, objects);
        ar.Close();
        return true;
    } catch (CArchiveException* e) {
        // MFC exceptions are thrown by pointer, so each handler deletes its own. The three
        // expected kinds leave fault empty, which the first read takes as a proper refusal. They
        // stand before CException, their base, which would otherwise catch them and report a
        // fault.
        e->Delete();
    } catch (CFileException* e) {
        e->Delete();
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (CException* e) {
        fault = std::string("unexpected exception ") + e->GetRuntimeClass()->m_lpszClassName;
        e->Delete();
    }
    return false;
}

}  // namespace

std::string RunAnnotationFuzzInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return "";
    bool clipboard = (data[0] & 1) != 0;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    Owned first;
    int rotation = 0;
    std::string fault;
    if (!Load(input, clipboard, first.objects, rotation, fault))
        return fault;
    for (INT_PTR i = 0; i < first.objects.GetSize(); ++i)
        if (!first.objects.GetAt(i)->IsKindOf(RUNTIME_CLASS(CAnnotationObject)))
            return "a record that is not an annotation was taken";
    // Reading a list does not touch rotation, so its initial 0 passes here.
    if (rotation < 0 || rotation > 3)
        return "a rotation outside 0..3 was taken";
    // What was read must store and read back to the same stored form.
    std::string stored;
    try {
        stored = Store(first.objects, clipboard, rotation);
    } catch (CException* e) {
        e->Delete();
        return "objects that were read could not be stored";
    }
    Owned second;
    int rotation2 = 0;
    if (!Load(stored, clipboard, second.objects, rotation2, fault))
        return "the stored form of what was read does not read back" + (fault.empty() ? "" : ": " + fault);
    // Compares the two stored forms, not the input, which may hold the same objects in other
    // bytes.
    if (Store(second.objects, clipboard, rotation2) != stored)
        return "the stored form changed on a second round";
    return "";
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> AnnotationFuzzSeeds()
{
    Owned owned;
    CObArray& objects = owned.objects;
    CLineObject* arrow = new CLineObject(TRUE);
    arrow->AddPoint(CPoint(10, 10));
    arrow->AddPoint(CPoint(-20, 300));
    objects.Add(arrow);
    CRoundRectObject* round = new CRoundRectObject;
    round->AddPoint(CPoint(0, 0));
    round->AddPoint(CPoint(50, 40));
    round->SetNoFill(TRUE);
    objects.Add(round);
    CPolygonObject* polygon = new CPolygonObject;
    for (int i = 0; i < 5; ++i)
        polygon->AddPoint(CPoint(i * 7, i * i));
    objects.Add(polygon);
    CTextObject* text = new CTextObject;
    text->AddPoint(CPoint(5, 5));
    text->AddPoint(CPoint(200, 80));
    text->SetText("Call me\r\nat five");
    LOGFONT lf;
    // Fields not set below are then stored as zero instead of indeterminate bytes.
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -24;
    std::strcpy(lf.lfFaceName, "Arial");
    text->SetFont(lf);
    objects.Add(text);
    // A 4 x 2 one-bit picture shared by a bitmap and its clone.
    static const BYTE dib[] = {40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 8, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0,
                               0xA0, 0, 0, 0, 0x50, 0, 0, 0};
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof dib);
    std::memcpy(GlobalLock(h), dib, sizeof dib);
    GlobalUnlock(h);
    CDib* picture = new CDib;
    picture->CreateFromHandle(h);
    GlobalFree(h);
    CBitmapObject* bitmap = new CBitmapObject;
    bitmap->AddPoint(CPoint(0, 0));
    bitmap->AddPoint(CPoint(3, 1));
    bitmap->SetDib(picture);
    objects.Add(bitmap);
    objects.Add(bitmap->Clone());
    CHighlightObject* highlight = new CHighlightObject;
    highlight->AddPoint(CPoint(0, 0));
    highlight->AddPoint(CPoint(30, 8));
    objects.Add(highlight);

    // Puts the selector byte in front that RunAnnotationFuzzInput strips off: 0 for a list, 1 for
    // a clipboard block.
    auto seed = [](char kind, const std::string& bytes) {
        std::vector<uint8_t> out{uint8_t(kind)};
        out.insert(out.end(), bytes.begin(), bytes.end());
        return out;
    };
    // The clipboard seed carries rotation 1, so a value other than the initial 0 makes the round
    // trip; Store ignores the rotation for a list.
    return {{"list", seed(0, Store(objects, false, 0))}, {"clipboard", seed(1, Store(objects, true, 1))}};
}
