#include "logging.h"

Q_LOGGING_CATEGORY(lcUnitConfig, "app.unitconfig", QtInfoMsg)
