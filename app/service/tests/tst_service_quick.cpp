// Runs the behaviour tests in quick/tst_*.qml with the stand-in
// presentation: the two event test panels, each with a stand-in service
// presenter written in QML, and the record tree panel over "panelTree", the
// PBM panel record tree built over an empty store, and over every tree of
// "diagnostics", the program's diagnostics presenter over the same store.
#include "diagmodeltree.h"
#include "diagnosticspresenter.h"
#include "testpresentation.h"

#include <datamodel.h>
#include <gbldata.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        Q_INIT_RESOURCE(servicepanels);
        App::DiagnosticsPresenter::initResources();
        release_share();
        m_presentation = new PelmoraTest::TestPresentation(QCoreApplication::instance());
        m_data = new Model::DataModel(nullptr, QCoreApplication::instance());
        m_tree = new App::PbmPanelModelTree(m_data, nullptr, QCoreApplication::instance());
        m_tree->rebuild();
        m_diagnostics = new App::DiagnosticsPresenter(m_data, &m_presentation->settings());
        m_diagnostics->setParent(QCoreApplication::instance());
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_presentation->attach(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("panelTree"), m_tree);
        engine->rootContext()->setContextProperty(QStringLiteral("diagnostics"), m_diagnostics);
    }

private:
    // Children of the application.
    PelmoraTest::TestPresentation *m_presentation = nullptr;
    Model::DataModel *m_data = nullptr;
    App::PbmPanelModelTree *m_tree = nullptr;
    App::DiagnosticsPresenter *m_diagnostics = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_service_quick, Setup)

#include "tst_service_quick.moc"
