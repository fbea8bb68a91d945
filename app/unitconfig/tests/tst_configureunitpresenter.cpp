/*
 * Tests how the presenter of the unit configuration lists 23 boards, keeps one selected, and
 * answers for settings held in a store and for global data records. Qt Test runs the private slots
 * in declaration order and calls a slot ending in _data first, to supply the rows for the slot it
 * is named after. Each test builds its own UnitConfigFixture, mostly prepares the store or the
 * node records, and then lists the boards with init() or selectBoard(). Signal spies are attached
 * after that set-up, so that they count only what the step under test causes. The list is never
 * filtered, so a board's number is also its row, and the tests use the two interchangeably.
 */
#include "markingtranslator.h"
#include "unitconfigfixture.h"

#include <tablemodel.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Labels are stored under this exact spelling; customLabels() shows that a lower-case variant is
// treated as another group.
const QString LabelGroup = QStringLiteral("Unit Configurations");

// Column 0 holds the board names, column 1 the enabled marks.
QStringList rowTexts(Presenter &presenter, int column = 0)
{
    // Reads through the model interface, so the texts are those a view would show, including
    // translations and custom labels. The result is a snapshot: call it again after a change.
    QAbstractItemModel *items = presenter.items();
    QStringList texts;
    for (int row = 0; row < items->rowCount(); ++row)
        texts << items->index(row, column).data().toString();
    return texts;
}

// Gives the untranslated names in the order of the numbers passed. The table is indexed without a
// range check, so pass only 0 to 22.
QStringList boardNames(const QList<int> &boards)
{
    QStringList names;
    for (int board : boards)
        names << QString::fromLatin1(App::unitBoardNames[board]);
    return names;
}

QList<int> allBoards()
{
    QList<int> boards;
    // Boards run from 0, the system board, to 22. noValidRow() relies on the same limit when it
    // expects row 23 to be refused.
    for (int board = 0; board < 23; ++board)
        boards << board;
    return boards;
}

} // namespace

class tst_ConfigureUnitPresenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Without a presentation no user's role can be told: no writer writes,
    // but the program's own writes under a write scope.
    void noPresentationNoUserWrites();
    // Every board is listed, whatever its Enabled setting and its bus node
    // say, so that a board switched off can be switched on again; each
    // board's row says whether the configuration enables it.
    void boardList_data();
    void boardList();
    // The first listing stores an empty custom label for each board; rows
    // without a label show the translated board name.
    void labelEntriesAndTranslation();
    // A custom label renames its board's row and the title; labels of other
    // groups, or of the group in other letter case, change nothing.
    void customLabels();
    // Writing Enabled rebuilds the list: the board's mark follows, no row
    // moves and the selection stays with its board.
    void enablingKeepsSelection();
    // Only writes into a board's own group reach the details panel.
    void boardGroupWrites_data();
    void boardGroupWrites();
    // The listing mirrors the system's mains event master into the system
    // information record.
    void mainsEventMasterMirror_data();
    void mainsEventMasterMirror();
    // A node's communication neither adds a row nor moves the selection.
    void commStateChangeKeepsList();
    // Numbered settings of the store are not passed on; their roll-backs are.
    void storeSignals();
    // Before the first listing no row is valid: selections are refused and
    // every selected-board question answers for the system board or empty.
    void noValidRow();
    // QML reaches the enumerations and invokables of the registered type.
    void qmlType();
};

void tst_ConfigureUnitPresenter::boardList_data()
{
    // The list {-1} is a marker, not a node: it leaves the nodes as the fixture set them up. An
    // empty list means the opposite, that no node communicates.
    QTest::addColumn<QList<int>>("communicating");
    QTest::addColumn<QList<int>>("enabled");

    QTest::newRow("start-up, every node, nothing enabled") << QList<int>{-1} << QList<int>{};
    QTest::newRow("start-up, two enabled") << QList<int>{-1} << QList<int>{7, 18};
    QTest::newRow("start-up, every board enabled") << QList<int>{-1} << allBoards();
    QTest::newRow("no node, nothing enabled") << QList<int>{} << QList<int>{};
    QTest::newRow("no node, boards enabled") << QList<int>{} << QList<int>{7, 18};
    // Only node 25 answers and only board 7 is enabled, yet the same 23 rows are expected as in
    // the other cases.
    QTest::newRow("PBM 2 node, A side enabled") << QList<int>{25} << QList<int>{7};
}

