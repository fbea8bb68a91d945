#pragma once

// The program's objects as start-up wires them for the presenters of the
// card and contact screens: the settings store in a scratch folder, the
// presentation manager with a shell whose role the test sets, the data
// model with the unit configuration, and a fresh global data store.

#include <coretestdoubles.h>
#include <settingsfixture.h>

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iformatssettings.h>
#include <presentationmanager.h>
#include <settings.h>
#include <settingsfiles.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using Role = Pelmora::IShellPresenter::UserRole;
using Unit = App::ConfigureUnitPresenter;

class PresenterFixture
{
public:
    PresenterFixture()
        : m_previousCwd(QDir::currentPath())
    {
        release_share();
        QDir(m_dir.path()).mkpath(QStringLiteral("work"));
        QDir::setCurrent(m_dir.path() + QLatin1String("/work"));
        App::SettingsFiles::setPrivateRoot(m_dir.path() + QLatin1String("/root"));

        start();
    }

    ~PresenterFixture()
    {
        stop();
        App::SettingsFiles::setPrivateRoot(QString());
        QDir::setCurrent(m_previousCwd);
    }

    // The next start on the same settings file, once `edits` were written
    // into it past every rule of the store, as an editor of its plain text
    // would (keys as "All/ModelNumber"): values held that no writer takes.
    bool restartWith(const QVariantMap &edits)
    {
        const QString file = store->fileName();
        stop();
        const bool edited = editEncrypted(file, edits);
        start();
        return edited;
    }

    void setRole(Role role)
    {
        shell->role = role;
        Q_EMIT shell->userRoleChanged();
    }

    std::unique_ptr<App::Settings> store;
    std::unique_ptr<Pelmora::PresentationManager> pm;
    TestShell *shell; // owned by pm
    std::unique_ptr<Model::DataModel> model;
    Unit *unit;       // owned by pm

private:
    void start()
    {
        store = std::make_unique<App::Settings>(m_dir.path() + QLatin1String("/qv6-ui.ini"), true);
        pm = std::make_unique<Pelmora::PresentationManager>(*store);
        store->setPM(pm.get());
        auto *formats = new Pelmora::IFormatsSettings(*store);
        pm->registerFormatSettingsPresenter(formats);
        shell = new TestShell(*store);
        pm->registerShellPresenter(shell);
        model = std::make_unique<Model::DataModel>(pm.get());
        unit = new Unit(model.get(), *store);
        pm->registerConfigureUnitPresenter(unit);
        store->setConfigPresenter(unit);
        store->init();
        formats->init();
    }
    void stop()
    {
        // The program's order: presenters (with the manager), store, model.
        pm.reset();
        store.reset();
        model.reset();
        release_share();
    }

    QTemporaryDir m_dir;
    QString m_previousCwd;
};
