/*
 * Answers the thresholds screen with fixed values: empty texts, zero for the limit and both its
 * bounds, and a placeholder model.
 */
#include "thresholdspresenter.h"

namespace App {

ThresholdsPresenter::ThresholdsPresenter() = default;

ThresholdsPresenter::~ThresholdsPresenter() = default;

QString ThresholdsPresenter::selectedName()
{
    return {};
}

QString ThresholdsPresenter::selectedActualValue()
{
    return {};
}

int ThresholdsPresenter::selectedThresholdValue()
{
    return 0;
}

QString ThresholdsPresenter::selectedThresholdValueString()
{
    return {};
}

// Drops the value, so selectedThresholdValue() still returns 0 after any call.
void ThresholdsPresenter::setSelectedThresholdValue(int) {}

int ThresholdsPresenter::selectedThresholdMinimumValue()
{
    return 0;
}

int ThresholdsPresenter::selectedThresholdMaximumValue()
{
    return 0;
}

QAbstractItemModel *ThresholdsPresenter::thresholdSourceModel()
{
    // Owned by the presenter; the pointer is valid only while it lives.
    return &m_placeholder;
}

QString ThresholdsPresenter::selectedThresholdMeasureString()
{
    return {};
}

} // namespace App