void tst_ConfigureUnitPresenter::boardList()
{
    QFETCH(QList<int>, communicating);
    QFETCH(QList<int>, enabled);

    UnitConfigFixture fixture;
    // Silence all nodes first and then wake the listed ones, because setAllNodes() would overwrite
    // single nodes set before it.
    if (communicating != QList<int>{-1}) {
        UnitConfigFixture::setAllNodes(NodeStatusRecord::NotCommunicating);
        for (int node : communicating)
            UnitConfigFixture::setNode(node, NodeStatusRecord::Communicating);
    }
    for (int board : enabled)
        fixture.put(board, Presenter::Enabled, QStringLiteral("Yes"));
    // This comes after the loop on purpose: in the row that enables every board it replaces the
    // "Yes" just stored for board 9, which is why the expected marks below leave board 9 out.
    fixture.put(9, Presenter::Enabled, QStringLiteral("yes")); // no option: stays off

    fixture.presenter->init();
    QCOMPARE(rowTexts(*fixture.presenter), boardNames(allBoards()));
    QStringList marks;
    for (int board : allBoards()) {
        // The system board has no mark at all, not even "Not enabled". For enabled boards 7 and 18
        // this gives one empty text, two "Enabled" and 20 "Not enabled".
        marks << (board == 0                                  ? QString()
                          : enabled.contains(board) && board != 9 ? QStringLiteral("Enabled")
                                                                  : QStringLiteral("Not enabled"));
    }
    QCOMPARE(rowTexts(*fixture.presenter, 1), marks);
    // The first listing selects the system board by itself; no test step has chosen a row.
    QCOMPARE(fixture.presenter->selectedItem(), 0);
    QCOMPARE(fixture.presenter->title(), QStringLiteral("SYSTEM"));
}

void tst_ConfigureUnitPresenter::labelEntriesAndTranslation()
{
    UnitConfigFixture fixture;
    UnitConfigFixture::setAllNodes(NodeStatusRecord::NotCommunicating);
    fixture.put(17, Presenter::Enabled, QStringLiteral("Yes"));
    fixture.presenter->init();

    const QVariantMap labels = fixture.store.getCustomLabelList(LabelGroup);
    QStringList names = boardNames(allBoards());
    // A QVariantMap returns its keys in ascending order, so the names, which are in board order,
    // must be sorted before the two can be compared.
    names.sort();
    QCOMPARE(labels.keys(), names);
    for (const QVariant &label : labels)
        QVERIFY(label.toString().isEmpty());

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Lists again with the translator installed, so the row texts are looked up anew; the expected
    // texts come from the same mark() function.
    fixture.presenter->init();
    QStringList marked;
    for (const QString &name : boardNames(allBoards()))
        marked << MarkingTranslator::mark(name);
    QCOMPARE(rowTexts(*fixture.presenter), marked);
    // The store must stay as it was: its labels are keyed by the untranslated names, so listing in
    // another language may neither add entries nor rename any.
    QCOMPARE(fixture.store.getCustomLabelList(LabelGroup), labels);

    QCoreApplication::removeTranslator(&translator);
    // The translator is already gone here, so handleLanguageChanged() alone has to bring the plain
    // names back, without another init(). A view repaints only if dataChanged is emitted, hence
    // the check on the spy as well as on the texts.
    QSignalSpy changed(fixture.presenter->items(), &QAbstractItemModel::dataChanged);
    fixture.presenter->handleLanguageChanged();
    QCOMPARE(rowTexts(*fixture.presenter), boardNames(allBoards()));
    QVERIFY(!changed.isEmpty());
}

