// Runs quick/status/tst_*.qml over the program's status presenters: gauge, bars,
// status panel and status screen on the settings store of PresenterFixture
// (a scratch file) with the unit of UnitFixture. "Presentation" is the program's
// presentation manager; "Thresholds" reads the store's threshold levels.
#include "presenterfixture.h"

#include <statusbarcontrolpresenter.h>
#include <statuscontrolpresenter.h>
#include <statuspanelpresenter.h>
#include <statuspresenter.h>
#include <statusscreenpresenter.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// The store's threshold levels as QML reads them.
class ThresholdProbe : public QObject
{
    Q_OBJECT
public:
    // Keeps only a reference, so the store has to outlive the probe.
    explicit ThresholdProbe(App::Settings &store)
        : m_store(store)
    {
    }
    Q_INVOKABLE double level(int threshold) const
    {
        // QML passes the level as a plain int, such as the one topWarning() returns, and it is
        // cast back to the enum here without a range check.
        return m_store.thresholdValue(App::Settings::Threshold(threshold));
    }
    Q_INVOKABLE int topWarning() const { return App::Settings::TopWarning; }
    Q_INVOKABLE int bottomCritical() const { return App::Settings::BottomCritical; }

private:
    App::Settings &m_store;
};

// Qt Quick Test finds these slots by their names and skips one it does not find, so a renamed slot
// would silently stop running.
class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // Built here and not in a constructor, because the application object exists only by now.
        m_fixture = std::make_unique<ViewsTest::PresenterFixture>();
        ViewsTest::PresenterFixture &f = *m_fixture;
        f.configureUnit();
        f.shell->setComponentSupported(Pelmora::IShellPresenter::HealthGaugeComponent, true);
        f.shell->setComponentSupported(Pelmora::IShellPresenter::ParameterButtonsComponent, true);
        auto *status = new App::StatusPresenter(f.model.get(), &f.store, *f.formats);
        f.pm.setStatusPresenter(status);
        status->init();
        auto *bars = new App::StatusBarControlPresenter(f.store);
        f.pm.registerStatusBarControlPresenter(bars);
        bars->init();
        auto *gauge = new App::StatusControlPresenter(f.store);
        f.pm.registerStatusControlPresenter(gauge);
        gauge->init();
        auto *panel = new App::StatusPanelPresenter(&f.pm, f.store);
        f.pm.registerStatusPanelPresenter(panel);
        panel->init();
        auto *screen = new App::StatusScreenPresenter;
        f.pm.registerStatusScreenPresenter(screen);
        screen->init();
        // Reads the same store the presenters were given, so QML compares them with the levels
        // they work from.
        m_probe = std::make_unique<ThresholdProbe>(f.store);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_fixture->pm.registerQmlTypes(engine);
        m_fixture->pm.registerTools(engine->rootContext());
        // A context property does not pass ownership: the fixture and the probe stay with this
        // object and must outlast the engine's use of them.
        engine->rootContext()->setContextProperty(QStringLiteral("Presentation"), &m_fixture->pm);
        engine->rootContext()->setContextProperty(QStringLiteral("Thresholds"), m_probe.get());
    }
    void cleanupTestCase()
    {
        // The probe refers to the fixture's store, so it goes first. The member order below gives
        // the same sequence on destruction.
        m_probe.reset();
        m_fixture.reset();
    }

private:
    std::unique_ptr<ViewsTest::PresenterFixture> m_fixture;
    std::unique_ptr<ThresholdProbe> m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_statusviews_quick, Setup)

#include "tst_statusviews_quick.moc"
