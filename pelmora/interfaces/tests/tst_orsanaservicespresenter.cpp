/*
 * These tests run the services operations presenter against fake settings and a fake shell, and
 * check its row list, panel choice, support texts and the surface QML sees. The path is the same
 * in most of them: a role is set on the shell, the presenter reads it through the presentation
 * manager, and the test reads the rows or counts signals. Qt Test calls init() and cleanup()
 * around each test function and each data row, so manager, formats and shell are new every time,
 * while the settings object is shared by the whole run. The presenter lists no rows until its own
 * init() has been called.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "iformatssettings.h"
#include "iorsanaservicesoperationspresenter.h"
#include "presentationmanager.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace Pelmora;

namespace {

// A shell whose role the test sets, announcing each change as a login
// would.
class RoleShell : public FakeShellPresenter
{
public:
    using FakeShellPresenter::FakeShellPresenter;
    UserRole role = ObserverRole;
    UserRole userRole() const override { return role; }
    // The role is stored before the signal goes out, so a listener that calls userRole() in its
    // handler already sees the new one. The signal is sent even when the role stays the same.
    // Writing the field directly changes the role silently.
    void setRole(UserRole newRole)
    {
        role = newRole;
        Q_EMIT userRoleChanged();
    }
};

// Lets the test ask the role rule the actions are meant to check.
class Operations : public FakeOrsanaServicesOperationsPresenter
{
public:
    using FakeOrsanaServicesOperationsPresenter::FakeOrsanaServicesOperationsPresenter;
    using IOrsanaServicesOperationsPresenter::actionsAllowed;
};

// Reads the display text of column 0 for each top-level row, so one comparison covers the number,
// order and wording of the rows.
QStringList rowTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

} // namespace

class tst_OrsanaServicesPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // "Actions" is listed for every role above observer and follows logins
    // and logouts.
    void operationsFollowRole();
    // Without a shell nobody is logged in.
    void operationsWithoutShell();
    void selectedOperationPanel_data();
    void selectedOperationPanel();
    // The local support name comes first, even when both are empty.
    void support();
    // A new language renames the rows and asks for the support texts again.
    void languageChange();
    // QML reads every property and writes the selection and schedule.
    void qmlSurface();

private:
    // Lives as long as the test object, so a value that one test writes is still there for the
    // tests that run after it.
    FakeSettings m_settings;
    std::unique_ptr<PresentationManager> m_manager;
    std::unique_ptr<IFormatsSettings> m_formats;
    RoleShell *m_shell = nullptr; // owned by the manager
};

void tst_OrsanaServicesPresenter::init()
{
    // The manager has to exist before the shell can be registered with it. The raw shell pointer
    // is refreshed here for each run, because the previous shell went away with its manager.
    m_manager = std::make_unique<PresentationManager>(m_settings);
    m_formats = std::make_unique<IFormatsSettings>(m_settings);
    m_shell = new RoleShell(m_settings);
    m_manager->registerShellPresenter(m_shell);
}

void tst_OrsanaServicesPresenter::cleanup()
{
    // Each presenter under test is a local of its test function and is already destroyed at this
    // point, so nothing built on the manager or the formats outlives them.
    m_manager.reset();
    m_formats.reset();
}

void tst_OrsanaServicesPresenter::operationsFollowRole()
{
    Operations operations(*m_manager, m_settings, *m_formats);
    QAbstractItemModel *list = operations.operationListModel();
    // Stays attached for the whole test and checks the model's signals and indexes on every
    // change, so a row inserted or removed without proper notification fails here even if the
    // texts come out right.
    QAbstractItemModelTester tester(list);
    QCOMPARE(list->rowCount(), 0);
    QSignalSpy changed(&operations, &IOrsanaServicesOperationsPresenter::operationListChanged);

    operations.init();
    QCOMPARE(rowTexts(*list), QStringList({"Status", "Support"}));
    QVERIFY(!operations.actionsAllowed());
    for (auto role : {IShellPresenter::OperatorRole, IShellPresenter::AdminRole, IShellPresenter::ServiceRole}) {
        m_shell->setRole(role);
        QCOMPARE(rowTexts(*list), QStringList({"Status", "Support", "Actions"}));
        QVERIFY(operations.actionsAllowed());
    }
    m_shell->setRole(IShellPresenter::ObserverRole);
    QCOMPARE(rowTexts(*list), QStringList({"Status", "Support"}));
    // The spy was attached before init(), so the sum is one for init(), three for the logins and
    // one for the return to observer: 1 + 3 + 1 = 5. Going from operator to admin counts too,
    // although the rows stay the same.
    QCOMPARE(changed.count(), 5);
    // The selection is the panel's to reset.
    operations.setSelectedOperation(2);
    // Index 2 was selected while the observer's list had only rows 0 and 1. The login brings row 2
    // back, and rebuilding the list must leave the selected index alone.
    m_shell->setRole(IShellPresenter::OperatorRole);
    QCOMPARE(operations.selectedOperation(), 2);
}

void tst_OrsanaServicesPresenter::operationsWithoutShell()
{
    // Uses its own manager instead of the fixture's, because init() has already registered a shell
    // with that one. The outcome must equal the observer's: two rows and no actions.
    FakeSettings settings;
    PresentationManager manager(settings);
    IFormatsSettings formats(settings);
    Operations operations(manager, settings, formats);
    operations.init();
    QCOMPARE(operations.operationListModel()->rowCount(), 2);
    QVERIFY(!operations.actionsAllowed());
}

void tst_OrsanaServicesPresenter::selectedOperationPanel_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QUrl>("panel");
    QTest::newRow("status") << 0 << QUrl("qrc:/Pelmora/Panels/OrsanaServicesOperationsStatusPanel.qml");
    QTest::newRow("support") << 1 << QUrl("qrc:/Pelmora/Panels/OrsanaServicesOperationsSupportPanel.qml");
    QTest::newRow("actions") << 2 << QUrl("qrc:/Pelmora/Panels/OrsanaServicesOperationsActionsPanel.qml");
    QTest::newRow("past the list") << 3 << QUrl();
    QTest::newRow("none") << -1 << QUrl();
}

void tst_OrsanaServicesPresenter::selectedOperationPanel()
{
    QFETCH(int, operation);
    QFETCH(QUrl, panel);
    Operations operations(*m_manager, m_settings, *m_formats);
    QSignalSpy selected(&operations, &IOrsanaServicesOperationsPresenter::selectedOperationChanged);
    // The presenter's init() is not called here and the shell is still an observer, yet index 2
    // must give the actions panel: the lookup depends on neither the listed rows nor the role.
    operations.setSelectedOperation(operation);
    operations.setSelectedOperation(operation);
    // Zero is the starting selection, so setting it twice signals nothing. Any other number
    // signals on the first call and is silent on the second. That includes 3 and -1, which are
    // accepted as selections but have an empty panel URL.
    QCOMPARE(selected.count(), operation == 0 ? 0 : 1);
    QCOMPARE(operations.selectedOperationPanel(), panel);
}

void tst_OrsanaServicesPresenter::support()
{
    Operations operations(*m_manager, m_settings, *m_formats);
    // The contact is written before the name, yet the name is expected first, so the order comes
    // from the presenter and not from the order of writing.
    m_settings.setSettingValue(ISettings::OrsanaServiceLocalContactInformation, QStringLiteral("+1 555 0100"));
    m_settings.setSettingValue(ISettings::OrsanaServiceLocalName, QStringLiteral("Site Services"));
    QCOMPARE(operations.support(), QStringList({"Site Services", "+1 555 0100"}));
    m_settings.setSettingValue(ISettings::OrsanaServiceLocalContactInformation, QString());
    m_settings.setSettingValue(ISettings::OrsanaServiceLocalName, QString());
    QCOMPARE(operations.support(), QStringList({QString(), QString()}));
}

void tst_OrsanaServicesPresenter::languageChange()
{
    Operations operations(*m_manager, m_settings, *m_formats);
    // Set without a signal, since init() on the next line reads the role anyway. An admin gets
    // three rows, which is where the three row changes expected below come from.
    m_shell->role = IShellPresenter::AdminRole;
    operations.init();
    QSignalSpy support(&operations, &IOrsanaServicesOperationsPresenter::supportChanged);
    QSignalSpy rows(operations.operationListModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy status(operations.statusModel(), &QAbstractItemModel::dataChanged);
    operations.handleLanguageChanged();
    QCOMPARE(support.count(), 1);
    QCOMPARE(rows.count(), 3);
    QCOMPARE(status.count(), 1);
}

void tst_OrsanaServicesPresenter::qmlSurface()
{
    Operations operations(*m_manager, m_settings, *m_formats);
    operations.init();
    const QMetaObject *meta = operations.metaObject();
    struct Property
    {
        const char *name;
        const char *notify;
        bool writable;
    };
    const Property properties[] = {
        {"operationListModel", "operationListChanged", false},
        {"selectedOperation", "selectedOperationChanged", true},
        {"selectedOperationPanel", "selectedOperationChanged", false},
        {"statusModel", "statusChanged", false},
        {"support", "supportChanged", false},
        {"scheduledCallInterval", "scheduledCallIntervalChanged", true},
        {"dateEndTime", "firstCallDateChanged", true},
        {"firstCallDate", "firstCallDateChanged", true},
        {"isManualCallInitating", "isManualCallInitatingChanged", false},
        {"isDelayedCallResetting", "isDelayedCallResettingChanged", false},
    };
    // An unknown name gives index -1, and property(-1) returns an invalid property, so the
    // isValid() check has to come before the others. Only the signal's name is compared, without
    // its arguments.
    for (const Property &expected : properties) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(expected.name));
        QVERIFY2(property.isValid(), expected.name);
        QCOMPARE(property.isWritable(), expected.writable);
        QCOMPARE(property.notifySignal().name(), QByteArray(expected.notify));
    }
    // The lookup needs the full signature, so the parentheses belong to each string. It finds
    // signals as well as slots and invokable methods, and says nothing about the result type.
    for (const char *method : {"setServiceMaintenanceMode()", "setModeSupported()", "cleanOrsanaDataBuffer()",
                               "cleanBuffersSupported()", "initiateManualCall()", "manualCallSupported()",
                               "resetDelayedCall()", "resetDelaySupported()", "update()",
                               "setCallIntervalSupported()", "setFirstCallSupported()", "loadOperations()"})
        QVERIFY2(meta->indexOfMethod(method) >= 0, method);
    // setProperty() returns true only for a declared property that accepted the value; an
    // undeclared name would just become a dynamic property and return false. The panel is then
    // read back the way a binding would read it.
    QVERIFY(operations.setProperty("selectedOperation", 1));
    QCOMPARE(operations.property("selectedOperationPanel").toUrl(),
             QUrl("qrc:/Pelmora/Panels/OrsanaServicesOperationsSupportPanel.qml"));
}

// The class with Q_OBJECT is defined in this source file, so the generated .moc file has to be
// included after it.
QTEST_MAIN(tst_OrsanaServicesPresenter)
#include "tst_orsanaservicespresenter.moc"
