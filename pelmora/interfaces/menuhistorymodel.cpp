/*
 * Counts menu presses in a table and writes the whole table to one setting after each counted
 * press. A nested map beside the table finds the row for a section, user and item, and appendRow()
 * fills both. increment() ends with saveRequest, which the constructor ties to onSaveRequest(),
 * where serialised() builds the stored text. load() splits that text again, so both must use the
 * same field order.
 */
#include "menuhistorymodel.h"

#include "isettings.h"
#include "presentationlogging.h"
#include "tableitem.h"

#include <QStringList>

namespace Pelmora {

namespace {
const QLatin1Char separator('|');
}

MenuHistoryModel::MenuHistoryModel(ISettings &settings, QObject *parent)
    : QelModels::TableModel(ColumnCount, parent)
    , m_settings(&settings)
{
    connect(this, &MenuHistoryModel::saveRequest, this, &MenuHistoryModel::onSaveRequest);
}

MenuHistoryModel::~MenuHistoryModel() = default;

QelModels::TableItem *MenuHistoryModel::appendRow(const QString &section, const QString &user,
                                                  const QString &item, const QVariant &presses)
{
    auto *row = new QelModels::TableItem(ColumnCount);
    row->setData(UserColumn, user, Qt::DisplayRole);
    row->setData(ItemColumn, item, Qt::DisplayRole);
    row->setData(PressesColumn, presses, Qt::DisplayRole);
    row->setData(TabColumn, section, Qt::DisplayRole);
    m_rows[section][user][item] = row;
    QelModels::TableModel::appendRow(row);
    return row;
}

// Nothing is cleared first: a second call would append every stored row again and leave the map
// pointing at the later copies.
void MenuHistoryModel::load()
{
    const QStringList fields =
        m_settings->settingValue(ISettings::MenuUsageHistory).toString().split(separator, Qt::KeepEmptyParts);
    // Eight fields make two rows; seven load nothing. An empty setting splits into one empty
    // field, so it returns without the warning.
    if (fields.size() % ColumnCount != 0) {
        if (fields.size() > 1)
            qCWarning(lcPresentation) << "Menu usage history has" << fields.size() << "fields; not loaded";
        return;
    }
    // Presses stay text here; toInt() converts them when they are counted or saved, giving 0 for
    // text that is no number.
    for (int i = 0; i < fields.size(); i += ColumnCount)
        appendRow(fields.at(i + TabColumn), fields.at(i + UserColumn), fields.at(i + ItemColumn),
                  fields.at(i + PressesColumn));
}

void MenuHistoryModel::increment(const QString &section, const QString &user, const QString &item)
{
    // A separator inside a field would shift every later field of the
    // stored text, which then loads as nothing: the whole history lost.
    if (section.contains(separator) || user.contains(separator) || item.contains(separator)) {
        qCWarning(lcPresentation) << "Menu press not counted: a name holds" << separator << item;
        return;
    }
    // value() yields an empty map or a null row for an unknown name and, unlike operator[],
    // inserts nothing.
    QelModels::TableItem *row = m_rows.value(section).value(user).value(item);
    if (row)
        row->setData(PressesColumn, row->data(PressesColumn, Qt::DisplayRole).toInt() + 1, Qt::DisplayRole);
    else
        appendRow(section, user, item, 1);
    Q_EMIT saveRequest();
}

QString MenuHistoryModel::serialised() const
{
    QStringList fields;
    fields.reserve(rowCount() * ColumnCount);
    for (int row = 0; row < rowCount(); ++row) {
        const QelModels::AbstractTableItem *item = itemAt(row);
        fields << item->data(UserColumn, Qt::DisplayRole).toString()
               << item->data(ItemColumn, Qt::DisplayRole).toString()
               << QString::number(item->data(PressesColumn, Qt::DisplayRole).toInt())
               << item->data(TabColumn, Qt::DisplayRole).toString();
    }
    return fields.join(separator);
}

void MenuHistoryModel::onSaveRequest()
{
    m_settings->setSettingValue(ISettings::MenuUsageHistory, serialised());
}

} // namespace Pelmora
