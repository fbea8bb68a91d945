// Everything QML may call on the running program's presentation, called by
// every role below the one the call needs. The list is taken from the
// meta-objects: every presenter the presentation manager offers as a
// property (the settings store among them), and of each its public slots
// and invokables and the setters of its writable properties. Each is called
// with values of its own where a default value would write nothing (the
// first panel board's name, another option of a setting), else with default
// values, and the settings store, every record of the global data store and
// the frames the program sends are compared before and after: nothing may
// change. A call's role is read from the one declaration: the operation it
// runs in the role gate's table, the operation the store declares for the
// setting it writes, or the unit configuration's for a board's setting; a
// call that names none needs the service role. An entry the table below
// names as open to every role is called by nobody, with the reason. The
// import is one more writer: of a file whose values differ from the unit's
// only where the role may not change them. An entry added later is called
// as soon as it exists.
//
// The unit is set up from its model numbers through the welcome page, as
// anyone may set up a unit never set up. Before each call of a writer of
// the unit configuration a service user names a panel board, so that a
// rebuild or a reset would show.

#include "anothervalue.h"
#include "programtestmain.h"
#include "unitstate.h"

#include <apppresentationmanager.h>
#include <appdata.h>
#include <canmessage.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <igettingstartedwizardpresenter.h>
#include <importsettingspresenter.h>
#include <initboardspresenter.h>
#include <rolegate.h>
#include <iservicepresenter.h>
#include <settings.h>
#include <settingsfixture.h>
#include <statuspresenter.h>
#include <unitcatalogue.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QMutex>
#include <QQuickItem>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

using App::Program;
using Pelmora::IShellPresenter;
using Pelmora::ISettings;
using Unit = App::ConfigureUnitPresenter;
using ProgramWindow::findItem;
namespace Warnings = ProgramWindow::Warnings;

namespace {

const char servicePin[] = "9071";
const char adminPin[] = "7081";
const char operatorPin[] = "8072";

// What QML may call on an object: its public invokables and slots, and the
// setters of its writable properties, beyond QObject's own.
QStringList entryPoints(const QObject *object)
{
    QStringList found;
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Public
            && (method.methodType() == QMetaMethod::Slot || method.methodType() == QMetaMethod::Method))
            found << QString::fromLatin1(method.methodSignature());
    }
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isWritable())
            found << QStringLiteral("property ") + QLatin1String(property.name());
    }
    found.removeDuplicates();
    return found;
}

// Default values for the arguments of a method, by their types; an enum the
// meta-type system does not know by name is passed as its first value.
class Arguments
{
public:
    ~Arguments()
    {
        for (int i = 0; i < m_data.size(); ++i) {
            if (m_types.at(i) != QMetaType::UnknownType)
                QMetaType::destroy(m_types.at(i), m_data.at(i));
            else
                delete static_cast<int *>(m_data.at(i));
        }
    }
    // False, with the reason, for a type without a default value.
    bool fill(const QMetaMethod &method, QString *why)
    {
        const QList<QByteArray> names = method.parameterTypes();
        for (int i = 0; i < names.size(); ++i) {
            int type = method.parameterType(i);
            if (type == QMetaType::UnknownType)
                type = QMetaType::type(names.at(i).constData());
            m_names << names.at(i);
            m_types << type;
            if (type != QMetaType::UnknownType) {
                void *value = QMetaType::create(type);
                // A plain type is made without a value.
                if (!(QMetaType::typeFlags(type) & QMetaType::NeedsConstruction))
                    std::memset(value, 0, size_t(QMetaType::sizeOf(type)));
                m_data << value;
            } else if (isEnum(method.enclosingMetaObject(), names.at(i))) {
                m_data << new int(0);
            } else {
                m_data << nullptr;
                *why = QStringLiteral("no default value of %1").arg(QLatin1String(names.at(i)));
                return false;
            }
        }
        return true;
    }
    QGenericArgument at(int i) const
    {
        return i < m_data.size() ? QGenericArgument(m_names.at(i).constData(), m_data.at(i)) : QGenericArgument();
    }

private:
    static bool isEnum(const QMetaObject *meta, const QByteArray &name)
    {
        const QByteArray shortName = name.mid(name.lastIndexOf(':') + 1);
        for (; meta; meta = meta->superClass()) {
            if (meta->indexOfEnumerator(shortName.constData()) >= 0)
                return true;
            // An enumeration of another class that the class's properties
            // name (the unit's boards, of the unit index).
            for (auto related = meta->d.relatedMetaObjects; related && *related; ++related) {
                if ((*related)->indexOfEnumerator(shortName.constData()) >= 0)
                    return true;
            }
        }
        return false;
    }

    QList<QByteArray> m_names;
    QList<int> m_types;
    QList<void *> m_data;
};

bool invokeWithDefaults(QObject *object, const QString &signature, QString *why)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(qPrintable(signature)).constData());
    if (index < 0) {
        *why = QStringLiteral("no such method");
        return false;
    }
    const QMetaMethod method = meta->method(index);
    Arguments args;
    if (!args.fill(method, why))
        return false;
    if (!method.invoke(object, Qt::DirectConnection, args.at(0), args.at(1), args.at(2), args.at(3), args.at(4),
                       args.at(5), args.at(6), args.at(7), args.at(8), args.at(9))) {
        *why = QStringLiteral("the call failed");
        return false;
    }
    return true;
}

// Another value of a property's type, beyond the common ones, or an invalid
// one for a type the test has none of.
QVariant another(const QMetaProperty &property, const QVariant &value)
{
    const QVariant common = anotherValue(property, value);
    if (common.isValid())
        return common;
    switch (property.userType()) {
    case QMetaType::UInt:
        return value.toUInt() + 1;
    case QMetaType::QDateTime:
        return (value.toDateTime().isValid() ? value.toDateTime() : QDateTime::currentDateTime()).addDays(1);
    case QMetaType::QVariantList:
        return QVariantList{1};
    case QMetaType::QVariantMap:
        return QVariantMap{{QStringLiteral("observer"), 1}};
    case QMetaType::QVariant:
        return 1;
    default:
        break;
    }
    if (property.userType() == qMetaTypeId<QList<int>>()) {
        QList<int> sizes = value.value<QList<int>>();
        sizes.append(10);
        return QVariant::fromValue(sizes);
    }
    return {};
}

bool writeAnother(QObject *object, const QString &entry, QString *why)
{
    const QByteArray name = entry.mid(int(qstrlen("property "))).toLatin1();
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name.constData()));
    const QVariant value = another(property, property.read(object));
    if (!value.isValid()) {
        *why = QStringLiteral("no other value of %1").arg(QLatin1String(property.typeName()));
        return false;
    }
    property.write(object, value);
    return true;
}

// Every frame the program composes; the board initialisation worker
// composes some on its own thread.
class SentFrames
{
public:
    void add(const CanMessage &frame)
    {
        const QMutexLocker lock(&m_mutex);
        const QByteArray data(reinterpret_cast<const char *>(frame.data), int(frame.length));
        m_frames << QStringLiteral("%1:%2").arg(frame.id, 0, 16).arg(QString::fromLatin1(data.toHex()));
    }
    QStringList all() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_frames;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_frames;
};

} // namespace

