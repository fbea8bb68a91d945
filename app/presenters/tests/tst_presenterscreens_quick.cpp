// Runs screenquick/tst_*.qml over the program's presenters of the board
// initialisation, remote-service, audit log and battery screens (see
// screenpresenters.h).
#include "screenpresenters.h"

#include <testpresentation.h>

#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() { m_presenters = std::make_unique<ScreenPresenters>(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        const bool first = !m_attached;
        m_presenters->presentation().attach(engine);
        m_attached = true;
        if (first)
            m_presenters->fillLogs();
    }
    void cleanupTestCase() { m_presenters.reset(); }

private:
    std::unique_ptr<ScreenPresenters> m_presenters;
    bool m_attached = false;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_presenterscreens_quick, Setup)

#include "tst_presenterscreens_quick.moc"
