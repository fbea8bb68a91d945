#pragma once

#include "testpresenters.h"
#include "testsettings.h"

#include <presentationmanager.h>

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

QT_BEGIN_NAMESPACE
class QQmlEngine;
QT_END_NAMESPACE

namespace PelmoraTest {

// A presentation for QML tests, prepared as the program prepares its view:
// in-memory settings, a presentation manager with every presenter slot
// filled (the presenters of testpresenters.h where QML tests drive them,
// the fakes or the interfaces themselves elsewhere), and the context
// properties "Presentation", "Settings", "skinToUse" and "screenshotDir"
// (the folder VCE_SCREENSHOT_DIR names, or empty).
//
// A test that needs a presenter of its own registers it in place of the
// filled one before the first engine is attached, e.g.
//   presentation.manager().registerShellPresenter(new MyShell(presentation.settings()));
class TestPresentation : public QObject
{
    Q_OBJECT
public:
    explicit TestPresentation(QObject *parent = nullptr);
    ~TestPresentation() override;

    TestSettings &settings() { return *m_settings; }
    Pelmora::PresentationManager &manager() { return *m_manager; }
    QString skinToUse() const { return m_skinToUse; }
    void setSkinToUse(const QString &name) { m_skinToUse = name; }

    // Registers the library's QML types on the engine and sets the context
    // properties; the first call also initialises every presenter.
    void attach(QQmlEngine *engine);

    // One presentation for every engine of the QML test support (checks of
    // the shipped QML, screenshots), with ":/Pelmora" among the shipped QML.
    static TestPresentation *useInQmlTests();

private:
    void fillSlots();

    QTemporaryDir m_files; // files the presenters write (the audit log)
    std::unique_ptr<TestSettings> m_settings;
    std::unique_ptr<Pelmora::PresentationManager> m_manager;
    QString m_skinToUse = QStringLiteral("default");
    bool m_initialised = false;
};

} // namespace PelmoraTest
