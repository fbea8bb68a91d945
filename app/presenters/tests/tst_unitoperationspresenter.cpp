/*
 * Tests the presenter's fault reset and its empty operation list against a data model taken from a
 * fixture. Before each test run, data rows included, init() builds a new fixture with the operator
 * role and installs an observer that copies each frame the model reports into m_frames. The tests
 * then build a presenter, call it directly, through Qt properties or from QML, and check the
 * recorded frames. Because the count is compared straight after the call, a frame must reach the
 * observer before reset() returns.
 */
#include "unitoperationspresenter.h"

#include "presenterfixture.h"

#include <canmessage.h>
#include <datamodel.h>

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using App::UnitOperationsPresenter;

class tst_UnitOperationsPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Every call composes one fault reset for the whole bus, field by field
    // and as the identifier the bus carries; nothing is kept between calls.
    void resetComposesOneFramePerCall_data();
    void resetComposesOneFramePerCall();
    // The reset is an operator's and above; below, it composes nothing.
    void resetByRole_data();
    void resetByRole();
    // QML reaches the program's reset and text through the interface.
    void qmlReachesTheProgram();
    // The confirmation text is the program's, and the contact lines that
    // the panel appends stand on lines of their own.
    void confirmationText();
    // No operations to list or show, whatever operation is selected.
    void noOperations();
    void resetWithoutDataModelDoesNothing();

private:
    std::unique_ptr<PresenterFixture> m_fixture;
    // Points into m_fixture and is valid only between init() and cleanup().
    Model::DataModel *m_model = nullptr;
    QList<CanMessage> m_frames;
};

void tst_UnitOperationsPresenter::init()
{
    // Qt Test runs all functions and data rows on one object, so frames from the previous run
    // would otherwise add to this one's count.
    m_frames.clear();
    m_fixture = std::make_unique<PresenterFixture>();
    m_fixture->setRole(Pelmora::IShellPresenter::OperatorRole);
    m_model = m_fixture->model.get();
    m_model->setFrameObserver([this](const CanMessage &frame) { m_frames.append(frame); });
}

void tst_UnitOperationsPresenter::cleanup()
{
    m_model = nullptr;
    m_fixture.reset();
}

void tst_UnitOperationsPresenter::resetComposesOneFramePerCall_data()
{
    QTest::addColumn<int>("calls");
    QTest::newRow("once") << 1;
    QTest::newRow("three times") << 3;
}

void tst_UnitOperationsPresenter::resetComposesOneFramePerCall()
{
    QFETCH(int, calls);
    UnitOperationsPresenter presenter(m_model);
    for (int i = 0; i < calls; ++i)
        presenter.reset();

    QCOMPARE(m_frames.size(), calls);
    for (const CanMessage &frame : qAsConst(m_frames)) {
        QCOMPARE(frame.MsgClass, quint16(2));
        QCOMPARE(frame.DstMAC, quint16(63));
        QCOMPARE(frame.SrcMAC, quint16(0));
        QCOMPARE(frame.SrvCode, quint16(22));
        QCOMPARE(frame.FragMsg, false);
        QCOMPARE(frame.RespRequest, true);
        QVERIFY(frame.extendedID);
        // class 2 << 24 | node 63 << 17 | source 0 << 10 | service 22 << 3 | response bit
        QCOMPARE(frame.id, quint32(0x027E00B1));
        QCOMPARE(frame.length, quint32(2));
        // Compares the whole buffer, not just the two payload bytes, so a stray byte beyond the
        // length also fails.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(frame.data), CanMessage::MaxLength),
                 QByteArray(CanMessage::MaxLength, '\0'));
        QVERIFY(frame == m_frames.first());
    }
}

void tst_UnitOperationsPresenter::resetByRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<int>("frames");
    QTest::newRow("observer") << Pelmora::IShellPresenter::ObserverRole << 0;
    QTest::newRow("operator") << Pelmora::IShellPresenter::OperatorRole << 1;
    QTest::newRow("administrator") << Pelmora::IShellPresenter::AdminRole << 1;
    QTest::newRow("service") << Pelmora::IShellPresenter::ServiceRole << 1;
}

