#include "presenterfixture.h"

#include <canmessage.h>
#include <initboardspresenter.h>
#include <statusrecords.h>
#include <tablemodel.h>

#include <QHash>
#include <QMutex>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

void setNodeCommunication(unsigned node, quint16 word)
{
    NodeStatusRecord status;
    GblDataReadNodeStatusRecord(&status, node);
    status.communicationStatus = word;
    GblDataWriteNodeStatusRecord(&status, node);
}

void setCommunication(int board, quint16 word)
{
    setNodeCommunication(unsigned(Unit::nodeForBoard(Unit::UnitBoards(board))), word);
}

void setEnabled(App::Settings &store, int board)
{
    const auto board_ = Unit::UnitBoards(board);
    for (int setting : {Unit::Enabled, Unit::PanelInstalled})
        store.setValue(Unit::settingGroup(board_, setting), Unit::settingKey(setting), QStringLiteral("Yes"));
}

// A board of the unit that answers: its configuration enables it (which
// marks its node as not heard from yet) and then its node communicates.
void setPresent(App::Settings &store, int board)
{
    setEnabled(store, board);
    setCommunication(board, NodeStatusRecord::Communicating);
}

QStringList rowTexts(const Pelmora::IInitBoardsPresenter &presenter)
{
    QStringList texts;
    auto *boards = presenter.boardList();
    for (int row = 0; row < boards->rowCount(); ++row)
        texts.append(boards->data(boards->index(row, 0), Qt::DisplayRole).toString());
    return texts;
}

// One frame as "id:bytes" in hexadecimal, with the identifier kind.
QString describe(const CanMessage &frame)
{
    QString bytes;
    for (quint32 i = 0; i < frame.length; ++i)
        bytes += QString::asprintf("%02X", frame.data[i]);
    return QString::asprintf(frame.extendedID ? "x%07X:" : "s%03X:", frame.id) + bytes;
}

// Everything the data model composes, and whether it ran on the GUI thread.
struct FrameLog
{
    explicit FrameLog(Model::DataModel &model)
    {
        model.setFrameObserver([this](const CanMessage &frame) {
            QMutexLocker lock(&mutex);
            frames.append(describe(frame));
            if (QThread::currentThread() != qApp->thread())
                offGuiThread = true;
        });
    }
    QStringList taken()
    {
        QMutexLocker lock(&mutex);
        return frames;
    }
    QMutex mutex;
    QStringList frames;
    bool offGuiThread = false;
};

struct Fixture : PresenterFixture
{
    Fixture()
        : log(*model)
    {
        presenter = new App::InitBoardsPresenter(model.get());
        presenter->setCompletionPause(50);
        pm->registerInitBoardsPresenter(presenter);
        setRole(Role::ServiceRole);
    }
    App::InitBoardsPresenter *presenter; // owned by pm
    FrameLog log;
};

// What the data model composes for one call, read on the GUI thread with
// no worker involved: the expected frames of a worker run.
QStringList framesOf(Fixture &fixture, const std::function<void()> &call)
{
    const int before = fixture.log.taken().size();
    call();
    return fixture.log.taken().mid(before);
}

// Shows the board operations in another language.
class OperationTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "App::InitBoardsPresenter") != 0)
            return QString();
        static const QHash<QByteArray, QString> names{
                {"Initialize Board Configuration to Defaults", QStringLiteral("Platine auf Werkseinstellungen")},
                {"Erase Non-Removable Storage", QStringLiteral("Festen Speicher löschen")},
                {"Erase Logs", QStringLiteral("Protokolle löschen")}};
        return names.value(source);
    }
};

} // namespace

class tst_InitBoardsPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { release_share(); }

    void boardTable();
    void operationsFollowTheRow();
    void selectionKeepsItsBoard();
    void parentsOfTranslatedOperations();
    void workerFrames_data();
    void workerFrames();
    // A run judged as it starts finishes: the service user logged out
    // between its steps still gets the board's defaults, not only the
    // meter resets and erases before them.
    void roleDropDuringRun();
    void refusals_data();
    void refusals();
    void displayRow();
    void quitDuringRun();
};