void tst_ConfigureUnitPresenter::customLabels()
{
    UnitConfigFixture fixture;
    // The label is stored before the first listing, which must keep it and not replace it with an
    // empty entry. Its key is the untranslated board name.
    fixture.store.setCustomLabel(LabelGroup, qMakePair(QStringLiteral("PBM 1 - Unit and A Side"),
                                                       QVariant(QStringLiteral("North Panel"))));
    fixture.put(18, Presenter::Enabled, QStringLiteral("Yes"));
    fixture.selectBoard(5);
    QStringList rows = boardNames(allBoards());
    rows[5] = QStringLiteral("North Panel");
    QCOMPARE(rowTexts(*fixture.presenter), rows);
    // The title shows the label in capitals, while the row keeps its letters as typed.
    QCOMPARE(fixture.presenter->title(), QStringLiteral("NORTH PANEL"));

    // A new label reaches the shown row at once.
    fixture.store.setCustomLabel(LabelGroup, qMakePair(QStringLiteral("SFM 2"), QVariant(QStringLiteral("Feeds"))));
    QCOMPARE(rowTexts(*fixture.presenter).at(18), QStringLiteral("Feeds"));

    // Other groups leave the rows alone, even when only the case differs.
    fixture.store.setValue(LabelGroup, QStringLiteral("CustomLabels"),
                           QVariantMap{{QStringLiteral("SFM 2"), QStringLiteral("Elsewhere")}});
    // Attached after the store writes above, so that the count covers just the two direct handler
    // calls below.
    QSignalSpy changed(fixture.presenter->items(), &QAbstractItemModel::dataChanged);
    fixture.presenter->handleLabelChanged(QStringLiteral("unit configurations"));
    fixture.presenter->handleLabelChanged(QStringLiteral("Settings"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rowTexts(*fixture.presenter).at(18), QStringLiteral("Feeds"));
}

void tst_ConfigureUnitPresenter::enablingKeepsSelection()
{
    UnitConfigFixture fixture;
    UnitConfigFixture::setAllNodes(NodeStatusRecord::NotCommunicating);
    for (int board : {1, 2, 3})
        fixture.put(board, Presenter::Enabled, QStringLiteral("Yes"));
    fixture.presenter->init();
    // Must follow init(), since a selection made before the first listing is refused.
    fixture.presenter->setSelectedItem(3);
    // value() returns an empty string for a row that does not exist, so a list that came out too
    // short fails the comparison instead of stopping on an assertion.
    const auto mark = [&fixture](int board) { return rowTexts(*fixture.presenter, 1).value(board); };

    // Writes to the store directly, not through the presenter, so the presenter has to notice the
    // change by itself.
    const auto enable = [&fixture](int board, bool on) {
        fixture.store.setValue(Presenter::settingGroup(Presenter::UnitBoards(board), Presenter::Enabled),
                               Presenter::settingKey(Presenter::Enabled), on ? QStringLiteral("Yes") : QStringLiteral("No"));
    };
    QSignalSpy selection(fixture.presenter.get(), &Presenter::selectedItemChanged);
    enable(7, true);
    QCOMPARE(mark(7), QStringLiteral("Enabled"));
    // The signal is expected although the selected row stays the same: after the list is rebuilt,
    // whoever shows the selection must read it again.
    QVERIFY(!selection.isEmpty());

    // Another board, then the selected one, switched off and on again.
    for (int board : {1, 3}) {
        // Empties the spy so that signals from an earlier write cannot satisfy the check that
        // follows switching the board off.
        selection.clear();
        enable(board, false);
        QCOMPARE(rowTexts(*fixture.presenter), boardNames(allBoards()));
        QCOMPARE(mark(board), QStringLiteral("Not enabled"));
        // Row and board are both checked, because a rebuild could restore the row number and still
        // lose the board behind it, or the reverse. Row 3 belongs to START_XFM.
        QCOMPARE(fixture.presenter->selectedItem(), 3);
        QCOMPARE(fixture.presenter->selectedBoard(), Presenter::START_XFM);
        QVERIFY(!selection.isEmpty());
        enable(board, true);
        QCOMPARE(mark(board), QStringLiteral("Enabled"));
        QCOMPARE(fixture.presenter->selectedBoard(), Presenter::START_XFM);
    }
    QCOMPARE(fixture.presenter->title(), QStringLiteral("XFM 1"));
}

void tst_ConfigureUnitPresenter::boardGroupWrites_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("emits");

    const QString pbm1 = QStringLiteral("PBM 1 - Unit and A Side");
    // This is the one row expected to emit: the group is exactly the name of board 5, which the
    // test selects.
    QTest::newRow("selected board") << pbm1 << "BoardName" << 1;
    // The group starts with the selected board's name but has a path after it, so a prefix match
    // would be wrong here. The next row repeats this with the key "Enabled", which must not be
    // taken for the board's own setting.
    QTest::newRow("selected board, breaker group") << pbm1 + "/PanelBranchBreakers/4" << "BreakerLabel" << 0;
    QTest::newRow("selected board, Enabled of a breaker") << pbm1 + "/PanelBranchBreakers/4" << "Enabled" << 0;
    QTest::newRow("other board") << "SYSTEM" << "Frequency" << 0;
    // Group names are compared with regard to letter case, so this counts as a different group.
    QTest::newRow("letter case") << "pbm 1 - unit and a side" << "BoardName" << 0;
    QTest::newRow("not a board") << "All" << "Language" << 0;
}

