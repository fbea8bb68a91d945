#pragma once

// TEMPORARY: stand-ins for the presenters of screens still being built. Each
// takes its table row's arguments, answers empty and hands an empty model to
// QML wherever one is asked for. Each is removed when its presenter lands.

#include <imeteringpresenter.h>
#include <iupdatewizardpresenter.h>

namespace Model {
class DataModel;
}

namespace App {

class DummyItemModel;
class Settings;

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
