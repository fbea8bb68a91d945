/*
 * Binds a parameter table to one breaker, found through the data model's board. The constructor
 * takes over the breaker's value list and connects its name and state signals. Both lead through
 * handleChanges to handleLanguageChanged, which sets the title again. The shared pointer holds the
 * lookup result, but the code reads the breaker through the guard, so one destroyed with its board
 * counts as absent.
 */
#include "breakerparameterinformationmodel.h"

#include <breaker.h>
#include <datamodel.h>
#include <mains.h>

#include <QCoreApplication>

#include <limits>

namespace App {

BreakerParameterInformationModel::BreakerParameterInformationModel(Model::DataModel *model,
                                                                   Pelmora::ISettings *settings, QObject *parent,
                                                                   unsigned breaker, int board)
    : ParameterInformationModels(model, settings, parent, QString::number(breaker))
{
    model::Mains *boardObject = model ? model->board(board) : nullptr;
    // The number is unsigned but is passed on as an int, so anything above the int maximum counts
    // as no breaker instead of turning negative.
    if (boardObject && breaker <= unsigned(std::numeric_limits<int>::max()))
        this->breaker = boardObject->breaker(int(breaker));
    breakerGuard = this->breaker.data();
    if (model::Breaker *held = heldBreaker()) {
        m_valueList = held->values;
        connect(&held->nameValue, &Pelmora::Value::changed, this,
                &BreakerParameterInformationModel::handleChanges);
        connect(&held->state, &Pelmora::Value::changed, this, &BreakerParameterInformationModel::handleChanges);
        // The list came from the breaker, so it is emptied when the breaker is destroyed.
        connect(held, &QObject::destroyed, this, [this] { m_valueList.clear(); });
    }
    // Sets the first title; the class is named because virtual dispatch does not reach further
    // derived classes during construction.
    BreakerParameterInformationModel::handleLanguageChanged();
}

BreakerParameterInformationModel::~BreakerParameterInformationModel() = default;

int BreakerParameterInformationModel::modelStatus() const
{
    const model::Breaker *held = heldBreaker();
    return held ? held->state.value() : 3;
}

void BreakerParameterInformationModel::handleChanges()
{
    handleLanguageChanged();
}

void BreakerParameterInformationModel::handleLanguageChanged()
{
    const model::Breaker *held = heldBreaker();
    // Breaker names come from the settings: looked up as the UTF-8 they are.
    setModelName(held ? QCoreApplication::translate(metaObject()->className(), held->name().toUtf8().constData())
                      : tr("Null Breaker"));
    Pelmora::BaseParameterModel::handleLanguageChanged();
}

} // namespace App
