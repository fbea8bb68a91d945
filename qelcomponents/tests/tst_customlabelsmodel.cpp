/*
 * Checks how typed labels of a tree model are recorded, saved to XML and loaded again, and that
 * refused files leave them alone. Each test starts from the same small tree, built in init() over
 * an emptied data folder, and finds its cells by id path through find(). A label can be seen in
 * two places, the cell of the label column and the record behind label() and customLabels(), and
 * several tests depend on the two differing. Loads of hostile or crowded input go through
 * loadOverKeptLabel(), which runs them in a bounded child and brings the outcome back as text.
 */
#include "customlabelsfuzzer.h"
#include "customlabelsmodel.h"
#include "boundedchild.h"
#include "crowdedxml.h"
#include "entityxml.h"
#include "fuzzcorpus.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QStandardPaths>
#include <QtTest>

using TestFiles::EntityDeclarations;

namespace {

QVariantMap column(const char *name)
{
    return {{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("type"), QStringLiteral("text")}};
}

// Leaves out "items" for a leaf and sets no label, so the label cells of kRows start empty.
QVariantMap row(const QString &id, const QString &text, const QVariantList &items = {})
{
    QVariantMap map{{QStringLiteral("id"), id}, {QStringLiteral("text"), text}};
    if (!items.isEmpty())
        map.insert(QStringLiteral("items"), items);
    return map;
}

// Columns id, text, label. Variables: pump (top level), unit/fan, unit/sub/valve, unit/sub/heater.
const QVariantList kColumns{column("id"), column("text"), column("label")};
// The order matters: below "sub" the rows are 0 valve, 1 heater and 2 door, which multiRowChange()
// reaches by number.
const QVariantList kRows{
    row("pump", "Pump"),
    row("unit", "Unit", {row("fan", "Fan"),
                         row("sub", "Sub", {row("valve", "Valve"), row("heater", "Heater"), row("door", "Door")})})};

// Walks down one level per id, comparing the text of column 0, and returns the cell of the wanted
// column in the last row found. {"unit", "sub", "valve"} with column 2 goes through rows 1, 1 and
// 0. An unknown id or an empty path gives an invalid index.
QModelIndex find(const CustomLabelsModel &model, const QStringList &path, int column)
{
    QModelIndex parent;
    QModelIndex found;
    for (const QString &id : path) {
        found = QModelIndex();
        for (int r = 0; r < model.rowCount(parent); ++r) {
            if (model.index(r, 0, parent).data().toString() == id) {
                found = model.index(r, 0, parent);
                break;
            }
        }
        if (!found.isValid())
            return {};
        parent = found;
    }
    return found.sibling(found.row(), column);
}

// Points to the test location only after initTestCase() has switched on test mode. init() and
// cleanup() delete this folder, so without that switch they would remove the user's real data.
QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace

// QtTest runs init() and cleanup() around each data row as well as each plain test, so rows share
// neither a model nor files in the data folder.
class tst_CustomLabelsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Ids are paths from the top; only leaf rows are variables.
    void indexAndLabels();
    // An unknown id or label field leaves the model without custom labels.
    void unknownFields();
    // Filling again, in any form, forgets the rows of the earlier fill and
    // records none of the filled texts as labels.
    void refill_data();
    void refill();
    // Edits of the label column are recorded; an empty label removes one.
    void editsAreRecorded();
    // Only changes announced with the edit role first are recorded.
    void announcedRoles_data();
    void announcedRoles();
    // A change of several rows records each row.
    void multiRowChange();
    // Saving and loading restores every label, also with XML special characters.
    void saveLoadRoundTrip();
    // The file has the documented layout.
    void fileLayout();
    // Broken, missing or odd files change nothing and are logged by name.
    void badFiles_data();
    void badFiles();
    // Each hostile file is refused for its document type, naming the file
    // and keeping the labels, in a child whose memory may grow by a few
    // hundred MB.
    void hostileFiles_data();
    void hostileFiles();
    // A file of the byte bound whose document would be far larger than
    // any labels file, or far slower to read, is refused, naming the file
    // and keeping the labels, in a child of bounded memory and time.
    void crowdedFiles_data();
    void crowdedFiles();
    // A file with a bare document type is read; one that declares
    // entities, however small, is refused and keeps the labels.
    void documentTypes();
    // The current folder's data/ is the fallback for loading.
    void loadsFromCurrentFolderFallback();
    // A save that cannot complete leaves the old file whole.
    void failedSaveKeepsOldFile();
    // A save that cannot replace its target leaves no stray file behind.
    void failedSaveLeavesNoTemporary();
    // File names that would leave the data folder are refused.
    void refusesPaths();
    // The fuzzer's check over good and broken files and the reproducer of a
    // stack overflow.
    void fuzzerCheck_data();
    void fuzzerCheck();
    // The fuzzer's check over every file of its corpus.
    void corpus_data();
    void corpus();

private:
    // Writes input as the labels file over a model holding "Kept" for the fan,
    // loads it under the memory and time bound and checks that it was refused
    // with the kept label untouched.
    void loadOverKeptLabel(const QByteArray &input, TestFiles::BoundedRun *run);
    // The tester watches the model, so it is declared after it and destroyed before it.
    std::unique_ptr<CustomLabelsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_CustomLabelsModel::initTestCase()
{
    // Must come before the first call of dataDir(), which init() makes.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_CustomLabelsModel::init()
{
    // Clears what an interrupted earlier run may have left, since a stray labels.xml would change
    // tests that expect no file.
    QDir(dataDir()).removeRecursively();
    QVERIFY(QDir().mkpath(dataDir()));
    m_model = std::make_unique<CustomLabelsModel>();
    // Attached before the fill, so the signals of initModel() are checked as well.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get());
    m_model->initModel(kColumns, kRows, QVariant(), QStringLiteral("id"), QStringLiteral("label"));
}

void tst_CustomLabelsModel::cleanup()
{
    // The tester goes first, while the model it watches still exists.
    m_tester.reset();
    m_model.reset();
    QDir(dataDir()).removeRecursively();
    // loadsFromCurrentFolderFallback() creates this folder; left in place, it would feed later
    // loads that find no file in the data folder.
    QDir(QDir::currentPath() + QStringLiteral("/data")).removeRecursively();
}

void tst_CustomLabelsModel::indexAndLabels()
{
    // The column numbers are the places of the "id" and "label" fields in kColumns.
    QCOMPARE(m_model->idColumn(), 0);
    QCOMPARE(m_model->labelColumn(), 2);
    // With no label typed, a variable answers with the last part of its path, which is its own id.
    QCOMPARE(m_model->label(QStringLiteral("pump")), QStringLiteral("pump"));
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/valve")), QStringLiteral("valve"));
    QCOMPARE(m_model->label(QStringLiteral("unit")), QString());   // a group, not a variable
    // The last part alone is no path from the top, so it names no variable.
    QCOMPARE(m_model->label(QStringLiteral("valve")), QString());
    // The result ends in a slash, ready to be put before the id of a child row.
    QCOMPARE(m_model->getParentId(find(*m_model, {"unit", "sub", "valve"}, 0)), QStringLiteral("unit/sub/valve/"));
    QCOMPARE(m_model->getParentId(QModelIndex()), QString());
}

void tst_CustomLabelsModel::unknownFields()
{
    CustomLabelsModel model;
    QAbstractItemModelTester tester(&model);
    // kColumns has no "key" field, so the id column stays at -1 and no row becomes a variable.
    model.initModel(kColumns, kRows, QVariant(), QStringLiteral("key"), QStringLiteral("label"));
    QCOMPARE(model.idColumn(), -1);
    QCOMPARE(model.label(QStringLiteral("pump")), QString());
    // Saving must report failure here and must not create a file.
    QVERIFY(!model.saveModelData(QStringLiteral("labels.xml")));
    QVERIFY(!QFile::exists(dataDir() + QStringLiteral("/labels.xml")));
}

void tst_CustomLabelsModel::refill_data()
{
    // The text only picks a branch in refill(); "qml" is the one that falls through to the last
    // else.
    QTest::addColumn<QString>("form");
    QTest::newRow("five arguments") << "five";
    QTest::newRow("three arguments") << "three";
    QTest::newRow("two arguments") << "two";
    QTest::newRow("three arguments from QML") << "qml";
}

void tst_CustomLabelsModel::refill()
{
    QFETCH(QString, form);
    // Typed before the refill, so there is a recorded label that has to survive it.
    QVERIFY(m_model->setData(find(*m_model, {"unit", "fan"}, 2), QStringLiteral("Blower")));

    // No pump any more, and a label text that is no typed label.
    QVariantMap fan = row("fan", "Fan");
    fan.insert(QStringLiteral("label"), QStringLiteral("Filled"));
    const QVariantList rows{row("unit", "Unit", {fan, row("door", "Door")}), row("tank", "Tank")};
    if (form == QLatin1String("five")) {
        m_model->initModel(kColumns, rows, QVariant(), QStringLiteral("id"), QStringLiteral("label"));
    } else if (form == QLatin1String("three")) {
        // The shorter forms name no id or label field; the checks below expect columns 0 and 2
        // from them too.
        m_model->initModel(kColumns, rows, QVariant());
    } else if (form == QLatin1String("two")) {
        m_model->initModel(kColumns, rows);
    } else {
        // Here the lists and the null pass through QML's own conversion before they reach
        // initModel().
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("labels"), m_model.get());
        engine.rootContext()->setContextProperty(QStringLiteral("columns"), kColumns);
        engine.rootContext()->setContextProperty(QStringLiteral("rows"), rows);
        QQmlExpression call(engine.rootContext(), nullptr,
                            QStringLiteral("labels.initModel(columns, rows, null)"));
        call.evaluate();
        // An error raised by the call shows up only in the expression, not as a C++ failure.
        QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
    }

    QCOMPARE(m_model->idColumn(), 0);
    QCOMPARE(m_model->labelColumn(), 2);
    // The cell and the record part ways here: the cell shows the filled "Filled", while the record
    // still holds the typed "Blower" and nothing for the other rows.
    QCOMPARE(find(*m_model, {"unit", "fan"}, 2).data().toString(), QStringLiteral("Filled"));
    QCOMPARE(m_model->customLabels(), (QHash<QString, QString>{{QStringLiteral("unit/fan"), QStringLiteral("Blower")}}));
    // Rows of the first fill that are gone: no standard text any more.
    QCOMPARE(m_model->label(QStringLiteral("pump")), QString());
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/valve")), QString());
    // New and remaining leaf rows without a typed label answer with their id again.
    QCOMPARE(m_model->label(QStringLiteral("tank")), QStringLiteral("tank"));
    QCOMPARE(m_model->label(QStringLiteral("unit/door")), QStringLiteral("door"));

    // Loading labels of vanished rows only records them.
    QFile file(dataDir() + QStringLiteral("/labels.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "pump" and "unit/sub/heater" have no row after the refill, while "tank" has one, so the file
    // mixes both cases.
    file.write("<DataModel><VariableDef id=\"pump\" label=\"P\"/><VariableDef id=\"unit/sub/heater\" label=\"H\"/>"
               "<VariableDef id=\"tank\" label=\"T\"/></DataModel>");
    // Closing flushes the buffered bytes, so the load below sees the whole file.
    file.close();
    QVERIFY(m_model->loadModelData(QStringLiteral("labels.xml")));
    // label() now answers for a row that does not exist, as the record alone is enough. For "tank"
    // the load also has to fill the cell.
    QCOMPARE(m_model->label(QStringLiteral("pump")), QStringLiteral("P"));
    QCOMPARE(find(*m_model, {"tank"}, 2).data().toString(), QStringLiteral("T"));

    // Edits are still recorded after the fill.
    QVERIFY(m_model->setData(find(*m_model, {"unit", "door"}, 2), QStringLiteral("Hatch")));
    QCOMPARE(m_model->label(QStringLiteral("unit/door")), QStringLiteral("Hatch"));
}

void tst_CustomLabelsModel::editsAreRecorded()
{
    const QModelIndex valve = find(*m_model, {"unit", "sub", "valve"}, 2);
    QVERIFY(m_model->setData(valve, QStringLiteral("Main valve")));
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/valve")), QStringLiteral("Main valve"));
    QVERIFY(m_model->setData(find(*m_model, {"pump"}, 2), QStringLiteral("Pump 1")));
    QCOMPARE(m_model->label(QStringLiteral("pump")), QStringLiteral("Pump 1"));

    // An empty text takes the record away, so label() falls back to the id and the saved file must
    // not mention the valve at all, not even with an empty label.
    QVERIFY(m_model->setData(valve, QString()));
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/valve")), QStringLiteral("valve"));
    QVERIFY(m_model->saveModelData(QStringLiteral("labels.xml")));
    QFile file(dataDir() + QStringLiteral("/labels.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains("Pump 1"));
    // The id path would contain "valve" too, so this catches an entry written with an empty label.
    QVERIFY(!content.contains("valve"));
}

void tst_CustomLabelsModel::announcedRoles_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("edit role") << QVector<int>{Qt::EditRole} << true;
    QTest::newRow("edit role first") << QVector<int>{Qt::EditRole, Qt::DisplayRole} << true;
    // In Qt an empty role list means that any role may have changed; this model still records
    // nothing for it.
    QTest::newRow("no roles") << QVector<int>{} << false;
    QTest::newRow("display role first") << QVector<int>{Qt::DisplayRole, Qt::EditRole} << false;
}

void tst_CustomLabelsModel::announcedRoles()
{
    QFETCH(QVector<int>, roles);
    QFETCH(bool, recorded);
    const QModelIndex fan = find(*m_model, {"unit", "fan"}, 2);
    // Store the text without announcing it, then announce it by hand.
    QVERIFY(m_model->qel::TreeDataModel::setData(fan, QStringLiteral("Blower"), Qt::EditRole));
    // Emitting the signal by hand gives the test control over the role list, which setData() would
    // otherwise choose.
    Q_EMIT m_model->dataChanged(fan, fan, roles);
    // When nothing is recorded, label() still gives the id "fan", although the cell already holds
    // "Blower".
    QCOMPARE(m_model->label(QStringLiteral("unit/fan")), recorded ? QStringLiteral("Blower") : QStringLiteral("fan"));
}

void tst_CustomLabelsModel::multiRowChange()
{
    const QModelIndex valve = find(*m_model, {"unit", "sub", "valve"}, 2);
    const QStringList labels{"V", "H", "D"};
    // The qualified call stores the texts through the base class, leaving the recording to the
    // single signal below.
    for (int i = 0; i < 3; ++i)
        m_model->qel::TreeDataModel::setData(valve.sibling(i, 2), labels.at(i), Qt::EditRole);
    // One signal spans rows 0 to 2 and columns 0 to 2. Handling just its top left cell would miss
    // the label column and the labels "H" and "D".
    Q_EMIT m_model->dataChanged(valve.sibling(0, 0), valve.sibling(2, 2), {Qt::EditRole});
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/valve")), QStringLiteral("V"));
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/heater")), QStringLiteral("H"));
    QCOMPARE(m_model->label(QStringLiteral("unit/sub/door")), QStringLiteral("D"));
}

void tst_CustomLabelsModel::saveLoadRoundTrip()
{
    // Holds the characters XML must escape, and "%1", which would be replaced if the text ever
    // went through QString::arg() as a pattern.
    const QString special = QStringLiteral("A & B <\"x\"> %1 'q'");
    m_model->setData(find(*m_model, {"pump"}, 2), QStringLiteral("Pump 1"));
    m_model->setData(find(*m_model, {"unit", "sub", "heater"}, 2), special);
    // A letter outside ASCII shows that writing and reading agree on the encoding.
    m_model->setData(find(*m_model, {"unit", "fan"}, 2), QStringLiteral("Lüfter"));
    QVERIFY(m_model->saveModelData(QStringLiteral("labels.xml")));

    // A second model with the same rows holds no labels yet, so what it shows after loading can
    // come only from the file.
    CustomLabelsModel reloaded;
    QAbstractItemModelTester tester(&reloaded);
    reloaded.initModel(kColumns, kRows, QVariant(), QStringLiteral("id"), QStringLiteral("label"));
    QVERIFY(reloaded.loadModelData(QStringLiteral("labels.xml")));
    QCOMPARE(reloaded.customLabels(), m_model->customLabels());
    QCOMPARE(reloaded.label(QStringLiteral("unit/sub/heater")), special);
    // Checks the cell besides the record, since loading has to update both.
    QCOMPARE(find(reloaded, {"unit", "sub", "heater"}, 2).data().toString(), special);
    QCOMPARE(find(reloaded, {"unit", "fan"}, 2).data().toString(), QStringLiteral("Lüfter"));
    // The valve has no entry in the file, so its cell stays empty instead of taking the fallback
    // id.
    QCOMPARE(find(reloaded, {"unit", "sub", "valve"}, 2).data().toString(), QString());

    // Later edits after a load are still recorded.
    reloaded.setData(find(reloaded, {"pump"}, 2), QString());
    // Clearing a loaded label works like clearing a typed one: the id comes back.
    QCOMPARE(reloaded.label(QStringLiteral("pump")), QStringLiteral("pump"));
}

void tst_CustomLabelsModel::fileLayout()
{
    m_model->setData(find(*m_model, {"unit", "sub", "valve"}, 2), QStringLiteral("Pump 1"));
    QVERIFY(m_model->saveModelData(QStringLiteral("labels.xml")));
    QFile file(dataDir() + QStringLiteral("/labels.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compares byte by byte, so tabs, the separate closing tag and the final newline are all part
    // of the layout.
    QCOMPARE(file.readAll(),
             QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DataModel>\n"
                        "\t<VariableDef id=\"unit/sub/valve\" label=\"Pump 1\"></VariableDef>\n</DataModel>\n"));
}

void tst_CustomLabelsModel::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");   // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fanLabel");
    QTest::newRow("missing file") << QByteArray() << "No custom labels file .*labels\\.xml" << "Kept";
    // The entry for the fan is complete and the error comes after it. Since "Kept" must survive,
    // labels may be applied only once the whole file has parsed.
    QTest::newRow("malformed")
        << QByteArray("<DataModel><VariableDef id=\"unit/fan\" label=\"X\"></DataModel")
        << "Malformed custom labels file .*labels\\.xml" << "Kept";
    // The file is well formed, so no message is expected; an entry without a label attribute must
    // not clear the fan's label.
    QTest::newRow("no label attribute")
        << QByteArray("<Other><x><VariableDef id=\"unit/fan\"/></x><VariableDef id=\"pump\" label=\"P\"/></Other>")
        << QString() << "Kept";
    QFile deep(QStringLiteral(SRCDIR "/data/deep-nesting.xml"));
    // Checked here because empty content would turn this row into the missing file case.
    QVERIFY(deep.open(QIODevice::ReadOnly));
    QTest::newRow("nested too deep") << deep.readAll() << "Malformed custom labels file .*labels\\.xml" << "Kept";
    QFile invalidByte(QStringLiteral(SRCDIR "/data/invalid-byte-then-deep.xml"));
    QVERIFY(invalidByte.open(QIODevice::ReadOnly));
    QTest::newRow("invalid byte, then nested too deep")
        << invalidByte.readAll() << "Malformed custom labels file .*labels\\.xml" << "Kept";
    // The refusal text is escaped because it becomes part of a pattern, where its special
    // characters would otherwise act as operators.
    const QString declares = "Malformed custom labels file .*labels\\.xml \\(line 1: "
        + QRegularExpression::escape(TestFiles::documentTypeRefusal()) + "\\)";
    QTest::newRow("entities after an external DTD, 60000 deep")
        << TestFiles::entityNestedXml(EntityDeclarations::AfterExternalDtd, 60000) << declares << "Kept";
    QTest::newRow("entities of an external DTD only, 60000 deep")
        << TestFiles::entityNestedXml(EntityDeclarations::ExternalDtdOnly, 60000) << declares << "Kept";
    QTest::newRow("internal entities, 60000 deep")
        << TestFiles::entityNestedXml(EntityDeclarations::Internal, 60000) << declares << "Kept";
    // The text of &fan; would have to come from the external DTD. The entry for the pump before it
    // is fine, yet the whole file is refused.
    QTest::newRow("label from an external DTD")
        << QByteArray("<!DOCTYPE DataModel SYSTEM \"labels.dtd\"><DataModel>"
                      "<VariableDef id=\"pump\" label=\"P\"/><VariableDef id=\"unit/fan\" label=\"&fan;\"/>"
                      "</DataModel>")
        << "Malformed custom labels file .*labels\\.xml" << "Kept";
    // Entries count at any depth and below a root of any name, so this one replaces "Kept".
    QTest::newRow("nested, other root")
        << QByteArray("<Other><x><VariableDef id=\"unit/fan\" label=\"Nested\"/></x></Other>") << QString() << "Nested";
}

void tst_CustomLabelsModel::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, fanLabel);
    // A label other than the id "fan" and the texts in the files tells a kept label from a lost or
    // replaced one.
    m_model->setData(find(*m_model, {"unit", "fan"}, 2), QStringLiteral("Kept"));
    // The file object closes at the end of this block, so its bytes are written before the load.
    if (!content.isEmpty()) {
        QFile file(dataDir() + QStringLiteral("/labels.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A missing file is reported as information, a broken one as a warning. QtTest fails the row
    // if the announced message never comes.
    if (!message.isEmpty())
        QTest::ignoreMessage(content.isEmpty() ? QtInfoMsg : QtWarningMsg, QRegularExpression(message));
    m_model->loadModelData(QStringLiteral("labels.xml"));
    QCOMPARE(m_model->label(QStringLiteral("unit/fan")), fanLabel);
}

void tst_CustomLabelsModel::loadOverKeptLabel(const QByteArray &input, TestFiles::BoundedRun *run)
{
    m_model->setData(find(*m_model, {"unit", "fan"}, 2), QStringLiteral("Kept"));
    QFile file(dataDir() + QStringLiteral("/labels.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(input);
    // The bytes must have left the buffer before the child reads the file.
    file.close();
    *run = TestFiles::runBounded([this] {
        // The load changes the model in the child, so its result and the label travel back as one
        // text, such as "refused|Kept".
        const bool loaded = m_model->loadModelData(QStringLiteral("labels.xml"));
        return (loaded ? QStringLiteral("loaded|") : QStringLiteral("refused|"))
            + m_model->label(QStringLiteral("unit/fan"));
    });
    // A failed check returns from this helper alone, so callers must ask
    // QTest::currentTestFailed() before they go on.
    QVERIFY2(run->failure.isEmpty(), qPrintable(run->failure));
    qInfo("refused in %s", qPrintable(run->usage()));
    // Covers both promises at once: loadModelData() returned false and the fan's label is
    // unchanged.
    QCOMPARE(run->result, QStringLiteral("refused|Kept"));
}

void tst_CustomLabelsModel::hostileFiles_data()
{
    // Turns the files of the shared folder into rows, so a file added there is tested without a
    // change here.
    addCorpusRows(TestFiles::hostileXmlFolder());
}

void tst_CustomLabelsModel::hostileFiles()
{
    QFETCH(QByteArray, input);
    const QString path = dataDir() + QStringLiteral("/labels.xml");
    TestFiles::BoundedRun run;
    loadOverKeptLabel(input, &run);
    // After a failure in the helper the messages may be missing, and comparing them would only
    // hide the first error.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.messages, QStringList{"Malformed custom labels file " + path + " (line 1: "
                                       + TestFiles::documentTypeRefusal() + ")"});
}

void tst_CustomLabelsModel::crowdedFiles_data()
{
    TestFiles::addCrowdedXmlRows();
}

void tst_CustomLabelsModel::crowdedFiles()
{
    QFETCH(QByteArray, input);
    // The expected reason differs by row and comes with the input as a pattern.
    QFETCH(QRegularExpression, refusal);
    const QString path = dataDir() + QStringLiteral("/labels.xml");
    TestFiles::BoundedRun run;
    loadOverKeptLabel(input, &run);
    if (QTest::currentTestFailed())
        return;
    // Checked before first() is used, which needs a list that is not empty.
    QCOMPARE(run.messages.size(), 1);
    // The file name is matched literally while the line number stays open, as the point where
    // reading stops depends on the input.
    QVERIFY2(run.messages.first().startsWith("Malformed custom labels file " + path + " (line ")
                 && refusal.match(run.messages.first()).hasMatch(),
             qPrintable(run.messages.first()));
}

void tst_CustomLabelsModel::documentTypes()
{
    const QByteArray labels = "<DataModel>\n"
                              "\t<VariableDef id=\"unit/fan\" label=\"Main fan\"></VariableDef>\n"
                              "\t<VariableDef id=\"pump\" label=\"&#x0x4D;ain pump\"/>\n"
                              "</DataModel>\n";
    QFile file(dataDir() + QStringLiteral("/labels.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE DataModel>\n" + labels);
    file.close();
    // A document type that only names the root declares nothing, so the file is read as usual.
    QVERIFY(m_model->loadModelData(QStringLiteral("labels.xml")));
    QCOMPARE(m_model->label(QStringLiteral("unit/fan")), QStringLiteral("Main fan"));
    QCOMPARE(m_model->label(QStringLiteral("pump")), QStringLiteral("Main pump"));

    // Replaces the "Main fan" just loaded, so that a wrongly accepted second file could be told
    // from a refused one.
    m_model->setData(find(*m_model, {"unit", "fan"}, 2), QStringLiteral("Kept"));
    // Opening for writing empties the file first, so the second document replaces the earlier one.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE DataModel [\n  <!ENTITY main \"Main\">\n]>\n"
               + QByteArray(labels).replace("Main fan", "&main; fan"));
    file.close();
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Malformed custom labels file " + file.fileName() + " (line 2: "
                                                   + TestFiles::documentTypeRefusal() + ")"));
    QVERIFY(!m_model->loadModelData(QStringLiteral("labels.xml")));
    QCOMPARE(m_model->label(QStringLiteral("unit/fan")), QStringLiteral("Kept"));
}

void tst_CustomLabelsModel::loadsFromCurrentFolderFallback()
{
    // The data folder exists but is empty after init(), so the search has to go on to this one;
    // cleanup() removes it again.
    QVERIFY(QDir().mkpath(QStringLiteral("data")));
    QFile file(QStringLiteral("data/labels.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<DataModel><VariableDef id=\"pump\" label=\"Local\"/></DataModel>");
    file.close();
    QVERIFY(m_model->loadModelData(QStringLiteral("labels.xml")));
    QCOMPARE(m_model->label(QStringLiteral("pump")), QStringLiteral("Local"));
}

void tst_CustomLabelsModel::failedSaveKeepsOldFile()
{
    m_model->setData(find(*m_model, {"pump"}, 2), QStringLiteral("First"));
    QVERIFY(m_model->saveModelData(QStringLiteral("labels.xml")));
    QFile file(dataDir() + QStringLiteral("/labels.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Kept as bytes so that any change, not just a lost label, shows in the comparison below.
    const QByteArray before = file.readAll();
    file.close();

    // The folder cannot take the temporary file, so the save must fail cleanly.
    QVERIFY(QFile::setPermissions(dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The label differs from the saved one; otherwise a file that was rewritten after all would
    // look the same.
    m_model->setData(find(*m_model, {"pump"}, 2), QStringLiteral("Second"));
    const bool writable = QFileInfo(dataDir()).isWritable(); // root ignores permissions
    // Announced only when the save is bound to fail, because an announced message that never comes
    // fails the test.
    if (!writable)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write custom labels file"));
    const bool saved = m_model->saveModelData(QStringLiteral("labels.xml"));
    // Put back before the checks, which return on failure: cleanup() has to be able to delete the
    // folder.
    QFile::setPermissions(dataDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (writable)
        QSKIP("running with permissions that ignore a read-only folder");
    QVERIFY(!saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // No temporary file may remain beside the old one.
    QCOMPARE(QDir(dataDir()).entryList(QDir::Files), QStringList({"labels.xml"}));
}

void tst_CustomLabelsModel::failedSaveLeavesNoTemporary()
{
    // A folder where the file should be: nothing can be renamed over it.
    QVERIFY(QDir(dataDir()).mkpath(QStringLiteral("labels.xml/keep")));
    // Something to save, and a label whose survival the last check can confirm.
    m_model->setData(find(*m_model, {"pump"}, 2), QStringLiteral("P"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write custom labels file"));
    QVERIFY(!m_model->saveModelData(QStringLiteral("labels.xml")));
    // The single entry left is the folder made above, so the temporary file is gone.
    QCOMPARE(QDir(dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"labels.xml"}));
    QVERIFY(QFileInfo(dataDir() + QStringLiteral("/labels.xml/keep")).isDir());
    // A failed save must not cost the label held in memory.
    QCOMPARE(m_model->label(QStringLiteral("pump")), QStringLiteral("P"));
}

void tst_CustomLabelsModel::refusesPaths()
{
    m_model->setData(find(*m_model, {"pump"}, 2), QStringLiteral("P"));
    // One call covers one message, so each refused name needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refusing custom labels file name"));
    // Saving is tried with a name that climbs out by "..", loading with an absolute path.
    QVERIFY(!m_model->saveModelData(QStringLiteral("../labels.xml")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refusing custom labels file name"));
    QVERIFY(!m_model->loadModelData(QStringLiteral("/etc/passwd")));
}

void tst_CustomLabelsModel::fuzzerCheck_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    const QByteArray good = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DataModel>\n"
                            "\t<VariableDef id=\"unit/sub/valve\" label=\"V &amp; W\"></VariableDef>\n"
                            "\t<VariableDef id=\"gone\" label=\"G\"></VariableDef>\n</DataModel>\n";
    QTest::newRow("saved file") << good << true;
    // Keeps one to five sixths of the file. Each cut loses at least the closing root tag, so none
    // of the five may load.
    for (int cut = 1; cut < 6; ++cut)
        QTest::addRow("saved file cut at %d/6", cut) << good.left(good.size() * cut / 6) << false;
    QFile deep(QStringLiteral(SRCDIR "/data/deep-nesting.xml"));
    QVERIFY(deep.open(QIODevice::ReadOnly));
    QTest::newRow("nested 25000 deep") << deep.readAll() << false;
    QFile invalidByte(QStringLiteral(SRCDIR "/data/invalid-byte-then-deep.xml"));
    QVERIFY(invalidByte.open(QIODevice::ReadOnly));
    QTest::newRow("invalid byte, then nested 60000 deep") << invalidByte.readAll() << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Well formed up to its end but without a root element, so it must not count as loaded.
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>") << false;
}

void tst_CustomLabelsModel::fuzzerCheck()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    // Silences the component log, as warnings about broken files are expected here.
    QLoggingCategory::setFilterRules(QStringLiteral("app.components*=false"));
    bool loaded = false;
    // A refused file is no failure: the returned text reports a broken promise, while loaded tells
    // whether the file was accepted.
    const QString failure = fuzzCustomLabels(reinterpret_cast<const uint8_t *>(content.constData()),
                                             size_t(content.size()), &loaded);
    // Reset before the checks, which return on failure. Left in place, the rules would swallow the
    // warnings that later tests wait for.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(loaded, loads);
}

void tst_CustomLabelsModel::corpus_data()
{
    addCorpusRows(QStringLiteral(SRCDIR "/data"));
}

void tst_CustomLabelsModel::corpus()
{
    QFETCH(QByteArray, input);
    QLoggingCategory::setFilterRules(QStringLiteral("app.components*=false"));
    // A corpus file may load or be refused, so the loaded result is not asked for.
    const QString failure = runFuzzCheck(fuzzCustomLabels, input, nullptr);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Runs with a QCoreApplication, which the QML engine in refill() needs, and without a display.
QTEST_GUILESS_MAIN(tst_CustomLabelsModel)
#include "tst_customlabelsmodel.moc"
