/*
 * Defines the keyboard's log category, with debug messages off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcKeyboard, "app.keyboard", QtInfoMsg)
