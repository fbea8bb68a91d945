#pragma once

#include "pelmora_export.h"

#include <abstracttablemodel.h>

#include <QList>
#include <QSharedPointer>
#include <QTimer>

namespace Pelmora {

class Value;

// A named table of displayable values for one device component, with
// optional child tables for its sub-components. Views follow the table
// through headerChanged(), which requestUpdate() coalesces.
class PELMORA_EXPORT BaseParameterModel : public QelModels::AbstractTableModel
{
    Q_OBJECT
public:
    BaseParameterModel(QObject *parent, const QString &lookupName);
    ~BaseParameterModel() override;

    // The table does not own the values.
    QList<Value *> valueList() const { return m_valueList; }
    QList<QSharedPointer<BaseParameterModel>> componentList() const { return m_componentList; }
    void setComponentList(QList<QSharedPointer<BaseParameterModel>> &components);

    QString modelName() const { return m_modelName; }
    void setModelName(QString name);
    QString modelLookupName() const { return m_modelLookupName; }
    bool showStatus() const { return m_showStatus; }
    void setShowStatus(bool show) { m_showStatus = show; }

    // 0 normal, 1 warning, 2 fault, anything else unknown.
    virtual int modelStatus() const;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role) const override;
    Q_INVOKABLE QVariant headerData(int section, Qt::Orientation orientation,
                                    int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    void handleLanguageChanged() override;
    // One headerChanged() a second after the first of a burst of requests.
    virtual void requestUpdate();
    virtual void handleChanges();

Q_SIGNALS:
    void headerChanged();
    void valueListChanged();

protected:
    // The timer of requestUpdate(); none until the first request, as most
    // tables never ask for one.
    const QTimer *updateTimer() const { return m_updateTimer; }

    QList<Value *> m_valueList;

private:
    QList<QSharedPointer<BaseParameterModel>> m_componentList;
    QString m_modelName;
    const QString m_modelLookupName;
    QTimer *m_updateTimer = nullptr; // child
    bool m_showStatus = true;
};

} // namespace Pelmora
