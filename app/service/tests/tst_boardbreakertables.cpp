#include "boardparameterinformationmodel.h"
#include "breakerparameterinformationmodel.h"

#include <unitsettingsstore.h>

#include <breaker.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <mains.h>
#include <presentationmanager.h>

#include <QtTest>

#include <memory>

using namespace App;
using Presenter = App::ConfigureUnitPresenter;
using Board = App::ConfigureUnitPresenter::UnitBoards;

namespace {

const QVariant Yes = QStringLiteral("Yes");

// The data model over the real unit configuration, registered with a
// presentation manager as at start-up; the settings live in memory.
struct Unit
{
    Unit()
        : pm(store)
        , data(std::make_unique<Model::DataModel>(&pm))
    {
        auto *unit = new Presenter(data.get(), store);
        pm.registerConfigureUnitPresenter(unit);
        configuration = unit;
    }

    void put(int board, int setting, const QVariant &value)
    {
        store.put(Presenter::settingGroup(Board(board), setting), Presenter::settingKey(setting), value);
    }
    // Installs breakers (slot k holds breaker `ids[k - 1]`).
    void installBreakers(int board, const QList<int> &ids)
    {
        for (int slot = 1; slot <= ids.size(); ++slot) {
            const int offset = configuration->getBreakerSettingOffset(Board(board), slot);
            put(board, offset + Presenter::BreakerEnabled, Yes);
            put(board, offset + Presenter::BreakerSlot, ids.at(slot - 1));
        }
    }
    // The board's object, created as the poll would.
    model::Mains *object(int board)
    {
        data->board(board);
        data->processPendingBoards();
        return data->board(board);
    }

    UnitSettingsStore store;
    Pelmora::PresentationManager pm;
    std::unique_ptr<Model::DataModel> data;
    Presenter *configuration; // owned by pm
};

// A translator that knows one text of one context.
class OneTextTranslator : public QTranslator
{
public:
    OneTextTranslator(const char *context, const QString &source, QString translation)
        : m_context(context), m_source(source.toUtf8()), m_translation(std::move(translation))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, m_context) == 0 && m_source == source ? m_translation : QString();
    }

private:
    const char *m_context;
    QByteArray m_source;
    QString m_translation;
};

} // namespace

class tst_BoardBreakerTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // An empty board slot: "Null Mains", status 3, no values; the slot is
    // queued, and once its object exists the table still stays as built.
    void boardWithoutObject();
    // A board object: its values, its state as status; a new state or name
    // emits headerChanged(), but the name shown changes only on a language
    // change, translated in the table's context; a name with non-Latin-1
    // characters shows as stored.
    void boardWithObject();
    // A breaker of the board: its values, state and name, a new name shown
    // at once; the table's reference keeps a breaker the board dropped.
    void breakerWithObject();
    // No such breaker: "Null Breaker", status 3, no values, the number as
    // lookup name.
    void breakerMissing_data();
    void breakerMissing();
    // Tables that outlive the data model's objects show no values and
    // status 3 instead of reading deleted objects.
    void objectsGoneFirst();

private:
    std::unique_ptr<Unit> m_unit;
};

void tst_BoardBreakerTables::init()
{
    release_share();
    m_unit = std::make_unique<Unit>();
}

void tst_BoardBreakerTables::cleanup()
{
    m_unit.reset();
}

void tst_BoardBreakerTables::boardWithoutObject()
{
    Model::DataModel &data = *m_unit->data;
    BoardParameterInformationModel table(&data, &m_unit->store, nullptr, QStringLiteral("PBM 2 - Unit and A Side"),
                                         7);
    QCOMPARE(table.modelName(), QStringLiteral("Null Mains"));
    QCOMPARE(table.modelLookupName(), QStringLiteral("PBM 2 - Unit and A Side"));
    QCOMPARE(table.modelStatus(), 3);
    QVERIFY(table.valueList().isEmpty());
    QVERIFY(table.parameterNames.isEmpty());

    QSignalSpy created(&data, &Model::DataModel::newMainsCreated);
    QVERIFY(!data.isBoardPresent(7));
    data.processPendingBoards();
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.at(0).at(0).toInt(), 7);
    QVERIFY(data.isBoardPresent(7));

    table.handleLanguageChanged();
    QCOMPARE(table.modelName(), QStringLiteral("Null Mains"));
    QCOMPARE(table.modelStatus(), 3);
    QVERIFY(table.valueList().isEmpty());
}

