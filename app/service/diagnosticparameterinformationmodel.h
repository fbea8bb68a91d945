#pragma once

#include "parameterinformationmodels.h"

namespace App {

// A table without rows: the title line that the diagnostic trees place
// ahead of a group of entry tables.
class DiagnosticParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    DiagnosticParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent,
                                        const QString &name);
    ~DiagnosticParameterInformationModel() override;
};

} // namespace App
