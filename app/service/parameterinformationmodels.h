#pragma once

#include "recordfield.h"

#include <baseparametermodel.h>

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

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

    // While one lives on a thread, the tables made there name the rows of
    // each row table once and share the names: a tree rebuild makes many
    // tables of one kind, and a translator does not change within it.
    // Scopes may nest; the outermost one holds the names.
    class LabelScope
    {
    public:
        LabelScope();
        ~LabelScope();
        LabelScope(const LabelScope &) = delete;
        LabelScope &operator=(const LabelScope &) = delete;

    private:
        friend class ParameterInformationModels;
        // By translation context and row table (a static array).
        QHash<QPair<quintptr, quintptr>, QStringList> names;
        bool outermost;
    };

    QStringList parameterNames;
    // A vector: a list would allocate every value on its own.
    QVector<QVariant> parameterValues;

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
    // The row names of a row table translated in the context, through the
    // thread's label scope when there is one.
    static QStringList rowNames(const char *context, const RecordField *fields, std::size_t count);

    Model::DataModel *dataModel;   // not owned
    Pelmora::ISettings *settings;  // not owned
};

} // namespace App
