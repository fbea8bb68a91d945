/*
 * Supplies the default behaviour of the status bar presenter. Saving thresholds goes through the
 * refusal check first and then the program's own setters, so this class holds no levels itself.
 * The two meter indexes are the only state kept here, and each announces real changes only.
 */
#include "istatusbarcontrolpresenter.h"

#include "istatuscontrolpresenter.h"
#include "isettings.h"
#include "presenterregistration.h"

namespace Pelmora {

IStatusBarControlPresenter::IStatusBarControlPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IStatusBarControlPresenter>("IStatusBarControlPresenter");
}

IStatusBarControlPresenter::~IStatusBarControlPresenter() = default;

QString IStatusBarControlPresenter::thresholdsRefusal(double topWarning, double topCritical, double phaseWarning,
                                                      double phaseCritical) const
{
    // The top and phase pairs are judged separately and never against each other; either one out
    // of order refuses all four.
    if (!ISettings::levelsInOrder(topWarning, topCritical) || !ISettings::levelsInOrder(phaseWarning, phaseCritical))
        return IStatusControlPresenter::warningBelowCriticalText();
    return {};
}

bool IStatusBarControlPresenter::levelsShared() const
{
    return false;
}

bool IStatusBarControlPresenter::saveThresholds(double topWarning, double topCritical, double phaseWarning,
                                                double phaseCritical)
{
    // Checking before the first setter keeps a refusal from storing half the levels: with 70/90
    // for the top and 95/90 for the phases, the valid top pair stays unsaved too. An override of
    // thresholdsRefusal also governs this save.
    if (!thresholdsRefusal(topWarning, topCritical, phaseWarning, phaseCritical).isEmpty())
        return false;
    setTopWarning(topWarning);
    setTopCritical(topCritical);
    setPhaseWarning(phaseWarning);
    setPhaseCritical(phaseCritical);
    return true;
}

int IStatusBarControlPresenter::criticalThresholdMin() const
{
    return 0;
}

int IStatusBarControlPresenter::criticalThresholdMax() const
{
    return 100;
}

int IStatusBarControlPresenter::warningThresholdMin() const
{
    return 0;
}

int IStatusBarControlPresenter::warningThresholdMax() const
{
    return 100;
}

int IStatusBarControlPresenter::topMeter() const
{
    return m_topMeter;
}

void IStatusBarControlPresenter::setTopMeter(int meter)
{
    if (meter == m_topMeter)
        return;
    // Stored before the signal, so that a slot reading topMeter() gets the new index.
    m_topMeter = meter;
    Q_EMIT topMeterChanged();
}

int IStatusBarControlPresenter::phaseMeter() const
{
    return m_phaseMeter;
}

void IStatusBarControlPresenter::setPhaseMeter(int meter)
{
    if (meter == m_phaseMeter)
        return;
    m_phaseMeter = meter;
    Q_EMIT phaseMeterChanged();
}

QString IStatusBarControlPresenter::phaseATitle() const
{
    // Translated on each call, so the text follows the translator installed at that moment.
    return tr("Phase A");
}

QString IStatusBarControlPresenter::phaseBTitle() const
{
    return tr("Phase B");
}

QString IStatusBarControlPresenter::phaseCTitle() const
{
    return tr("Phase C");
}

} // namespace Pelmora
