/*
 * Turns the bytes of a record into the parallel name and value lists of a parameter table.
 * setRows() gets the names from rowNames() and decodes the values in the same field and element
 * order, which keeps the two lists aligned.
 */
#include "parameterinformationmodels.h"

#include <QCoreApplication>

namespace App {

namespace {
// Each thread has its own pointer, so sharing names needs no lock.
thread_local ParameterInformationModels::LabelScope *labelScope = nullptr;
}

ParameterInformationModels::LabelScope::LabelScope()
    : outermost(!labelScope)
{
    // A nested scope leaves the pointer alone here and in its destructor, so its end does not cut
    // off the outer one.
    if (outermost)
        labelScope = this;
}

ParameterInformationModels::LabelScope::~LabelScope()
{
    if (outermost)
        labelScope = nullptr;
}

QStringList ParameterInformationModels::rowNames(const char *context, const RecordField *fields,
                                                 std::size_t count)
{
    const auto make = [context, fields, count] {
        QStringList names;
        for (std::size_t i = 0; i < count; ++i) {
            const RecordField &field = fields[i];
            const QString label = QCoreApplication::translate(context, field.label);
            // A field of three elements gives label[0] to label[2]; a single one keeps the bare
            // label.
            for (int element = 0; element < field.count; ++element)
                names.append(field.count > 1 ? QStringLiteral("%1[%2]").arg(label).arg(element) : label);
        }
        return names;
    };
    if (!labelScope)
        return make();
    // Addresses are compared, not contents, and the count is not part of the key: a row table must
    // be passed with the same count throughout a scope.
    const QPair<quintptr, quintptr> key{quintptr(context), quintptr(fields)};
    auto it = labelScope->names.constFind(key);
    if (it == labelScope->names.constEnd())
        it = labelScope->names.insert(key, make());
    return *it;
}

ParameterInformationModels::ParameterInformationModels(Model::DataModel *model, Pelmora::ISettings *settings,
                                                       QObject *parent, const QString &name)
    : Pelmora::BaseParameterModel(parent, name)
    , dataModel(model)
    , settings(settings)
{
    Pelmora::BaseParameterModel::handleLanguageChanged();
}

ParameterInformationModels::~ParameterInformationModels() = default;

void ParameterInformationModels::setRows(const QByteArray &record, int base, const RecordField *fields,
                                         std::size_t count)
{
    // Cleared before the check, so an empty record also removes earlier rows.
    parameterNames.clear();
    parameterValues.clear();
    if (record.isEmpty())
        return;
    parameterNames = rowNames(metaObject()->className(), fields, count);
    parameterValues.reserve(parameterNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        const RecordField &field = fields[i];
        for (int element = 0; element < field.count; ++element)
            parameterValues.append(field.decode(record, base, element));
    }
}

QString ParameterInformationModels::recordModelName(const QString &name, const QByteArray &record)
{
    if (record.isEmpty())
        return name;
    // Only the digits are upper-cased: 0x0A3F gives "name - 0xA3F".
    return QStringLiteral("%1 - 0x%2").arg(name, QString::number(RecordBytes::lastWord(record), 16).toUpper());
}

} // namespace App
