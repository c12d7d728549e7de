// The fax viewer program: its one application object.
#include "FaxViewerApp.h"

CFaxViewerApp theApp;
