/*
 * Runs QML against the C++ models in a real engine. The types are registered once, before the
 * other slots, because the QML sources name them in their imports. One slot then shows a list view
 * over a C++ table and follows appends, an edit and a removal from model to delegates. The other
 * compiles a tiny document per data row to see whether a type can be created or is refused with
 * the expected text.
 */
#include <qmlregistration.h>
#include <tableitem.h>
#include <tablemodel.h>
#include <treedatamodel.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using QelModels::TableItem;
using QelModels::TableModel;

namespace {

QString joined(const QList<QQmlError> &errors)
{
    QStringList lines;
    for (const QQmlError &error : errors)
        lines << error.toString();
    return lines.join('\n');
}

// The item is allocated here and not freed here; each caller passes it straight to appendRow.
TableItem *row(const QString &first, const QString &second)
{
    auto *item = new TableItem(2);
    item->setData(0, first, Qt::DisplayRole);
    item->setData(1, second, Qt::DisplayRole);
    return item;
}

} // namespace

class tst_QmlModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // A list view imports both modules and shows a table model from C++,
    // following its rows and cells.
    void viewBindsToTableModel();
    // Which types QML may create, and the reasons given when it may not.
    void creatableTypes_data();
    void creatableTypes();
};

void tst_QmlModels::initTestCase()
{
    QelModels::registerQmlTypes();
    QelModels::registerQmlTypes(); // a second call is harmless
}

void tst_QmlModels::viewBindsToTableModel()
{
    TableModel table(2);
    QAbstractItemModelTester tester(&table);
    table.setHeaderData(0, Qt::Horizontal, "Group", TableModel::FirstRowHeaderRole);
    table.appendRow(row("a", "1"));
    table.appendRow(row("b", "2"));

    QQmlEngine engine;
    QList<QQmlError> warnings;
    // Connected before the component loads, so warnings from loading, creation and every later
    // change are all collected for the check at the end.
    connect(&engine, &QQmlEngine::warnings, this,
            [&warnings](const QList<QQmlError> &w) { warnings += w; });
    QQmlComponent component(&engine, QUrl::fromLocalFile(SRCDIR "/qml/TableView.qml"));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // As an initial property the table is in place before creation completes, so bindings need not
    // start without it.
    std::unique_ptr<QObject> view(component.createWithInitialProperties(
        {{"table", QVariant::fromValue<QObject *>(&table)}}));
    QVERIFY2(view, qPrintable(component.errorString()));
    // The list lays out its delegates only inside a window.
    QQuickWindow window;
    window.resize(200, 400);
    // This sets the visual parent only; the unique_ptr still owns the view. The window is declared
    // later, so it goes first and merely lets the view go.
    qobject_cast<QQuickItem *>(view.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(view->property("count").toInt(), 2);
    QCOMPARE(view->property("groupHeader").toString(), QStringLiteral("Group"));
    QCOMPARE(view->property("firstFreeRole").toInt(), 299);
    QCOMPARE(view->property("expandedRole").toInt(), 357);
    QCOMPARE(view->property("levelRole").toInt(), 356);
    QCOMPARE(view->property("treeRows").toInt(), 22); // 2 children under a, 2 top rows
    QCOMPARE(view->property("treeHits").toInt(), 1);
    auto *tree = qobject_cast<qel::TreeDataModel *>(view->property("treeModel").value<QObject *>());
    QVERIFY(tree);
    QCOMPARE(tree->index(0, 1).data(), QVariant("a.html"));
    QCOMPARE(tree->headerData(1, Qt::Horizontal), QVariant("Link"));
    QCOMPARE(tree->index(1, 0, tree->index(0, 0)).data(qel::TreeDataModel::LevelRole), QVariant(1));

    // Gives an empty text while the row has no delegate yet. Delegates are made and updated during
    // later event processing, so callers compare with QTRY_COMPARE, which asks again until the
    // text fits or time runs out.
    auto delegateText = [&view](int row) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(view.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        return item ? item->property("text").toString() : QString();
    };
    QTRY_COMPARE(delegateText(1), QStringLiteral("b|2"));

    table.appendRow(row("c", "3"));
    QTRY_COMPARE(view->property("count").toInt(), 3);
    QTRY_COMPARE(delegateText(2), QStringLiteral("c|3"));

    // An edit from QML reaches the model, and the model's change the view.
    QVariant accepted;
    // A QML function with untyped parameters takes and returns QVariant, so the arguments are
    // wrapped. The outer result tells only that the call was made; accepted holds what rename
    // itself returned.
    QVERIFY(QMetaObject::invokeMethod(view.get(), "rename", Q_RETURN_ARG(QVariant, accepted),
                                      Q_ARG(QVariant, 0), Q_ARG(QVariant, "A")));
    QVERIFY(accepted.toBool());
    QCOMPARE(table.index(0, 0).data(), QVariant("A"));
    QTRY_COMPARE(delegateText(0), QStringLiteral("A|1"));

    table.removeRow(0);
    QTRY_COMPARE(view->property("count").toInt(), 2);
    QVERIFY2(warnings.isEmpty(), qPrintable(joined(warnings)));
}

void tst_QmlModels::creatableTypes_data()
{
    // An empty error means the type must be creatable; otherwise it is a part of the message
    // expected.
    QTest::addColumn<QString>("imports");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("error");

    QTest::newRow("data-driven tree") << "import QelDataModels 1.0" << "TreeDataModel" << "";
    QTest::newRow("table base in QelModels")
        << "import QelModels 1.0" << "AbstractTableModel" << "Cannot instance QelModels";
    QTest::newRow("tree base in QelModels")
        << "import QelModels 1.0" << "AbstractTreeModel" << "Cannot instance QelModels";
    QTest::newRow("item model in QelModels")
        << "import QelModels 1.0" << "QAbstractItemModel" << "Cannot instance QelModels";
    // The same type name is refused in both modules, but here with the engine's general message
    // instead of a reason naming the module.
    QTest::newRow("table base in QelDataModels")
        << "import QelDataModels 1.0" << "AbstractTableModel" << "Element is not creatable.";
}

void tst_QmlModels::creatableTypes()
{
    QFETCH(QString, imports);
    QFETCH(QString, type);
    QFETCH(QString, error);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.0\n%1\n%2 {}\n").arg(imports, type).toUtf8(),
                      QUrl(QStringLiteral("inline.qml")));
    if (error.isEmpty()) {
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(object);
    } else {
        // The refusal comes when the document is compiled, so no create call is needed. The
        // message also carries the position, hence contains rather than equality.
        QVERIFY(component.isError());
        QVERIFY2(component.errorString().contains(error), qPrintable(component.errorString()));
    }
}

QTEST_MAIN(tst_QmlModels)
#include "tst_qmlmodels.moc"
