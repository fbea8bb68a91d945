#pragma once

// The unit that the view tests look at, built from real model objects the
// way the data model builds them (breakers through their board's
// setBreakers), but without a data model: each view test puts the
// configuration it needs beside it.
//
//   board 1, 2   INPUT 1 and INPUT 2 (dual input, input 1 active)
//   board 3      XFM 1
//   board 5      PBM 1 - Unit and A Side: in-line, 42 poles, logical id 3
//   board 6      PBM 1 - B Side: side by side, 42 poles, logical id 1
//   board 17     SFM 1: panel type (mains breaker enabled), 3 subfeeds
//   board 18     SFM 2: stand-alone subfeeds
//
// The panel boards carry breakers of 1 to 4 poles, with and without neutral.

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace model {
class Breaker;
class Input;
class Mains;
class ModelObject;
class XFM;
} // namespace model

namespace ViewsTest {

enum Board {
    Input1 = 1,
    Input2 = 2,
    Xfm1 = 3,
    PbmInline = 5,     // PBM 1 - Unit and A Side
    PbmSideBySide = 6, // PBM 1 - B Side
    SfmPanel = 17,     // SFM 1
    SfmSubfeeds = 18,  // SFM 2
};

struct BreakerSetup
{
    int id; // start slot
    int poles;
    bool neutral;
    int logicalId;
    QString name;
};

struct BoardSetup
{
    int board;
    QString name;
    int logicalId;   // panel and subfeed boards; 0 for the others
    QString layout;  // "IN-LINE LEFT", "IN-LINE RIGHT", "SIDE-BY-SIDE"; empty for the others
    int poles;       // NumPanelBoardPoles of panel and subfeed boards
    bool panelBoard; // the board object's flag
    QList<BreakerSetup> breakers; // in breaker order
};

class UnitFixture
{
public:
    UnitFixture();
    ~UnitFixture();
    UnitFixture(const UnitFixture &) = delete;
    UnitFixture &operator=(const UnitFixture &) = delete;

    // The unit's boards in board order.
    static const QList<BoardSetup> &boards();
    static const BoardSetup *boardSetup(int board);
    static const BreakerSetup *breakerSetup(int board, int breakerId);

    // Null for a board the unit lacks.
    model::Mains *board(int board) const;
    model::Input *input(int index) const; // 0 or 1
    model::XFM *xfm1() const;
    // Null when the board has no such breaker.
    QSharedPointer<model::Breaker> breaker(int board, int breakerId) const;

    // Gives every reading of every board and breaker its own whole number,
    // so a view that reads the wrong value shows a different text. Values
    // a breaker borrows from its board are the board's.
    void seedReadings();

    // Drops one board object (and its breakers), as the unit losing it.
    void destroyBoard(int board);

private:
    std::unique_ptr<QObject> m_owner;
    QHash<int, model::Mains *> m_boards; // owned by m_owner
};

} // namespace ViewsTest
