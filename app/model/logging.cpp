/*
 * Defines the model's log category, with debug messages off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcModel, "app.model", QtInfoMsg)
