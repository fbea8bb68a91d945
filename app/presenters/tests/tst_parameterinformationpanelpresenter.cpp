/*
 * Checks which column widths, header height and table model the parameter information panel
 * presenter answers for a given parameter. The main test changes the parameter on a C++ presenter
 * and reads the results through the meta-object, and a second one reads them from QML expressions
 * in a real engine. Known parameters answer a null model, while numbers outside the known kinds
 * answer an empty placeholder model. The last test checks that the clearing slots disturb none of
 * this.
 */
#include <dummyitemmodel.h>
#include "parameterinformationpanelpresenter.h"

#include <istatuspanelpresenter.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

using App::ParameterInformationPanelPresenter;
using Parameter = Pelmora::IStatusPanelPresenter::Parameter;

namespace {

// The model a row expects: None is a null pointer, Placeholder an empty DummyItemModel.
enum class Table { None, Placeholder };

// Evaluates in the root context, so names set there as context properties are visible. On an error
// the reason is logged and the result is still returned, which leaves the caller's comparison to
// fail.
QVariant evaluate(QQmlEngine &engine, const QString &expression)
{
    QQmlExpression qml(engine.rootContext(), nullptr, expression);
    const QVariant result = qml.evaluate();
    if (qml.hasError())
        qWarning() << qml.error().toString();
    return result;
}

} // namespace

// Lets the enum travel through addColumn() and QFETCH. It has to stand at global scope and before
// the first use of the type in a QVariant.
Q_DECLARE_METATYPE(Table)

class tst_ParameterInformationPanelPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Widths, header height and table of each parameter, read as QML reads
    // them: through the properties after a parameter change.
    void layoutPerParameter_data();
    void layoutPerParameter();
    // QML gets the widths as an array and a missing table as null.
    void qmlSeesWidthsAndNull();
    // Clearing or re-initialising the tables changes no answer.
    void clearingKeepsAnswers();

private:
    void addRow(const char *name, int parameter, const QList<int> &sizes, int headerHeight, Table table);
};

void tst_ParameterInformationPanelPresenter::initTestCase()
{
    // Makes the pointer type known to the meta-type system, so that the model property can be read
    // in tests that create no QML engine.
    qRegisterMetaType<QelModels::AbstractTableModel *>();
}

void tst_ParameterInformationPanelPresenter::addRow(const char *name, int parameter, const QList<int> &sizes,
                                                    int headerHeight, Table table)
{
    // The typed parameters turn enumerators into int and brace lists into QList<int>. Values
    // streamed into a row must have exactly the types of its columns, in the same order.
    QTest::newRow(name) << parameter << sizes << headerHeight << table;
}

void tst_ParameterInformationPanelPresenter::layoutPerParameter_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<Table>("table");

    addRow("no parameter", Parameter::NoParameter, {-1}, 0, Table::None);
    addRow("bypass", Parameter::Bypass, {160, 65, 65, 65, 30, -1}, 40, Table::None);
    addRow("current", Parameter::Current, {-1}, 0, Table::None);
    addRow("input voltage", Parameter::InputVoltage, {130, 55, 55, 55, 57, 40, -1}, 40, Table::None);
    addRow("load", Parameter::Load, {128, 55, 55, 55, 57, 40, -1}, 40, Table::None);
    addRow("output voltage", Parameter::OutputVoltage, {-1}, 0, Table::None);
    addRow("environmental", Parameter::Environmental, {170, 140, 30, -1}, 40, Table::None);
    addRow("custom parameter", Parameter::CUSTOM_PARAMETER, {-1}, 0, Table::None);
    // 19 and -1 are outside the known kinds. They get the same single stretch of widths {-1} and
    // height 0 as a kind without a layout, but a placeholder instead of null.
    addRow("past the kinds", 19, {-1}, 0, Table::Placeholder);
    addRow("negative", -1, {-1}, 0, Table::Placeholder);
}

