/*
 * Defines the data model's logging category, whose debug messages stay off by default.
 */
#include "datamodellogging.h"

Q_LOGGING_CATEGORY(lcDataModel, "app.core.datamodel", QtInfoMsg)
