// Saves PNGs of the board initialisation, remote-service, log, menu
// history, audit log and battery settings screens over the program's
// presenters and a small unit, for a person to look at:
//   xvfb-run -a build/test/bin/presenter_screens_screenshot <folder>
#include "screenpresenters.h"

#include <iauditlogpresenter.h>
#include <iinitboardspresenter.h>
#include <iorsanaservicesoperationspresenter.h>
#include <ishellpresenter.h>
#include <presentationmanager.h>
#include <qmltestsupport.h>
#include <testpresentation.h>

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>

#include <functional>

using namespace QmlTestSupport;

namespace {

// One picture to take. The screen name goes into a qrc URL and the file name into the output
// folder; prepare runs once the screen is up, and an empty function means the screen is saved as
// it opens.
struct Shot {
    QString file;
    QString screen;
    std::function<void(Pelmora::PresentationManager &)> prepare;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: presenter_screens_screenshot <folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    ScreenPresenters presenters;
    auto &pm = presenters.presentation().manager();
    // The cast gives null when the shell presenter is of another type, so the lambdas that change
    // the role test the pointer first.
    auto *shell = qobject_cast<PelmoraTest::TestShellPresenter *>(pm.shellPresenter());

    // The order matters, because the shots share one set of presenters and the loop undoes nothing
    // that prepare did. The admin role set for orsana-actions.png is not taken back before
    // mcplog.png, and batterysettings.png comes before the two shots that select settings 3 and 4.
    const QList<Shot> shots = {
        {QStringLiteral("initboards.png"), QStringLiteral("InitBoardsScreen"),
         [](Pelmora::PresentationManager &m) { m.initBoardsPresenter()->setSelectedItem(2); }},
        {QStringLiteral("orsana-status.png"), QStringLiteral("OrsanaServicesOperationsScreen"),
         [](Pelmora::PresentationManager &m) { m.orsanaServicesOperationsPresenter()->setSelectedOperation(0); }},
        {QStringLiteral("orsana-support.png"), QStringLiteral("OrsanaServicesOperationsScreen"),
         [](Pelmora::PresentationManager &m) { m.orsanaServicesOperationsPresenter()->setSelectedOperation(1); }},
        {QStringLiteral("orsana-actions.png"), QStringLiteral("OrsanaServicesOperationsScreen"),
         [shell](Pelmora::PresentationManager &m) {
             if (shell)
                 shell->setUserRole(Pelmora::IShellPresenter::AdminRole);
             m.orsanaServicesOperationsPresenter()->setSelectedOperation(2);
         }},
        {QStringLiteral("mcplog.png"), QStringLiteral("McpLogScreen"), nullptr},
        {QStringLiteral("menuhistory.png"), QStringLiteral("MenuHistoryScreen"), nullptr},
        {QStringLiteral("auditlog.png"), QStringLiteral("AuditLogScreen"),
         [shell](Pelmora::PresentationManager &) {
             if (shell)
                 shell->setUserRole(Pelmora::IShellPresenter::ServiceRole);
         }},
        {QStringLiteral("batterysettings.png"), QStringLiteral("BatterySettingsScreen"), nullptr},
        {QStringLiteral("batterysettings-breakpoints.png"), QStringLiteral("BatterySettingsScreen"),
         [](Pelmora::PresentationManager &m) { m.batterySettingsPresenter()->setSelectedSetting(3); }},
        {QStringLiteral("batterysettings-graph.png"), QStringLiteral("BatterySettingsScreen"),
         [](Pelmora::PresentationManager &m) { m.batterySettingsPresenter()->setSelectedSetting(4); }},
    };

    // The loop attaches the presentation to the engine of each new view, but fills the logs a
    // single time, after the first attach; later shots reuse those entries.
    bool filled = false;
    for (const Shot &shot : shots) {
        QQuickView view;
        presenters.presentation().attach(view.engine());
        if (!filled) {
            presenters.fillLogs();
            filled = true;
        }
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setColor(QColor(QStringLiteral("#1E2A33")));
        if (!showScreen(view, QUrl(QStringLiteral("qrc:/Pelmora/Screens/%1.qml").arg(shot.screen)), err))
            return 1;
        // Settling here lets the loaded screen finish before prepare changes the selection or role
        // under it. The second, longer settle gives the screen time to follow that change before
        // it is saved.
        settle(10);
        if (shot.prepare)
            shot.prepare(pm);
        settle(20);
        // A failed save ends the run with 1, leaving earlier pictures in place and later ones
        // untaken; a wrong argument count gives 2 instead.
        if (!saveWindow(view, out.filePath(shot.file), err))
            return 1;
    }
    return 0;
}
