#pragma once

#include <QDateTime>

namespace Model {

// One event as the log model lists it.
struct EventDbRecord
{
    qint64 idx = 0; // database row number, whole
    QDateTime dateTime; // UTC
    qint64 time = 0; // seconds since 1970-01-01 UTC
    qint64 millisecs = 0;
    int userLevel = 0;
    int sourceMac = 0;
    int component = 0;
    int subComponent = 0;
    int eventId = 0;
    bool activeClear = false; // true: the event became active
    int parametric1 = 0;
    int parametric2 = 0;
};

} // namespace Model
