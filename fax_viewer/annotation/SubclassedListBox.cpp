#include "SubclassedListBox.h"
