// Writing and reading annotation lists and clipboard blocks through memory
// archives, for the stored-form tests and the fuzz target.
#pragma once

#include "AnnotationStore.h"
#include "Archive.h"
#include "MemFile.h"
#include "ObArray.h"

#include <string>

inline std::string FileBytes(CMemFile& file)
{
    std::string out(size_t(file.GetLength()), '\0');
    file.SeekToBegin();
    if (!out.empty())
        file.Read(&out[0], UINT(out.size()));
    return out;
}

inline std::string StoreList(const CObArray& objects)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CAnnotationStore::StoreList(ar, objects);
        ar.Close();
    }
    return FileBytes(file);
}

inline std::string StoreClipboard(const CObArray& objects, int rotation)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CAnnotationStore::StoreClipboard(ar, objects, rotation);
        ar.Close();
    }
    return FileBytes(file);
}

// 0 when `read` got through the bytes, else the archive exception's cause
// (-1 for another exception).
template <class Reader> int LoadWith(const std::string& bytes, Reader read)
{
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.empty() ? nullptr : &copy[0]), UINT(copy.size()));
    try {
        CArchive ar(&file, CArchive::load);
        read(ar);
        ar.Close();
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -1;
    }
    return 0;
}

// Objects read are appended to `objects`.
inline int LoadList(const std::string& bytes, CObArray& objects)
{
    return LoadWith(bytes, [&](CArchive& ar) { CAnnotationStore::LoadList(ar, objects); });
}

inline int LoadClipboard(const std::string& bytes, CObArray& objects, int& rotation)
{
    return LoadWith(bytes, [&](CArchive& ar) { CAnnotationStore::LoadClipboard(ar, objects, rotation); });
}
