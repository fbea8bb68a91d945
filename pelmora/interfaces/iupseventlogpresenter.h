#pragma once

#include "ipresenter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

namespace Pelmora {

// Presenter of the event log panel and its filter panel.
class PELMORA_EXPORT IUpsEventLogPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QList<int> sectionSizes READ sectionSizes WRITE setSectionSizes NOTIFY sectionSizesChanged)
public:
    IUpsEventLogPresenter();
    ~IUpsEventLogPresenter() override;

    // The values offered for a filter type, as the column displays them.
    virtual QStringList filterNames(int filterType);
    // Filter type (an event-table column) to its title.
    virtual QHash<int, QByteArray> filterTypes();
    virtual QList<int> sectionSizes() const;
    virtual void setSectionSizes(const QList<int> &sizes);

    // The title of a filter type (the key, not a position); empty when the
    // type has no entry.
    Q_INVOKABLE QString typeToString(int index);

Q_SIGNALS:
    void filtersCountChanged();
    void sectionSizesChanged();

private:
    QList<int> m_sectionSizes;
};

} // namespace Pelmora
