/*
 * Debug messages of this category stay off unless logging rules enable them.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcQelModels, "vce.qelmodels", QtInfoMsg)
