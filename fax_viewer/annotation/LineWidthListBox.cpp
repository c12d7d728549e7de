#include "LineWidthListBox.h"