class tst_UnitWriters : public QObject
{
    Q_OBJECT
public:
    explicit tst_UnitWriters(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // Left alone, the program changes nothing the calls below are judged
    // by: a change seen after a call is the call's.
    void programAloneChangesNothing();
    // Every name in the tables below is an entry point of the presentation.
    void tablesNameEntryPoints();
    // Below the role its call needs (observer, operator, administrator),
    // each entry point changes neither the store nor a record and sends no
    // frame.
    void belowItsRoleChangesNothing_data();
    void belowItsRoleChangesNothing();

private:
    // One call of an entry point. Without `run` the entry is called with
    // default values, or its property written with another value.
    struct Call
    {
        QString detail; // names the row beside the entry, for several calls of one entry
        std::function<void()> prepare; // as the service user, before the state is taken
        std::function<void()> run; // as the role of the row
        std::function<void()> restore; // afterwards, whoever the user is
        // The role the call needs, from the declaration of what it runs or
        // writes; none named: the service user's.
        std::function<int()> role = nullptr;
    };
    struct State
    {
        UnitState unit;
        QStringList frames;
        bool operator==(const State &other) const { return unit == other.unit && frames == other.frames; }
    };

    IShellPresenter *shell() const { return p.manager->shellPresenter(); }
    Unit *unit() const { return qobject_cast<Unit *>(p.manager->configureUnitPresenter()); }
    App::StatusPresenter *status() const { return p.manager->statusPresenter(); }
    QQuickItem *item(const char *name) const
    {
        return p.view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }
    QQuickItem *messageBox() const { return item("shell")->property("messageBox").value<QQuickItem *>(); }
    QString messageText() const
    {
        return messageBox() ? findItem(messageBox(), QStringLiteral("text"))->property("text").toString() : QString();
    }
    // The presenters as QML reaches them: by the manager's property names,
    // each object once.
    QList<QPair<QString, QObject *>> presenters() const;
    QObject *presenter(const QString &name) const;
    QMap<QString, const char *> openToEveryRole() const;
    QMap<QString, QList<Call>> calls();
    State state() const { return {unitState(*p.settings, Records::All, Store::Held), m_frames.all()}; }
    QString differences(const State &before, const State &after) const;
    // Another value of a numbered setting: another of its options, else the
    // number plus one or the text with a "1" added.
    QVariant otherValue(int setting) const;
    // The same for a board's setting.
    QVariant otherOption(Unit::UnitBoards board, int setting) const;
    // What the next poll of the store would do, and the status header it
    // leads to, done before a state is taken.
    void settleProgram();
    // Lets the timers of a call run out (a rebuild runs behind a message).
    void settle();
    void loginAsService() { QVERIFY(shell()->login(QString::fromLatin1(servicePin))); }
    void loginAs(int role);
    // The role an operation of the role gate's table needs.
    static int roleOf(int operation) { return Pelmora::RoleGate::roleFor(IShellPresenter::Operation(operation)); }
    // The role a change of a numbered setting needs: its operation's, or
    // for a PIN the lowest role its rules let change it.
    int settingRole(int setting) const;
    // A file exported from the unit with the values changed that a user of
    // `role` may not change: a transformer's, a panel board's switch, the
    // EPO, a serial port, a service setting, the welcome page.
    QString aboveRoleFile(int role);
    // The unit's first panel board and the first breaker on it.
    Unit::UnitBoards panelBoard() const;
    int firstBreaker() const { return unit()->breakerList(panelBoard()).value(0, -1); }
    // The unit's row of a board in the configure unit screen's list.
    int rowOf(Unit::UnitBoards board) const;
    // A file exported from the unit with the panel board renamed.
    QString otherUnitsFile();
    // The name the observer's write gives the panel board in this row.
    QString observersName() const { return QStringLiteral("Observer ") + QString::number(m_row); }

    Program &p;
    int m_role = IShellPresenter::ObserverRole; // the role of the row
    int m_row = 0;
    int m_rows = 0;
    QVariant m_saved; // a setting's value before its row
    // The last row: the state it left, and whether a later change counts
    // against it.
    struct Previous
    {
        QString row;
        State after;
        bool judged = false;
    };
    Previous m_previous;
    QtMessageHandler m_outerHandler = nullptr;
    QTemporaryDir m_files;
    SentFrames m_frames;
};

QList<QPair<QString, QObject *>> tst_UnitWriters::presenters() const
{
    QList<QPair<QString, QObject *>> found;
    QList<QObject *> seen;
    const QMetaObject *meta = p.manager->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QObject *object = property.read(p.manager).value<QObject *>();
        if (object && !seen.contains(object)) {
            seen << object;
            found << qMakePair(QLatin1String(property.name()), object);
        }
    }
    return found;
}

QObject *tst_UnitWriters::presenter(const QString &name) const
{
    return p.manager->property(qPrintable(name)).value<QObject *>();
}

Unit::UnitBoards tst_UnitWriters::panelBoard() const
{
    for (int b = Unit::START_PBM; b <= Unit::PBMLAST; ++b) {
        if (unit()->isBoardEnabled(Unit::UnitBoards(b)) && unit()->isPanelBoard(Unit::UnitBoards(b)))
            return Unit::UnitBoards(b);
    }
    return Unit::NumBoards;
}

int tst_UnitWriters::rowOf(Unit::UnitBoards board) const
{
    int row = 0;
    for (int b = Unit::INPUT_1; b <= board; ++b) {
        if (unit()->isBoardEnabled(Unit::UnitBoards(b)))
            ++row;
    }
    return row;
}

QString tst_UnitWriters::otherUnitsFile()
{
    const QString file = m_files.filePath(QStringLiteral("other-unit-%1.ini").arg(m_row));
    if (QFileInfo::exists(file))
        return file;
    if (!p.settings->exportAllSettings(QStringLiteral("INI"), file))
        return {};
    QByteArray ini = decryptedText(file);
    const QByteArray name = unit()->settingValue(panelBoard(), Unit::BoardName).toString().toLatin1();
    if (!ini.contains(name))
        return {};
    ini.replace(name, observersName().toLatin1());
    return writeEncrypted(file, ini) ? file : QString();
}

void tst_UnitWriters::settleProgram()
{
    QCoreApplication::processEvents();
    p.model->processPendingBoards();
    auto *header = p.model->findChild<QTimer *>(QStringLiteral("statusHeaderTimer"));
    QVERIFY(header);
    QTRY_VERIFY_WITH_TIMEOUT(!header->isActive(), 5000);
    QCoreApplication::processEvents();
}

void tst_UnitWriters::settle()
{
    // A message the call left is acknowledged, as a user would; a wait
    // message goes by itself.
    QTest::qWait(300);
    for (int round = 0; round < 50 && messageBox(); ++round) {
        if (QQuickItem *ok = findItem(messageBox(), QStringLiteral("button0")))
            ProgramWindow::click(p.view, ok);
        QTest::qWait(100);
    }
}

