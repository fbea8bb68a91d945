#include "alarmmodelslogging.h"

Q_LOGGING_CATEGORY(lcPelmoraAuditLog, "pelmora.models.auditlog", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPelmoraSharedModels, "pelmora.models.shared", QtInfoMsg)
