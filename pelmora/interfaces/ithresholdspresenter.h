#pragma once

#include "ipresenter.h"

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

class ThresholdFilterModel;

// Presenter of the alarm thresholds screen; offers the program's threshold
// list through a text filter.
class PELMORA_EXPORT IThresholdsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *thresholdListModel READ thresholdListModel CONSTANT)
    Q_PROPERTY(int selectedThreshold READ selectedThreshold WRITE setSelectedThreshold
                   NOTIFY selectedThresholdChanged)
public:
    IThresholdsPresenter();
    ~IThresholdsPresenter() override;

    // Puts the program's threshold list behind the filter.
    void init() override;
    void handleLanguageChanged() override;

    // The filtered list.
    virtual QAbstractItemModel *thresholdListModel();
    virtual void setSelectedThreshold(int index);
    virtual int selectedThreshold() const;
    // The unfiltered list of thresholds.
    virtual QAbstractItemModel *thresholdSourceModel() = 0;

Q_SIGNALS:
    void selectedThresholdChanged(int index);

private:
    int m_selectedThreshold = 0;
    ThresholdFilterModel *m_filter; // child
};

} // namespace Pelmora
