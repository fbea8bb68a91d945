/*
 * Service log category; debug messages stay off unless logging rules enable them.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcService, "app.service", QtInfoMsg)
