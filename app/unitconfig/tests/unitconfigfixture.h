#pragma once

#include "unitsettingsstore.h"

#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>

#include <memory>
#include <optional>

using Presenter = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

// A presenter over an empty in-memory store and a fresh global data store;
// every bus node reports status 1, as at start-up. Without a presentation
// there is no user: the presenter's writes are the program's own.
struct UnitConfigFixture
{
    UnitConfigFixture()
    {
        noUser.emplace(store);
        release_share();
        setAllNodes(NodeStatusRecord::Communicating);
        dataModel = std::make_unique<Model::DataModel>(nullptr);
        presenter = std::make_unique<Presenter>(dataModel.get(), store);
    }
    ~UnitConfigFixture()
    {
        presenter.reset();
        release_share();
    }

    static void setNode(int node, quint16 status)
    {
        NodeStatusRecord record;
        GblDataReadNodeStatusRecord(&record, unsigned(node));
        record.communicationStatus = status;
        GblDataWriteNodeStatusRecord(&record, unsigned(node));
    }
    static void setAllNodes(quint16 status)
    {
        for (int node = 0; node < 64; ++node)
            setNode(node, status);
    }

    // Stores a board's setting where the presenter reads it.
    void put(int board, int setting, const QVariant &value)
    {
        store.put(Presenter::settingGroup(Board(board), setting), Presenter::settingKey(setting), value);
    }
    QVariant read(int board, int setting) const
    {
        return presenter->settingValue(Board(board), setting);
    }
    // The board list holds every board, one row each in board order:
    // enables the board, lists the boards and selects the board's row.
    void selectBoard(int board)
    {
        if (board != Presenter::SYSTEM)
            put(board, Presenter::Enabled, QStringLiteral("Yes"));
        presenter->init();
        presenter->setSelectedItem(board);
    }

    UnitSettingsStore store;
    std::optional<Pelmora::ISettings::OwnWrites> noUser;
    std::unique_ptr<Model::DataModel> dataModel;
    std::unique_ptr<Presenter> presenter;
};
