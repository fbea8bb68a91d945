#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Model {

// One line of the unit's status bar: shown while at least one model object
// (a board, a breaker or the system object) holds a reference on it. The
// same object may hold several references; each counts.
class StatusMessage : public QObject
{
    Q_OBJECT
public:
    // Reports its reference changes to the current data model's status
    // header.
    explicit StatusMessage(QObject *parent);
    ~StatusMessage() override;

    QString message() const { return m_text; }
    void setMessage(const QString &text);

    int refCount() const { return m_references.size(); }
    // On adds one reference and always signals; off drops one reference of
    // the object, if it holds any, and signals only when the last reference
    // of all went.
    void setReference(QObject *ref, bool on);
    // The objects holding references, one entry per reference.
    QList<QObject *> references() const { return m_references; }
    // Puts back references taken with references(); signals when the
    // message's showing may change.
    void setReferences(const QList<QObject *> &refs);

Q_SIGNALS:
    void messageChanged();
    void refChanged();

private:
    QList<QObject *> m_references; // not owned
    QString m_text;
};

} // namespace Model
