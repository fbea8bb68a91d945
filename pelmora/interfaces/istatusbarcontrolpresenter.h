#pragma once

#include "ipresenter.h"

#include <QString>
#include <QStringList>

namespace Pelmora {

class ISettings;

// Presenter of the three-phase status bars: a total bar on top and one bar
// per phase, with thresholds and a choice of what the bars measure. The
// program supplies the readings, texts and thresholds; the interface keeps
// the chosen meter indexes and the phase titles.
class PELMORA_EXPORT IStatusBarControlPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(double topWarning READ topWarning WRITE setTopWarning NOTIFY topWarningChanged)
    Q_PROPERTY(double topCritical READ topCritical WRITE setTopCritical NOTIFY topCriticalChanged)
    Q_PROPERTY(double phaseWarning READ phaseWarning WRITE setPhaseWarning NOTIFY phaseWarningChanged)
    Q_PROPERTY(double phaseCritical READ phaseCritical WRITE setPhaseCritical NOTIFY phaseCriticalChanged)
    Q_PROPERTY(QStringList topMeters READ topMeters NOTIFY topMetersChanged)
    Q_PROPERTY(QStringList phaseMeters READ phaseMeters NOTIFY phaseMetersChanged)
    Q_PROPERTY(int topMeter READ topMeter WRITE setTopMeter NOTIFY topMeterChanged)
    Q_PROPERTY(int phaseMeter READ phaseMeter WRITE setPhaseMeter NOTIFY phaseMeterChanged)
    Q_PROPERTY(double topPercent READ topPercent NOTIFY topPercentChanged)
    Q_PROPERTY(QString topTitle READ topTitle NOTIFY topTitleChanged)
    Q_PROPERTY(QString phaseTitle READ phaseTitle NOTIFY phaseTitleChanged)
    Q_PROPERTY(QString phaseATitle READ phaseATitle NOTIFY phaseATitleChanged)
    Q_PROPERTY(double phaseAValue READ phaseAValue NOTIFY phaseAValueChanged)
    Q_PROPERTY(QString firstAVal READ firstAVal NOTIFY firstAValChanged)
    Q_PROPERTY(QString firstAUnits READ firstAUnits NOTIFY firstAUnitsChanged)
    Q_PROPERTY(QString firstASubUnits READ firstASubUnits NOTIFY firstASubUnitsChanged)
    Q_PROPERTY(QString secondAVal READ secondAVal NOTIFY secondAValChanged)
    Q_PROPERTY(QString secondAUnits READ secondAUnits NOTIFY secondAUnitsChanged)
    Q_PROPERTY(QString secondASubUnits READ secondASubUnits NOTIFY secondASubUnitsChanged)
    Q_PROPERTY(QString phaseBTitle READ phaseBTitle NOTIFY phaseBTitleChanged)
    Q_PROPERTY(double phaseBValue READ phaseBValue NOTIFY phaseBValueChanged)
    Q_PROPERTY(QString firstBVal READ firstBVal NOTIFY firstBValChanged)
    Q_PROPERTY(QString firstBUnits READ firstBUnits NOTIFY firstBUnitsChanged)
    Q_PROPERTY(QString firstBSubUnits READ firstBSubUnits NOTIFY firstBSubUnitsChanged)
    Q_PROPERTY(QString secondBVal READ secondBVal NOTIFY secondBValChanged)
    Q_PROPERTY(QString secondBUnits READ secondBUnits NOTIFY secondBUnitsChanged)
    Q_PROPERTY(QString secondBSubUnits READ secondBSubUnits NOTIFY secondBSubUnitsChanged)
    Q_PROPERTY(QString phaseCTitle READ phaseCTitle NOTIFY phaseCTitleChanged)
    Q_PROPERTY(double phaseCValue READ phaseCValue NOTIFY phaseCValueChanged)
    Q_PROPERTY(QString firstCVal READ firstCVal NOTIFY firstCValChanged)
    Q_PROPERTY(QString firstCUnits READ firstCUnits NOTIFY firstCUnitsChanged)
    Q_PROPERTY(QString firstCSubUnits READ firstCSubUnits NOTIFY firstCSubUnitsChanged)
    Q_PROPERTY(QString secondCVal READ secondCVal NOTIFY secondCValChanged)
    Q_PROPERTY(QString secondCUnits READ secondCUnits NOTIFY secondCUnitsChanged)
    Q_PROPERTY(QString secondCSubUnits READ secondCSubUnits NOTIFY secondCSubUnitsChanged)
public:
    // settings must outlive the presenter.
    explicit IStatusBarControlPresenter(ISettings &settings);
    ~IStatusBarControlPresenter() override;

