#pragma once

// TEMPORARY: stand-ins for the presenters of screens still being built. Each
// takes its table row's arguments, answers empty and hands an empty model to
// QML wherever one is asked for. Each is removed when its presenter lands.

#include <ialarmdetailspanelpresenter.h>
#include <ialarmlistpanelpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <imeteringpresenter.h>
#include <iparameterinformationpanelpresenter.h>
#include <iunitoperationspresenter.h>
#include <iupdatewizardpresenter.h>
#include <iupseventlogpresenter.h>

namespace Model {
class DataModel;
}

namespace App {

class DummyItemModel;
class Settings;

class PlaceholderAlarmDetailsPanelPresenter : public Pelmora::IAlarmDetailsPanelPresenter
{
    Q_OBJECT
public:
    PlaceholderAlarmDetailsPanelPresenter();
    QelModels::AbstractTableModel *alarmDetailsModel() override;
    QAbstractItemModel *componentDetailsModel() override;
    bool commentsVisible() const override { return false; }
    bool thresholdButtonVisible() const override { return false; }
    bool clearAlarmButtonVisible() const override { return false; }
    bool acknowledgeAlarmButtonVisible() const override { return false; }
    void setComments(const QString &) override {}
    QString comments() const override { return {}; }
    QString componentName() const override { return {}; }
    QString troubleMessage() const override { return {}; }
    QStringList recommendations() const override { return {}; }
    void clearAlarm() override {}
    void acknowledgeAlarm() override {}

private:
    DummyItemModel *m_empty; // child
};

class PlaceholderAlarmListPanelPresenter : public Pelmora::IAlarmListPanelPresenter
{
    Q_OBJECT
public:
    PlaceholderAlarmListPanelPresenter(Model::DataModel *model, Settings *settings,
                                       Pelmora::IFormatsSettings *formats);
    QelModels::AbstractTableModel *alarmListModel() const override;
    int componentFiltersCount() const override { return 0; }
    QString componentFilterToString(int) const override { return {}; }
    Notification notification() const override { return AlarmNotification; }
    bool activateBuzzer() const override { return false; }
    int activationDelayTime() const override { return 0; }
    bool latching() const override { return false; }
    bool rotate() const override { return false; }
    void setNotification(Notification) override {}
    void setActivateBuzzer(bool) override {}
    void setActivationDelayTime(int) override {}
    void setLatching(bool) override {}
    void setRotate(bool) override {}
    void silenceAlarms() override {}

private:
    DummyItemModel *m_empty; // child
};

class PlaceholderGettingStartedWizardPresenter : public Pelmora::IGettingStartedWizardPresenter
{
    Q_OBJECT
public:
    explicit PlaceholderGettingStartedWizardPresenter(Settings *settings);
    QVariantList visibleFields() override { return {}; }
    QVariantList editableFields() override { return {}; }
    bool isFieldValid(int, const QString &) override { return false; }
    bool skipDisplayPages() override { return true; }
    bool skipLocalePages() override { return true; }
    bool skipNetworkPages() override { return true; }
};

class PlaceholderMeteringPresenter : public Pelmora::IMeteringPresenter
{
    Q_OBJECT
public:
    PlaceholderMeteringPresenter(Model::DataModel *model, Settings *settings);
    QAbstractItemModel *meteringListModel() override;
    QAbstractItemModel *meteringSubListModel() override;
    QUrl selectedMeteringGraphImage() override { return {}; }

private:
    DummyItemModel *m_empty; // child
};

class PlaceholderUnitOperationsPresenter : public Pelmora::IUnitOperationsPresenter
{
    Q_OBJECT
public:
    explicit PlaceholderUnitOperationsPresenter(Model::DataModel *model);
    QelModels::AbstractTableModel *operationListModel() override;
    QUrl selectedOperationPanel() override { return {}; }

private:
    DummyItemModel *m_empty; // child
};

class PlaceholderUpsEventLogPresenter : public Pelmora::IUpsEventLogPresenter
{
    Q_OBJECT
public:
    explicit PlaceholderUpsEventLogPresenter(Model::DataModel *model);
    QelModels::AbstractTableModel *upsEventLogModel() override;
    QStringList exportFormats() override { return {}; }
    QStringList filterNames(int) override { return {}; }
    QHash<int, QByteArray> filterTypes() override { return {}; }
    void clearEventLog() override {}
    bool exportFile(const QString &, const QString &, const QString &) override { return false; }

private:
    DummyItemModel *m_empty; // child
};

class PlaceholderParameterInformationPanelPresenter : public Pelmora::IParameterInformationPanelPresenter
{
    Q_OBJECT
public:
    PlaceholderParameterInformationPanelPresenter();
    QelModels::AbstractTableModel *model() override;
    QList<int> sectionsSizes() override { return {}; }
    int headerHeight() override { return 0; }
    QString title() override { return {}; }

private:
    DummyItemModel *m_empty; // child
};

class PlaceholderUpdateWizardPresenter : public Pelmora::IUpdateWizardPresenter
{
    Q_OBJECT
public:
    explicit PlaceholderUpdateWizardPresenter(Model::DataModel *model);
    QList<int> getBoardList() override { return {}; }
    QString getBoardName(int) override { return {}; }
    QString getBoardVersion(int) override { return {}; }
    QStringList getCoreSelectTypeList() override { return {}; }
    bool fileSelectionListRequired(int, int, int) override { return false; }
    QStringList fileSelectListOne() override { return {}; }
    QStringList fileSelectListTwo() override { return {}; }
    QStringList fileSelectListThree() override { return {}; }
    QStringList fileSelectListFour() override { return {}; }
    QString getCPUOneState(int) override { return {}; }
    QString getCPUTwoState(int) override { return {}; }
    QString getFailMessage() override { return {}; }
    void startUpgrade(bool, int, int, int, int, int, int, const QString &) override {}
    int initCoreSelectIndex() override { return 0; }
    int initTypeSelectIndex() override { return 0; }
};

} // namespace App