void tst_UnitOperationsPresenter::resetByRole()
{
    QFETCH(Role, role);
    QFETCH(int, frames);
    m_fixture->setRole(role);
    UnitOperationsPresenter presenter(m_model);
    // Must be registered before the call: the refusal is logged inside reset(), and the test also
    // fails if this exact warning never comes.
    if (frames == 0)
        QTest::ignoreMessage(QtWarningMsg, "resetting the faults refused: it needs the operator role");
    presenter.reset();
    QCOMPARE(m_frames.size(), frames);
}

void tst_UnitOperationsPresenter::qmlReachesTheProgram()
{
    UnitOperationsPresenter presenter(m_model);
    QQmlEngine engine;
    // The context does not take ownership; presenter is declared before engine, so it is destroyed
    // after it.
    engine.rootContext()->setContextProperty(QStringLiteral("unitOperations"), &presenter);

    QQmlExpression text(engine.rootContext(), nullptr, QStringLiteral("unitOperations.resetFaultBodyText"));
    QCOMPARE(text.evaluate().toString(), presenter.resetFaultBodyText());
    QVERIFY(!text.hasError());

    QQmlExpression reset(engine.rootContext(), nullptr, QStringLiteral("unitOperations.reset()"));
    reset.evaluate();
    // reset() returns nothing, so the invalid result of evaluate() cannot tell success from
    // failure; only the expression's error can.
    QVERIFY2(!reset.hasError(), qPrintable(reset.error().toString()));
    QCOMPARE(m_frames.size(), 1);
    QCOMPARE(m_frames.first().SrvCode, quint16(22));
}

void tst_UnitOperationsPresenter::confirmationText()
{
    UnitOperationsPresenter presenter(m_model);
    // Read by property name, as QML would, so this also fails if the text is no longer exposed as
    // a property.
    const QString text = presenter.property("resetFaultBodyText").toString();
    QCOMPARE(text, QStringLiteral("Reset Fault will attempt to clear all system warning and faults.\n"
                                  "If system faults will not clear, contact Customer support at:\n\n"));
    QVERIFY(text.endsWith(QLatin1String(":\n\n")));
    QVERIFY(m_frames.isEmpty());
}

void tst_UnitOperationsPresenter::noOperations()
{
    UnitOperationsPresenter presenter(m_model);
    presenter.init();
    QelModels::AbstractTableModel *operations = presenter.operationListModel();
    QVERIFY(operations);
    // Checks the model's consistency now and again on its change signals while the tester stays in
    // scope.
    QAbstractItemModelTester tester(operations);
    QCOMPARE(presenter.property("operationListModel").value<QObject *>(), operations);
    QCOMPARE(operations->rowCount(), 0);

    QSignalSpy selected(&presenter, &Pelmora::IUnitOperationsPresenter::selectedOperationChanged);
    // Index 2 has no row behind it, yet the selection takes it and signals once: it is not checked
    // against the list.
    presenter.setSelectedOperation(2);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(presenter.selectedOperation(), 2);
    QCOMPARE(presenter.selectedOperationPanel(), QUrl());
    presenter.handleLanguageChanged();
    QCOMPARE(presenter.operationListModel(), operations);
    QCOMPARE(operations->rowCount(), 0);
    QVERIFY(m_frames.isEmpty());
}

void tst_UnitOperationsPresenter::resetWithoutDataModelDoesNothing()
{
    // The null test in reset() comes first and short-circuits, so the role check never reads
    // through the null model.
    UnitOperationsPresenter presenter(nullptr);
    presenter.reset();
    QVERIFY(m_frames.isEmpty());
}

QTEST_MAIN(tst_UnitOperationsPresenter)
#include "tst_unitoperationspresenter.moc"
