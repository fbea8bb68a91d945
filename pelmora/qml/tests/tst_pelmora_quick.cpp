// Runs the behaviour tests in quick/tst_*.qml with the stand-in
// presentation: "Presentation", "Settings" and "skinToUse" as the program
// sets them, with presenters the tests drive. The presentation lives for
// the whole run; each test file resets what it changes.
#include "testpresentation.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { m_presentation = new PelmoraTest::TestPresentation(QCoreApplication::instance()); }
    void qmlEngineAvailable(QQmlEngine *engine) { m_presentation->attach(engine); }

private:
    PelmoraTest::TestPresentation *m_presentation = nullptr; // child of the application
};

QUICK_TEST_MAIN_WITH_SETUP(tst_pelmora_quick, Setup)

#include "tst_pelmora_quick.moc"