void tst_InitBoardsPresenter::boardTable()
{
    Fixture fixture;
    fixture.presenter->init();
    QCOMPARE(rowTexts(*fixture.presenter).size(), 1);
    QCOMPARE(fixture.presenter->rowBoards(), QList<int>{0});

    // Listed in fixed order, only the unit's boards (a panel-board module
    // with either side enabled, the transformer node with an input), unless
    // the bus reports their node failed: start-up marks every node as
    // communicating, boards the unit lacks included.
    for (unsigned node = 0; node < 64; ++node)
        setNodeCommunication(node, NodeStatusRecord::Communicating);
    QSignalSpy changed(fixture.presenter, &Pelmora::IInitBoardsPresenter::boardListChanged);
    Q_EMIT fixture.model->commStateChanged(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(fixture.presenter->rowBoards(), QList<int>{0});
    // Enabled, a board's node reads as not heard from yet; the table follows
    // the configuration at once.
    for (int board : {20, 10, 1, 4})
        setEnabled(*fixture.store, board);
    setCommunication(4, NodeStatusRecord::CommunicationFailure);
    Q_EMIT fixture.model->commStateChanged(5);
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3, 9, 20}));
    const QStringList texts = rowTexts(*fixture.presenter);
    QCOMPARE(texts.mid(1), (QStringList{"XFM 1", "PBM 3", "SFM 4"}));

    setCommunication(9, NodeStatusRecord::CommunicationFailure);
    Q_EMIT fixture.model->commStateChanged(9);
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3, 20}));
    QCOMPARE(rowTexts(*fixture.presenter).mid(1), (QStringList{"XFM 1", "SFM 4"}));

    // A board the configuration drops leaves the table at once; a breaker's
    // switch of the same name, or another setting of the board, changes
    // nothing and builds no table.
    const int builds = changed.count();
    fixture.store->setValue(Unit::settingGroup(Unit::UnitBoards(20), Unit::Enabled) + QStringLiteral("/PanelBranchBreakers/1"),
                            Unit::settingKey(Unit::Enabled), QStringLiteral("No"));
    fixture.store->setValue(Unit::settingGroup(Unit::UnitBoards(20), Unit::BoardName), Unit::settingKey(Unit::BoardName),
                            QStringLiteral("Feeder"));
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3, 20}));
    QCOMPARE(changed.count(), builds);
    fixture.store->setValue(Unit::settingGroup(Unit::UnitBoards(20), Unit::Enabled), Unit::settingKey(Unit::Enabled),
                            QStringLiteral("No"));
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3}));
}

void tst_InitBoardsPresenter::operationsFollowTheRow()
{
    Fixture fixture;
    setPresent(*fixture.store, 3);
    fixture.presenter->init();
    const QStringList displayTypes = fixture.presenter->initBoardTypes();
    const QString displayConfirm = fixture.presenter->initConfirmMessage();
    QVERIFY(!fixture.presenter->parentType(QStringLiteral("Erase Logs")).isValid());

    fixture.presenter->setSelectedItem(1);
    QCOMPARE(fixture.presenter->title(), QStringLiteral("XFM 1"));
    QCOMPARE(fixture.presenter->initBoardTypes(),
             (QStringList{"Initialize Board Configuration to Defaults", "Erase Non-Removable Storage",
                          "Erase Logs"}));
    QVERIFY(fixture.presenter->initBoardTypes() != displayTypes);
    QCOMPARE(fixture.presenter->parentType(QStringLiteral("Erase Logs")), QVariant(1));
    QVERIFY(!fixture.presenter->parentType(QStringLiteral("Erase Non-Removable Storage")).isValid());
    QVERIFY(!fixture.presenter->parentType(QStringLiteral("Unknown")).isValid());
    QVERIFY(fixture.presenter->initConfirmMessage() != displayConfirm);
    QVERIFY(fixture.presenter->initConfirmMessage().contains(QStringLiteral("peak demand")));
}

// The table is built again on every change of a board's switches; the
// selection names the board the user chose until that board leaves, and
// each move of its row is announced.
void tst_InitBoardsPresenter::selectionKeepsItsBoard()
{
    Fixture fixture;
    for (int board : {3, 5, 17, 18})
        setPresent(*fixture.store, board);
    fixture.presenter->init();
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3, 5, 17, 18}));
    fixture.presenter->setSelectedItem(3);
    QCOMPARE(fixture.presenter->title(), QStringLiteral("SFM 1"));
    QSignalSpy moved(fixture.presenter, &Pelmora::IInitBoardsPresenter::selectedItemChanged);

    fixture.presenter->boardStateChanged(0);
    QCOMPARE(fixture.presenter->selectedItem(), 3);
    QCOMPARE(moved.count(), 0);

    fixture.store->setValue(Unit::settingGroup(Unit::UnitBoards(5), Unit::Enabled), Unit::settingKey(Unit::Enabled),
                            QStringLiteral("No"));
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3, 17, 18}));
    QCOMPARE(fixture.presenter->selectedItem(), 2);
    QCOMPARE(fixture.presenter->title(), QStringLiteral("SFM 1"));
    QCOMPARE(moved.count(), 1);

    setEnabled(*fixture.store, 5);
    QCOMPARE(fixture.presenter->selectedItem(), 3);
    QCOMPARE(fixture.presenter->title(), QStringLiteral("SFM 1"));
    QCOMPARE(moved.count(), 2);

    fixture.store->setValue(Unit::settingGroup(Unit::UnitBoards(17), Unit::Enabled), Unit::settingKey(Unit::Enabled),
                            QStringLiteral("No"));
    QCOMPARE(fixture.presenter->selectedItem(), 0);
    QCOMPARE(fixture.presenter->title(), QStringLiteral("Vexo"));
    QCOMPARE(moved.count(), 3);
}

