// Runs the behaviour tests of the serial-port, network, getting-started and
// import screens in setupquick/tst_*.qml: the stand-in presentation with the
// presenters of setupscreenpresenters.h, the serial presenter over named
// ports, and "mediaRoot" a scratch folder for the import's files (the
// import's file dialog keeps its settings in another). With
// VCE_SCREENSHOT_DIR set, the tests also save pictures there (run them on a
// real display, under xvfb-run, for that).
#include "setupscreenpresenters.h"
#include "testpresentation.h"

#include <iserialportssettingspresenter.h>

#include <QCoreApplication>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        // The file dialog keeps its own settings, as in the program, here
        // in the scratch folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QCoreApplication::setOrganizationName(QStringLiteral("Vandrel"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("vandrel.test"));
        m_presentation = new PelmoraTest::TestPresentation(QCoreApplication::instance());
        Pelmora::PresentationManager &manager = m_presentation->manager();
        Pelmora::ISettings &settings = m_presentation->settings();
        auto *serial = new Pelmora::ISerialPortsSettingsPresenter(settings);
        serial->setAvailablePorts({QStringLiteral("ttyO1"), QStringLiteral("ttyO2")});
        manager.registerSerialPortsSettingsPresenter(serial);
        manager.registerNetworkSettingsPresenter(new PelmoraTest::TestNetworkSettingsPresenter(settings));
        manager.registerGettingStartedWizardPresenter(new PelmoraTest::TestGettingStartedWizardPresenter(settings));
        auto *import = new PelmoraTest::TestImportSettingsPresenter;
        import->setImportRoot(m_media.path());
        manager.registerImportSettingsPresenter(import);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_presentation->attach(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("mediaRoot"), m_media.path());
    }

private:
    PelmoraTest::TestPresentation *m_presentation = nullptr; // child of the application
    QTemporaryDir m_media;
    QTemporaryDir m_config;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_pelmora_setup_quick, Setup)

#include "tst_pelmora_setup_quick.moc"
