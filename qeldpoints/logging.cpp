/*
 * Defines the two log categories; lcDPoints drops debug messages by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcDPoints, "app.dpoints", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDPointsTrace, "app.dpoints.trace", QtDebugMsg)
