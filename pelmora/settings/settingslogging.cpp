/*
 * Defines the settings' log category, which drops debug messages by default.
 */
#include "settingslogging.h"

Q_LOGGING_CATEGORY(lcPelmoraSettings, "pelmora.settings", QtInfoMsg)
