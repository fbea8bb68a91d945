#pragma once

#include <dummyitemmodel.h>
#include "ithresholdspresenter.h"

namespace App {

// The unit's thresholds are set on its configuration screens; this screen
// lists none and its limit cannot be changed.
class ThresholdsPresenter : public Pelmora::IThresholdsPresenter
{
    Q_OBJECT
public:
    ThresholdsPresenter();
    ~ThresholdsPresenter() override;

    QString selectedName() override;
    QString selectedActualValue() override;
    int selectedThresholdValue() override;
    QString selectedThresholdValueString() override;
    void setSelectedThresholdValue(int value) override;
    int selectedThresholdMinimumValue() override;
    int selectedThresholdMaximumValue() override;
    QAbstractItemModel *thresholdSourceModel() override;

    // The unit of the selected limit.
    Q_INVOKABLE QString selectedThresholdMeasureString();

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
