/*
 * Builds small trees of parameter tables and checks what a list view would get from them.
 * ParameterModelTree makes tables and their components into branches and their values into leaves;
 * TreeProxyModel flattens the open part into numbered rows. The proxy needs setProxyModel() and
 * then initIndexes() before it is read. onToggleTreeItem() opens or closes the branch at a visible
 * row, so row numbers in a test hold only until the next toggle. Changes to a table or value are
 * followed from the fixture up to the proxy's signals.
 */
#include <baseparametermodel.h>
#include <doublevalue.h>
#include <integervalue.h>
#include <parametermodeltree.h>
#include <stringvalue.h>
#include <treeproxymodel.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextStream>
#include <QtTest>

#include <limits>

using namespace Pelmora;

namespace {

using TablePtr = QSharedPointer<BaseParameterModel>;

// A table that owns its values, as the program's record tables do.
class FixtureTable : public BaseParameterModel
{
public:
    // The lookup text is the id that rowForComponentId() searches for; the title is what NameRole
    // shows.
    FixtureTable(const QString &lookup, const QString &title)
        : BaseParameterModel(nullptr, lookup)
    {
        setModelName(title);
    }
    // Hands the pointer back with its own type, so the fixture can keep it and change the value
    // later.
    template <typename V>
    V *add(V *value)
    {
        m_valueList.append(value);
        return value;
    }
    int modelStatus() const override { return m_status; }
    // The status is stored first and announced after, so whoever reads it on the signal gets the
    // new one. Without handleChanges() the table's row would not be told.
    void setStatus(int status)
    {
        m_status = status;
        handleChanges();
    }

private:
    int m_status = 0;
};

// Uses the short name for both name arguments and sets no unit. The shown text therefore ends in a
// blank, as in "Closed ".
StringValue *text(FixtureTable *table, const QString &shortName, const QString &text)
{
    auto *value = table->add(new StringValue(table, shortName, shortName));
    value->setValue(text);
    return value;
}

// Input 1 (status shown) with two values and a breaker component; Aux
// (no status shown, status 2) with one value and a component that hides
// its status.
struct Fixture
{
    Fixture()
        : input(new FixtureTable(QStringLiteral("input1"), QStringLiteral("Input 1"))),
          breaker(new FixtureTable(QStringLiteral("brk"), QStringLiteral("Breaker"))),
          aux(new FixtureTable(QStringLiteral("aux"), QStringLiteral("Aux"))),
          hidden(new FixtureTable(QStringLiteral("hidden"), QStringLiteral("Hidden")))
    {
        // The unit becomes part of the value text: 230 reads "230 V".
        voltage = input->add(new IntegerValue(input.data(), QStringLiteral("Voltage"),
                                              QStringLiteral("V"), NumericRange<int>{0, 1000},
                                              QStringLiteral("V")));
        voltage->setValue(230);
        // The format gives one decimal, then come the unit and the suffix: "12.5 A (est)". The
        // suffix brings its own leading blank.
        current = input->add(new DoubleValue(input.data(), QStringLiteral("%.1f"),
                                             QStringLiteral("A"), QStringLiteral("Current"),
                                             QStringLiteral("I"), NumericRange<double>{0, 100}));
        current->setValue(12.5);
        current->setSuffix(QStringLiteral(" (est)"));
        text(breaker.data(), QStringLiteral("State"), QStringLiteral("Closed"));
        QList<TablePtr> inputParts{breaker};
        input->setComponentList(inputParts);

        aux->setShowStatus(false);
        // Status 2 is still returned by StatusRole and written in the export, although the table
        // doesn't show its status.
        aux->setStatus(2);
        text(aux.data(), QStringLiteral("Mode"), QStringLiteral("Auto"));
        // A component that hides its status; the value "Secret" must appear nowhere in the export.
        hidden->setShowStatus(false);
        text(hidden.data(), QStringLiteral("Secret"), QStringLiteral("x"));
        QList<TablePtr> auxParts{hidden};
        aux->setComponentList(auxParts);
    }

    // Top-level tables only; the breaker and the hidden table are reached through the component
    // lists of these two.
    QList<TablePtr> tables() const { return {input, aux}; }