void tst_ConfigureUnitPresenter::boardGroupWrites()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(int, emits);

    UnitConfigFixture fixture;
    fixture.selectBoard(5);
    QCOMPARE(fixture.presenter->selectedBoard(), Board(5));
    QSignalSpy selection(fixture.presenter.get(), &Presenter::selectedItemChanged);
    // Removed rows would show that the list was rebuilt. None of these writes may cause that, not
    // even the one to the selected board.
    QSignalSpy reset(fixture.presenter->items(), &QAbstractItemModel::rowsRemoved);
    fixture.store.setValue(group, key, QStringLiteral("x"));
    // The count is exact, so a single write that notified twice would fail too.
    QCOMPARE(selection.count(), emits);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(fixture.presenter->selectedBoard(), Board(5));
}

void tst_ConfigureUnitPresenter::mainsEventMasterMirror_data()
{
    // An invalid QVariant means that nothing is stored, so the presenter has to fall back on the
    // default.
    QTest::addColumn<QVariant>("master");
    QTest::addColumn<int>("word");

    QTest::newRow("default") << QVariant() << 0;
    // The word is the position of the name among the setting's options, counted from 0 for "All
    // Boards". "SFM 6" therefore gives 13, the same index that qmlType() gets from
    // optionForValue().
    QTest::newRow("XFM 1") << QVariant(QStringLiteral("XFM 1")) << 1;
    QTest::newRow("PBM 2") << QVariant(QStringLiteral("PBM 2")) << 3;
    QTest::newRow("SFM 6") << QVariant(QStringLiteral("SFM 6")) << 13;
    // Held as none of its options: read as the default, "All Boards".
    QTest::newRow("no option") << QVariant(QStringLiteral("sfm 6")) << 0;
}

void tst_ConfigureUnitPresenter::mainsEventMasterMirror()
{
    QFETCH(QVariant, master);
    QFETCH(int, word);

    UnitConfigFixture fixture;
    SystemInfoRecord info;
    // No row expects 77, so a record that the listing left untouched cannot pass, not even where 0
    // is expected.
    info.mainsEventMaster = 77;
    qstrcpy(info.serialNumber, "SN-1");
    GblDataWriteSystemInfoRecord(&info);
    if (master.isValid())
        fixture.put(0, Presenter::MainsEventMaster, master);

    fixture.presenter->init();
    SystemInfoRecord stored;
    GblDataReadSystemInfoRecord(&stored);
    QCOMPARE(int(stored.mainsEventMaster), word);
    // The serial number must survive: the mirror may change its own field but must keep the rest
    // of the record.
    QCOMPARE(QByteArray(stored.serialNumber), QByteArray("SN-1"));
    QCOMPARE(int(stored.counter), int(info.counter) + 1);
}

