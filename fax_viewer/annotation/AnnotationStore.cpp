/*
 * Writes and reads arrays of annotation objects in two archive forms, a versioned list and a
 * clipboard block that also carries a rotation. Each reader takes its own header and hands the
 * count to LoadRecords. That gathers the objects in a local array and passes them to the caller's
 * array only after the last record has been read.
 */
#include "AnnotationStore.h"

#include "Archive.h"

#include <unordered_set>

void CAnnotationStore::DeleteAll(CObArray& objects)
{
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        delete objects.GetAt(i);
    objects.RemoveAll();
}

void CAnnotationStore::StoreList(CArchive& ar, const CObArray& objects)
{
    CAnnotationObject::SerializeVersion(ar, 0, 0);
    ar.WriteCount(DWORD(objects.GetSize()));
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        ar.WriteObject(objects.GetAt(i));
}

void CAnnotationStore::LoadList(CArchive& ar, CObArray& objects)
{
    CAnnotationObject::SerializeVersion(ar, 0, 0);
    DWORD count = ar.ReadCount();
    LoadRecords(ar, count, objects);
}

void CAnnotationStore::StoreClipboard(CArchive& ar, const CObArray& objects, int rotation)
{
    // The count is stored as a WORD: 65535 objects still fit, while 65536 would be written as 0.
    if (objects.GetSize() > 0xFFFF)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // The mask keeps the rotation within the 0 to 3 that LoadClipboard accepts; 5 is stored as 1.
    ar << WORD(objects.GetSize()) << WORD(rotation & 3);
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        ar.WriteObject(objects.GetAt(i));
}

void CAnnotationStore::LoadClipboard(CArchive& ar, CObArray& objects, int& rotation)
{
    WORD count, stored;
    ar >> count >> stored;
    if (stored > 3)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    LoadRecords(ar, count, objects);
    // Set last, so a failed load leaves the caller's rotation as it was.
    rotation = stored;
}

// Records are read one by one, so a count larger than the data fails at
// the end of the data without reserving memory for it.
void CAnnotationStore::LoadRecords(CArchive& ar, DWORD count, CObArray& objects)
{
    // The array holds plain pointers and does not delete them, hence the catch block. A repeated
    // object is refused before it is added again, so DeleteAll meets it once.
    CObArray loaded;
    std::unordered_set<const CObject*> seen;
    try {
        for (DWORD i = 0; i < count; ++i) {
            CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CAnnotationObject));
            // A back-reference would put one object into the list twice.
            if (pObject == NULL || !seen.insert(pObject).second)
                AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
            loaded.Add(pObject);
        }
    } catch (...) {
        DeleteAll(loaded);
        throw;
    }
    objects.Append(loaded);
}
