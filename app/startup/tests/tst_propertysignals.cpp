// Every property the screens bind to announces each change of its value.
// The program runs as a user starts it, over the view tests' unit (two
// inputs, a transformer, two panel boards, a panel-type and a stand-alone
// subfeed module). Everything QML reaches as "Presentation" (the
// presentation manager and each of its presenters) and as "Settings" is
// watched through its meta-object: the value of every property with a
// NOTIFY signal before a step and after it, and the signals seen. A value
// that moved without its signal fails the step, which names it. The steps
// are the operations of the status screens and a write of every writable
// property.

#include "anothervalue.h"
#include "programtestmain.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <ionelinepresenter.h>
#include <mains.h>
#include <settings.h>
#include <statuspresenter.h>
#include <unitfixture.h>
#include <unitsettings.h>

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <functional>
#include <memory>
#include <vector>

using App::Program;
namespace Warnings = ProgramWindow::Warnings;
using Unit = App::ConfigureUnitPresenter;
using ViewsTest::PbmInline;     // "Panel East"
using ViewsTest::PbmSideBySide; // "Panel West"

namespace {

// While the unit reports no remote-service call these read the present
// time: they move with the clock, not with a step.
const char *const clockReaders[] = {"orsanaServicesOperations.dateEndTime", "orsanaServicesOperations.firstCallDate"};

// A value as a comparable whole: containers element by element (a list
// held by two different QVariants never compares equal otherwise), objects
// by address, NaN equal to itself.
QVariant comparable(const QVariant &value)
{
    const int type = value.userType();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return value;
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
        return QVariant::fromValue(quintptr(value.value<QObject *>()));
    if (type == QMetaType::Double && std::isnan(value.toDouble()))
        return QStringLiteral("NaN");
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            map.insert(it.key(), comparable(it.value()));
        return map;
    }
    if (value.canConvert<QVariantList>() && type != QMetaType::QStringList) {
        QVariantList list;
        const QSequentialIterable items = value.value<QSequentialIterable>();
        for (const QVariant &item : items)
            list << comparable(item);
        return list;
    }
    return value;
}

QString shortText(const QVariant &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text.size() > 120 ? text.left(117) + QStringLiteral("...") : text;
}

// The objects' notifying properties, their values at the last reset() and
// the NOTIFY signals emitted since.
class PropertyWatch
{
public:
    void watch(const QString &name, QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString qualified = name + QLatin1Char('.') + QLatin1String(property.name());
            if (!property.hasNotifySignal() || !property.isReadable()
                || std::find(std::begin(clockReaders), std::end(clockReaders), qualified) != std::end(clockReaders))
                continue;
            const QByteArray signal = '2' + property.notifySignal().methodSignature();
            const QString key = name + QLatin1Char('/') + QLatin1String(signal);
            if (!m_spies.count(key))
                m_spies[key] = std::make_unique<QSignalSpy>(object, signal.constData());
            m_watched.push_back({name, object, property, QVariant(), m_spies[key].get()});
        }
    }

    void reset()
    {
        for (Watched &w : m_watched)
            w.value = comparable(w.property.read(w.object));
        for (auto &spy : m_spies)
            spy.second->clear();
    }

    // "object.property: before -> after" for each value that moved since
    // reset() with no signal.
    QStringList silent() const
    {
        QStringList found;
        for (const Watched &w : m_watched) {
            if (!w.spy->isEmpty() || !w.object)
                continue;
            const QVariant now = comparable(w.property.read(w.object));
            if (now != w.value)
                found << QStringLiteral("%1.%2: %3 -> %4")
                                 .arg(w.name, QLatin1String(w.property.name()), shortText(w.value), shortText(now));
        }
        return found;
    }

    // What moved silently once the program settled: a change announced by
    // a timer of the program (a list rebuilt a moment later) is waited for.
    QStringList settle() const
    {
        QCoreApplication::processEvents();
        QStringList found = silent();
        for (int waited = 0; !found.isEmpty() && waited < 1500; waited += 50) {
            QTest::qWait(50);
            found = silent();
        }
        return found;
    }

