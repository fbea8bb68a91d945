#pragma once

#include "ipresenter.h"

#include <QString>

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
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectedThresholdChanged)
    Q_PROPERTY(QString selectedActualValue READ selectedActualValue NOTIFY selectedThresholdChanged)
    Q_PROPERTY(int selectedThresholdValue READ selectedThresholdValue WRITE setSelectedThresholdValue
                   NOTIFY selectedThresholdChanged)
    Q_PROPERTY(QString selectedThresholdValueString READ selectedThresholdValueString
                   NOTIFY selectedThresholdChanged)
    Q_PROPERTY(int selectedThresholdMinimumValue READ selectedThresholdMinimumValue NOTIFY selectedThresholdChanged)
    Q_PROPERTY(int selectedThresholdMaximumValue READ selectedThresholdMaximumValue NOTIFY selectedThresholdChanged)
public:
    IThresholdsPresenter();
    ~IThresholdsPresenter() override;

    // Puts the program's threshold list behind the filter.
    void init() override;
    void handleLanguageChanged() override;

    // The filtered list.
    virtual QAbstractItemModel *thresholdListModel();
    // The selected threshold's name, reading, limit and the limit's bounds.
    virtual QString selectedName() = 0;
    virtual QString selectedActualValue() = 0;
    virtual int selectedThresholdValue() = 0;
    virtual QString selectedThresholdValueString() = 0;
    virtual void setSelectedThresholdValue(int value) = 0;
    virtual int selectedThresholdMinimumValue() = 0;
    virtual int selectedThresholdMaximumValue() = 0;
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
