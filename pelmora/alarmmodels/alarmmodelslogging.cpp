/*
 * Defines the audit log's category, with debug messages off by default.
 */
#include "alarmmodelslogging.h"

Q_LOGGING_CATEGORY(lcPelmoraAuditLog, "pelmora.models.auditlog", QtInfoMsg)
