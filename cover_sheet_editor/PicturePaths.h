/* Picture file paths: resolving a bare name against the CoverSheet
   directory, and storing a path in the directory as its bare name. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

/* The text before the last backslash, colon or blank ("" when none). */
void GetDirectoryPart(const char* path, char* out, size_t size);
/* The text after the last backslash or colon. */
const char* GetFileNamePart(const char* path);
/* A path without any backslash names a file in the CoverSheet directory.
   0 when the full path does not fit `size`. */
int ResolvePicturePath(const char* path, char* out, size_t size);
/* What a cover sheet file stores for the picture at `path`. */
void StoredPicturePath(const char* path, char* out, size_t size);
/* Compares ignoring the case of ASCII letters, as the platform's lstrcmpi does for them. */
int CompareNoCase(const char* a, const char* b);
