/*
 * Defines the app.device logging category, whose debug messages are off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcDevice, "app.device", QtInfoMsg)
