/*
 * Defines the presenters' logging category, with debug messages off by default.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcPresenters, "app.presenters", QtInfoMsg)