void tst_ConfigureUnitPresenter::commStateChangeKeepsList()
{
    UnitConfigFixture fixture;
    UnitConfigFixture::setAllNodes(NodeStatusRecord::NotCommunicating);
    fixture.selectBoard(7);
    QCOMPARE(rowTexts(*fixture.presenter), boardNames(allBoards()));
    QSignalSpy selection(fixture.presenter.get(), &Presenter::selectedItemChanged);

    UnitConfigFixture::setNode(24, NodeStatusRecord::Communicating);
    // The node's record is changed before the signal is emitted by hand, so a handler that reads
    // the node's state would find the new one.
    Q_EMIT fixture.dataModel->commStateChanged(24);
    QCOMPARE(rowTexts(*fixture.presenter), boardNames(allBoards()));
    QCOMPARE(fixture.presenter->selectedBoard(), Board(7));
    QCOMPARE(selection.count(), 0);
}

void tst_ConfigureUnitPresenter::storeSignals()
{
    UnitConfigFixture fixture;
    QSignalSpy changed(fixture.presenter.get(), &Presenter::settingChanged);
    QSignalSpy rolledBack(fixture.presenter.get(), &Presenter::settingRolledBack);
    // Both signals are emitted by hand with no value behind them. Different numbers, 5 and 6, show
    // which one was passed on.
    Q_EMIT fixture.store.settingChanged(5);
    Q_EMIT fixture.store.settingRolledBack(6);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rolledBack.count(), 1);
    QCOMPARE(rolledBack.at(0).at(0).toInt(), 6);
}

void tst_ConfigureUnitPresenter::noValidRow()
{
    UnitConfigFixture fixture;
    // Board 0 is the system board. The value is stored without calling init(), so the questions
    // below are answered while the list is still empty.
    fixture.put(0, Presenter::Frequency, QStringLiteral("50 Hz"));
    Presenter &presenter = *fixture.presenter;
    QSignalSpy selection(&presenter, &Presenter::selectedItemChanged);

    // The expected warning has to be announced before the call that causes it; the test also fails
    // if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot select row 2")));
    presenter.setSelectedItem(2);
    QCOMPARE(presenter.selectedItem(), 0);
    QCOMPARE(selection.count(), 0);

    // No board is named and none is selected, so the answer comes from the system board, where the
    // value was stored above.
    QCOMPARE(presenter.settingValue(Presenter::Frequency), QVariant(QStringLiteral("50 Hz")));
    QCOMPARE(presenter.optionsForSetting(Presenter::Frequency).size(), 2);
    QCOMPARE(presenter.maximumValue(Presenter::NumPanelBoardPoles), 12.0);
    QCOMPARE(presenter.title(), QString());
    QVERIFY(presenter.detailsModel().isEmpty());
    QCOMPARE(presenter.lastValidationResults(), QString());
    // Board -1 and board 23 lie just outside the range at either end; both must give an empty
    // text.
    QCOMPARE(presenter.lastValidationResults(Board(-1)), QString());
    QCOMPARE(presenter.lastValidationResults(Board(23)), QString());

    presenter.init();
    // After init() the rows are 0 to 22, so 23 is the first one refused, and the selection stays
    // on the system board.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot select row 23")));
    presenter.setSelectedItem(23);
    QCOMPARE(presenter.selectedItem(), 0);
    // This counts the entries in the system board's details, not the rows of the board list, which
    // number 23.
    QCOMPARE(presenter.detailsModel().size(), 22);
}

