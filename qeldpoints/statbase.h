#pragma once

#include "qeldpoints_export.h"

#include <QAtomicInt>
#include <QObject>
#include <QStringList>

namespace qel {

class StatRef;

// A failure status with a code and a message, shared by qel::StatRef handles
// through its reference count; the last handle to let go deletes it.
class QELDPOINTS_EXPORT StatBase : public QObject
{
    Q_OBJECT
public:
    explicit StatBase(const QString &code = QString(), const QString &msg = QString());
    ~StatBase() override;

    virtual const QString &getCode() const;
    virtual const QString &getMsg() const;

    // Number of handles that hold the object.
    int refCount() const { return m_refCount.loadRelaxed(); }

    QStringList &details() { return m_details; }
    const QStringList &details() const { return m_details; }

protected:
    QString m_code;
    QString m_msg;
    QStringList m_details;

private:
    friend class StatRef;
    QAtomicInt m_refCount{0};
};

} // namespace qel
