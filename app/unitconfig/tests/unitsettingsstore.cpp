#include "unitsettingsstore.h"
