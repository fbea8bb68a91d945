#pragma once

#include "recordfield.h"

#include <baseparametermodel.h>

#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include <cstddef>

namespace Model {
class DataModel;
}
namespace Pelmora {
class ISettings;
}

namespace App {

// Base of the program's parameter tables: a named list of rows, each a
// translated label (parameterNames) with its value (parameterValues, the
// same index). The parameter trees read both lists directly; the item-model
// face inherited from the library's parameter table is never shown.
class ParameterInformationModels : public Pelmora::BaseParameterModel
{
    Q_OBJECT
public:
    ParameterInformationModels(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent,
                               const QString &name);
    ~ParameterInformationModels() override;

    QStringList parameterNames;
    QVariantList parameterValues;

public Q_SLOTS:
    // One handleChanges() 1000 ms after the first request of a burst: a
    // request while the timer runs neither restarts it nor adds a call.
    void requestUpdate() override;

protected:
    // Replaces the rows with the fields of a record copy, the offsets
    // counted from `base` (an entry's start); labels are translated in the
    // context of the table's own class. An empty copy gives no rows.
    void setRows(const QByteArray &record, int base, const RecordField *fields, std::size_t count);
    template<std::size_t N>
    void setRows(const QByteArray &record, int base, const RecordField (&fields)[N])
    {
        setRows(record, base, fields, N);
    }
    // "name - 0xWORD", the record's last word in upper-case hex digits
    // without leading zeros; just the name when there is no record.
    static QString recordModelName(const QString &name, const QByteArray &record);

    Model::DataModel *dataModel;   // not owned
    Pelmora::ISettings *settings;  // not owned
    QTimer updateTimer;
};

} // namespace App
