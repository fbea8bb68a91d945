#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

namespace Pelmora {

class EventFilterModel;

// Presenter of the event log panel and its filter panel. The program
// supplies the event table and the filterable columns; the interface keeps
// the filtered view.
class PELMORA_EXPORT IUpsEventLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *upsEventLogModel READ upsEventLogModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *eventFilterListModel READ eventFilterListModel CONSTANT)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
    Q_PROPERTY(QList<int> sectionSizes READ sectionSizes WRITE setSectionSizes NOTIFY sectionSizesChanged)
    Q_PROPERTY(QList<int> doubleRowSectionSizes READ doubleRowSectionSizes WRITE setDoubleRowSectionSizes
                   NOTIFY doubleRowSectionSizesChanged)
public:
    IUpsEventLogPresenter();
    ~IUpsEventLogPresenter() override;

    // Puts the event table behind the filtered view.
    void init() override;
    void handleLanguageChanged() override;

    virtual QelModels::AbstractTableModel *upsEventLogModel() = 0;
    virtual QAbstractItemModel *eventFilterListModel();
    virtual QStringList exportFormats() = 0;
    // The values offered for a filter type, as the column displays them.
    virtual QStringList filterNames(int filterType);
    // Filter type (an event-table column) to its title.
    virtual QHash<int, QByteArray> filterTypes();
    virtual QList<int> sectionSizes() const;
    virtual void setSectionSizes(const QList<int> &sizes);
    virtual QList<int> doubleRowSectionSizes() const;
    virtual void setDoubleRowSectionSizes(const QList<int> &sizes);

    Q_INVOKABLE QList<int> typeList();
    Q_INVOKABLE int typeCount();
    // The title of a filter type (the key, not a position); empty when the
    // type has no entry.
    Q_INVOKABLE QString typeToString(int index);
    Q_INVOKABLE int filtersCount(int filterType) const;
    Q_INVOKABLE QString filterToString(int filterType, int index) const;
    // enabled hides the rows showing that value.
    Q_INVOKABLE void setFilter(int filterType, int filter, bool enabled);
    Q_INVOKABLE bool isFilterSet(int filterType, int filter) const;
    Q_INVOKABLE void completeFilterChange();
    // Takes the offered values again and shows every event.
    Q_INVOKABLE void rebuildFilter();

public Q_SLOTS:
    virtual void clearEventLog() = 0;
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format) = 0;

Q_SIGNALS:
    void filtersCountChanged();
    void sectionSizesChanged();
    void doubleRowSectionSizesChanged();

private:
    EventFilterModel *m_filter; // child
    QHash<int, QStringList> m_offered;
    QList<int> m_sectionSizes;
    QList<int> m_doubleRowSectionSizes;
};

} // namespace Pelmora
