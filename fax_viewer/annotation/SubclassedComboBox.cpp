#include "SubclassedComboBox.h"
