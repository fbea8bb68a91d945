#pragma once

#include "unitconfigfixture.h"

#include <QMap>
#include <QStringList>

// The real presenter, remembering the order in which boards are validated
// and saved; boards listed in `failing` fail their validation with the
// given text.
class RecordingPresenter : public Presenter
{
public:
    using Presenter::Presenter;
    QStringList calls;
    QMap<int, QString> failing;

    bool validate(UnitBoards board, const QVariantList &changedVals, bool import, bool forceAll) override
    {
        calls << QStringLiteral("validate %1").arg(board);
        if (failing.contains(board))
            return false;
        return Presenter::validate(board, changedVals, import, forceAll);
    }
    void saveComplete(UnitBoards board, bool import) override
    {
        calls << QStringLiteral("save %1").arg(board);
        Presenter::saveComplete(board, import);
    }
    QString lastValidationResults(UnitBoards board) override
    {
        return failing.contains(board) ? failing.value(board) : Presenter::lastValidationResults(board);
    }
    using Presenter::lastValidationResults;
};

// Puts a recording presenter in place of the fixture's own.
inline RecordingPresenter *recordingPresenter(UnitConfigFixture &fixture)
{
    fixture.presenter.reset();
    auto *presenter = new RecordingPresenter(fixture.dataModel.get(), fixture.store);
    fixture.presenter.reset(presenter);
    return presenter;
}
