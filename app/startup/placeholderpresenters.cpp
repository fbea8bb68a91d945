/*
 * Gives the metering and update wizard screens presenters without data; both metering lists share
 * one empty model.
 */
#include "placeholderpresenters.h"

#include <dummyitemmodel.h>
#include <settings.h>

namespace App {

namespace {

DummyItemModel *emptyModel(QObject *owner)
{
    auto *model = new DummyItemModel;
    // The parent deletes the model with the presenter, and keeps QML from taking ownership of it.
    model->setParent(owner);
    return model;
}

} // namespace

PlaceholderMeteringPresenter::PlaceholderMeteringPresenter(Model::DataModel *, Settings *settings)
    : IMeteringPresenter(*settings)
    , m_empty(emptyModel(this))
{
}

QAbstractItemModel *PlaceholderMeteringPresenter::meteringListModel()
{
    return m_empty;
}

QAbstractItemModel *PlaceholderMeteringPresenter::meteringSubListModel()
{
    return m_empty;
}

PlaceholderUpdateWizardPresenter::PlaceholderUpdateWizardPresenter(Model::DataModel *) {}

} // namespace App
