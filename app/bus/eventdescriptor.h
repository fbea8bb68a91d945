#pragma once

#include <QString>

namespace Model {

// What the program knows about one event code: its display texts, category,
// whether its two parameter values mean something (shown in unit), and the
// unit status message it drives.
class EventDescriptor
{
public:
    enum Category { Status = 0, Alarm = 1, Fault = 2 };

    EventDescriptor() = default;
    EventDescriptor(const QString &longName, const QString &shortName, int category,
                    bool hasParameters, const QString &unit);

    QString longName;
    QString shortName;
    int category = Status;
    bool hasParameters = false;
    QString unit; // "V", "A", "%" or empty
    // Index of the driven status message among the fault messages (category
    // Fault) or the alarm messages (category Alarm); -1 for none.
    int alarmBit = -1;
};

} // namespace Model
