#pragma once

#include "namespaceable.h"
#include "qeldpoints_export.h"

namespace qel {

class DPTypeBase;
class MeasurementRegistry;

// Describes one named data point of a dictionary. The loader also gives it
// the dynamic properties "DisplayHints", "Worksheet" and, when the file has
// them, "LargeDisplay" and "ShowVar".
class QELDPOINTS_EXPORT DPointDef : public Namespaceable
{
    Q_OBJECT
public:
    explicit DPointDef(QObject *parent = nullptr);
    ~DPointDef() override;

    // Sets the object name to name; does not touch the access flags, the
    // registry or the type's parent.
    virtual DPointDef *_init(const QString &name, const QString &variableName,
                             const QString &externalName, const QString &lineId, int ktqId,
                             const DPTypeBase *type);

    Q_INVOKABLE QString getTypeJson() const;

    const QString &variableName() const { return m_variableName; }
    const QString &externalName() const { return m_externalName; }
    const QString &lineId() const { return m_lineId; }
    int ktqId() const { return m_ktqId; }
    bool isReadable() const { return m_readable; }
    bool isWritable() const { return m_writable; }
    const DPTypeBase *type() const { return m_type; }
    MeasurementRegistry *measurementRegistry() const { return m_registry; }

    void setReadable(bool readable) { m_readable = readable; }
    void setWritable(bool writable) { m_writable = writable; }
    void setMeasurementRegistry(MeasurementRegistry *registry) { m_registry = registry; }

private:
    QString m_variableName;
    QString m_externalName;
    QString m_lineId;
    int m_ktqId = 0;
    bool m_readable = false;
    bool m_writable = false;
    const DPTypeBase *m_type = nullptr;       // a child of this definition
    MeasurementRegistry *m_registry = nullptr; // not owned
};

} // namespace qel
