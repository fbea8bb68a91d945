/*
 * Holds a status text and the list of objects that refer to it, and signals changes of that list
 * to the data model current at construction.
 */
#include "statusmessage.h"

#include "datamodel.h"
#include "datamodellogging.h"

namespace Model {

StatusMessage::StatusMessage(QObject *parent)
    : QObject(parent)
{
    DataModel *model = currentDataModel();
    if (!model) {
        qCDebug(lcDataModel) << "Model not ititialized";
        return;
    }
    connect(this, &StatusMessage::refChanged, model, &DataModel::onStatusHeaderChange);
}

StatusMessage::~StatusMessage() = default;

void StatusMessage::setMessage(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT messageChanged();
}

void StatusMessage::setReference(QObject *ref, bool on)
{
    if (on) {
        // Duplicates are kept: an object added twice needs two removals before it is gone.
        m_references.append(ref);
        Q_EMIT refChanged();
        return;
    }
    const int index = m_references.indexOf(ref);
    if (index < 0)
        return;
    m_references.removeAt(index);
    // Unlike adding, removing signals only when the list empties: of two entries, the first goes
    // silently.
    if (m_references.isEmpty())
        Q_EMIT refChanged();
}

void StatusMessage::setReferences(const QList<QObject *> &refs)
{
    if (refs == m_references)
        return;
    m_references = refs;
    Q_EMIT refChanged();
}

} // namespace Model
