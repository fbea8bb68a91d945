#pragma once

#include "igettingstartedwizardpresenter.h"

#include <isettings.h>

#include <memory>

namespace App {

class ConfigureUnitPresenter;

// The first-run wizard of this unit: only the unit page, showing the model
// numbers of the unit, its transformer and the sections that the model
// number names. Saving a changed model number, or any save of a unit not set
// up, builds a fresh default configuration; a unit not set up is not saved
// without a model number. The wizard cannot be skipped; its page leads back
// to the welcome page.
class GettingStartedWizardPresenter : public Pelmora::IGettingStartedWizardPresenter
{
    Q_OBJECT
public:
    explicit GettingStartedWizardPresenter(Pelmora::ISettings &settings);
    ~GettingStartedWizardPresenter() override;

    void init() override;

    QVariantList visibleFields() override;
    QVariantList editableFields() override;
    // A field takes what the store's rule of its setting takes.
    bool isFieldValid(int field, const QString &contents) override;
    QString fieldRefusal(int field, const QString &contents) override;
    bool skipDisplayPages() override { return true; }
    bool skipLocalePages() override { return true; }
    bool skipNetworkPages() override { return true; }
    bool skipAllowed() override { return false; }
    bool importSupported() override { return true; }
    // Asks before a changed model number rebuilds the unit's configuration.
    QString saveQuestion() override;

    // Section class of the model number's character at index: 1 for A to H,
    // J, K, L; 2 for X, Y, Z; 0 for anything else or past the end.
    static int sectionClass(const QString &modelNumber, int index);

public Q_SLOTS:
    bool saveUnitSettings() override;
    bool saveNetworkSettings() override;
    void createDefaultConfig();
    void onSettingsChanged(int setting);

private:
    // A model number waits in the settings cache.
    bool modelNumberChanged() const;
    // False, with a warning, for a user who may not set the unit up.
    bool maySetUp() const override;
    // A unit not set up needs a model number to build its configuration.
    QString setUpRefusal() const override;
    // For a save past its gate: its writes are the program's own.
    std::unique_ptr<Pelmora::ISettings::OwnWrites> judgedSave() const;
    ConfigureUnitPresenter *unit() const;
};

} // namespace App
