#pragma once

// TEMPORARY: stand-ins for the presenters of screens still being built. Each
// takes its table row's arguments, answers empty and hands an empty model to
// QML wherever one is asked for. Each is removed when its presenter lands.

#include <igettingstartedwizardpresenter.h>

namespace Model {
class DataModel;
}

namespace App {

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

} // namespace App
