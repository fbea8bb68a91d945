#pragma once

// The configuration settings that describe the unit of UnitFixture, written
// through whatever store a test wires: put(board, setting, value) writes one
// setting, breakerOffset(board, slot) gives a breaker slot's first setting.
// Boards in leftOut are not written.

#include "unitfixture.h"

#include <boardindex.h>
#include <configureunitpresenter.h>

#include <QList>
#include <QString>
#include <QVariant>

namespace ViewsTest {

template<typename Put, typename BreakerOffset>
void writeUnitSettings(Put &&put, BreakerOffset &&breakerOffset, const QList<int> &leftOut = {})
{
    using Unit = App::ConfigureUnitPresenter;
    const QString yes = QStringLiteral("Yes");
    const auto putBreaker = [&](int board, int slot, int member, const QVariant &value) {
        put(board, breakerOffset(board, slot) + member, value);
    };
    for (const BoardSetup &setup : UnitFixture::boards()) {
        const int b = setup.board;
        if (leftOut.contains(b))
            continue;
        put(b, Unit::Enabled, yes);
        put(b, Unit::BoardName, setup.name);
        if (App::BoardIndex::isPbm(b) || App::BoardIndex::isSfm(b)) {
            put(b, Unit::PanelInstalled, yes);
            put(b, Unit::PanelBoardLayout, setup.layout);
            put(b, Unit::NumPanelBoardPoles, setup.poles);
            if (App::BoardIndex::isPbm(b)) {
                put(b, Unit::LogicalPanelID, setup.logicalId);
                putBreaker(b, 0, Unit::BreakerEnabled, yes);
                putBreaker(b, 0, Unit::BreakerLabel, setup.name + QStringLiteral(" Main"));
            } else {
                // The mains breaker makes a subfeed module a panel.
                putBreaker(b, 0, Unit::BreakerEnabled, setup.panelBoard ? yes : QStringLiteral("No"));
                putBreaker(b, 0, Unit::LogicalBreakerID, setup.logicalId);
                putBreaker(b, 0, Unit::BreakerLabel, setup.name + QStringLiteral(" Main"));
            }
        }
        for (const BreakerSetup &breaker : setup.breakers) {
            putBreaker(b, breaker.id, Unit::BreakerEnabled, yes);
            putBreaker(b, breaker.id, Unit::BreakerNumPoles, breaker.poles);
            if (App::BoardIndex::isPbm(b)) {
                putBreaker(b, breaker.id, Unit::NeutralLocation,
                           breaker.neutral ? QStringLiteral("Left") : QStringLiteral("NONE"));
            }
            putBreaker(b, breaker.id, Unit::LogicalBreakerID, breaker.logicalId);
            putBreaker(b, breaker.id, Unit::BreakerLabel, breaker.name);
        }
    }
}

} // namespace ViewsTest
