#pragma once

// The main() of a test over the whole program: the real start-up in a
// scratch folder of its own (the working folder, the private root of the
// plain settings copies and the user's runtime folder lie in it; the locale
// is fixed), the tests over the running program, then its shut-down, which
// must warn of nothing. The application object is the process's only
// QApplication, so such a test has its own main().

#include "programwindow.h"
#include "runtimefolder.h"
#include "startup.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <settings.h>
#include <settingsfiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace ProgramWindow {

// The program's window at the skin's size, so that every click lands
// unscaled, once shown; a fresh start reports nothing. For initTestCase(),
// after Qt Test put its own message handler in place of main()'s and the
// collector went in front of it again.
inline void showProgramWindow(const App::Program &program)
{
    QTRY_VERIFY(program.view->rootObject());
    QQuickItem *root = program.view->rootObject();
    program.view->resize(int(root->width()), int(root->height()));
    QVERIFY(QTest::qWaitForWindowExposed(program.view));
    QVERIFY2(Warnings::list.isEmpty(), qPrintable(Warnings::take()));
}

// The unit built from its model numbers, as the getting-started wizard
// builds it, and its result acknowledged as a user does. For
// initTestCase(): a failure ends the test case.
inline void buildUnitFromModelNumbers(const App::Program &program, const QString &unit, const QString &transformer)
{
    program.settings->setSettingValue(Pelmora::ISettings::ModelNumber, unit);
    program.settings->setSettingValue(App::Settings::XfmrModelNumber, transformer);
    auto *configure = qobject_cast<App::ConfigureUnitPresenter *>(program.manager->configureUnitPresenter());
    QVERIFY(configure);
    configure->createDefaultConfiguration();
    QQuickItem *shell = findItem(program.view->rootObject(), QStringLiteral("shell"));
    QVERIFY(shell);
    const auto box = [shell] { return shell->property("messageBox").value<QQuickItem *>(); };
    QTRY_COMPARE(box() ? findItem(box(), QStringLiteral("text"))->property("text").toString() : QString(),
                 QStringLiteral("Default configuration has been created."));
    QVERIFY(click(program.view, findItem(box(), QStringLiteral("button0"))));
    QTRY_VERIFY(!box());
}

// Runs the test object `Tests` (constructed with the program) and returns
// the failures. `prepare` fills the scratch folder before start-up; the
// working folder is its "work" folder.
template <class Tests>
int runProgramTests(int argc, char *argv[], const std::function<void(const QString &scratch)> &prepare = {})
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    const QString workingFolder = scratch.path() + QStringLiteral("/work");
    QDir().mkpath(workingFolder);
    QDir::setCurrent(workingFolder);
    App::SettingsFiles::setPrivateRoot(scratch.path() + QStringLiteral("/private"));
    qputenv("LC_ALL", "en_US.UTF-8");
    useRuntimeFolder(scratch.path());
    if (prepare)
        prepare(scratch.path());

    const QtMessageHandler outer = Warnings::install();
    App::Program program = App::startUp(argc, argv);

    int failures = 0;
    {
        Tests tests(program);
        failures = QTest::qExec(&tests, argc, argv);
    }

    App::shutDown(program, 0);
    if (!Warnings::list.isEmpty()) {
        std::fprintf(stderr, "FAIL!  : warnings during shut-down:\n%s\n", qPrintable(Warnings::take()));
        ++failures;
    }
    Warnings::restore(outer);
    App::SettingsFiles::setPrivateRoot(QString());
    QDir::setCurrent(previous);
    return failures;
}

} // namespace ProgramWindow
