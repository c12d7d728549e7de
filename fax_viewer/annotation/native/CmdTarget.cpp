/*
 * Defines the run-time class record that DECLARE_DYNAMIC in CCmdTarget promises.
 */
#include "CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
