#pragma once

#include "onelinelink.h"

#include <dummyitemmodel.h>
#include <istatuspanelpresenter.h>

#include <QTimer>

namespace App {

class AppPresentationManager;
class StatusListModel;

// The status panel of this unit: the details graphic of the status screen
// for a unit simple enough for it (panel boards only or subfeeds only, and
// no transformer), the unit's status list otherwise. No parameter buttons.
class StatusPanelPresenter : public Pelmora::IStatusPanelPresenter
{
    Q_OBJECT
public:
    static constexpr int GraphicUpdateDelay = 1000;

    StatusPanelPresenter(AppPresentationManager *manager, Pelmora::ISettings &settings);
    ~StatusPanelPresenter() override;

    void init() override;
    void handleLanguageChanged() override;
    bool customTitle() const override;
    QString title() const override;
    QelModels::AbstractTableModel *statusListModel() override;
    QList<Parameter> supportedParameterButtons() const override;
    QString operationModeTitle() const override;
    QelModels::AbstractTableModel *operationModeInformation() override;
    QList<int> sectionSizes() const override;
    void setSectionSizes(const QList<int> &sizes) override;
    QUrl graphicQml() const override;
    bool textSupported() const override;

    bool graphicSupported() const { return m_graphicSupported; }
    bool isGraphicUpdatePending() const { return m_graphicUpdateTimer.isActive(); }

public Q_SLOTS:
    QVariant parameterReading(Pelmora::IStatusPanelPresenter::Parameter parameter) override;
    // A one-line list changed: recompute a second after the first change.
    void updateGraphicSupport();
    void handleGraphicUpdateTimeout();

private:
    QelModels::DummyItemModel m_placeholderModel;
    StatusListModel *m_statusList; // child
    AppPresentationManager *m_manager; // not owned
    bool m_graphicSupported = false;
    QTimer m_graphicUpdateTimer;
    OneLineLink m_oneLine;
};

} // namespace App
