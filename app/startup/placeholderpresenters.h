#pragma once

// TEMPORARY: stand-ins for the presenters of screens still being built. Each
// takes its table row's arguments, answers empty and hands an empty model to
// QML wherever one is asked for. Each is removed when its presenter lands.

#include <igettingstartedwizardpresenter.h>
#include <imeteringpresenter.h>

namespace Model {
class DataModel;
}

namespace App {

class DummyItemModel;
class Settings;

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

} // namespace App