void tst_ConfigureUnitPresenter::qmlType()
{
    UnitConfigFixture fixture;
    fixture.presenter->init();
    // Declared after the fixture and so destroyed before it: the engine never outlives the
    // presenter that its context refers to.
    QQmlEngine engine;
    QList<QQmlError> warnings;
    // An error in a QML binding does not stop the object from being created; it only appears as a
    // warning. They are collected here and must be empty at the end.
    connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError> &w) { warnings += w; });
    engine.rootContext()->setContextProperty(QStringLiteral("configureUnit"), fixture.presenter.get());

    QQmlComponent component(&engine);
    // Enumeration values are read through the type name and methods are called on the context
    // property, so both the type registration and the object are exercised. The properties take
    // the results out to C++.
    component.setData("import QtQml 2.15\n"
                      "import App 1.0\n"
                      "QtObject {\n"
                      "    property int startPbm: ConfigureUnitPresenter.START_PBM\n"
                      "    property int unusedCt: ConfigureUnitPresenter.UnusedCT\n"
                      "    property int offset: configureUnit.getBreakerSettingOffset(ConfigureUnitPresenter.START_SFM, 12)\n"
                      "    property bool panel: configureUnit.isPanelBoard(6)\n"
                      "    property var frequencies: configureUnit.optionsForSetting(ConfigureUnitPresenter.Frequency)\n"
                      "    property var crossOptions: configureUnit.optionsForSetting(ConfigureUnitPresenter.CTCrossConfig, [])\n"
                      "    property var boardOptions: configureUnit.optionsForSetting(6, 458)\n"
                      "    property var option: configureUnit.valueForOption(ConfigureUnitPresenter.Frequency, 1)\n"
                      "    property int index: configureUnit.optionForValue(ConfigureUnitPresenter.MainsEventMaster, \"SFM 6\")\n"
                      "    property bool headerReadOnly: configureUnit.readOnly(9)\n"
                      "    property var label: configureUnit.settingLabel(1)\n"
                      "    property real propertyWidth: configureUnit.propertyWidth\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/inline.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // The caller owns what create() returns, and it is null on failure, so it is checked before
    // any property is read.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    // START_PBM is 5, the number of the first PBM board, which other tests here select as board 5.
    QCOMPARE(object->property("startPbm").toInt(), 5);
    QCOMPARE(object->property("unusedCt").toInt(), 127);
    QCOMPARE(object->property("offset").toInt(), 4134);
    QCOMPARE(object->property("panel").toBool(), true);
    QCOMPARE(object->property("frequencies").toStringList(), (QStringList{QStringLiteral("50 Hz"), QStringLiteral("60 Hz")}));
    QCOMPARE(object->property("crossOptions").toStringList(), (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
    QCOMPARE(object->property("boardOptions").toStringList().size(), 52);
    // Option indexes start at 0, so index 1 is the second entry of the frequency list checked
    // above.
    QCOMPARE(object->property("option").toString(), QStringLiteral("60 Hz"));
    QCOMPARE(object->property("index").toInt(), 13);
    QCOMPARE(object->property("headerReadOnly").toBool(), true);
    QCOMPARE(object->property("label").toString(), QStringLiteral("COV Level"));
    QCOMPARE(object->property("propertyWidth").toDouble(), 0.53);
    // value(0) yields a default error when the list is empty, so the message can be built even
    // when there is no warning.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));

    QQmlComponent create(&engine);
    create.setData("import App 1.0\nConfigureUnitPresenter {}\n", QUrl(QStringLiteral("qrc:/create.qml")));
    // The type can be imported for its enumerations but not created in QML. The error is already
    // there after setData(), without a call to create().
    QVERIFY(create.isError());
    QVERIFY2(create.errorString().contains(QLatin1String("Cannot Instance Presentation Layer")),
             qPrintable(create.errorString()));
}

void tst_ConfigureUnitPresenter::noPresentationNoUserWrites()
{
    UnitConfigFixture f;
    // Drops the fixture's noUser object first; from here on a plain write through the presenter is
    // refused.
    f.noUser.reset();
    const QVariant before = f.read(Presenter::SYSTEM, Presenter::BoardName);
    // Given as a plain string, the text must match the whole warning, unlike the patterns used in
    // noValidRow().
    QTest::ignoreMessage(QtWarningMsg, "changing the unit configuration refused: it needs the service role");
    f.presenter->setSettingValue(Presenter::SYSTEM, Presenter::BoardName, QStringLiteral("Nobody's"));
    QCOMPARE(f.read(Presenter::SYSTEM, Presenter::BoardName), before);
    {
        // The permission lasts as long as this object, so the braces limit it to the one write.
        // The value is read after the scope has ended, to show that it stays stored.
        const Presenter::WriteScope own(*f.presenter);
        f.presenter->setSettingValue(Presenter::SYSTEM, Presenter::BoardName, QStringLiteral("The program's"));
    }
    QCOMPARE(f.read(Presenter::SYSTEM, Presenter::BoardName), QVariant(QStringLiteral("The program's")));
}

// The .moc include has to follow the class, because a class with Q_OBJECT that is declared in a
// .cpp file gets its meta-object code from there.
QTEST_MAIN(tst_ConfigureUnitPresenter)
#include "tst_configureunitpresenter.moc"
