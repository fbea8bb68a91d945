// Runs importquick/tst_*.qml over the program's own QML resources ("qrc:/App")
// and the stand-in presentation; the import presenter's enumeration is
// registered as the program registers it. With VCE_SCREENSHOT_DIR set, the
// tests also save pictures there (run them under xvfb-run for that).
#include "testpresentation.h"

#include <importsettingspresenter.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        Q_INIT_RESOURCE(app);
        m_presentation = new PelmoraTest::TestPresentation(QCoreApplication::instance());
        qmlRegisterUncreatableType<App::ImportSettingsPresenter>("App", 1, 0, "ImportSettingsPresenter",
                                                                 QStringLiteral("Cannot Instance Presentation Layer"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_presentation->attach(engine);
    }

private:
    PelmoraTest::TestPresentation *m_presentation = nullptr; // child of the application
};

QUICK_TEST_MAIN_WITH_SETUP(tst_app_quick, Setup)

#include "tst_app_quick.moc"
