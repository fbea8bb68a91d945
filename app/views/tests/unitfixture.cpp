/*
 * Builds a small power unit in memory from one fixed table of boards and breakers. The constructor
 * turns each table row into a model object, held by a common owner and indexed by its board
 * number. Tests can ask for the table row or for the live object of the same number and compare
 * the two. Seeding walks the table in order and gives the readings running numbers, and a single
 * board can be destroyed while the others stay.
 */
#include "unitfixture.h"

#include <breaker.h>
#include <input.h>
#include <mains.h>
#include <xfm.h>

#include <doublevalue.h>
#include <tripledoublevalue.h>

#include <QObject>

namespace ViewsTest {

namespace {

QList<BoardSetup> unitBoards()
{
    const QString inLine = QStringLiteral("IN-LINE LEFT");
    const QString sideBySide = QStringLiteral("SIDE-BY-SIDE");
    // By the slot rules noted in the table, the in-line Pump 6 with three poles takes slots 6 to 8
    // and Chiller 9 follows directly with 9 to 11. On the side-by-side board Rack 1 takes 1, 3 and
    // 5, and Rack 7 goes on with 7, 9, 11 and 13. A changed pole count has to leave the
    // neighbours' slots free.
    return {
        {Input1, QStringLiteral("Input"), 0, QString(), 0, false, {}},
        {Input2, QStringLiteral("Input"), 0, QString(), 0, false, {}},
        {Xfm1, QStringLiteral("Transformer"), 0, QString(), 0, false, {}},
        // In-line slots: a breaker of n poles at slot s takes s to s + n - 1.
        {PbmInline,
         QStringLiteral("Panel East"),
         3,
         inLine,
         42,
         true,
         {
             {1, 1, true, 1, QStringLiteral("Lights 1")},
             {2, 2, true, 2, QStringLiteral("Sockets 2")},
             {4, 2, false, 3, QStringLiteral("Heater 4")},
             {6, 3, true, 4, QStringLiteral("Pump 6")},
             {9, 3, false, 5, QStringLiteral("Chiller 9")},
             {12, 4, true, 6, QStringLiteral("Feeder 12")},
             {16, 4, false, 7, QStringLiteral("Feeder 16")},
         }},
        // Side-by-side slots: odd on the left, even on the right, so a
        // breaker of n poles at slot s takes s, s + 2, ...
        {PbmSideBySide,
         QStringLiteral("Panel West"),
         1,
         sideBySide,
         42,
         true,
         {
             {1, 3, true, 1, QStringLiteral("Rack 1")},
             {2, 1, false, 2, QStringLiteral("Rack 2")},
             {4, 2, true, 3, QStringLiteral("Rack 4")},
             {7, 4, false, 4, QStringLiteral("Rack 7")},
             {42, 1, true, 5, QStringLiteral("Rack 42")},
         }},
        {SfmPanel,
         QStringLiteral("SFM 1"),
         1,
         inLine,
         12,
         true,
         {
             {1, 3, true, 2, QStringLiteral("Sub 1-1")},
             {2, 3, false, 1, QStringLiteral("Sub 1-2")},
             {3, 4, true, 3, QStringLiteral("Sub 1-3")},
         }},
        {SfmSubfeeds,
         QStringLiteral("SFM 2"),
         2,
         inLine,
         12,
         false,
         {
             {1, 3, true, 3, QStringLiteral("Sub 2-1")},
             {2, 3, true, 1, QStringLiteral("Sub 2-2")},
             {4, 4, false, 2, QStringLiteral("Sub 2-4")},
         }},
    };
}

// The next whole numbers for one object's own readings.
void seedObject(model::ModelObject &object, double &next)
{
    for (Pelmora::Value *value : qAsConst(object.values)) {
        // A value listed here but parented to another object is skipped and uses up no number.
        if (value->parent() != &object)
            continue;
        // With next at 5, a triple gets 5, 6 and 7 and the following value starts at 8. A value of
        // neither type keeps what it has and does not advance the count.
        if (auto *triple = qobject_cast<Pelmora::TripleDoubleValue *>(value)) {
            triple->setValue(next, next + 1, next + 2);
            next += 3;
        } else if (auto *single = qobject_cast<Pelmora::DoubleValue *>(value)) {
            single->setValue(next);
            next += 1;
        }
    }
}

} // namespace

const QList<BoardSetup> &UnitFixture::boards()
{
    // Built on the first call and never changed afterwards, so the pointers that boardSetup() and
    // breakerSetup() return into it stay valid.
    static const QList<BoardSetup> setups = unitBoards();
    return setups;
}

const BoardSetup *UnitFixture::boardSetup(int board)
{
    for (const BoardSetup &setup : boards()) {
        if (setup.board == board)
            return &setup;
    }
    return nullptr;
}

// Breaker ids repeat between boards (id 1 is on both panels), so the board is needed to tell them
// apart. Null if either is not in the table.
const BreakerSetup *UnitFixture::breakerSetup(int board, int breakerId)
{
    const BoardSetup *setup = boardSetup(board);
    if (!setup)
        return nullptr;
    for (const BreakerSetup &breaker : setup->breakers) {
        if (breaker.id == breakerId)
            return &breaker;
    }
    return nullptr;
}

UnitFixture::UnitFixture()
    : m_owner(std::make_unique<QObject>())
{
    for (const BoardSetup &setup : boards()) {
        model::Mains *object;
        if (setup.board == Input1 || setup.board == Input2) {
            auto *input = new model::Input(setup.name, setup.name, setup.board, m_owner.get());
            input->dualInput.setValue(true);
            // Both inputs are marked dual, but only Input1 starts as the active one.
            input->activeInput.setValue(setup.board == Input1);
            object = input;
        } else if (setup.board == Xfm1) {
            object = new model::XFM(setup.name, setup.name, setup.board, m_owner.get());
        } else {
            object = new model::Mains(setup.name, setup.name, setup.board, m_owner.get());
        }
        object->panelBoard = setup.panelBoard;
        QList<int> ids;
        for (const BreakerSetup &breaker : setup.breakers)
            ids.append(breaker.id);
        // Has to come before the loop below, which uses the result of breaker() without a null
        // check and so relies on a breaker for each id listed here.
        object->setBreakers(ids);
        for (const BreakerSetup &breaker : setup.breakers) {
            const QSharedPointer<model::Breaker> created = object->breaker(breaker.id);
            created->setName(breaker.name);
            created->setHasNeutral(breaker.neutral);
        }
        m_boards.insert(setup.board, object);
    }
}

// The map holds plain pointers; the boards still alive go with m_owner, their parent.
UnitFixture::~UnitFixture() = default;

model::Mains *UnitFixture::board(int board) const
{
    // Null for a number that is not in the table and for a board already destroyed.
    return m_boards.value(board);
}

model::Input *UnitFixture::input(int index) const
{
    // Index 0 is Input1. A number that leads to no board, or to one of another type, gives null.
    return qobject_cast<model::Input *>(board(Input1 + index));
}

model::XFM *UnitFixture::xfm1() const
{
    return qobject_cast<model::XFM *>(board(Xfm1));
}

QSharedPointer<model::Breaker> UnitFixture::breaker(int board, int breakerId) const
{
    // The parameter hides the method of the same name, hence this->.
    const model::Mains *object = this->board(board);
    return object ? object->breaker(breakerId) : QSharedPointer<model::Breaker>();
}

void UnitFixture::seedReadings()
{
    // Starts at 1 on each call and follows the table, a board before its breakers, so the same
    // unit gets the same numbers and no two seeded readings are set to the same one.
    double next = 1;
    for (const BoardSetup &setup : boards()) {
        model::Mains *object = board(setup.board);
        // A destroyed board uses up no numbers, so the readings after it get lower ones than in a
        // full unit.
        if (!object)
            continue;
        seedObject(*object, next);
        for (const BreakerSetup &breaker : setup.breakers) {
            if (const QSharedPointer<model::Breaker> created = object->breaker(breaker.id)) {
                seedObject(*created, next);
                // Without a neutral conductor there is still no neutral reading.
                created->setHasNeutral(created->hasNeutral);
            }
        }
    }
}

void UnitFixture::destroyBoard(int board)
{
    // take() removes the entry before the delete, so board() then returns null and not a dangling
    // pointer. Deleting a child also detaches it from its parent, so m_owner does not delete it
    // again. For an unknown number this deletes null, which does nothing.
    delete m_boards.take(board);
}

} // namespace ViewsTest
