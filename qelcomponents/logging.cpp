/*
 * Defines both log categories; debug messages are off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcComponents, "app.components", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHelp, "app.components.help", QtInfoMsg)
