/*
 * Defines the module's logging categories; debug messages stay off unless logging rules enable
 * them.
 */
#include "modelslogging.h"

Q_LOGGING_CATEGORY(lcPelmoraModels, "pelmora.models", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPelmoraAuditLog, "pelmora.models.auditlog", QtInfoMsg)
