// Runs the panel tests in quick/tst_*.qml with the stand-in presentation;
// each test gives its panel a stand-in service presenter written in QML.
#include "testpresentation.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        Q_INIT_RESOURCE(servicepanels);
        m_presentation = new PelmoraTest::TestPresentation(QCoreApplication::instance());
    }
    void qmlEngineAvailable(QQmlEngine *engine) { m_presentation->attach(engine); }

private:
    PelmoraTest::TestPresentation *m_presentation = nullptr; // child of the application
};

QUICK_TEST_MAIN_WITH_SETUP(tst_servicepanels_quick, Setup)

#include "tst_servicepanels_quick.moc"
