#pragma once

// The data model on the program's own settings store, with the unit
// configuration, a diagnostics presenter and a fresh global data store:
// what the bus requests and handlers read and write. Every board is
// enabled; panel boards hold breakers 1 and 3, subfeed modules 1 to 6 are
// panelboards with breakers 1 and 2 except the last one, a lone subfeed
// breaker (id 4). Frames the model composes are kept in `sent`.

#include "coretestdoubles.h"
#include "settingsfixture.h"

#include <canmessage.h>
#include <canmessagerouter.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <idiagnosticspresenter.h>
#include <iformatssettings.h>
#include <mains.h>

#include <QList>

#include <memory>

class BusFixture
{
public:
    using Unit = App::ConfigureUnitPresenter;
    using Board = App::ConfigureUnitPresenter::UnitBoards;

    static constexpr int LoneSubfeed = Unit::SFMLAST;
    static constexpr int LoneSubfeedBreaker = 4;

    BusFixture()
        : store(files.path(QStringLiteral("bus.ini")), true)
        , pm(store)
    {
        release_share();
        store.setPM(&pm);
        formats = new Pelmora::IFormatsSettings(store);
        pm.registerFormatSettingsPresenter(formats);
        // Nobody is logged in, as at a unit most of the time: what the bus
        // brings is written whoever is at the screen. The unit's boards are
        // set up, and changed by the tests, as the unit holds them (put).
        shell = new TestShell(store);
        shell->role = Pelmora::IShellPresenter::ObserverRole;
        pm.registerShellPresenter(shell);
        pm.registerImportSettingsPresenter(new TestImport);
        diagnostics = new Pelmora::IDiagnosticsPresenter(Pelmora::IDiagnosticsPresenter::NumCommonDiagItems);
        pm.registerDiagnosticsPresenter(diagnostics);
        configureUnit();
    }
    ~BusFixture()
    {
        model.reset();
        release_share();
    }

    // Builds the data model and the unit configuration, wires them and
    // creates every board object.
    void start()
    {
        model = std::make_unique<Model::DataModel>(&pm);
        model->setFrameObserver([this](const CanMessage &frame) { sent.append(frame); });
        unit = new Unit(model.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        store.setConfigPresenter(unit);
        formats->init();
        diagnostics->init();
        model->init();
        model->connectPresenters();
        for (int board = Unit::INPUT_1; board < Unit::NumBoards; ++board)
            model->board(board);
        model->processPendingBoards();
    }

    // The unit's configuration as its records hold it: the program's own
    // write.
    void put(int board, int setting, const QVariant &value)
    {
        const Pelmora::ISettings::OwnWrites own(store);
        store.setValue(Unit::settingGroup(Board(board), setting), Unit::settingKey(setting), value);
    }
    // A numbered setting as the unit holds it, the same way.
    bool set(int setting, const QVariant &value)
    {
        const Pelmora::ISettings::OwnWrites own(store);
        return store.setSettingValue(setting, value);
    }
    void putBreaker(int board, int slot, int breakerSetting, const QVariant &value)
    {
        put(board, breakerOffset(board, slot) + breakerSetting, value);
    }
    static int breakerOffset(int board, int slot)
    {
        if (App::BoardIndex::isPbm(board))
            return slot == 0 ? 0 : 37 * slot + 1;
        return slot == 0 ? 3689 : 3727 + 37 * (slot - 1);
    }

    // A received frame with a 29-bit identifier, its payload as four words.
    static CanMessage *frame(int msgClass, int src, int service, quint16 w0, quint16 w1 = 0, quint16 w2 = 0,
                             quint16 w3 = 0, int dst = 0, bool respRequest = false)
    {
        const quint16 words[4] = {w0, w1, w2, w3};
        char bytes[8];
        for (int i = 0; i < 4; ++i) {
            bytes[2 * i] = char(words[i] & 0xFF);
            bytes[2 * i + 1] = char(words[i] >> 8);
        }
        return new CanMessage(uint(msgClass), uint(dst), uint(src), uint(service), false, respRequest, bytes, 8,
                              true);
    }
    void dispatch(CanMessage *message) { model->router()->dispatch(message); }
    // A value frame of class 4.
    void values(int src, int service, quint16 w0, quint16 w1 = 0, quint16 w2 = 0, quint16 w3 = 0)
    {
        dispatch(frame(4, src, service, w0, w1, w2, w3));
    }
    // A breaker value frame: multiplexer in byte 0, breaker id in byte 1.
    void breakerValues(int src, int service, int mux, int id, quint16 w1 = 0, quint16 w2 = 0, quint16 w3 = 0)
    {
        values(src, service, quint16((mux & 0xFF) | (id & 0xFF) << 8), w1, w2, w3);
    }

    model::Mains *board(int index) const { return model->board(index); }

    SettingsFixture files;
    App::Settings store;
    TestPresentationManager pm;
    Pelmora::IFormatsSettings *formats;            // owned by pm
    TestShell *shell;                              // owned by pm
    Pelmora::IDiagnosticsPresenter *diagnostics;   // owned by pm
    Unit *unit = nullptr;                          // owned by pm
    std::unique_ptr<Model::DataModel> model;
    QList<CanMessage> sent;

private:
    void configureUnit()
    {
        const QString yes = QStringLiteral("Yes");
        for (int board = Unit::INPUT_1; board < Unit::NumBoards; ++board)
            put(board, Unit::Enabled, yes);
        for (int board = Unit::START_PBM; board <= Unit::PBMLAST; ++board) {
            put(board, Unit::PanelInstalled, yes);
            for (int slot : {1, 3})
                putBreaker(board, slot, Unit::BreakerEnabled, yes);
        }
        for (int board = Unit::START_SFM; board < LoneSubfeed; ++board) {
            putBreaker(board, 0, Unit::BreakerEnabled, yes);
            for (int slot : {1, 2})
                putBreaker(board, slot, Unit::BreakerEnabled, yes);
        }
        putBreaker(LoneSubfeed, LoneSubfeedBreaker, Unit::BreakerEnabled, yes);
    }
};
