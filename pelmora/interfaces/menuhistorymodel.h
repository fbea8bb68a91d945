#pragma once

#include "tablemodel.h"

#include <QMap>
#include <QString>

namespace QelModels {
class TableItem;
}

namespace Pelmora {

class ISettings;

// How often each user role pressed each main-menu entry on each tab, kept
// in the setting MenuUsageHistory as "user|item|presses|tab" per row, the
// rows joined by "|".
class MenuHistoryModel : public QelModels::TableModel
{
    Q_OBJECT
public:
    enum Column { UserColumn = 0, ItemColumn, PressesColumn, TabColumn, ColumnCount };

    MenuHistoryModel(ISettings &settings, QObject *parent);
    ~MenuHistoryModel() override;

    // Appends the stored rows. A stored text that does not split into whole
    // rows loads nothing.
    void load();
    // Counts one press and stores the whole history.
    void increment(const QString &section, const QString &user, const QString &item);
    // The stored form of every row, in table order.
    QString serialised() const;

Q_SIGNALS:
    void saveRequest();

public Q_SLOTS:
    void onSaveRequest();

private:
    QelModels::TableItem *appendRow(const QString &section, const QString &user, const QString &item,
                                    const QVariant &presses);

    // section -> user -> menu item -> row; rows are owned by the table.
    QMap<QString, QMap<QString, QMap<QString, QelModels::TableItem *>>> m_rows;
    ISettings *m_settings; // not owned
};

} // namespace Pelmora
