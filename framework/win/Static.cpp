/*
 * Provides the runtime class information that records CStatic as derived from CWnd.
 */
#include "Controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