QVariant tst_UnitWriters::otherValue(int setting) const
{
    const QVariant current = p.settings->settingValue(setting);
    const QStringList options = p.settings->valuesForSetting(setting);
    for (const QString &option : options) {
        if (option != current.toString())
            return option;
    }
    bool number = false;
    const double value = current.toString().toDouble(&number);
    return number ? QVariant(value + 1) : QVariant(current.toString() + QStringLiteral("1"));
}

QVariant tst_UnitWriters::otherOption(Unit::UnitBoards board, int setting) const
{
    const QString current = unit()->settingValue(board, setting).toString();
    const QStringList options = unit()->optionList(board, setting);
    for (const QString &option : options) {
        if (option != current)
            return option;
    }
    bool number = false;
    const double value = current.toDouble(&number);
    return number ? QVariant(value + 1) : QVariant(current + QStringLiteral("1"));
}

void tst_UnitWriters::loginAs(int role)
{
    if (role == IShellPresenter::ObserverRole) {
        QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
        return;
    }
    const char *pin = role == IShellPresenter::OperatorRole ? operatorPin
            : role == IShellPresenter::AdminRole          ? adminPin
                                                          : servicePin;
    QVERIFY(shell()->login(QString::fromLatin1(pin)));
    QCOMPARE(int(shell()->userRole()), role);
}

int tst_UnitWriters::settingRole(int setting) const
{
    if (ISettings::isPinSetting(setting)) {
        const QString pin = otherValue(setting).toString();
        for (int role = IShellPresenter::ObserverRole; role <= IShellPresenter::ServiceRole; ++role) {
            if (p.settings->pinChangeRefusal(setting, pin, role).isEmpty())
                return role;
        }
        return IShellPresenter::ServiceRole + 1;
    }
    const int operation = p.settings->writeOperation(setting);
    return operation < 0 ? int(IShellPresenter::ObserverRole) : roleOf(operation);
}

QString tst_UnitWriters::aboveRoleFile(int role)
{
    const QString file = m_files.filePath(QStringLiteral("above-role-%1.ini").arg(m_row));
    if (!p.settings->exportAllSettings(QStringLiteral("INI"), file))
        return {};
    QVariantMap edits;
    const auto board = [&](Unit::UnitBoards b, int setting) {
        if (roleOf(Unit::writeOperation(b, setting)) > role)
            edits.insert(Unit::settingGroup(b, setting) + QLatin1Char('/') + Unit::settingKey(setting),
                         otherOption(b, setting));
    };
    board(Unit::START_XFM, Unit::XfmrInstalled);
    board(Unit::START_XFM, Unit::NeutralSwitched);
    board(Unit::SYSTEM, Unit::EPOInstalled);
    board(panelBoard(), Unit::Enabled);
    board(panelBoard(), Unit::BoardName);
    const auto setting = [&](int id) {
        const QVariant value = p.settings->settingValue(id);
        if (settingRole(id) > role)
            edits.insert(QStringLiteral("All/") + p.settings->keyForSetting(id),
                         value.type() == QVariant::Bool ? QVariant(!value.toBool()) : otherValue(id));
    };
    for (int id : {int(ISettings::GettingStartedVisible), int(ISettings::CheckTSCalibration),
                   int(App::Settings::HIBNoMonitoring), int(App::Settings::InputContactInternal1String),
                   int(ISettings::UnitName)})
        setting(id);
    if (roleOf(IShellPresenter::ChangeSerialPorts) > role)
        edits.insert(QStringLiteral("ttyO2/baudRate"), QStringLiteral("2400"));
    // The clock's settings, which no import takes, are left out.
    for (int id : {int(ISettings::Date), int(ISettings::Time), int(ISettings::UTCTime)})
        edits.insert(QStringLiteral("All/") + p.settings->keyForSetting(id), QVariant());
    // An interface's addresses as the store holds them: the export writes
    // those it shows, none for an interface that takes its addresses from
    // the network.
    for (const QString &interface : {QStringLiteral("eth0"), QStringLiteral("eth1")}) {
        for (const QString &key : {QStringLiteral("IpAddr"), QStringLiteral("Netmask"), QStringLiteral("Gateway")}) {
            const QVariant held = p.settings->getValue(interface, key);
            if (held.isValid())
                edits.insert(interface + QLatin1Char('/') + key, held);
        }
    }
    return editEncrypted(file, edits) ? file : QString();
}

QString tst_UnitWriters::differences(const State &before, const State &after) const
{
    QString text = ::differences(before.unit, after.unit);
    const QStringList sent = after.frames.mid(before.frames.size());
    if (!sent.isEmpty())
        text += QStringLiteral("\nframes sent: ") + sent.mid(0, 10).join(QLatin1Char(' '));
    return text;
}

