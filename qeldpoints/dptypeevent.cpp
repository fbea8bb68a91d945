/*
 * Fills an event description in _init and renders it as JSON, owning the associated-variable
 * records behind the map's pointers. Records are deleted in two places, _init and the destructor.
 * toJson turns each word of a record's text into an entry of its own.
 */
#include "dptypeevent.h"

#include "jsontemplate.h"

namespace qel {

DPTypeEvent::DPTypeEvent(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeEvent::~DPTypeEvent()
{
    // Deletes once per map entry, so a record must stand under one key only. Null entries do no
    // harm.
    qDeleteAll(m_associatedVariables);
}

DPTypeEvent *DPTypeEvent::_init(int eventId, const QString &description,
                                const QString &explanation, EventType eventType, bool changeable,
                                AckType ackType, ResetType resetType,
                                AssociatedVariables associatedVariables)
{
    m_eventId = eventId;
    m_description = description;
    m_explanation = explanation;
    m_eventType = eventType;
    m_changeable = changeable;
    m_ackType = ackType;
    m_resetType = resetType;
    // Compares pointers and spares the old records that the new map carries over; without the test
    // the new map would hold deleted records.
    for (AssociatedVariable *old : qAsConst(m_associatedVariables)) {
        if (!associatedVariables.values().contains(old))
            delete old;
    }
    m_associatedVariables = std::move(associatedVariables);
    return this;
}

QVariant DPTypeEvent::getDefaultValue() const
{
    // Moves the type above the three low bits: Alarm (2) gives 16, Fault (3) gives 24.
    return int(m_eventType) << 3;
}

QString DPTypeEvent::toJson() const
{
    static const QString pattern = QStringLiteral(
        R"("type":"event", "id":%1, "desc":"%2", "expl":"%3", "etype":%4, "atype":%5, "rtype":%6, "avs":%7)");
    static const QString itemPattern
        = QStringLiteral(R"({ "type":"%1", "id":"%2", "access":"%3" })");

    QStringList items;
    for (auto it = m_associatedVariables.cbegin(); it != m_associatedVariables.cend(); ++it) {
        const AssociatedVariable *variable = it.value();
        if (!variable)
            continue;
        const QString access = variable->changeable ? QStringLiteral("W") : QStringLiteral("R");
        // simplified() collapses runs of white space, so "a   b" gives two words. An empty text
        // still gives one entry, with an empty id, because empty parts are kept.
        const QStringList words
            = variable->text.simplified().split(QLatin1Char(' '), Qt::KeepEmptyParts);
        for (const QString &word : words)
            items.append(json::fill(itemPattern, {json::text(it.key()), json::text(word), access}));
    }
    const QString list = QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    return json::fill(pattern, {QString::number(m_eventId), json::text(m_description),
                                json::text(m_explanation), QString::number(int(m_eventType)),
                                QString::number(int(m_ackType)), QString::number(int(m_resetType)),
                                list});
}

} // namespace qel
