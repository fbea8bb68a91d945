#pragma once

#include "columnroleorder.h"
#include "pelmora_export.h"

#include <filterproxymodel.h>

#include <QCollator>
#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <QStringList>

#include <vector>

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

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // What a sort key read from one source cell.
    struct KeyCell
    {
        enum Kind : quint8 { Unread, Text, Integer, Other };
        qint64 number = 0; // the integer, severity or instant the key compares
        int text = -1;     // m_texts index of the display text, once needed
        Kind kind = Unread;
    };

    // Negative, zero or positive as the left row sorts before, with or after
    // the right one under key number k; *skipped is set for a key that
    // cannot compare these cells.
    int compareByKey(int leftRow, int rightRow, int k, bool *skipped) const;
    // The cell of a row under key number k, read now unless read before;
    // number m_keys.size() is the integer of column 0 that decides ties.
    KeyCell &keyCell(int row, int k) const;
    // The m_texts index of the display text of a row's cell under key k.
    int textOf(int row, int k) const;
    int internText(const QString &text) const;
    // The collator's answer for two texts of m_texts.
    int compareTexts(int left, int right) const;
    // Takes the key list of the current sort column and the formats to read
    // dates with; forgets every cell read under other ones.
    void prepareKeys() const;
    void dropKeyCells() const;
    void keyRowsInserted(const QModelIndex &parent, int first, int last);
    void keyRowsRemoved(const QModelIndex &parent, int first, int last);
    void keyDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    // Milliseconds since the epoch of a date text in the given format; the
    // lowest value for a text that does not parse.
    qint64 instantOf(const QString &text, const QString &format) const;
    void clearInstantCache();

    const IFormatsSettings &m_formats; // not owned
    quint32 m_severityMask = 0xffffffffu;
    QStringList m_components;
    QSet<QString> m_componentSet; // the same names, for the row test
    ColumnSortDescription m_sortDescription;
    QCollator m_collator;
    // Parsing a date text with a format costs far more than a comparison,
    // so each text is parsed once per format and time zone.
    mutable QHash<QString, qint64> m_instants;
    mutable QString m_instantsFormat;

    // A sort compares each row many times, and reading a cell through the
    // source costs far more than comparing two numbers: the cells the keys
    // read are kept per source row (m_cells[row * (m_keys.size() + 1) + k]),
    // follow the source's changes and are read anew at each sort(). The
    // collator's answers are kept per pair of distinct texts.
    mutable QList<ColumnRoleOrder> m_keys; // the sort column's keys
    mutable int m_keysColumn = -1;
    mutable bool m_keysCurrent = false;
    mutable bool m_keysReadDates = false;
    mutable bool m_cellsFormatsKnown = false;
    mutable QString m_cellsDateFormat;
    mutable QString m_cellsTimeFormat;
    mutable QString m_cellsDateTimeFormat;
    mutable std::vector<KeyCell> m_cells;
    mutable QStringList m_texts;
    mutable QHash<QString, int> m_textIndex;
    mutable QHash<quint64, int> m_textOrder;
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace Pelmora