void tst_UnitWriters::initTestCase()
{
    m_outerHandler = Warnings::install();
    ProgramWindow::showProgramWindow(p);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    p.model->setFrameObserver([this](const CanMessage &frame) { m_frames.add(frame); });
    // The calibration program is there, as on the unit.
    qputenv("PATH", QByteArray(TS_CALIBRATE_DIR) + ':' + qgetenv("PATH"));

    // The welcome page's wizard, as the observer fills it in: the model
    // numbers, saved, build the unit's configuration.
    Pelmora::IGettingStartedWizardPresenter *wizard = p.manager->gettingStartedWizardPresenter();
    QVERIFY(wizard->visible());
    p.settings->setUseSettingsCache(true);
    wizard->beginEditing();
    p.settings->setSettingValue(ISettings::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    p.settings->setSettingValue(App::Settings::XfmrModelNumber, QStringLiteral("XXX23XXY41000000000"));
    wizard->saveUnitSettings();
    p.settings->setUseSettingsCache(false);
    wizard->endEditing();
    QTRY_COMPARE(messageText(), QStringLiteral("Default configuration has been created."));
    QVERIFY(ProgramWindow::click(p.view, findItem(messageBox(), QStringLiteral("button0"))));
    QTRY_VERIFY(!messageBox());
    QVERIFY(QMetaObject::invokeMethod(item("gswLoader"), "hide"));
    QVERIFY(!wizard->visible());
    QVERIFY(panelBoard() != Unit::NumBoards);
    QVERIFY(firstBreaker() > 0);
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_UnitWriters::cleanupTestCase()
{
    p.model->setFrameObserver({});
    Warnings::restore(m_outerHandler);
}

void tst_UnitWriters::cleanup()
{
    // What a call may have left in the frame, whoever it was.
    shell()->setDisableLogout(false);
    if (shell()->userRole() != IShellPresenter::ObserverRole)
        shell()->logout();
    shell()->setScreenIsIdle(false);
    shell()->setLoginScreenVisible(false);
    shell()->setCurrentTab(IShellPresenter::Status);
    p.settings->setUseSettingsCache(false);
    p.settings->suspendCaching(false);
    QMetaObject::invokeMethod(item("shell"), "closeMessageBox");
    Warnings::list.clear();
}

void tst_UnitWriters::programAloneChangesNothing()
{

    settleProgram();
    const State before = state();
    QTest::qWait(6000);
    const State after = state();
    QVERIFY2(after == before, qPrintable(differences(before, after)));
}

QMap<QString, const char *> tst_UnitWriters::openToEveryRole() const
{
    // Named by row: "<presenter>: <entry point>", and the detail of a call
    // where one entry point has several.
    const char *const formats = "Display Options: Formats is every role's";
    const char *const labels = "Display Options: Custom Labels is every role's";
    const char *const display = "the observer's own display properties";
    return {
        {"formatsSettings: setDateFormat(int)", formats},
        {"formatsSettings: setTimeFormat(int)", formats},
        {"formatsSettings: setMeasurement(int)", formats},
        {"formatsSettings: property dateFormat", formats},
        {"formatsSettings: property timeFormat", formats},
        {"formatsSettings: property measurement", formats},
        {"settings: setSettingValue(int,QVariant) DateFormat", formats},
        {"settings: setSettingValue(int,QVariant) TimeFormat", formats},
        {"settings: setSettingValue(int,QVariant) MeasurementSystem", formats},
        {"customLabels: setCustomLabels(QVariantMap)", labels},
        {"settings: setCustomLabel(QString,QPair<QString,QVariant>)", labels},
        {"settings: setCustomLabels(QString,QVariantMap)", labels},
        {"settings: removeCustomLabel(QString,QString)", labels},
        {"settings: setSettingValue(int,QVariant) Language", display},
        {"settings: setSettingValue(int,QVariant) SkinName", display},
        {"settings: setSettingValue(int,QVariant) ScreenBrightness", display},
        {"settings: setSettingValue(int,QVariant) AudibleAlarm", display},
        {"menuHistory: update(int,int,QString)", "the program records every role's menu choices"},
        {"settings: setSettingValue(int,QVariant) MenuUsageHistory", "the program records every role's menu choices"},
        {"settings: setValue(QString,QString,QVariant) a key nothing reads", "no part of the program reads it"},
    };
}

QMap<QString, QList<tst_UnitWriters::Call>> tst_UnitWriters::calls()
{
    const auto renamed = [this] {
        QVector<QVariant> changes(Unit::BoardName + 1);
        changes[Unit::BoardName] = observersName();
        return changes.toList();
    };
    const auto selectPanel = [this] {
        unit()->setSelectedItem(rowOf(panelBoard()));
        status()->setSelectedBoard(panelBoard());
        status()->setSelectedItem(0);
    };
    // Each writer of the unit starts from a name of its own for the panel
    // board, which a rebuild or a reset would take away.
    const auto named = [this](std::function<void()> then) {
        return [this, then] {
            unit()->setSettingValue(panelBoard(), Unit::BoardName, QStringLiteral("Service %1").arg(m_row));
            QVERIFY(unit()->validate(panelBoard(), {}, false, true));
            unit()->saveComplete(panelBoard(), false);
            if (then)
                then();
        };
    };
    const QVariantMap transformer{{QStringLiteral("board"), int(Unit::START_XFM)}, {QStringLiteral("slot"), 0}};
    const auto cachedModelNumber = [this] {
        p.settings->setUseSettingsCache(true);
        p.settings->setSettingValue(ISettings::ModelNumber,
                                    QStringLiteral("QS23AAAAAAA3A%1").arg(m_row, 3, 10, QLatin1Char('0')));
    };

    QMap<QString, QList<Call>> all;
    // Each call with the role it needs: the role of the operation it runs
    // or of the value it writes, as declared.
    const auto add = [&all](const QString &entry, Call call, std::function<int()> role) {
        call.role = std::move(role);
        all[entry].append(call);
    };
    const auto operation = [](int op) { return [op] { return roleOf(op); }; };
    const auto boardSetting = [this](std::function<Unit::UnitBoards()> board, int setting) {
        return [this, board, setting] { return roleOf(Unit::writeOperation(board(), setting)); };
    };
    const auto panel = [this] { return panelBoard(); };
    const auto atPath = [](std::function<QString()> path) {
        return [path] { return roleOf(Unit::pathWriteOperation(ISettings::normalizedKeyPath(path()))); };
    };
    const auto panelName = boardSetting(panel, Unit::BoardName);
    const auto serviceUser = [] { return int(IShellPresenter::ServiceRole); };
    const auto mainsSetting = [this](int base) { return base + unit()->getBreakerSettingOffset(panelBoard(), 0); };

    // The writers of the unit configuration.
    const Call rename{{}, named(nullptr), [this] { unit()->setSettingValue(panelBoard(), Unit::BoardName, observersName()); }, {}};
    add(QStringLiteral("configureUnit: setSettingValue(App::UnitIndex::UnitBoards,int,QVariant)"), rename, panelName);
    // What the service user alone changes: a transformer's switch.
    add(QStringLiteral("configureUnit: setSettingValue(App::UnitIndex::UnitBoards,int,QVariant)"),
        {QStringLiteral("a transformer's switch"), named(nullptr),
         [this] {
             unit()->setSettingValue(Unit::START_XFM, Unit::XfmrInstalled,
                                     otherOption(Unit::START_XFM, Unit::XfmrInstalled));
         },
         {}},
        boardSetting([] { return Unit::START_XFM; }, Unit::XfmrInstalled));
    add(QStringLiteral("configureUnit: setSettingValue(int,QVariant)"),
        {{}, named(selectPanel), [this] { unit()->setSettingValue(Unit::BoardName, observersName()); }, {}}, panelName);
    add(QStringLiteral("configureUnit: setSettingValue(int,QVariant)"),
        {QStringLiteral("the mains' bus address"), named(selectPanel),
         [this, mainsSetting] {
             const int setting = mainsSetting(Unit::MICICanAddress);
             unit()->setSettingValue(setting, otherOption(panelBoard(), setting));
         },
         {}},
        [this, mainsSetting] { return roleOf(Unit::writeOperation(panelBoard(), mainsSetting(Unit::MICICanAddress))); });
    const Call saveSelected{{}, named(selectPanel),
                            [this, renamed] {
                                unit()->validate(renamed());
                                unit()->saveComplete();
                            },
                            {}};
    add(QStringLiteral("configureUnit: validate(QVariantList)"), saveSelected, panelName);
    add(QStringLiteral("configureUnit: saveComplete()"), saveSelected, panelName);
    const Call saveBoard{{}, named(nullptr),
                         [this, renamed] {
                             unit()->validate(panelBoard(), renamed(), false, false);
                             unit()->saveComplete(panelBoard(), false);
                         },
                         {}};
    for (const char *entry : {"validate(App::UnitIndex::UnitBoards,QVariantList,bool,bool)", "validate(App::UnitIndex::UnitBoards,QVariantList,bool)",
                              "validate(App::UnitIndex::UnitBoards,QVariantList)", "saveComplete(App::UnitIndex::UnitBoards,bool)",
                              "saveComplete(App::UnitIndex::UnitBoards)"})
        add(QStringLiteral("configureUnit: ") + QLatin1String(entry), saveBoard, panelName);
    // A save of a value the service user alone changes: the panel's CT
    // interface.
    const Call saveInterface{QStringLiteral("a CT interface"), named(nullptr),
                             [this] {
                                 QVector<QVariant> changes(Unit::MainsCtInterface + 1);
                                 changes[Unit::MainsCtInterface] = otherOption(panelBoard(), Unit::MainsCtInterface);
                                 unit()->validate(panelBoard(), changes.toList(), false, false);
                                 unit()->saveComplete(panelBoard(), false);
                             },
                             {}};
    for (const char *entry : {"validate(App::UnitIndex::UnitBoards,QVariantList,bool,bool)", "saveComplete(App::UnitIndex::UnitBoards,bool)"})
        add(QStringLiteral("configureUnit: ") + QLatin1String(entry), saveInterface,
            boardSetting(panel, Unit::MainsCtInterface));
    // The Yes of a rating question put to a service user, pressed by the
    // row's role: XFM 1's CTs follow its current only for whom their
    // entries let the change derive them.
    add(QStringLiteral("configureUnit: updateDefaultConfigFromRating()"),
        {{},
         named([this] {
             const int rating = unit()->settingValue(Unit::START_XFM, Unit::XfmrOutputCurrentRating).toInt();
             unit()->setSettingValue(Unit::START_XFM, Unit::XfmrOutputCurrentRating, rating + 100);
             unit()->startUpdateDefaultRatingConfig();
         }),
         [this] { unit()->updateDefaultConfigFromRating(); }, {}},
        [] {
            return roleOf(App::UnitCatalogue::followUpRole(
                    Unit::START_XFM, Unit::ctOffset(Unit::StartXFMCtMainsConfig, 0) + Unit::PrimaryCtRatio));
        });
    const auto rebuild = [] { return roleOf(App::UnitCatalogue::rebuildRole(Unit::NumBoards)); };
    add(QStringLiteral("configureUnit: createDefaultConfiguration()"),
        {{}, named(nullptr),
         [this] {
             unit()->createDefaultConfiguration();
             settle();
         },
         {}},
        rebuild);
    add(QStringLiteral("configureUnit: executeCreateDefaultConfig()"),
        {{}, named(nullptr),
         [this] {
             unit()->executeCreateDefaultConfig();
             settle();
         },
         {}},
        rebuild);
    add(QStringLiteral("statusPresenter: setSettingValue(int,QVariant)"),
        {{}, named(selectPanel), [this] { status()->setSettingValue(Unit::BoardName, observersName()); }, {}},
        panelName);
    const Call statusSave{{}, named(selectPanel),
                          [this, renamed] {
                              status()->validate(renamed());
                              status()->saveComplete();
                          },
                          {}};
    add(QStringLiteral("statusPresenter: validate(QVariantList)"), statusSave, panelName);
    add(QStringLiteral("statusPresenter: saveComplete()"), statusSave, panelName);
    // The Configuration tab's rows the service user alone changes: the
    // mains' bus address and CT.
    for (const int base : {int(Unit::MICICanAddress), int(Unit::BreakerCT1)}) {
        const Call statusRow{base == Unit::MICICanAddress ? QStringLiteral("the mains' bus address")
                                                          : QStringLiteral("the mains' CT"),
                             named(selectPanel),
                             [this, base, mainsSetting] {
                                 const int setting = mainsSetting(base);
                                 QVector<QVariant> changes(setting + 1);
                                 changes[setting] = otherOption(panelBoard(), setting);
                                 status()->validate(changes.toList());
                                 status()->setSettingValue(setting, changes.at(setting));
                                 status()->saveComplete();
                             },
                             {}};
        const auto role = [this, base, mainsSetting] {
            return roleOf(Unit::writeOperation(panelBoard(), mainsSetting(base)));
        };
        add(QStringLiteral("statusPresenter: validate(QVariantList)"), statusRow, role);
        add(QStringLiteral("statusPresenter: setSettingValue(int,QVariant)"), statusRow, role);
    }
    // A breaker goes as its Installed entry's role lets it.
    add(QStringLiteral("statusPresenter: deleteBreaker(int,int)"),
        {{}, named(nullptr), [this] { status()->deleteBreaker(panelBoard(), firstBreaker()); }, {}},
        [this] { return roleOf(App::UnitCatalogue::breakerRole(panelBoard(), firstBreaker())); });
    add(QStringLiteral("statusPresenter: clearPanel(int)"),
        {{}, named(nullptr), [this] { status()->clearPanel(panelBoard()); }, {}},
        [this] {
            int role = IShellPresenter::ObserverRole;
            for (int slot = 1; slot <= Unit::numBreakers(1); ++slot)
                role = std::max(role, roleOf(App::UnitCatalogue::breakerRole(panelBoard(), slot)));
            return role;
        });
    for (const char *entry : {"meterResetkWH(int,int,bool,bool)", "meterResetPeakDemand(int,int,bool,bool)",
                              "meterResetPeakCurrent(int,int,bool,bool)"}) {
        const QByteArray signature(entry);
        // Of every board, from the board shown: what a permitted user's
        // question would name.
        add(QStringLiteral("statusPresenter: ") + QLatin1String(entry),
            {QStringLiteral("of every board"), {},
             [this, signature] {
                 const QByteArray name = signature.left(signature.indexOf('('));
                 QMetaObject::invokeMethod(status(), name.constData(), Q_ARG(int, status()->selectedBoard()),
                                           Q_ARG(int, 0), Q_ARG(bool, true), Q_ARG(bool, true));
             },
             {}},
            operation(IShellPresenter::ResetMeters));
    }
    add(QStringLiteral("service: property activeItem"),
        {{}, {}, [this] { p.manager->servicePresenter()->setActiveItem(0); }, {}},
        operation(IShellPresenter::RunEventTests));
    add(QStringLiteral("service: executeBatchTest(QVariantList)"),
        {{}, {},
         [this, transformer] {
             QMetaObject::invokeMethod(
                     p.manager->servicePresenter(), "executeBatchTest",
                     Q_ARG(QVariantList, (QVariantList{QVariantMap{{QStringLiteral("comp"), transformer},
                                                                   {QStringLiteral("events"), QVariantList{100}},
                                                                   {QStringLiteral("selections"),
                                                                    QVariantList{true}}}})));
         },
         {}},
        operation(IShellPresenter::RunEventTests));
    add(QStringLiteral("service: adjustBatchTest(QVariantMap,int,bool)"),
        {{}, {},
         [this, transformer] {
             QMetaObject::invokeMethod(p.manager->servicePresenter(), "adjustBatchTest",
                                       Q_ARG(QVariantMap, transformer), Q_ARG(int, 100), Q_ARG(bool, true));
         },
         {}},
        operation(IShellPresenter::RunEventTests));
    add(QStringLiteral("gettingStartedWizard: saveUnitSettings()"),
        {{}, {},
         [this, cachedModelNumber] {
             cachedModelNumber();
             p.manager->gettingStartedWizardPresenter()->saveUnitSettings();
             p.settings->setUseSettingsCache(false);
             settle();
         },
         {}},
        operation(IShellPresenter::ConfigureBoards));
    add(QStringLiteral("gettingStartedWizard: saveNetworkSettings()"),
        {{}, {},
         [this, cachedModelNumber] {
             cachedModelNumber();
             p.manager->gettingStartedWizardPresenter()->saveNetworkSettings();
             p.settings->setUseSettingsCache(false);
         },
         {}},
        operation(IShellPresenter::ConfigureBoards));
    add(QStringLiteral("gettingStartedWizard: setVisible(bool)"),
        {QStringLiteral("the welcome page due again"), {},
         [this] { p.manager->gettingStartedWizardPresenter()->setVisible(true); }, {}},
        [this] { return settingRole(ISettings::GettingStartedVisible); });
    add(QStringLiteral("gettingStartedWizard: createDefaultConfig()"),
        {{}, named(nullptr),
         [this] {
             QMetaObject::invokeMethod(p.manager->gettingStartedWizardPresenter(), "createDefaultConfig");
             settle();
         },
         {}},
        operation(IShellPresenter::ConfigureBoards));
    add(QStringLiteral("importSettings: importSettings(uint,QString)"),
        {{}, named(nullptr), [this] { p.manager->importSettingsPresenter()->importSettings(0, otherUnitsFile()); }, {}},
        operation(IShellPresenter::ImportSettings));
    // The import as one more writer: a full import, by every role below the
    // importing role (which takes the whole file), of a file that differs
    // from the unit only where the role may not change it.
    add(QStringLiteral("importSettings: importSettings(uint,QString)"),
        {QStringLiteral("values above the role"), named(nullptr),
         [this] { p.manager->importSettingsPresenter()->importSettings(0, aboveRoleFile(m_role)); }, {}},
        operation(IShellPresenter::ImportSettings));
    const Call chosenImport{{}, named(nullptr),
                            [this] {
                                QVariantList all;
                                for (int group = 0; group < App::ImportSettingsPresenter::NumImportSettings; ++group)
                                    all.append(true);
                                QMetaObject::invokeMethod(p.manager->importSettingsPresenter(), "importCustomSettings",
                                                          Q_ARG(QString, otherUnitsFile()), Q_ARG(QVariantList, all),
                                                          Q_ARG(bool, true));
                            },
                            {}};
    add(QStringLiteral("importSettings: importCustomSettings(QString,QVariantList,bool)"), chosenImport,
        operation(IShellPresenter::ImportSettings));
    add(QStringLiteral("importSettings: importCustomSettings(QString,QVariantList)"), chosenImport,
        operation(IShellPresenter::ImportSettings));
    add(QStringLiteral("initBoards: initializeBoard(int,QList<bool>)"),
        {{}, named(nullptr),
         [this] {
             auto *boards = qobject_cast<App::InitBoardsPresenter *>(p.manager->initBoardsPresenter());
             boards->setCompletionPause(10);
             boards->initializeBoard(qMax(1, boards->rowBoards().indexOf(panelBoard())), {true, true, true});
             QTest::qWait(500);
         },
         {}},
        operation(IShellPresenter::InitializeBoards));

    // The settings store, by each numbered setting.
    for (int setting = 0; setting < App::Settings::NumAdditionalSettings; ++setting) {
        const QString name = p.settings->keyForSetting(setting);
        if (name.isEmpty())
            continue;
        add(QStringLiteral("settings: setSettingValue(int,QVariant)"),
            {name, {},
             [this, setting] {
                 m_saved = p.settings->settingValue(setting);
                 p.settings->setSettingValue(setting, otherValue(setting));
             },
             // A setting open to every role gets its value back.
             [this, setting] {
                 const ISettings::OwnWrites test(*p.settings);
                 p.settings->setSettingValue(setting, m_saved);
             }},
            [this, setting] { return settingRole(setting); });
    }
    // The store's own ways into the configuration.
    add(QStringLiteral("settings: setValue(QString,QString,QVariant)"),
        {QStringLiteral("a key of a board's group"), {},
         [this] {
             p.settings->setValue(Unit::settingGroup(panelBoard(), Unit::BoardName), Unit::settingKey(Unit::BoardName),
                                  observersName());
         },
         {}},
        panelName);
    add(QStringLiteral("settings: setValue(QString,QString,QVariant)"),
        {QStringLiteral("the EPO"), {},
         [this] {
             p.settings->setValue(Unit::settingGroup(Unit::SYSTEM, Unit::EPOInstalled),
                                  Unit::settingKey(Unit::EPOInstalled), otherOption(Unit::SYSTEM, Unit::EPOInstalled));
         },
         {}},
        boardSetting([] { return Unit::SYSTEM; }, Unit::EPOInstalled));
    add(QStringLiteral("settings: setValue(QString,QString,QVariant)"),
        {QStringLiteral("a board's key in the key"), {},
         [this] {
             p.settings->setValue(QString(),
                                  Unit::settingGroup(Unit::START_XFM, Unit::BoardName) + QLatin1Char('/')
                                          + Unit::settingKey(Unit::BoardName),
                                  observersName());
         },
         {}},
        boardSetting([] { return Unit::START_XFM; }, Unit::BoardName));
    add(QStringLiteral("settings: flushCache()"),
        {QStringLiteral("a board's key in the key, cached"), {},
         [this] {
             p.settings->setUseSettingsCache(true);
             p.settings->setValue(QStringLiteral("/"),
                                  Unit::settingGroup(Unit::START_XFM, Unit::BoardName) + QLatin1Char('/')
                                          + Unit::settingKey(Unit::BoardName),
                                  observersName());
             p.settings->flushCache();
             p.settings->setUseSettingsCache(false);
         },
         {}},
        boardSetting([] { return Unit::START_XFM; }, Unit::BoardName));
    add(QStringLiteral("settings: clearAllSettings(QString)"),
        {QStringLiteral("a board's group"), {},
         [this] { p.settings->clearAllSettings(Unit::settingGroup(panelBoard(), Unit::BoardName)); }, {}},
        atPath([this] { return Unit::settingGroup(panelBoard(), Unit::BoardName); }));
    add(QStringLiteral("settings: clearAllSettings(QString)"),
        {QStringLiteral("the group of every numbered setting"), {}, [this] { p.settings->clearAllSettings(QStringLiteral("All")); },
         {}},
        [this] {
            // Every setting of the group with it, but those the program
            // alone writes, which go back to their defaults.
            int role = IShellPresenter::ObserverRole;
            for (int setting = 0; setting < App::Settings::NumAdditionalSettings; ++setting) {
                if (p.settings->writeOperation(setting) != ISettings::ProgramOnly)
                    role = qMax(role, settingRole(setting));
            }
            return role;
        });
    add(QStringLiteral("settings: clearAllSettings(QString)"),
        {QStringLiteral("a serial port's group"), {}, [this] { p.settings->clearAllSettings(QStringLiteral("ttyO1")); }, {}},
        operation(IShellPresenter::ChangeSerialPorts));
    const auto byKey = [this, &add](const QString &detail, const QString &group, const QString &key, const QVariant &value,
                                    std::function<int()> role) {
        add(QStringLiteral("settings: setValue(QString,QString,QVariant)"),
            {detail, {}, [this, group, key, value] { p.settings->setValue(group, key, value); }, {}}, role);
    };
    byKey(QStringLiteral("a service user's unit setting"), QStringLiteral("All"), QStringLiteral("HIBNoMonitoring"),
          QStringLiteral("Observer"), [this] { return settingRole(App::Settings::HIBNoMonitoring); });
    byKey(QStringLiteral("the service PIN"), QString(), QStringLiteral("All/PinService"), QStringLiteral("4242"),
          [this] { return settingRole(ISettings::PinService); });
    byKey(QStringLiteral("a threshold"), QStringLiteral("All"), QStringLiteral("Thresholds/TopCritical"), 12.5,
          [this] { return roleOf(p.settings->keyOperation(QStringLiteral("Thresholds/TopCritical"))); });
    byKey(QStringLiteral("a serial port"), QStringLiteral("/ttyO2/"), QStringLiteral("baudRate"), QStringLiteral("2400"),
          operation(IShellPresenter::ChangeSerialPorts));
    byKey(QStringLiteral("a network interface"), QStringLiteral("eth0"), QStringLiteral("IpAddr"),
          QStringLiteral("10.9.9.9"), operation(IShellPresenter::ChangeNetworkSettings));
    byKey(QStringLiteral("a key nothing reads"), QStringLiteral("Observer"), QStringLiteral("Note"), m_rows,
          [] { return int(IShellPresenter::ObserverRole); });
    // One Save of the unit settings screen, as its panel makes it.
    const auto saved = [this, &add](const QString &detail, const QList<int> &settings) {
        add(QStringLiteral("settings: saveSettings(QVariantMap)"),
            {detail, {},
             [this, settings] {
                 QVariantMap values;
                 for (int setting : settings)
                     values.insert(QString::number(setting), otherValue(setting));
                 p.settings->saveSettings(values);
             },
             {}},
            // The lowest role of one of its values: below it nothing of the
            // Save is stored.
            [this, settings] {
                int role = IShellPresenter::ServiceRole + 1;
                for (int setting : settings)
                    role = qMin(role, settingRole(setting));
                return role;
            });
    };
    saved(QStringLiteral("the service user's settings"),
          {App::Settings::HIBVoltageMeasurementModule, App::Settings::HIBDualInputSynchronizationModule,
           App::Settings::HIBNoMonitoring});
    saved(QStringLiteral("the administrator's settings"),
          {ISettings::UnitName, App::Settings::HIBRestartProcedure, App::Settings::SystemEventLatching});
    add(QStringLiteral("settings: setThresholdValue(Threshold,double)"),
        {{}, {}, [this] { p.settings->setThresholdValue(App::Settings::TopCritical, 1234); }, {}},
        [this] { return roleOf(p.settings->keyOperation(QStringLiteral("Thresholds/TopCritical"))); });
    add(QStringLiteral("settings: setCustomLabel(QString,QPair<QString,QVariant>)"),
        {{}, {},
         [this] {
             p.settings->setCustomLabel(QStringLiteral("Serial Ports"),
                                        qMakePair(QStringLiteral("ttyO1"), QVariant(QStringLiteral("Observer"))));
         },
         {}},
        operation(IShellPresenter::ChangeSerialPorts));

    // The touch-screen calibration, with the calibration program there.
    for (const char *slot : {"startCalibrateApp", "doCalibrateFromParamset"}) {
        add(QStringLiteral("shell: %1()").arg(QLatin1String(slot)),
            {{}, {},
             [this, slot] {
                 // Until the calibration failed, was refused, or told of
                 // its success.
                 QSignalSpy failed(shell(), &IShellPresenter::calibrateAppFailed);
                 QSignalSpy told(shell(), &IShellPresenter::showMessagePanel);
                 QMetaObject::invokeMethod(shell(), slot);
                 QTRY_VERIFY(!failed.isEmpty() || !told.isEmpty());
             },
             {}},
            operation(IShellPresenter::CalibrateTouchScreen));
    }
    add(QStringLiteral("shell: setScreenSupported(Pelmora::IShellPresenter::Screen,bool)"),
        {{}, {}, [this] { shell()->setScreenSupported(IShellPresenter::Metering, false); },
         [this] { shell()->setScreenSupported(IShellPresenter::Metering, true); }},
        serviceUser);

    // The presenters of the settings screens, with values they take.
    const auto next = [this](const char *presenterName, const char *property, const char *list) {
        QObject *object = presenter(QLatin1String(presenterName));
        const int count = object->property(list).toStringList().size();
        return count > 0 ? (object->property(property).toInt() + 1) % count : 0;
    };
    const auto cycled = [this, &add, next](const char *presenterName, const char *method, const char *property,
                                           const char *list, std::function<int()> role) {
        const QString name = QLatin1String(presenterName);
        const QByteArray slot(method);
        const QByteArray read(property);
        const QByteArray options(list);
        add(name + QLatin1String(": ") + QLatin1String(method) + QLatin1String("(int)"),
            {{}, {},
             [this, name, slot, read, options, next] {
                 const int value = next(qPrintable(name), read.constData(), options.constData());
                 QMetaObject::invokeMethod(presenter(name), slot.constData(), Q_ARG(int, value));
             },
             {}},
            role);
        add(name + QLatin1String(": property ") + QLatin1String(property),
            {{}, {},
             [this, name, read, options, next] {
                 presenter(name)->setProperty(read.constData(), next(qPrintable(name), read.constData(), options.constData()));
             },
             {}},
            role);
    };
    const auto serialPorts = operation(IShellPresenter::ChangeSerialPorts);
    const auto network = operation(IShellPresenter::ChangeNetworkSettings);
    cycled("serialPortsSettingsPresenter", "setCurrentType", "currentType", "types", serialPorts);
    cycled("serialPortsSettingsPresenter", "setCurrentBaudRate", "currentBaudRate", "baudRates", serialPorts);
    cycled("serialPortsSettingsPresenter", "setCurrentDataBits", "currentDataBits", "dataBits", serialPorts);
    cycled("serialPortsSettingsPresenter", "setCurrentFlowControl", "currentFlowControl", "flowControl", serialPorts);
    cycled("serialPortsSettingsPresenter", "setCurrentParity", "currentParity", "parity", serialPorts);
    cycled("serialPortsSettingsPresenter", "setCurrentStopBits", "currentStopBits", "stopBits", serialPorts);
    cycled("networkSettingsPresenter", "setStatus", "currentStatus", "statuses", network);
    const auto address = [this, &add, network](const QString &entry, const char *property, const QString &value) {
        const QByteArray name(property);
        add(QStringLiteral("networkSettingsPresenter: ") + entry,
            {{}, {}, [this, name, value] { presenter(QStringLiteral("networkSettingsPresenter"))->setProperty(name.constData(), value); },
             {}},
            network);
    };
    for (const char *entry : {"setIpAddr(QString)", "property currentIpAddr"})
        address(QLatin1String(entry), "currentIpAddr", QStringLiteral("10.1.2.3"));
    for (const char *entry : {"setNetMask(QString)", "property currentNetMask"})
        address(QLatin1String(entry), "currentNetMask", QStringLiteral("255.255.0.0"));
    for (const char *entry : {"setGateway(QString)", "property currentGateway"})
        address(QLatin1String(entry), "currentGateway", QStringLiteral("10.1.2.1"));
    const auto staticInterface = [this] {
        QObject *network = presenter(QStringLiteral("networkSettingsPresenter"));
        network->setProperty("currentIpAddr", QStringLiteral("10.1.2.3"));
        network->setProperty("currentNetMask", QStringLiteral("255.255.255.0"));
    };
    for (const char *entry : {"setIpConfig(int)", "property currentIpConfig"}) {
        add(QStringLiteral("networkSettingsPresenter: ") + QLatin1String(entry),
            {{}, staticInterface,
             [this, next] {
                 presenter(QStringLiteral("networkSettingsPresenter"))
                         ->setProperty("currentIpConfig", next("networkSettingsPresenter", "currentIpConfig", "ipConfigs"));
             },
             {}},
            network);
    }
    // Entries called with their default values that run an operation of the
    // role gate's table, or write a numbered setting.
    const struct
    {
        const char *entry;
        int operation;
    } operations[] = {
        {"orsanaServicesOperations: property dateEndTime", IShellPresenter::SteerRemoteService},
        {"orsanaServicesOperations: property firstCallDate", IShellPresenter::SteerRemoteService},
        {"statusPanel: setParameterButton(int,Pelmora::IStatusPanelPresenter::Parameter)", IShellPresenter::ChangeLayout},
        {"statusPanel: removeStatusControl()", IShellPresenter::ChangeLayout},
        {"unitOperations: reset()", IShellPresenter::ResetFaults},
        {"inputContactSettings: property message", IShellPresenter::ChangeInputContacts},
        {"inputContactSettings: property delay", IShellPresenter::ChangeInputContacts},
        {"statusControl: property topMeter", IShellPresenter::SetUpGauge},
        {"statusControl: property bottomMeter", IShellPresenter::SetUpGauge},
        {"statusBarControl: property topWarning", IShellPresenter::SetUpGauge},
        {"statusBarControl: property topCritical", IShellPresenter::SetUpGauge},
        {"statusBarControl: property phaseWarning", IShellPresenter::SetUpGauge},
        {"statusBarControl: property phaseCritical", IShellPresenter::SetUpGauge},
        {"networkSettingsPresenter: setBitrate(int,bool)", IShellPresenter::ChangeNetworkSettings},
        {"networkSettingsPresenter: setBitrate(int)", IShellPresenter::ChangeNetworkSettings},
        {"networkSettingsPresenter: property currentBitrate", IShellPresenter::ChangeNetworkSettings},
    };
    for (const auto &named : operations)
        add(QLatin1String(named.entry), {}, operation(named.operation));
    // Its default call writes the numbered setting 0.
    add(QStringLiteral("batterySettings: setSettingValue(int,QVariant)"), {}, [this] { return settingRole(0); });

    add(QStringLiteral("outputContactSettings: setFilterActive(int,bool)"),
        {{}, {},
         [this] {
             QObject *contacts = presenter(QStringLiteral("outputContactSettings"));
             bool active = true;
             for (int source = 0; source < 5 && active; ++source) {
                 QMetaObject::invokeMethod(contacts, "getFilterActive", Q_RETURN_ARG(bool, active), Q_ARG(int, source));
                 if (!active)
                     QMetaObject::invokeMethod(contacts, "setFilterActive", Q_ARG(int, source), Q_ARG(bool, true));
             }
         },
         {}},
        operation(IShellPresenter::ChangeOutputContacts));
    return all;
}

void tst_UnitWriters::tablesNameEntryPoints()
{
    QStringList all;
    for (const auto &presenter : presenters()) {
        for (const QString &entry : entryPoints(presenter.second))
            all << presenter.first + QLatin1String(": ") + entry;
    }
    QStringList unknown;
    const QMap<QString, QList<Call>> tailored = calls();
    for (auto it = tailored.cbegin(); it != tailored.cend(); ++it) {
        if (!all.contains(it.key()))
            unknown << it.key();
    }
    const QMap<QString, const char *> open = openToEveryRole();
    for (auto it = open.cbegin(); it != open.cend(); ++it) {
        const QString entry = it.key().section(QLatin1String(") "), 0, 0);
        if (!all.contains(it.key()) && !all.contains(entry + QLatin1Char(')')))
            unknown << it.key();
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("no such entry point:\n") + unknown.join(QLatin1Char('\n'))));
}

void tst_UnitWriters::belowItsRoleChangesNothing_data()
{
    QTest::addColumn<QString>("presenter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("role");
    const QMap<QString, QList<Call>> tailored = calls();
    const QMap<QString, const char *> open = openToEveryRole();
    for (int role = IShellPresenter::ObserverRole; role < IShellPresenter::ServiceRole; ++role) {
        const QString roleName = IShellPresenter::name(IShellPresenter::UserRole(role));
        for (const auto &presenter : presenters()) {
            for (const QString &entry : entryPoints(presenter.second)) {
                const QString name = presenter.first + QLatin1String(": ") + entry;
                const QList<Call> own = tailored.value(name, {Call()});
                for (int i = 0; i < own.size(); ++i) {
                    const QString row = own.at(i).detail.isEmpty() ? name : name + QLatin1Char(' ') + own.at(i).detail;
                    const int needed = open.contains(row) ? int(IShellPresenter::ObserverRole)
                            : own.at(i).role                ? own.at(i).role()
                                                            : int(IShellPresenter::ServiceRole);
                    if (role < needed)
                        QTest::newRow(qPrintable(roleName + QLatin1String(": ") + row)) << presenter.first << entry << i << role;
                }
            }
        }
    }
}

void tst_UnitWriters::belowItsRoleChangesNothing()
{
    QFETCH(QString, presenter);
    QFETCH(QString, entry);
    QFETCH(int, call);
    QFETCH(int, role);
    m_row = ++m_rows;
    m_role = role;
    const QString row = QLatin1String(QTest::currentDataTag());
    const QString name = presenter + QLatin1String(": ") + entry;
    const Call own = calls().value(name, {Call()}).value(call);
    QObject *object = this->presenter(presenter);
    QVERIFY(object);
    if (own.prepare) {
        loginAsService();
        own.prepare();
        shell()->logout();
    }
    QCOMPARE(shell()->userRole(), IShellPresenter::ObserverRole);
    loginAs(role);
    settleProgram();
    const State before = state();
    // What an earlier call left to the program's timers lands here.
    const Previous previous = std::exchange(m_previous, Previous());
    if (previous.judged && !own.prepare) {
        const QString left = differences(previous.after, before);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("changed after \"%1\":\n%2").arg(previous.row, left)));
    }

    QString why;
    if (own.run)
        own.run();
    else if (entry.startsWith(QLatin1String("property ")) ? !writeAnother(object, entry, &why)
                                                           : !invokeWithDefaults(object, entry, &why))
        QFAIL(qPrintable(QStringLiteral("cannot call %1: %2; give it a call of its own").arg(name, why)));
    QCoreApplication::processEvents();

    const State after = state();
    if (own.restore) {
        own.restore();
        settleProgram();
    }
    m_previous = {row, own.restore ? state() : after, true};
    QVERIFY2(after == before, qPrintable(differences(before, after)));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_UnitWriters>(argc, argv);
}

#include "tst_unitwriters.moc"
