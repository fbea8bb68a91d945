#include "iorsanaservicesoperationspresenter.h"

#include "orsanaservicesstatusmodel.h"
#include "presenterregistration.h"

namespace Pelmora {

IOrsanaServicesOperationsPresenter::IOrsanaServicesOperationsPresenter(
    PresentationManager &manager, ISettings &settings, const IFormatsSettings &formatsSettings)
    : m_manager(manager)
    , m_settings(settings)
    , m_formatsSettings(formatsSettings)
    , m_statusModel(new OrsanaServicesStatusModel(formatsSettings, this))
{
    registerPresenterType<IOrsanaServicesOperationsPresenter>("IOrsanaServicesOperationsPresenter");
}

IOrsanaServicesOperationsPresenter::~IOrsanaServicesOperationsPresenter() = default;

void IOrsanaServicesOperationsPresenter::handleLanguageChanged()
{
    m_statusModel->handleLanguageChanged();
}

QelModels::AbstractTableModel *IOrsanaServicesOperationsPresenter::statusModel() const
{
    return m_statusModel;
}

void IOrsanaServicesOperationsPresenter::update()
{
    m_statusModel->update();
}

bool IOrsanaServicesOperationsPresenter::setModeSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::manualCallSupported()
{
    return true;
}

bool IOrsanaServicesOperationsPresenter::resetDelaySupported()
{
    return true;
}

} // namespace Pelmora
