/*
 * Describes an event: its id and texts, its type, how it is acknowledged and reset, and the
 * variables tied to it. _init sets all of this in one call and takes over the variable records.
 * toJson writes the enums as numbers and leaves out the event's own changeable flag.
 */
#pragma once

#include "dptypebase.h"
#include "qeldpoints_export.h"

#include <QMap>

namespace qel {

class QELDPOINTS_EXPORT DPTypeEvent : public DPTypeBase
{
    Q_OBJECT
public:
    // These numbers leave the class: toJson writes them and getDefaultValue shifts them, so
    // renumbering changes both results.
    enum EventType { Message = 0, Warning = 1, Alarm = 2, Fault = 3 };
    Q_ENUM(EventType)
    enum AckType { AckManual = 0, AckAuto = 1, AckNo = 2 };
    Q_ENUM(AckType)
    enum ResetType { ResetManual = 0, ResetAuto = 1 };
    Q_ENUM(ResetType)
    enum Severity { NotApplicable = 0, Minor = 1, Major = 2, Critical = 3 };
    Q_ENUM(Severity)

    // Variables associated with the event: one or more names separated by
    // white space.
    struct AssociatedVariable
    {
        // Two names, as in "a b", become two JSON entries that share the map key and the access.
        QString text;
        // Written as access "W" when true and "R" when false.
        bool changeable = false;
    };
    using AssociatedVariables = QMap<QString, AssociatedVariable *>;

    explicit DPTypeEvent(QObject *parent = nullptr);
    // Deletes the associated-variable records.
    ~DPTypeEvent() override;

    QVariant getDefaultValue() const override;
    QString toJson() const override;
    // Takes ownership of the records in the map.
    virtual DPTypeEvent *_init(int eventId, const QString &description,
                               const QString &explanation, EventType eventType, bool changeable,
                               AckType ackType, ResetType resetType,
                               AssociatedVariables associatedVariables);

    int eventId() const { return m_eventId; }
    const QString &description() const { return m_description; }
    const QString &explanation() const { return m_explanation; }
    EventType eventType() const { return m_eventType; }
    bool isChangeable() const { return m_changeable; }
    AckType ackType() const { return m_ackType; }
    ResetType resetType() const { return m_resetType; }
    // The records stay owned here: a later _init deletes those that its new map leaves out, so
    // pointers taken from this map must not be kept across it.
    const AssociatedVariables &associatedVariables() const { return m_associatedVariables; }

private:
    int m_eventId = 0;
    QString m_description;
    QString m_explanation;
    EventType m_eventType = Message;
    bool m_changeable = false;
    AckType m_ackType = AckManual;
    ResetType m_resetType = ResetManual;
    AssociatedVariables m_associatedVariables; // records owned
};

} // namespace qel
