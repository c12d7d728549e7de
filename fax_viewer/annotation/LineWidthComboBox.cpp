#include "LineWidthComboBox.h"
