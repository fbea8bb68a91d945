#pragma once

#include <QLoggingCategory>

// Failures and warnings of the library.
Q_DECLARE_LOGGING_CATEGORY(lcDPoints)
// Optional traces; each is switched by its topic in qel::TopicLogger, so the
// category itself lets debug messages through.
Q_DECLARE_LOGGING_CATEGORY(lcDPointsTrace)
