#pragma once

#include <QtGlobal>

// One row of the EventLog table as the access layer hands it to callbacks
// and takes it for inserts. Columns are narrowed to these widths on reading
// (NULL reads as 0), except Idx, which is kept whole so that a row can be
// found again after the log has passed 65535 rows.
struct EventLogRecord
{
    qint64 Idx = 0;
    qint32 Time = 0; // seconds since 1970-01-01 UTC
    quint16 Millisecs = 0;
    quint16 UserLevel = 0; // lowest user level allowed to see the row
    quint16 SourceMac = 0;
    quint16 Component = 0;
    quint16 SubComponent = 0;
    quint16 EventId = 0;
    qint32 ActiveClear = 0; // 1 the event became active, 0 it cleared
    quint16 Parametric1 = 0;
    quint16 Parametric2 = 0;
};
