#pragma once

#include "ipresenter.h"

#include <QString>

namespace Pelmora {

class ISettings;

// Presenter of the three-phase status bars.
class PELMORA_EXPORT IStatusBarControlPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int topMeter READ topMeter WRITE setTopMeter NOTIFY topMeterChanged)
    Q_PROPERTY(int phaseMeter READ phaseMeter WRITE setPhaseMeter NOTIFY phaseMeterChanged)
    Q_PROPERTY(QString phaseATitle READ phaseATitle NOTIFY phaseATitleChanged)
    Q_PROPERTY(QString phaseBTitle READ phaseBTitle NOTIFY phaseBTitleChanged)
    Q_PROPERTY(QString phaseCTitle READ phaseCTitle NOTIFY phaseCTitleChanged)
public:
    explicit IStatusBarControlPresenter(ISettings &settings);
    ~IStatusBarControlPresenter() override;

    // Positions in the lists of top and phase meter choices.
    virtual int topMeter() const;
    virtual void setTopMeter(int meter);
    virtual int phaseMeter() const;
    virtual void setPhaseMeter(int meter);

    virtual QString phaseATitle() const;
    virtual QString phaseBTitle() const;
    virtual QString phaseCTitle() const;

Q_SIGNALS:
    void topMeterChanged();
    void phaseMeterChanged();
    void phaseATitleChanged();
    void phaseBTitleChanged();
    void phaseCTitleChanged();

protected:
    ISettings &m_settings;

private:
    int m_topMeter = 0;
    int m_phaseMeter = 0;
};

} // namespace Pelmora
