// The stored forms of a page's annotations: the annotation list of a .fax
// page's annotation chunk (BYTE version 0, a Count, one object record per
// object from the bottom up) and the "Fax Annotation" clipboard block (WORD
// number of objects, WORD rotation of the display they were copied from,
// one object record per object). Both are class library archives.
//
// Both come from outside (files, other programs): a reader accepts only
// records of annotation classes, refuses an object that appears twice at
// the top level, and on any failure deletes what it made and leaves the
// caller's list untouched.
#pragma once

#include "AnnotationObject.h"
#include "ObArray.h"

class CArchive;

class CAnnotationStore
{
public:
    static void StoreList(CArchive& ar, const CObArray& objects);
    // Appends the objects read to `objects` only when the whole list reads.
    static void LoadList(CArchive& ar, CObArray& objects);

    static void StoreClipboard(CArchive& ar, const CObArray& objects, int rotation);
    static void LoadClipboard(CArchive& ar, CObArray& objects, int& rotation);

    // Deletes the objects of an array and empties it.
    static void DeleteAll(CObArray& objects);

private:
    static void LoadRecords(CArchive& ar, DWORD count, CObArray& objects);
};
