// Runs quick/tst_*.qml with the stand-in presentation in which the
// program's own presenters of the operations, service and information
// screens and its serial-port presenter replace the stand-ins. The unit operations presenter sends its
// frames into a data model whose observer keeps them for the tests
// ("sentFrames").
#include "backupandrestorepresenter.h"
#include "componentspresenter.h"
#include "outputpresenter.h"
#include "parameterinformationpanelpresenter.h"
#include "schedulerpresenter.h"
#include "serialportssettingspresenter.h"
#include "servicehistorypresenter.h"
#include "sparepartspresenter.h"
#include "systemoperationspresenter.h"
#include "testpresentation.h"
#include "thresholdspresenter.h"
#include "totalrunhourspresenter.h"
#include "transferpresenter.h"
#include "unitoperationspresenter.h"
#include "upsperformancemonitorpresenter.h"

#include <canmessage.h>
#include <datamodel.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Keeps a running total, not the frames themselves, and offers it to QML as a property that
// bindings and signal spies can follow. It has no reset, so a test has to compare count with the
// value it read before its own action.
class SentFrames : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QObject::QObject;
    int count() const { return m_count; }
    void add()
    {
        ++m_count;
        // The total is raised before the signal, so a handler that reads count already gets the
        // new value.
        Q_EMIT countChanged();
    }

Q_SIGNALS:
    void countChanged();

private:
    int m_count = 0;
};

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    // Qt Quick Test calls this once the application object exists and before an engine is handed
    // over, so the presenters are registered by the time QML can ask for them.
    void applicationAvailable()
    {
        QObject *app = QCoreApplication::instance();
        m_presentation = new PelmoraTest::TestPresentation(app);
        m_frames = new SentFrames(app);
        // The presentation judges the user who asks for an operation.
        m_data = new Model::DataModel(&m_presentation->manager(), app);
        // The lambda holds its own copy of the pointer. Counter and data model are both children
        // of the application, so the counter is there while tests run.
        m_data->setFrameObserver([frames = m_frames](const CanMessage &) { frames->add(); });
        Pelmora::PresentationManager &m = m_presentation->manager();
        m.registerBackupAndRestorePresenter(new App::BackupAndRestorePresenter);
        m.registerComponentsPresenter(new App::ComponentsPresenter);
        m.registerOutputPresenter(new App::OutputPresenter);
        m.registerParameterInformationPanelPresenter(new App::ParameterInformationPanelPresenter);
        m.registerSchedulerPresenter(new App::SchedulerPresenter);
        m.registerServiceHistoryPresenter(new App::ServiceHistoryPresenter);
        m.registerSparePartsPresenter(new App::SparePartsPresenter);
        m.registerSystemOperationsPresenter(new App::SystemOperationsPresenter);
        m.registerThresholdsPresenter(new App::ThresholdsPresenter);
        m.registerTotalRunHoursPresenter(new App::TotalRunHoursPresenter);
        m.registerTransferPresenter(new App::TransferPresenter);
        // This presenter takes the data model, which is why m_data and its observer are set up
        // before the registrations.
        m.registerUnitOperationsPresenter(new App::UnitOperationsPresenter(m_data));
        m.registerUpsPerfomanceMonitorPresenter(new App::UPSPerformanceMonitorPresenter);
        m.registerSerialPortsSettingsPresenter(new App::SerialPortsSettingsPresenter(m_presentation->settings()));
    }
    // Can run again for a further engine. The same presentation and the same counter are attached
    // then, so the count carries on instead of starting at 0.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_presentation->attach(engine);
        // Set before the test's QML is loaded, so the name resolves from its first binding on.
        engine->rootContext()->setContextProperty(QStringLiteral("sentFrames"), m_frames);
    }

private:
    // Children of the application.
    PelmoraTest::TestPresentation *m_presentation = nullptr;
    SentFrames *m_frames = nullptr;
    Model::DataModel *m_data = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_presenters_quick, Setup)

#include "tst_presenters_quick.moc"
