#include "parameterinformationmodels.h"

#include <QCoreApplication>

namespace App {

ParameterInformationModels::ParameterInformationModels(Model::DataModel *model, Pelmora::ISettings *settings,
                                                       QObject *parent, const QString &name)
    : Pelmora::BaseParameterModel(parent, name)
    , dataModel(model)
    , settings(settings)
{
    Pelmora::BaseParameterModel::handleLanguageChanged();
    connect(&updateTimer, &QTimer::timeout, this, &ParameterInformationModels::handleChanges);
}

ParameterInformationModels::~ParameterInformationModels() = default;

void ParameterInformationModels::requestUpdate()
{
    if (updateTimer.isActive())
        return;
    updateTimer.setSingleShot(true);
    updateTimer.setInterval(1000);
    updateTimer.start();
}

void ParameterInformationModels::setRows(const QByteArray &record, int base, const RecordField *fields,
                                         std::size_t count)
{
    parameterNames.clear();
    parameterValues.clear();
    if (record.isEmpty())
        return;
    const char *context = metaObject()->className();
    for (std::size_t i = 0; i < count; ++i) {
        const RecordField &field = fields[i];
        const QString label = QCoreApplication::translate(context, field.label);
        for (int element = 0; element < field.count; ++element) {
            parameterNames.append(field.count > 1 ? QStringLiteral("%1[%2]").arg(label).arg(element) : label);
            parameterValues.append(field.decode(record, base, element));
        }
    }
}

QString ParameterInformationModels::recordModelName(const QString &name, const QByteArray &record)
{
    if (record.isEmpty())
        return name;
    return QStringLiteral("%1 - 0x%2").arg(name, QString::number(RecordBytes::lastWord(record), 16).toUpper());
}

} // namespace App
