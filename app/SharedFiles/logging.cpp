/*
 * Defines the event database's log category, with debug messages off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcEventDb, "app.eventdb", QtInfoMsg)
