#pragma once

// A settings store with its presentation manager: the stand-in unit
// configuration, the one-line diagram and two presenters with label groups
// of their own, as the program registers them. Without a shell there is no
// user: the unit configuration's writes are the program's own until a test
// gives the presentation a user (noUser.reset()).

#include "settings.h"
#include "settingsfixture.h"
#include "standinpresenters.h"

#include <presentationmanager.h>

#include <QDirIterator>

#include <optional>

struct UnitFixture
{
    UnitFixture(const SettingsFixture &files, const QString &fileName, bool networkExportResult = true)
        : store(files.path(fileName), true)
        , pm(store)
    {
        store.setPM(&pm);
        noUser.emplace(store);
        unit = new StandInConfigureUnitPresenter(store);
        pm.registerConfigureUnitPresenter(unit);
        store.setConfigPresenter(unit);
        oneLine = new StandInOneLinePresenter;
        pm.registerOneLinePresenter(oneLine);
        pm.addCustomPresenter(new LabelOwnerPresenter(QStringLiteral("Serial Ports")));
        pm.addCustomPresenter(new LabelOwnerPresenter(QStringLiteral("Network Interfaces"), networkExportResult));
        store.init();
    }

    // A unit setting as the stand-in stores it.
    QVariant unitValue(int board, int setting)
    {
        return unit->settingValue(StandInConfigureUnitPresenter::UnitBoards(board), setting);
    }
    void setUnitValue(int board, int setting, const QVariant &value)
    {
        store.setValue(unit->group(board, setting), unit->settingKey(setting), value);
    }

    App::Settings store;
    std::optional<Pelmora::ISettings::OwnWrites> noUser;
    Pelmora::PresentationManager pm;
    StandInConfigureUnitPresenter *unit;  // owned by pm
    StandInOneLinePresenter *oneLine;     // owned by pm
};

// Every file under the private root.
inline QStringList plainCopies(const SettingsFixture &files)
{
    QStringList found;
    QDirIterator it(files.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // What the store's last save wrote, kept beside its working copy,
        // and the mark of the run's folder hold no settings.
        if (!file.endsWith(QLatin1String(".as-started")) && it.fileName() != QLatin1String(".vandrel-run"))
            found << file;
    }
    return found;
}
