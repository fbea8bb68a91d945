/*
 * Defines the views' logging category, with debug messages off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcViews, "app.views", QtInfoMsg)
