/*
 * Gives a table its name and adds no rows to it.
 */
#include "diagnosticparameterinformationmodel.h"

namespace App {

DiagnosticParameterInformationModel::DiagnosticParameterInformationModel(Model::DataModel *model,
                                                                         Pelmora::ISettings *settings,
                                                                         QObject *parent, const QString &name)
    : ParameterInformationModels(model, settings, parent, name)
{
    setModelName(name);
    // The qualified call runs that class's version directly, whatever overrides lie between, once
    // the name is set.
    Pelmora::BaseParameterModel::handleLanguageChanged();
}

DiagnosticParameterInformationModel::~DiagnosticParameterInformationModel() = default;

} // namespace App
