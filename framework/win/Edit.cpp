/*
 * Defines the run-time class information of CEdit, derived from CWnd.
 */
#include "Controls.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)