    QSharedPointer<FixtureTable> input, breaker, aux, hidden;
    // Plain pointers to values in the input table, usable only while that table lives.
    IntegerValue *voltage = nullptr;
    DoubleValue *current = nullptr;
};

QVariant role(const QAbstractItemModel &model, int row, int role)
{
    return model.index(row, 0).data(role);
}

// Joins the visible names into one text, so a single comparison checks which rows are there and in
// what order.
QString names(const QAbstractItemModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << role(model, row, ParameterModelTree::NameRole).toString();
    return list.join(QLatin1Char('|'));
}

} // namespace

class tst_ParameterModelTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Branch and leaf rows carry kind, name, status, uom and value texts.
    void rowsAndRoles();
    // An empty list gives no rows; lookups fall back to row 0.
    void emptyListAndLookup();
    // A value's change and a table's headerChanged update their own rows.
    void changesReachTheirRows();
    // Closing a branch closes every branch below it.
    void closingClearsSubtreeFlags();
    // The text export, byte for byte, directly and through a proxy.
    void exportText();
    // Missing tables and components are skipped with a warning.
    void missingTablesSkipped();
    // The tree holds its tables for as long as it lives.
    void keepsTablesAlive();
};

void tst_ParameterModelTree::rowsAndRoles()
{
    Fixture f;
    ParameterModelTree tree(nullptr, f.tables());
    QAbstractItemModelTester treeTester(&tree);
    TreeProxyModel proxy;
    // Attached before the source model is set, so it also watches the proxy while it fills.
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());

    const QHash<int, QByteArray> roles = proxy.roleNames();
    QCOMPARE(roles.value(ParameterModelTree::ItemTypeRole), QByteArray("itemType"));
    QCOMPARE(roles.value(ParameterModelTree::NameRole), QByteArray("name"));
    QCOMPARE(roles.value(ParameterModelTree::StatusRole), QByteArray("status"));
    QCOMPARE(roles.value(ParameterModelTree::UomRole), QByteArray("uom"));
    QCOMPARE(roles.value(ParameterModelTree::ValueRole), QByteArray("value"));
    QCOMPARE(roles.value(ParameterModelTree::LevelRole), QByteArray("level"));
    // Pins the role numbers: a role inserted between these two would move the last one and fail
    // here.
    QCOMPARE(int(ParameterModelTree::ItemTypeRole), 359);
    QCOMPARE(int(ParameterModelTree::ValueRole), 363);

    QCOMPARE(names(proxy), QStringLiteral("Input 1|Aux"));
    // The kind is 1 for a branch that shows its status and 2 for one that doesn't; leaves have 2
    // as well.
    QCOMPARE(role(proxy, 0, ParameterModelTree::ItemTypeRole).toInt(), 1);
    QCOMPARE(role(proxy, 1, ParameterModelTree::ItemTypeRole).toInt(), 2);
    QCOMPARE(role(proxy, 0, ParameterModelTree::StatusRole).toInt(), 0);
    QCOMPARE(role(proxy, 1, ParameterModelTree::StatusRole).toInt(), 2);
    // A branch has no value or unit at all, which is not the same as an empty text.
    QVERIFY(!role(proxy, 0, ParameterModelTree::ValueRole).isValid());
    QVERIFY(!role(proxy, 0, ParameterModelTree::UomRole).isValid());
    QCOMPARE(role(proxy, 0, ParameterModelTree::LevelRole).toInt(), 1);

    // Opening "Input 1" puts its two values and the breaker below it, which moves "Aux" from row 1
    // to row 4.
    proxy.onToggleTreeItem(0);
    QCOMPARE(names(proxy), QStringLiteral("Input 1|V|I|Breaker|Aux"));
    QCOMPARE(role(proxy, 1, ParameterModelTree::ValueRole).toString(), QStringLiteral("230 V"));
    QCOMPARE(role(proxy, 2, ParameterModelTree::ValueRole).toString(),
             QStringLiteral("12.5 A (est)"));
    QCOMPARE(role(proxy, 1, ParameterModelTree::ItemTypeRole).toInt(), 2);
    QCOMPARE(role(proxy, 1, ParameterModelTree::UomRole).toString(), QString());
    // toString() is empty for both an empty text and no data, so validity is checked separately.
    // The leaf's unit is present but empty, since the value text already carries it.
    QVERIFY(role(proxy, 1, ParameterModelTree::UomRole).isValid());
    QVERIFY(!role(proxy, 1, ParameterModelTree::StatusRole).isValid());
    QCOMPARE(role(proxy, 1, ParameterModelTree::LevelRole).toInt(), 2);
    QCOMPARE(role(proxy, 3, ParameterModelTree::ItemTypeRole).toInt(), 1);
    QVERIFY(role(proxy, 3, ParameterModelTree::IsExpandableRole).toBool());

    // Row 3 is the breaker; its one value becomes row 4, a level deeper than the input's values.
    proxy.onToggleTreeItem(3);
    QCOMPARE(role(proxy, 4, ParameterModelTree::ValueRole).toString(), QStringLiteral("Closed "));
    QCOMPARE(role(proxy, 4, ParameterModelTree::LevelRole).toInt(), 3);
}

