#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPelmoraModels)
// The audit log reports its file trouble apart from the other models.
Q_DECLARE_LOGGING_CATEGORY(lcPelmoraAuditLog)
