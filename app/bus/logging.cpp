/*
 * Defines the bus logging category; debug messages are off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcBus, "app.bus", QtInfoMsg)