void tst_ParameterModelTree::emptyListAndLookup()
{
    ParameterModelTree empty(nullptr, {});
    QAbstractItemModelTester emptyTester(&empty);
    QCOMPARE(empty.rowCount(), 0);
    // 0 is also the answer when nothing matches, even in a tree without rows, so it doesn't prove
    // that the table was found.
    QCOMPARE(empty.rowForComponentId(QStringLiteral("input1")), 0);

    Fixture f;
    auto bare = QSharedPointer<FixtureTable>::create(QStringLiteral("bare"), QStringLiteral("Bare"));
    ParameterModelTree tree(nullptr, {f.input, f.aux, bare});
    QAbstractItemModelTester tester(&tree);
    QCOMPARE(tree.rowForComponentId(QStringLiteral("input1")), 0);
    QCOMPARE(tree.rowForComponentId(QStringLiteral("aux")), 1);
    QCOMPARE(tree.rowForComponentId(QStringLiteral("bare")), 2);
    // "brk" is a component of the first table. The lookup covers top-level tables, so this is the
    // fallback to 0 and not a match.
    QCOMPARE(tree.rowForComponentId(QStringLiteral("brk")), 0);
    QCOMPARE(tree.rowForComponentId(QStringLiteral("nothing")), 0);
    // A table with neither values nor components has nothing to open.
    QVERIFY(!tree.hasChildren(tree.index(2, 0)));
    QCOMPARE(tree.data(tree.index(2, 0), ParameterModelTree::IsExpandableRole).toBool(), false);
}

void tst_ParameterModelTree::changesReachTheirRows()
{
    Fixture f;
    ParameterModelTree tree(nullptr, f.tables());
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    proxy.onToggleTreeItem(0);

    // Watches the source tree as well: the updates must reach the proxy without a dataChanged from
    // the tree, as the last line checks.
    QSignalSpy treeChanged(&tree, &QAbstractItemModel::dataChanged);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    f.voltage->setValue(231);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), proxy.index(1, 0));
    // First and last index are the same, so the signal covers the voltage row alone.
    QCOMPARE(changed.at(0).at(1).toModelIndex(), proxy.index(1, 0));
    QCOMPARE(role(proxy, 1, ParameterModelTree::ValueRole).toString(), QStringLiteral("231 V"));

    changed.clear();
    f.aux->setStatus(1);
    QCOMPARE(changed.count(), 1);
    // "Aux" is at row 4 here because "Input 1" is open above it.
    QCOMPARE(changed.at(0).at(0).toModelIndex(), proxy.index(4, 0));
    QCOMPARE(role(proxy, 4, ParameterModelTree::StatusRole).toInt(), 1);

    // A renamed table is seen on its next headerChanged().
    changed.clear();
    f.input->setModelName(QStringLiteral("Mains"));
    QCOMPARE(changed.count(), 0);
    f.input->handleLanguageChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(role(proxy, 0, ParameterModelTree::NameRole).toString(), QStringLiteral("Mains"));
    QCOMPARE(treeChanged.count(), 0);
}

