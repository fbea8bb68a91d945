#pragma once

// A data model as the program wires it: settings in memory, the
// presentation manager with the unit configuration, the formats
// settings, a shell and an import presenter, and a fresh global data store.
// Unit settings can be stored before start() builds the data model.

#include "coresettingsstore.h"
#include "coretestdoubles.h"

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <iformatssettings.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using Unit = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

// A scratch working folder for the event database.
class ScratchFolder
{
public:
    ScratchFolder()
        : m_previous(QDir::currentPath())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("work"));
        QDir::setCurrent(path(QStringLiteral("work")));
    }
    ~ScratchFolder()
    {
        QDir::setCurrent(m_previous);
    }
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

struct DataModelFixture
{
    DataModelFixture()
        : pm(store)
    {
        release_share();
        store.preset(Pelmora::ISettings::DateFormat, QStringLiteral("yyyy-MM-dd"));
        store.preset(Pelmora::ISettings::TimeFormat, QStringLiteral("hh:mm:ss"));
        store.setPM(&pm);
        formats = new Pelmora::IFormatsSettings(store);
        pm.registerFormatSettingsPresenter(formats);
        shell = new TestShell(store);
        pm.registerShellPresenter(shell);
        import = new TestImport;
        pm.registerImportSettingsPresenter(import);
    }
    ~DataModelFixture()
    {
        model.reset();
        release_share();
    }

    // Builds the data model and the unit configuration on it, then runs the
    // program's init and wiring steps.
    void start(bool withStatusPresenter = false)
    {
        model = std::make_unique<Model::DataModel>(&pm);
        unit = new Unit(model.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        if (withStatusPresenter) {
            status = new TestStatusPresenter(model.get());
            pm.setStatusPresenter(status);
        }
        formats->init();
        model->init();
        model->connectPresenters();
    }

    // Stores a unit setting of a board; the store announces it.
    void put(int board, int setting, const QVariant &value)
    {
        store.setValue(Unit::settingGroup(Board(board), setting), Unit::settingKey(setting), value);
    }
    void putBreaker(int board, int slot, int breakerSetting, const QVariant &value)
    {
        put(board, breakerOffset(board, slot) + breakerSetting, value);
    }
    // The offset of a breaker's block, also before start().
    static int breakerOffset(int board, int slot)
    {
        if (App::BoardIndex::isPbm(board))
            return slot == 0 ? 0 : 37 * slot + 1;
        if (App::BoardIndex::isSfm(board))
            return slot == 0 ? 3689 : 3727 + 37 * (slot - 1);
        return -1;
    }

    ScratchFolder files;
    CoreSettingsStore store;
    TestPresentationManager pm;
    Pelmora::IFormatsSettings *formats; // owned by pm
    TestShell *shell;                   // owned by pm
    TestImport *import;                 // owned by pm
    Unit *unit = nullptr;               // owned by pm
    TestStatusPresenter *status = nullptr; // owned by pm
    std::unique_ptr<Model::DataModel> model;
};

inline NodeStatusRecord nodeStatus(int node)
{
    NodeStatusRecord record;
    GblDataReadNodeStatusRecord(&record, unsigned(node));
    return record;
}

inline BoardEnableRecord boardEnable(int board)
{
    BoardEnableRecord record;
    GblDataReadBoardEnableRecord(&record, unsigned(board));
    return record;
}

inline SystemInfoRecord systemInfo()
{
    SystemInfoRecord record;
    GblDataReadSystemInfoRecord(&record);
    return record;
}

inline Model::AlarmEntry alarm(int address, int side, int slot, int code, int subunit = 0)
{
    Model::AlarmEntry e;
    e.address = address;
    e.side = side;
    e.slot = slot;
    e.eventCode = code;
    e.subunit = subunit;
    e.time = QDateTime::currentDateTime();
    return e;
}