    // Thresholds in percent (0 to 100), unlike the fractions of the fills.
    virtual double topCritical() const = 0;
    virtual double phaseCritical() const = 0;
    virtual double topWarning() const = 0;
    virtual double phaseWarning() const = 0;
    virtual void setTopCritical(double critical) = 0;
    virtual void setPhaseCritical(double critical) = 0;
    virtual void setTopWarning(double warning) = 0;
    virtual void setPhaseWarning(double warning) = 0;
    // The rule of the levels (percent), the one the setup's Save obeys: why
    // the four may not be stored together; empty when they may. The
    // library's: each warning level below its critical level.
    Q_INVOKABLE virtual QString thresholdsRefusal(double topWarning, double topCritical, double phaseWarning,
                                                  double phaseCritical) const;
    // Whether the top bar and the phase bars show one pair of levels, so
    // that an edit of either is an edit of both. Not here.
    Q_INVOKABLE virtual bool levelsShared() const;
    // Stores the four levels together when thresholdsRefusal lets them by;
    // false, with nothing stored, otherwise.
    Q_INVOKABLE virtual bool saveThresholds(double topWarning, double topCritical, double phaseWarning,
                                            double phaseCritical);
    // Ranges of the threshold sliders in percent.
    Q_INVOKABLE virtual int criticalThresholdMin() const;
    Q_INVOKABLE virtual int criticalThresholdMax() const;
    Q_INVOKABLE virtual int warningThresholdMin() const;
    Q_INVOKABLE virtual int warningThresholdMax() const;
    // The choices of what the top bar and the phase bars measure; the meter
    // indexes are positions in these lists.
    virtual QStringList topMeters() const = 0;
    virtual int topMeter() const;
    virtual void setTopMeter(int meter);
    virtual QStringList phaseMeters() const = 0;
    virtual int phaseMeter() const;
    virtual void setPhaseMeter(int meter);
    // Fill of the top bar as a fraction.
    virtual double topPercent() const = 0;
    virtual QString topTitle() const = 0;
    virtual QString phaseTitle() const = 0;
    // Per phase: the title, the fill as a fraction and the two readings
    // beside the bar, each as value, unit and sub-unit text.
    virtual QString phaseATitle() const;
    virtual double phaseAValue() const = 0;
    virtual QString firstAVal() const = 0;
    virtual QString firstAUnits() const = 0;
    virtual QString firstASubUnits() const = 0;
    virtual QString secondAVal() const = 0;
    virtual QString secondAUnits() const = 0;
    virtual QString secondASubUnits() const = 0;
    virtual QString phaseBTitle() const;
    virtual double phaseBValue() const = 0;
    virtual QString firstBVal() const = 0;
    virtual QString firstBUnits() const = 0;
    virtual QString firstBSubUnits() const = 0;
    virtual QString secondBVal() const = 0;
    virtual QString secondBUnits() const = 0;
    virtual QString secondBSubUnits() const = 0;
    virtual QString phaseCTitle() const;
    virtual double phaseCValue() const = 0;
    virtual QString firstCVal() const = 0;
    virtual QString firstCUnits() const = 0;
    virtual QString firstCSubUnits() const = 0;
    virtual QString secondCVal() const = 0;
    virtual QString secondCUnits() const = 0;
    virtual QString secondCSubUnits() const = 0;

Q_SIGNALS:
    void topCriticalChanged();
    void topWarningChanged();
    void phaseCriticalChanged();
    void phaseWarningChanged();
    void topMetersChanged();
    void topMeterChanged();
    void phaseMetersChanged();
    void phaseMeterChanged();
    void topPercentChanged();
    void topTitleChanged();
    void phaseTitleChanged();
    void phaseATitleChanged();
    void phaseAValueChanged();
    void firstAValChanged();
    void firstAUnitsChanged();
    void firstASubUnitsChanged();
    void secondAValChanged();
    void secondAUnitsChanged();
    void secondASubUnitsChanged();
    void phaseBTitleChanged();
    void phaseBValueChanged();
    void firstBValChanged();
    void firstBUnitsChanged();
    void firstBSubUnitsChanged();
    void secondBValChanged();
    void secondBUnitsChanged();
    void secondBSubUnitsChanged();
    void phaseCTitleChanged();
    void phaseCValueChanged();
    void firstCValChanged();
    void firstCUnitsChanged();
    void firstCSubUnitsChanged();
    void secondCValChanged();
    void secondCUnitsChanged();
    void secondCSubUnitsChanged();

protected:
    ISettings &m_settings; // not owned

private:
    int m_topMeter = 0;
    int m_phaseMeter = 0;
};

} // namespace Pelmora
