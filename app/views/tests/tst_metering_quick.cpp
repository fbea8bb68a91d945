// Runs quick/metering/tst_*.qml over the stand-in presentation with the real
// metering presenter in its slot, looking at the unit of the view tests
// (its own settings, program presentation manager, unit configuration,
// data model and status presenter). The status details panel is a
// stand-in of the test's own resources. With VCE_SCREENSHOTS set, the
// metering screen with its sub-meter panel goes to that folder, e.g.
//   VCE_SCREENSHOTS=/tmp/shots xvfb-run -a build/test/bin/tst_metering_quick
//       -input app/views/tests/quick/metering MeteringScreen::test_screenshot
#include "presenterfixture.h"

#include <meteringpresenter.h>
#include <meteringsystemmodel.h>
#include <statuspresenter.h>
#include <testpresentation.h>

#include <QCoreApplication>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Lets the tests read what an export wrote.
class TestFiles : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString read(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        Q_INIT_RESOURCE(standin);
        m_unit = std::make_unique<ViewsTest::PresenterFixture>();
        m_unit->configureUnit();
        auto *status = new App::StatusPresenter(m_unit->model.get(), &m_unit->store, *m_unit->formats);
        m_unit->pm.setStatusPresenter(status);
        status->init();
        m_presentation = std::make_unique<PelmoraTest::TestPresentation>();
        m_metering = new App::MeteringPresenter(m_unit->model.get(), m_unit->store);
        m_presentation->manager().registerMeteringsPresenter(m_metering);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_presentation->attach(engine);
        m_metering->systemTable()->internalModelInit();
        // test_screenshot draws into this folder when it is given.
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotFolder"),
                                                  qEnvironmentVariable("VCE_SCREENSHOTS"));
        engine->rootContext()->setContextProperty(QStringLiteral("testFiles"), &m_files);
    }
    void cleanupTestCase()
    {
        // The presenter reads the unit's objects until it goes.
        m_presentation.reset();
        m_unit.reset();
    }

private:
    std::unique_ptr<ViewsTest::PresenterFixture> m_unit;
    std::unique_ptr<PelmoraTest::TestPresentation> m_presentation;
    App::MeteringPresenter *m_metering = nullptr; // owned by the presentation
    TestFiles m_files;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_metering_quick, Setup)

#include "tst_metering_quick.moc"