void tst_ParameterModelTree::closingClearsSubtreeFlags()
{
    Fixture f;
    ParameterModelTree tree(nullptr, f.tables());
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());

    proxy.onToggleTreeItem(0);
    // The breaker is opened inside the open input, so there is a flag below the branch that is
    // closed next.
    proxy.onToggleTreeItem(3);
    QVERIFY(role(proxy, 3, ParameterModelTree::IsExpandedRole).toBool());
    proxy.onToggleTreeItem(0);
    QCOMPARE(names(proxy), QStringLiteral("Input 1|Aux"));
    proxy.onToggleTreeItem(0);
    QCOMPARE(names(proxy), QStringLiteral("Input 1|V|I|Breaker|Aux"));
    QVERIFY(role(proxy, 0, ParameterModelTree::IsExpandedRole).toBool());
    // Had the flag survived, the breaker would claim to be open with no value row below it.
    QVERIFY(!role(proxy, 3, ParameterModelTree::IsExpandedRole).toBool());
}

void tst_ParameterModelTree::exportText()
{
    Fixture f;
    ParameterModelTree tree(nullptr, f.tables());
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());

    // Each table starts with a blank line. A top-level table then writes its status and title,
    // while the breaker, as a component, goes straight to its values. Values are indented by
    // depth: one tab under "Input 1", two under its breaker. Texts without a unit keep their
    // trailing blank.
    const QByteArray expected = "\n"
                                "0 Input 1\n"
                                "\tV 230 V\n"
                                "\tI 12.5 A (est)\n"
                                "\n"
                                "\t\tState Closed \n"
                                "\n"
                                "2 Aux\n"
                                "\tMode Auto \n";
    QByteArray direct;
    {
        // The stream buffers what it writes. Its own block ends its life, and so flushes it,
        // before the bytes are compared.
        QTextStream stream(&direct);
        tree.exportToFile(stream);
    }
    QCOMPARE(direct, expected);

    // Whatever is open, the whole tree is written.
    proxy.onToggleTreeItem(1);
    QByteArray viaProxy;
    {
        QTextStream stream(&viaProxy);
        proxy.exportToFile(stream);
    }
    QCOMPARE(viaProxy, expected);

    // Without tables not even the leading blank line is written.
    ParameterModelTree empty(nullptr, {});
    QByteArray nothing;
    {
        QTextStream stream(&nothing);
        empty.exportToFile(stream);
    }
    QVERIFY(nothing.isEmpty());
}

void tst_ParameterModelTree::missingTablesSkipped()
{
    Fixture f;
    // The gap comes before the breaker, so skipping must go on to the next component and not stop
    // there.
    QList<TablePtr> parts{TablePtr(), f.breaker};
    f.input->setComponentList(parts);

    const QRegularExpression warning(QStringLiteral("skipping a missing"));
    // One expectation per warning: two missing tables in the list and one missing component. They
    // must be set up before the tree is built, and one left over fails the test.
    QTest::ignoreMessage(QtWarningMsg, warning);
    QTest::ignoreMessage(QtWarningMsg, warning);
    QTest::ignoreMessage(QtWarningMsg, warning);
    ParameterModelTree tree(nullptr, {TablePtr(), f.input, TablePtr(), f.aux});
    TreeProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setProxyModel(&tree);
    proxy.initIndexes(QModelIndex());
    QCOMPARE(names(proxy), QStringLiteral("Input 1|Aux"));
    // Rows count the tables that were kept: "Aux" is fourth in the list passed in, but has row 1.
    QCOMPARE(tree.rowForComponentId(QStringLiteral("aux")), 1);
    QCOMPARE(tree.modelList().count(), 2);
    proxy.onToggleTreeItem(0);
    QCOMPARE(names(proxy), QStringLiteral("Input 1|V|I|Breaker|Aux"));
}

void tst_ParameterModelTree::keepsTablesAlive()
{
    auto table = QSharedPointer<FixtureTable>::create(QStringLiteral("t"), QStringLiteral("T"));
    // Watches without owning: it turns null when the table is deleted.
    QPointer<BaseParameterModel> watch(table.data());
    auto tree = std::make_unique<ParameterModelTree>(nullptr, QList<TablePtr>{table});
    // Drops the test's own reference, which leaves the tree's as the last one.
    table.reset();
    QVERIFY(watch);
    QCOMPARE(tree->data(tree->index(0, 0), ParameterModelTree::NameRole).toString(),
             QStringLiteral("T"));
    // With the tree goes the last reference, so the table must be deleted at this point.
    tree.reset();
    QVERIFY(!watch);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is there because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_ParameterModelTree)
#include "tst_parametermodeltree.moc"
