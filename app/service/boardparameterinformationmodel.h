#pragma once

#include "parameterinformationmodels.h"

#include <mains.h>

#include <QPointer>

namespace App {

// The parameter table of one board object: the object's live values, its
// name and its state as the table's status. Without an object (an empty
// board slot, which the lookup queues for creation) it is "Null Mains" with
// status 3 and no values, and stays so.
class BoardParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    BoardParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent,
                                   const QString &name, int board);
    ~BoardParameterInformationModel() override;

    // The object's state (0 to 3); 3 without an object.
    int modelStatus() const override;

public Q_SLOTS:
    // The object's name or state changed: headerChanged(). The name shown
    // is re-read only on a language change.
    void handleChanges() override;
    void handleLanguageChanged() override;

protected:
    QPointer<model::Mains> boardObject; // not owned
};

} // namespace App
