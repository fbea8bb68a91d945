// Runs quick/tst_*.qml over the program's presenters and the view tests'
// unit ("unit" in QML, see appqmlunit.h).
#include "appqmlunit.h"

#include <componentsetup.h>
#include <qmltestsupport.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        QmlTestSupport::useComponentLibrary();
        m_unit = new AppQmlUnit;
        m_unit->setParent(QCoreApplication::instance());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QmlTestSupport::setupEngine(engine);
        m_unit->attach(engine);
    }

private:
    AppQmlUnit *m_unit = nullptr; // child of the application
};

QUICK_TEST_MAIN_WITH_SETUP(tst_appqml_quick, Setup)

#include "tst_appqml_quick.moc"
