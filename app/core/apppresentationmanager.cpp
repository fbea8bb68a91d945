#include "apppresentationmanager.h"

// The status presenter lives in the views library, which builds on this
// one; its class is needed here only to hand it on as a presenter.
#include <statuspresenter.h>

#include <QLoggingCategory>

namespace App {

namespace {
Q_LOGGING_CATEGORY(lcPresentation, "app.core.presentation", QtInfoMsg)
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
    const bool complete = Pelmora::PresentationManager::checkPresenters();
    if (m_statusPresenter)
        return complete;
    qCWarning(lcPresentation) << "Status Presenter not registered";
    return false;
}

} // namespace App
