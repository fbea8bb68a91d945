#pragma once

#include "unitconfigfixture.h"

#include <canmessage.h>
#include <fakepresenters.h>
#include <presentationmanager.h>

#include <QList>
#include <QSignalSpy>

// The fixture's presenter over a data model whose presentation manager has
// a shell presenter, for the questions and notices, with a service user
// logged in, who may make every change and whose role the writers judge;
// the frames the data model composes are kept.
struct ShellFixture : UnitConfigFixture
{
    ShellFixture()
        : manager(store)
        , shell(new FakeShellPresenter(store))
    {
        noUser.reset();
        manager.registerShellPresenter(shell);
        store.preset(Pelmora::ISettings::PinService, QStringLiteral("9071"));
        shell->login(QStringLiteral("9071"));
        presenter.reset();
        dataModel = std::make_unique<Model::DataModel>(&manager);
        dataModel->setFrameObserver([this](const CanMessage &frame) { frames.append(frame); });
        presenter = std::make_unique<Presenter>(dataModel.get(), store);
    }
    ~ShellFixture()
    {
        presenter.reset();
        dataModel.reset();
    }

    Pelmora::PresentationManager manager;
    FakeShellPresenter *shell; // owned by the manager
    QList<CanMessage> frames;
};