void tst_InitBoardsPresenter::parentsOfTranslatedOperations()
{
    // The screen asks for each shown name's parent: "Erase Logs" stays the
    // child of "Erase Non-Removable Storage" in any language.
    Fixture fixture;
    setPresent(*fixture.store, 3);
    fixture.presenter->init();
    fixture.presenter->setSelectedItem(1);
    OperationTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QStringList shown = fixture.presenter->initBoardTypes();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown.at(2), QStringLiteral("Protokolle löschen"));

    QCoreApplication::installTranslator(&translator);
    QList<QVariant> parents;
    for (const QString &name : shown)
        parents << fixture.presenter->parentType(name);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(parents, (QList<QVariant>{QVariant(), QVariant(), QVariant(1)}));
}

void tst_InitBoardsPresenter::workerFrames_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QStringList>("erase"); // frames before any reset

    QTest::newRow("erase logs, PBM 2") << 7 << QList<bool>{false, false, true}
                                       << QStringList{"x23200B9:0100"};
    QTest::newRow("erase storage, PBM 2") << 7 << QList<bool>{false, true, false}
                                          << QStringList{"s0C0:19A50100"};
    QTest::newRow("both erases, logs first") << 7 << QList<bool>{false, true, true}
                                             << QStringList{"x23200B9:0100", "s0C0:19A50100"};
    QTest::newRow("defaults, PBM 1") << 5 << QList<bool>{true, false, false} << QStringList();
    QTest::newRow("defaults, SFM 3") << 19 << QList<bool>{true} << QStringList();
    QTest::newRow("defaults, XFM 2") << 4 << QList<bool>{true, false, false} << QStringList();
    QTest::newRow("short list, nothing set") << 7 << QList<bool>{false} << QStringList();
}

void tst_InitBoardsPresenter::workerFrames()
{
    QFETCH(int, board);
    QFETCH(QList<bool>, flags);
    QFETCH(QStringList, erase);

    Fixture fixture;
    setPresent(*fixture.store, board);
    fixture.presenter->init();

    // The defaults' frames as the same calls compose them on the GUI thread.
    QStringList expected = erase;
    if (flags.value(0)) {
        QList<int> boards{board};
        if (board >= 5 && board <= 16)
            boards.append(board + 1);
        for (int b : boards) {
            expected += framesOf(fixture, [&] {
                for (unsigned kind = 1; kind <= 3; ++kind)
                    fixture.model->resetBoard(kind, b, 255, false);
                fixture.unit->resetBoardToDefaults(Unit::UnitBoards(b));
            });
        }
        QVERIFY(!expected.isEmpty());
        // Reset to its factory defaults, the board is no longer enabled.
        setEnabled(*fixture.store, board);
    }
    fixture.log.frames.clear();

    QSignalSpy complete(fixture.presenter, &Pelmora::IInitBoardsPresenter::initializationComplete);
    fixture.presenter->initializeBoard(1, flags);
    QVERIFY(complete.wait(5000));
    QCOMPARE(complete.count(), 1);
    QCOMPARE(fixture.log.taken(), expected);
    QVERIFY(!fixture.log.offGuiThread);
}

