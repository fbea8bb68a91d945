/*
 * Gives the status gauge its warning and critical levels and writes them back, turning the
 * interface's fractions into the hundredths of a percent the settings store holds. Reads go to the
 * store on each call, and writes go to it without emitting anything here. The change signals come
 * back by way of the store's own signals, which followThresholds() passes to announceThreshold().
 * A setup's four levels are judged and saved as one map, so that each warning can be compared with
 * its critical level. The load and battery readings are constants.
 */
#include "statuscontrolpresenter.h"

#include "logging.h"

#include <settings.h>

#include <cmath>

namespace App {

StatusControlPresenter::StatusControlPresenter(Pelmora::ISettings &settings)
    : Pelmora::IStatusControlPresenter(settings)
    , m_store(qobject_cast<Settings *>(&settings))
{
    // The cast in the initializer list gives null for any other kind of store. Nothing is then
    // followed, levels read 0, single writes are dropped and saveThresholds() returns false.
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
    // Qt drops both connections when context is destroyed, so announce may capture the context
    // object itself, as the constructor's lambda does.
    QObject::connect(&store, &Settings::thresholdChanged, context, announce);
    // A rolled-back cache: the levels of its "Thresholds/<name>" keys are
    // the stored ones again.
    QObject::connect(&store, &Settings::valueRolledBack, context, [announce](const QString &, const QString &key) {
        // The lambda holds its own copy of announce, because the reference parameter is gone once
        // this function returns. Rollbacks of other settings are ignored.
        if (!key.startsWith(QLatin1String("Thresholds/")))
            return;
        // The key is not matched to its threshold, so all four are announced, and a listener may
        // hear of a level that did not change.
        for (int which : {Settings::TopCritical, Settings::BottomCritical, Settings::TopWarning, Settings::BottomWarning})
            announce(which);
    });
}

namespace {

// A fraction as the store's hundredths of a percent, whole.
double storedLevel(double fraction)
{
    // Rounding rather than truncating keeps a product that lands just under a whole number from
    // losing one; 0.80004 gives 8000.4 and is stored as 8000.
    return std::round(fraction * 10000);
}

} // namespace

double StatusControlPresenter::threshold(int which) const
{
    return m_store ? m_store->thresholdValue(Settings::Threshold(which)) / 10000 : 0.0;
}

void StatusControlPresenter::storeThreshold(int which, double value)
{
    if (m_store)
        m_store->setThresholdValue(Settings::Threshold(which), storedLevel(value));
}

QMap<int, double> StatusControlPresenter::levels(double topWarning, double topCritical, double bottomWarning,
                                                 double bottomCritical) const
{
    // Both the check and the save build their levels here, so they judge the same rounded numbers.
    return {{Settings::TopWarning, storedLevel(topWarning)},
            {Settings::TopCritical, storedLevel(topCritical)},
            {Settings::BottomWarning, storedLevel(bottomWarning)},
            {Settings::BottomCritical, storedLevel(bottomCritical)}};
}

QString StatusControlPresenter::levelsRefusal(const Settings &store, const QMap<int, double> &levels)
{
    // The store alone decides whether the levels are refused; the code below only picks the text.
    if (store.thresholdRefusals(levels).isEmpty())
        return {};
    const auto inOrder = [&levels](int warning, int critical) {
        // A threshold absent from the map counts as 0 here, so callers should pass all four.
        return Settings::levelsInOrder(levels.value(warning), levels.value(critical));
    };
    // Order is tested first: levels that are both out of order and out of range get the order
    // text.
    if (!inOrder(Settings::TopWarning, Settings::TopCritical) || !inOrder(Settings::BottomWarning, Settings::BottomCritical))
        return warningBelowCriticalText();
    return levelRangeText(Settings::thresholdMinimum(Settings::TopCritical) / 100,
                          Settings::thresholdMaximum(Settings::TopCritical) / 100);
}

QString StatusControlPresenter::levelRangeText(double minimum, double maximum)
{
    // The percent signs followed by a space or full stop are literal text; arg() replaces only %1
    // and %2.
    return tr("Warning:\nEvery threshold must be from %1 % to %2 %.\n"
              "Please Adjust Warning Threshold or Critical Threshold.")
            .arg(minimum)
            .arg(maximum);
}

// The meters are ignored: the levels are checked the same way whichever meter is chosen.
QString StatusControlPresenter::thresholdsRefusal(int, double topWarning, double topCritical, int,
                                                  double bottomWarning, double bottomCritical) const
{
    if (!m_store)
        return {};
    return levelsRefusal(*m_store, levels(topWarning, topCritical, bottomWarning, bottomCritical));
}

bool StatusControlPresenter::saveThresholds(int, double topWarning, double topCritical, int, double bottomWarning,
                                            double bottomCritical)
{
    // An empty result from setThresholds() means that nothing was refused.
    return m_store && m_store->setThresholds(levels(topWarning, topCritical, bottomWarning, bottomCritical)).isEmpty();
}

int StatusControlPresenter::criticalThresholdMin(GaugeMeter) const
{
    // Limits are given in whole percent whatever the meter; int() drops a fraction, so 9550 would
    // give 95.
    return int(Settings::thresholdMinimum(Settings::TopCritical) / 100);
}

int StatusControlPresenter::criticalThresholdMax(GaugeMeter) const
{
    return int(Settings::thresholdMaximum(Settings::TopCritical) / 100);
}

int StatusControlPresenter::warningThresholdMin(GaugeMeter) const
{
    return int(Settings::thresholdMinimum(Settings::TopWarning) / 100);
}

int StatusControlPresenter::warningThresholdMax(GaugeMeter) const
{
    return int(Settings::thresholdMaximum(Settings::TopWarning) / 100);
}

QList<int> StatusControlPresenter::supportedTopMeters() const
{
    return {LoadMeter, None};
}

QList<int> StatusControlPresenter::supportedBottomMeters() const
{
    return {LoadMeter, None};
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
    // The model is a member of this presenter: callers must not delete it or use it after the
    // presenter is gone.
    return &m_tableModel;
}

} // namespace App
