#pragma once

#include "parameterinformationmodels.h"

#include <breaker.h>

#include <QPointer>
#include <QSharedPointer>

namespace App {

// The parameter table of one breaker of a board: the breaker's live values,
// its name (kept current) and its state as the table's status; looked up
// by the breaker number. Without such a breaker it is "Null Breaker" with
// status 3 and no values.
class BreakerParameterInformationModel : public ParameterInformationModels
{
    Q_OBJECT
public:
    BreakerParameterInformationModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent,
                                     unsigned breaker, int board);
    ~BreakerParameterInformationModel() override;

    // The breaker's state (0 to 3); 3 without a breaker.
    int modelStatus() const override;

public Q_SLOTS:
    // The breaker's name or state changed: the name is re-read at once.
    void handleChanges() override;
    void handleLanguageChanged() override;

protected:
    // A breaker is also its board's child and goes with the board, whoever
    // shares it; the guard tells when that happened.
    model::Breaker *heldBreaker() const { return breakerGuard.data(); }

    QSharedPointer<model::Breaker> breaker;
    QPointer<model::Breaker> breakerGuard;
};

} // namespace App
