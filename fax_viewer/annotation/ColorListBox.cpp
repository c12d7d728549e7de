#include "ColorListBox.h"
