/*
 * Defines the settings log category, with debug messages off by default.
 */
#include "settingslogging.h"

Q_LOGGING_CATEGORY(lcSettings, "app.core.settings", QtInfoMsg)