private:
    struct Watched
    {
        QString name;
        QPointer<QObject> object;
        QMetaProperty property;
        QVariant value;
        QSignalSpy *spy;
    };
    std::vector<Watched> m_watched;
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class tst_PropertySignals : public QObject
{
    Q_OBJECT
public:
    explicit tst_PropertySignals(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    // The status screens' operations, in this order, each announcing what
    // it changed: the one-line view's and the panel boxes' choices, a
    // mains opening, the gauges' setup saves, the shown panel disabled.
    void statusOperations_data();
    void statusOperations();
    // A write of each writable property of every watched object.
    void writableProperties_data();
    void writableProperties();

private:
    App::StatusPresenter *status() const { return p.manager->statusPresenter(); }
    Pelmora::IOneLinePresenter *oneLine() const { return p.manager->oneLinePresenter(); }
    // The fixture's unit, set up whoever the test's user is.
    void put(int board, int setting, const QVariant &value)
    {
        const Unit::WriteScope fixture(*qobject_cast<Unit *>(p.manager->configureUnitPresenter()));
        p.settings->setValue(Unit::settingGroup(Unit::UnitBoards(board), setting), Unit::settingKey(setting), value);
    }
    int groupOf(int board) const
    {
        return oneLine()->property("panelList").toList().indexOf(QVariant(board));
    }

    Program &p;
    PropertyWatch m_watch;
};

void tst_PropertySignals::initTestCase()
{
    ProgramWindow::showProgramWindow(p);
    auto *unit = qobject_cast<Unit *>(p.manager->configureUnitPresenter());
    QVERIFY(unit);
    ViewsTest::writeUnitSettings([this](int board, int setting, const QVariant &value) { put(board, setting, value); },
                                 [unit](int board, int slot) {
                                     return unit->getBreakerSettingOffset(Unit::UnitBoards(board), slot);
                                 });
    for (const ViewsTest::BoardSetup &setup : ViewsTest::UnitFixture::boards())
        p.model->board(setup.board);
    p.model->processPendingBoards();
    QCOMPARE(groupOf(PbmSideBySide), 0);
    QCOMPARE(groupOf(PbmInline), 1);

    m_watch.watch(QStringLiteral("Presentation"), p.manager);
    m_watch.watch(QStringLiteral("Settings"), p.settings);
    const QMetaObject *meta = p.manager->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QObject *presenter = property.read(p.manager).value<QObject *>())
            m_watch.watch(QLatin1String(property.name()), presenter);
    }
    QTest::qWait(100);
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

void tst_PropertySignals::statusOperations_data()
{
    QTest::addColumn<int>("step");
    const char *const steps[] = {
        "the one-line view selects Panel East",
        "Panel East's mains opens",
        "the one-line view selects Panel West",
        "the panel header's box picks Panel East",
        "a breaker of Panel East is tapped",
        "the add-breaker wizard opens",
        "its panel box picks Panel West",
        "the wizard closes",
        "the metering screen selects XFM 1",
        "Dial Control Setup saves",
        "Bar Control Setup saves",
        "the one-line view selects Panel East again",
        "the shown panel is disabled",
        "the one-line view clears its selection",
    };
    for (int i = 0; i < int(sizeof steps / sizeof *steps); ++i)
        QTest::newRow(steps[i]) << i;
}

void tst_PropertySignals::statusOperations()
{
    QFETCH(int, step);
    QObject *gauge = p.manager->statusControlPresenter();
    QObject *bars = p.manager->statusBarControlPresenter();
    m_watch.reset();
    switch (step) {
    case 0:
        oneLine()->setProperty("selectedBoardId", int(PbmInline));
        break;
    case 1:
        p.model->board(PbmInline)->mainBreakerOpen.setValue(true);
        break;
    case 2:
        oneLine()->setProperty("selectedBoardId", int(PbmSideBySide));
        break;
    case 3:
        status()->setSelectedGroup(groupOf(PbmInline));
        break;
    case 4:
        status()->setSelectedItem(4);
        break;
    case 5:
        status()->setIsBreakerWizardActive(true);
        break;
    case 6:
        status()->setSelectedGroup(groupOf(PbmSideBySide));
        break;
    case 7:
        status()->setIsBreakerWizardActive(false);
        status()->setSelectedGroup(groupOf(PbmInline));
        break;
    case 8:
        status()->setSelectedBoard(ViewsTest::Xfm1);
        status()->setSelectedItem(0);
        break;
    case 9:
        for (const char *level : {"topWarning", "topCritical", "bottomWarning", "bottomCritical"})
            gauge->setProperty(level, gauge->property(level).toDouble() - 5);
        break;
    case 10:
        for (const char *level : {"topWarning", "topCritical", "phaseWarning", "phaseCritical"})
            bars->setProperty(level, bars->property(level).toDouble() - 5);
        break;
    case 11:
        oneLine()->setProperty("selectedBoardId", int(PbmInline));
        break;
    case 12:
        put(PbmInline, Unit::Enabled, QStringLiteral("No"));
        break;
    case 13:
        oneLine()->setProperty("selectedBoardId", int(Unit::NumBoards));
        break;
    }
    const QStringList silent = m_watch.settle();
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));
}

void tst_PropertySignals::writableProperties_data()
{
    QTest::addColumn<QObject *>("object");
    QTest::addColumn<QByteArray>("property");
    const auto add = [](const QString &name, QObject *object) {
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isWritable() && property.hasNotifySignal()
                && anotherValue(property, property.read(object)).isValid())
                QTest::addRow("%s.%s", qPrintable(name), property.name()) << object << QByteArray(property.name());
        }
    };
    add(QStringLiteral("Settings"), p.settings);
    const QMetaObject *meta = p.manager->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QObject *presenter = property.read(p.manager).value<QObject *>())
            add(QLatin1String(property.name()), presenter);
    }
}

void tst_PropertySignals::writableProperties()
{
    QFETCH(QObject *, object);
    QFETCH(QByteArray, property);
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty written = meta->property(meta->indexOfProperty(property.constData()));
    m_watch.reset();
    written.write(object, anotherValue(written, written.read(object)));
    const QStringList silent = m_watch.settle();
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char('\n'))));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_PropertySignals>(argc, argv);
}

#include "tst_propertysignals.moc"
