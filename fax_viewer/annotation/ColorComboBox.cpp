#include "ColorComboBox.h"
