#include "statuscontrolpresenter.h"

#include "logging.h"

#include <settings.h>

namespace App {

StatusControlPresenter::StatusControlPresenter(Pelmora::ISettings &settings)
    : Pelmora::IStatusControlPresenter(settings)
    , m_store(qobject_cast<Settings *>(&settings))
{
    if (m_store)
        followThresholds(*m_store, this, [this](int which) { announceThreshold(which); });
    else
        qCWarning(lcViews) << "the status gauge was given no program settings store; thresholds read 0";
}

StatusControlPresenter::~StatusControlPresenter() = default;

void StatusControlPresenter::announceThreshold(int which)
{
    switch (which) {
    case Settings::TopCritical:
        Q_EMIT topCriticalChanged();
        break;
    case Settings::BottomCritical:
        Q_EMIT bottomCriticalChanged();
        break;
    case Settings::TopWarning:
        Q_EMIT topWarningChanged();
        break;
    case Settings::BottomWarning:
        Q_EMIT bottomWarningChanged();
        break;
    default:
        break;
    }
}

void StatusControlPresenter::followThresholds(Settings &store, QObject *context,
                                              const std::function<void(int)> &announce)
{
    QObject::connect(&store, &Settings::thresholdChanged, context, announce);
    // A rolled-back cache: the levels of its "Thresholds/<name>" keys are
    // the stored ones again.
    QObject::connect(&store, &Settings::valueRolledBack, context, [announce](const QString &, const QString &key) {
        if (!key.startsWith(QLatin1String("Thresholds/")))
            return;
        for (int which : {Settings::TopCritical, Settings::BottomCritical, Settings::TopWarning, Settings::BottomWarning})
            announce(which);
    });
}

double StatusControlPresenter::threshold(int which) const
{
    return m_store ? m_store->thresholdValue(Settings::Threshold(which)) / 100 : 0.0;
}

void StatusControlPresenter::storeThreshold(int which, double value)
{
    if (m_store)
        m_store->setThresholdValue(Settings::Threshold(which), value * 100);
}

double StatusControlPresenter::loadPercent() const
{
    return 0.0;
}

double StatusControlPresenter::loadPower() const
{
    return 0.0;
}

double StatusControlPresenter::batteryPercent() const
{
    return 0.0;
}

double StatusControlPresenter::batteryTime() const
{
    return 0.0;
}

bool StatusControlPresenter::isLoadAvailable() const
{
    return true;
}

bool StatusControlPresenter::supportsLoadAsPercent() const
{
    return true;
}

bool StatusControlPresenter::isBatteryInfoAvailable() const
{
    return true;
}

bool StatusControlPresenter::supportsBatteryAsPercent() const
{
    return true;
}

double StatusControlPresenter::criticalThreshold(Pelmora::IStatusControlPresenter::GaugeMeter) const
{
    return 0.0;
}

double StatusControlPresenter::warningThreshold(Pelmora::IStatusControlPresenter::GaugeMeter) const
{
    return 0.0;
}

double StatusControlPresenter::topCritical() const
{
    return threshold(Settings::TopCritical);
}

double StatusControlPresenter::bottomCritical() const
{
    return threshold(Settings::BottomCritical);
}

double StatusControlPresenter::topWarning() const
{
    return threshold(Settings::TopWarning);
}

double StatusControlPresenter::bottomWarning() const
{
    return threshold(Settings::BottomWarning);
}

void StatusControlPresenter::setTopCritical(double critical)
{
    storeThreshold(Settings::TopCritical, critical);
}

void StatusControlPresenter::setBottomCritical(double critical)
{
    storeThreshold(Settings::BottomCritical, critical);
}

void StatusControlPresenter::setTopWarning(double warning)
{
    storeThreshold(Settings::TopWarning, warning);
}

void StatusControlPresenter::setBottomWarning(double warning)
{
    storeThreshold(Settings::BottomWarning, warning);
}

bool StatusControlPresenter::dataNotAvailable()
{
    return false;
}

QelModels::AbstractTableModel *StatusControlPresenter::statusControlTableModel()
{
    return &m_tableModel;
}

} // namespace App
