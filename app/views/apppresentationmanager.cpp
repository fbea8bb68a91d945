/*
 * Extends the library's presentation manager with a status presenter, which setStatusPresenter()
 * registers and checkPresenters() then demands.
 */
#include "apppresentationmanager.h"

#include "statuspresenter.h"

#include <QLoggingCategory>

namespace App {

namespace {
Q_LOGGING_CATEGORY(lcPresentation, "app.views.presentation", QtInfoMsg)
}

AppPresentationManager::AppPresentationManager(Pelmora::ISettings &settings)
    : Pelmora::PresentationManager(settings)
{
}

AppPresentationManager::~AppPresentationManager() = default;

void AppPresentationManager::setStatusPresenter(StatusPresenter *presenter)
{
    m_statusPresenter = presenter;
    if (presenter)
        addCustomPresenter(presenter);
}

StatusPresenter *AppPresentationManager::statusPresenter() const
{
    return m_statusPresenter.data();
}

bool AppPresentationManager::checkPresenters() const
{
    // The library's check runs first, so that it is carried out even when the status presenter is
    // missing and the result is false anyway.
    const bool complete = Pelmora::PresentationManager::checkPresenters();
    if (m_statusPresenter)
        return complete;
    qCWarning(lcPresentation) << "Status Presenter not registered";
    return false;
}

} // namespace App
