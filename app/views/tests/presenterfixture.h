#pragma once

// The status views as the program wires them: the settings store on a
// scratch file, the program's presentation manager with the real unit
// configuration, a shell whose user role a test sets, a one-line
// presenter whose selection and board lists a test sets, and the data
// model. configureUnit() writes the unit of UnitFixture (2 inputs, XFM 1,
// an in-line and a side-by-side panel board, a panel-type subfeed module
// and one of stand-alone subfeeds) into the settings and lets the data
// model build its board objects.

#include "unitfixture.h"
#include "unitsettings.h"

#include <apppresentationmanager.h>
#include <boardindex.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <fakepresenters.h>
#include <gbldata.h>
#include <iformatssettings.h>
#include <mains.h>
#include <settings.h>
#include <settingsfiles.h>

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace ViewsTest {

using Unit = App::ConfigureUnitPresenter;
using UnitBoard = App::ConfigureUnitPresenter::UnitBoards;

class TestShell : public FakeShellPresenter
{
    Q_OBJECT
public:
    using FakeShellPresenter::FakeShellPresenter;
    UserRole role = AdminRole;
    UserRole userRole() const override { return role; }
};

// The one-line presenter's members that the status views read.
class StandInOneLine : public FakeOneLinePresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedBoardId READ selectedBoardId NOTIFY selectedBoardIdChanged)
    Q_PROPERTY(QVariantMap selectedItem READ selectedItem NOTIFY selectedBoardIdChanged)
    Q_PROPERTY(QVariantList xfmrList READ xfmrList NOTIFY xfmrListChanged)
    Q_PROPERTY(QVariantList panelList READ panelList NOTIFY panelListChanged)
    Q_PROPERTY(QVariantList subfeedList READ subfeedList NOTIFY subfeedListChanged)
public:
    int selectedBoardId() const { return m_board; }
    QVariantMap selectedItem() const { return m_item; }
    QVariantList xfmrList() const { return m_xfmrs; }
    QVariantList panelList() const { return m_panels; }
    QVariantList subfeedList() const { return m_subfeeds; }
    Q_INVOKABLE QString getPanelName(int board) const { return panelNames.value(board); }

    void select(int board, const QVariantMap &item = QVariantMap())
    {
        m_board = board;
        m_item = item;
        Q_EMIT selectedBoardIdChanged();
    }
    void setXfmrList(const QVariantList &list)
    {
        m_xfmrs = list;
        Q_EMIT xfmrListChanged();
    }
    void setPanelList(const QVariantList &list)
    {
        m_panels = list;
        Q_EMIT panelListChanged();
    }
    void setSubfeedList(const QVariantList &list)
    {
        m_subfeeds = list;
        Q_EMIT subfeedListChanged();
    }

    QHash<int, QString> panelNames;

Q_SIGNALS:
    void selectedBoardIdChanged();
    void xfmrListChanged();
    void panelListChanged();
    void subfeedListChanged();

private:
    int m_board = App::BoardIndex::NumBoards;
    QVariantMap m_item;
    QVariantList m_xfmrs;
    QVariantList m_panels;
    QVariantList m_subfeeds;
};

inline QVariantMap row(int board, int breaker)
{
    return {{QStringLiteral("board"), board}, {QStringLiteral("breaker"), breaker}};
}

// The settings file and the event database live in a scratch folder that
// is the working folder while the fixture lives.
class ScratchFolder
{
public:
    ScratchFolder()
        : m_previous(QDir::currentPath())
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("work"));
        QDir::setCurrent(path(QStringLiteral("work")));
        App::SettingsFiles::setPrivateRoot(path(QStringLiteral("root")));
    }
    ~ScratchFolder()
    {
        App::SettingsFiles::setPrivateRoot(QString());
        QDir::setCurrent(m_previous);
    }
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

class PresenterFixture
{
public:
    PresenterFixture()
        : store(files.path(QStringLiteral("qv6-ui.ini")), true)
        , pm(store)
    {
        release_share();
        store.setPM(&pm);
        formats = new Pelmora::IFormatsSettings(store);
        pm.registerFormatSettingsPresenter(formats);
        shell = new TestShell(store);
        pm.registerShellPresenter(shell);
        oneLine = new StandInOneLine;
        pm.registerOneLinePresenter(oneLine);
        model = std::make_unique<Model::DataModel>(&pm);
        unit = new Unit(model.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        store.setConfigPresenter(unit);
        store.init();
        store.setSettingValue(Pelmora::ISettings::DateFormat, QStringLiteral("yyyy-MM-dd"));
        store.setSettingValue(Pelmora::ISettings::TimeFormat, QStringLiteral("hh:mm:ss"));
        formats->init();
        model->init();
        model->connectPresenters();
    }
    ~PresenterFixture()
    {
        model.reset();
        release_share();
    }
    PresenterFixture(const PresenterFixture &) = delete;
    PresenterFixture &operator=(const PresenterFixture &) = delete;

    // The test arranges the unit, whoever the shell's user is.
    void put(int board, int setting, const QVariant &value)
    {
        const Pelmora::ISettings::OwnWrites arranged(store);
        store.setValue(Unit::settingGroup(UnitBoard(board), setting), Unit::settingKey(setting), value);
    }
    void putBreaker(int board, int slot, int member, const QVariant &value)
    {
        put(board, unit->getBreakerSettingOffset(UnitBoard(board), slot) + member, value);
    }
    QVariant value(int board, int setting) const
    {
        return unit->settingValue(UnitBoard(board), setting);
    }

    // Writes the unit of UnitFixture, but for the boards left out, into the
    // settings and builds its board objects; the one-line lists name its
    // boards.
    void configureUnit(const QList<int> &leftOut = {})
    {
        writeUnitSettings([this](int board, int setting, const QVariant &value) { put(board, setting, value); },
                          [this](int board, int slot) {
                              return unit->getBreakerSettingOffset(UnitBoard(board), slot);
                          },
                          leftOut);
        for (const BoardSetup &setup : UnitFixture::boards()) {
            if (!leftOut.contains(setup.board))
                model->board(setup.board);
        }
        model->processPendingBoards();
        oneLine->panelNames = {{PbmInline, QStringLiteral("Panel East")},
                               {PbmSideBySide, QStringLiteral("Panel West")},
                               {SfmPanel, QStringLiteral("SFM 1")}};
        oneLine->setXfmrList({Xfm1});
        // The one-line presenter lists panels by logical id.
        oneLine->setPanelList({PbmSideBySide, PbmInline, SfmPanel});
        oneLine->setSubfeedList({row(SfmSubfeeds, 2), row(SfmSubfeeds, 4), row(SfmSubfeeds, 1)});
    }

    model::Mains *board(int b) const { return model->isBoardPresent(b) ? model->board(b) : nullptr; }

    ScratchFolder files;
    App::Settings store;
    App::AppPresentationManager pm;
    Pelmora::IFormatsSettings *formats; // owned by pm
    TestShell *shell;                   // owned by pm
    StandInOneLine *oneLine;            // owned by pm
    Unit *unit;                         // owned by pm
    std::unique_ptr<Model::DataModel> model;
};

} // namespace ViewsTest
