// Runs the component behaviour tests in quick/tst_*.qml with the component
// layer registered as the program registers it.
#include <qelcomponents.h>

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qml"));
        m_components.registerQmlTypes(engine);
        m_components.registerTools(engine->rootContext());
    }

private:
    QelComponents m_components;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qelcomponents_quick, Setup)

#include "tst_qelcomponents_quick.moc"
