#pragma once

#include "modelslogging.h"

#include <QLoggingCategory>

// The audit log reports its file trouble apart from the other models.
Q_DECLARE_LOGGING_CATEGORY(lcPelmoraAuditLog)
