#pragma once

#include "columnroleorder.h"
#include "pelmora_export.h"

#include <filterproxymodel.h>

#include <QCollator>
#include <QHash>
#include <QStringList>

namespace Pelmora {

class IFormatsSettings;

// The active alarms of the alarm list, filtered by severity and component
// and sorted by a list of keys per sort column.
class PELMORA_EXPORT ActiveAlarmFilterModel : public QelModels::FilterProxyModel
{
    Q_OBJECT
public:
    // Roles of the alarm list model.
    enum AlarmRoles { AcknowledgedRole = 299, SeverityRole = 300, AlarmStateRole = 301 };
    // Source column holding the component text.
    static constexpr int ComponentColumn = 3;

    // formats must outlive the proxy.
    ActiveAlarmFilterModel(const IFormatsSettings &formats, QObject *parent = nullptr);
    ~ActiveAlarmFilterModel() override;

    // The setters change what the next filter or sort reads; call
    // invalidate() after a batch of filter changes.
    void setSeverityFilter(int severity, bool enabled);
    void setComponentFilter(const QString &component, bool enabled);
    void setDynamicColumnSorting(const ColumnSortDescription &description);

    // Bit n set: severity n is shown.
    quint32 severityMask() const { return m_severityMask; }
    // Empty: every component is shown.
    QStringList componentList() const { return m_components; }
    ColumnSortDescription dynamicColumnSorting() const { return m_sortDescription; }

    // -1 when there is no such row.
    Q_INVOKABLE int sourceRow(int proxyRow) const;
    Q_INVOKABLE int proxyRow(int sourceRow) const;

    // Sorts again also when column and order are unchanged, so that a new
    // sort description or date format takes effect.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Negative, zero or positive as the left row sorts before, with or after
    // the right one under the key; *skipped is set for a key that cannot
    // compare these cells.
    int compareByKey(int leftRow, int rightRow, const ColumnRoleOrder &key, bool *skipped) const;

    // Milliseconds since the epoch of a date text in the given format; the
    // lowest value for a text that does not parse.
    qint64 instantOf(const QString &text, const QString &format) const;
    void clearInstantCache();

    const IFormatsSettings &m_formats; // not owned
    quint32 m_severityMask = 0xffffffffu;
    QStringList m_components;
    ColumnSortDescription m_sortDescription;
    QCollator m_collator;
    // Parsing a date text with a format costs far more than a comparison,
    // so each text is parsed once per format and time zone.
    mutable QHash<QString, qint64> m_instants;
    mutable QString m_instantsFormat;
};

} // namespace Pelmora