void tst_ParameterInformationPanelPresenter::layoutPerParameter()
{
    QFETCH(int, parameter);
    QFETCH(QList<int>, sizes);
    QFETCH(int, headerHeight);
    QFETCH(Table, table);

    ParameterInformationPanelPresenter presenter;
    presenter.init();
    // Start from a parameter with a layout so that every row is a change.
    presenter.setParameter(parameter == Parameter::Load ? Parameter::Bypass : Parameter::Load);
    QSignalSpy changed(&presenter, &Pelmora::IParameterInformationPanelPresenter::parameterChanged);
    presenter.setParameter(parameter);
    // Also holds for 19 and -1: an unknown number is taken over and announced, not refused.
    QCOMPARE(changed.count(), 1);

    QCOMPARE(presenter.property("sectionsSizes").value<QList<int>>(), sizes);
    QCOMPARE(presenter.property("headerHeight").toInt(), headerHeight);
    QCOMPARE(presenter.property("title").toString(), QString());

    QObject *model = presenter.property("model").value<QObject *>();
    if (table == Table::None) {
        QCOMPARE(model, nullptr);
    } else {
        // The cast gives null for a missing model or one of another type, so the check after it
        // has to come before the first use.
        auto *placeholder = qobject_cast<QelModels::DummyItemModel *>(model);
        QVERIFY(placeholder);
        QCOMPARE(placeholder->rowCount(), 0);
        // The property and the getter must hand out the same object, not a new placeholder for
        // each read.
        QCOMPARE(presenter.model(), placeholder);
    }
}

void tst_ParameterInformationPanelPresenter::qmlSeesWidthsAndNull()
{
    ParameterInformationPanelPresenter presenter;
    QQmlEngine engine;
    // The engine is declared after the presenter and is therefore destroyed first, so the context
    // property never points to a dead object.
    engine.rootContext()->setContextProperty(QStringLiteral("panel"), &presenter);

    presenter.setParameter(Parameter::Load);
    // The load layout is {128, 55, 55, 55, 57, 40, -1}: seven entries, with the -1 at index 6.
    QCOMPARE(evaluate(engine, QStringLiteral("panel.sectionsSizes.length")), QVariant(7));
    QCOMPARE(evaluate(engine, QStringLiteral("panel.sectionsSizes[6]")), QVariant(-1));
    // The strict comparison tells null from undefined, which an unreadable property would give.
    QCOMPARE(evaluate(engine, QStringLiteral("panel.model === null")), QVariant(true));

    presenter.setParameter(19);
    QCOMPARE(evaluate(engine, QStringLiteral("panel.model.rowCount()")), QVariant(0));
    QCOMPARE(evaluate(engine, QStringLiteral("panel.sectionsSizes.length")), QVariant(1));
}

void tst_ParameterInformationPanelPresenter::clearingKeepsAnswers()
{
    ParameterInformationPanelPresenter presenter;
    presenter.setParameter(Parameter::Environmental);
    QSignalSpy changed(&presenter, &Pelmora::IParameterInformationPanelPresenter::parameterChanged);
    for (const char *slot : {"clearAll", "initModels"}) {
        // Called by name, as QML would. invokeMethod() returns false when there is no such
        // invokable method, so a renamed slot fails here.
        QVERIFY(QMetaObject::invokeMethod(&presenter, slot));
        QCOMPARE(presenter.model(), nullptr);
        QCOMPARE(presenter.sectionsSizes(), QList<int>({170, 140, 30, -1}));
        QCOMPARE(presenter.headerHeight(), 40);
    }
    QCOMPARE(changed.count(), 0);
    // An unknown parameter still gets its placeholder after both slots have run.
    presenter.setParameter(Parameter::CUSTOM_PARAMETER + 1);
    QVERIFY(presenter.model());
}

QTEST_MAIN(tst_ParameterInformationPanelPresenter)
#include "tst_parameterinformationpanelpresenter.moc"