void tst_InitBoardsPresenter::roleDropDuringRun()
{
    const int board = 19; // SFM 3
    Fixture fixture;
    setPresent(*fixture.store, board);
    fixture.presenter->init();
    const auto sfm = Unit::UnitBoards(board);
    fixture.unit->setSettingValue(sfm, Unit::BoardName, QStringLiteral("Named by service"));
    QCOMPARE(fixture.unit->settingValue(sfm, Unit::BoardName), QVariant(QStringLiteral("Named by service")));

    QSignalSpy complete(fixture.presenter, &Pelmora::IInitBoardsPresenter::initializationComplete);
    QSignalSpy failed(fixture.presenter, &Pelmora::IInitBoardsPresenter::initializationFailed);
    fixture.presenter->initializeBoard(1, {true});
    // The worker's steps wait for the GUI thread, which drops the role
    // first.
    fixture.setRole(Role::ObserverRole);
    QVERIFY(complete.wait(5000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(fixture.unit->settingValue(sfm, Unit::BoardName), fixture.unit->defaultValue(sfm, Unit::BoardName));
}

void tst_InitBoardsPresenter::refusals_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<bool>("told");
    QTest::addColumn<bool>("disabled"); // the configuration drops the board after the listing

    const QList<bool> all{true, true, true};
    QTest::newRow("observer") << int(Role::ObserverRole) << 1 << all << true << false;
    QTest::newRow("operator") << int(Role::OperatorRole) << 1 << all << true << false;
    QTest::newRow("observer, display") << int(Role::ObserverRole) << 0 << all << true << false;
    // The board left the table, or the unit, while the user confirmed: the
    // waiting screen is told, or it would wait for good.
    QTest::newRow("row past the table") << int(Role::ServiceRole) << 2 << all << true << false;
    QTest::newRow("board no longer the unit's") << int(Role::ServiceRole) << 1 << all << true << true;
}

void tst_InitBoardsPresenter::refusals()
{
    QFETCH(int, role);
    QFETCH(int, row);
    QFETCH(QList<bool>, flags);
    QFETCH(bool, told);
    QFETCH(bool, disabled);

    Fixture fixture;
    setPresent(*fixture.store, 3);
    fixture.presenter->init();
    QCOMPARE(fixture.presenter->rowBoards(), (QList<int>{0, 3}));
    fixture.setRole(Role(role));
    if (disabled) {
        fixture.store->setValue(Unit::settingGroup(Unit::START_XFM, Unit::Enabled), Unit::settingKey(Unit::Enabled),
                                QStringLiteral("No"));
    }
    QSignalSpy failed(fixture.presenter, &Pelmora::IInitBoardsPresenter::initializationFailed);
    QSignalSpy complete(fixture.presenter, &Pelmora::IInitBoardsPresenter::initializationComplete);
    fixture.presenter->initializeBoard(row, flags);
    QTest::qWait(150); // longer than the shortened pause of a worker
    QCOMPARE(failed.count(), told ? 1 : 0);
    QCOMPARE(complete.count(), 0);
    QVERIFY(fixture.log.taken().isEmpty());
}

// A display that cannot erase says so and keeps the screen usable; one
// that can gets the shell's lasting message.
class ErasingPresenter : public App::InitBoardsPresenter
{
public:
    using InitBoardsPresenter::InitBoardsPresenter;
    bool eraseNonRemovableStorage() override { return true; }
};

void tst_InitBoardsPresenter::displayRow()
{
    {
        Fixture fixture;
        fixture.presenter->init();
        QSignalSpy failed(fixture.presenter, &Pelmora::IInitBoardsPresenter::initializationFailed);
        QSignalSpy message(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
        fixture.presenter->initializeBoard(0, {true});
        QVERIFY(failed.wait(5000));
        QVERIFY(failed.at(0).at(0).toString().contains(QStringLiteral("Nothing was erased")));
        QCOMPARE(message.count(), 0);
        QVERIFY(fixture.log.taken().isEmpty());
    }
    {
        PresenterFixture fixture;
        auto *presenter = new ErasingPresenter(fixture.model.get());
        fixture.pm->registerInitBoardsPresenter(presenter);
        fixture.setRole(Role::ServiceRole);
        presenter->init();
        QSignalSpy message(fixture.shell, &Pelmora::IShellPresenter::showMessagePanel);
        presenter->initializeBoard(0, {true});
        QVERIFY(message.wait(5000));
        QVERIFY(message.at(0).at(1).toString().contains(QStringLiteral("until power is cycled")));
    }
}

void tst_InitBoardsPresenter::quitDuringRun()
{
    QElapsedTimer timer;
    timer.start();
    {
        Fixture fixture;
        setPresent(*fixture.store, 5);
        fixture.presenter->init();
        fixture.presenter->setCompletionPause(60 * 60 * 1000);
        fixture.presenter->initializeBoard(1, {true, true, true});
        // Torn down at once, with the worker's calls still queued and then
        // with it in its pause: neither waits out the hour nor deadlocks.
    }
    {
        Fixture fixture;
        setPresent(*fixture.store, 5);
        fixture.presenter->init();
        fixture.presenter->setCompletionPause(60 * 60 * 1000);
        fixture.presenter->initializeBoard(1, {false, false, true});
        QTRY_COMPARE(fixture.log.taken().size(), 1);
    }
    QVERIFY(timer.elapsed() < 60 * 1000);
}

QTEST_MAIN(tst_InitBoardsPresenter)
#include "tst_boardinitialisation.moc"
