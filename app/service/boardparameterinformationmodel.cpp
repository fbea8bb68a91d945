#include "boardparameterinformationmodel.h"

#include <datamodel.h>
#include <mains.h>

#include <QCoreApplication>

namespace App {

BoardParameterInformationModel::BoardParameterInformationModel(Model::DataModel *model,
                                                               Pelmora::ISettings *settings, QObject *parent,
                                                               const QString &name, int board)
    : ParameterInformationModels(model, settings, parent, name)
    , boardObject(model ? model->board(board) : nullptr)
{
    if (boardObject) {
        m_valueList = boardObject->values;
        connect(&boardObject->nameValue, &Pelmora::Value::changed, this,
                &BoardParameterInformationModel::handleChanges);
        connect(&boardObject->state, &Pelmora::Value::changed, this,
                &BoardParameterInformationModel::handleChanges);
        // The values belong to the object; none may be shown once it is gone.
        connect(boardObject.data(), &QObject::destroyed, this, [this] { m_valueList.clear(); });
    }
    BoardParameterInformationModel::handleLanguageChanged();
}

BoardParameterInformationModel::~BoardParameterInformationModel() = default;

int BoardParameterInformationModel::modelStatus() const
{
    return boardObject ? boardObject->state.value() : 3;
}

void BoardParameterInformationModel::handleChanges()
{
    Pelmora::BaseParameterModel::handleChanges();
}

void BoardParameterInformationModel::handleLanguageChanged()
{
    // Board names come from the settings and may hold any character: look
    // them up as the UTF-8 they are, so that an untranslated name shows as
    // stored.
    setModelName(boardObject
                     ? QCoreApplication::translate(metaObject()->className(), boardObject->name().toUtf8().constData())
                     : tr("Null Mains"));
    Pelmora::BaseParameterModel::handleLanguageChanged();
}

} // namespace App