void tst_BoardBreakerTables::boardWithObject()
{
    model::Mains *board = m_unit->object(5);
    QVERIFY(board);
    board->setName(QStringLiteral("PBM 1"));
    board->setState(0);

    BoardParameterInformationModel table(m_unit->data.get(), &m_unit->store, nullptr, QStringLiteral("PBM 1"), 5);
    QSignalSpy header(&table, &Pelmora::BaseParameterModel::headerChanged);
    QCOMPARE(table.modelName(), QStringLiteral("PBM 1"));
    QCOMPARE(table.modelStatus(), 0);
    QCOMPARE(table.valueList(), board->values);
    QVERIFY(!table.valueList().isEmpty());

    board->setState(2);
    QCOMPARE(header.count(), 1);
    QCOMPARE(table.modelStatus(), 2);

    board->setName(QStringLiteral("Schaltfeld Süd – Ω"));
    QCOMPARE(header.count(), 2);
    QCOMPARE(table.modelName(), QStringLiteral("PBM 1"));
    table.handleLanguageChanged();
    QCOMPARE(table.modelName(), QStringLiteral("Schaltfeld Süd – Ω"));

    OneTextTranslator translator("App::BoardParameterInformationModel", QStringLiteral("Schaltfeld Süd – Ω"),
                                 QStringLiteral("Panel South"));
    QCoreApplication::installTranslator(&translator);
    table.handleLanguageChanged();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(table.modelName(), QStringLiteral("Panel South"));
}

void tst_BoardBreakerTables::breakerWithObject()
{
    m_unit->installBreakers(5, {3, 9});
    model::Mains *board = m_unit->object(5);
    QVERIFY(board);
    QCOMPARE(board->breakers().size(), 2);
    QSharedPointer<model::Breaker> breaker = board->breaker(9);
    QVERIFY(breaker);

    BreakerParameterInformationModel table(m_unit->data.get(), &m_unit->store, nullptr, 9, 5);
    QSignalSpy header(&table, &Pelmora::BaseParameterModel::headerChanged);
    QCOMPARE(table.modelLookupName(), QStringLiteral("9"));
    QCOMPARE(table.modelName(), breaker->name());
    QCOMPARE(table.valueList(), breaker->values);
    QCOMPARE(table.modelStatus(), breaker->state.value());

    breaker->setName(QStringLiteral("Feeder Ü"));
    QCOMPARE(table.modelName(), QStringLiteral("Feeder Ü"));
    QVERIFY(header.count() >= 1);

    header.clear();
    breaker->setState(1);
    QCOMPARE(table.modelStatus(), 1);
    QVERIFY(header.count() >= 1);

    // The board drops the breaker; the table still holds it.
    board->setBreakers({3});
    QVERIFY(!board->breaker(9));
    const QPointer<model::Breaker> held(breaker.data());
    breaker.reset();
    QVERIFY(held);
    QCOMPARE(table.modelName(), QStringLiteral("Feeder Ü"));
    QCOMPARE(table.modelStatus(), 1);
}

void tst_BoardBreakerTables::breakerMissing_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<uint>("breaker");
    QTest::addColumn<bool>("createBoard");

    QTest::newRow("empty board slot") << 7 << 1u << false;
    QTest::newRow("breaker not on the board") << 5 << 4u << true;
    QTest::newRow("board without breakers") << 3 << 1u << true;
    QTest::newRow("board index 23") << 23 << 1u << false;
    QTest::newRow("board index -1") << -1 << 1u << false;
    QTest::newRow("number beyond int") << 5 << 4294967295u << true;
}

void tst_BoardBreakerTables::breakerMissing()
{
    QFETCH(int, board);
    QFETCH(uint, breaker);
    QFETCH(bool, createBoard);

    m_unit->installBreakers(5, {3, 9});
    if (createBoard)
        QVERIFY(m_unit->object(board));
    BreakerParameterInformationModel table(m_unit->data.get(), &m_unit->store, nullptr, breaker, board);
    QCOMPARE(table.modelName(), QStringLiteral("Null Breaker"));
    QCOMPARE(table.modelLookupName(), QString::number(breaker));
    QCOMPARE(table.modelStatus(), 3);
    QVERIFY(table.valueList().isEmpty());
    QSignalSpy header(&table, &Pelmora::BaseParameterModel::headerChanged);
    table.handleChanges();
    QCOMPARE(header.count(), 1);
    QCOMPARE(table.modelName(), QStringLiteral("Null Breaker"));
}

void tst_BoardBreakerTables::objectsGoneFirst()
{
    m_unit->installBreakers(17, {2});
    QVERIFY(m_unit->object(17));
    BoardParameterInformationModel boardTable(m_unit->data.get(), nullptr, nullptr, QStringLiteral("SFM 1"), 17);
    BreakerParameterInformationModel breakerTable(m_unit->data.get(), nullptr, nullptr, 2, 17);
    QVERIFY(!boardTable.valueList().isEmpty());
    QVERIFY(!breakerTable.valueList().isEmpty());

    m_unit->data.reset();
    QVERIFY(boardTable.valueList().isEmpty());
    QVERIFY(breakerTable.valueList().isEmpty());
    QCOMPARE(boardTable.modelStatus(), 3);
    QCOMPARE(breakerTable.modelStatus(), 3);
    breakerTable.handleChanges();
    QCOMPARE(breakerTable.modelName(), QStringLiteral("Null Breaker"));
}

QTEST_GUILESS_MAIN(tst_BoardBreakerTables)
#include "tst_boardbreakertables.moc"
