// Saves PNGs of the control update panel and of each update wizard page over
// the real update wizard presenter, for a person to look at:
//   xvfb-run -a build/test/bin/update_screenshot <folder>
// The media hold two packages, three boards communicate and the working
// folder holds image files, so the wizard runs a custom update by hand:
// control-update.png, control-update-custom.png (the second package picked,
// then a custom update chosen), control-update-refused.png (its check
// failed: the packages are empty files), control-update-too-large.png (a
// package above the unpack limit), then wizard-<state>.png for each
// page (CPU 1's image below a folder of a long name), wizard-Progress-failed.png
// once the update failed for want of a unit that answers,
// wizard-Progress-refused.png for a start refused at once (a role below
// service), wizard-Summary-typical.png for a typical update, and
// wizard-BoardSelect-none.png once no board communicates. The message boxes the shell would show are drawn over the
// screen.
#include "itemtree.h"
#include "serviceunit.h"
#include "testpresentation.h"
#include "updatewizardpresenter.h"

#include <qmltestsupport.h>

#include <about.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <mediaroot.h>
#include <moduleindex.h>
#include <presentationmanager.h>
#include <stringvalue.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

using namespace QmlTestSupport;

namespace {

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool show(QQuickView &view, const QString &url, QTextStream &err)
{
    if (!showScreen(view, QUrl(url), err))
        return false;
    settle(10);
    return true;
}

bool save(QQuickView &view, const QDir &out, const QString &name, QTextStream &err)
{
    settle(10);
    return saveWindow(view, out.filePath(name), err);
}

// Draws the message boxes the shell would show over the view's screen.
class MessageBoxes : public QObject
{
public:
    MessageBoxes(QQuickView &view, Pelmora::IShellPresenter *shell)
        : m_view(view)
        , m_component(view.engine())
    {
        m_component.setData("import QelComponents 1.0\nMessageBox {}\n", QUrl());
        connect(shell, &Pelmora::IShellPresenter::showMessagePanel, this,
                [this](const QString &title, const QString &text, const QVariantList &buttons) {
                    close();
                    m_box = qobject_cast<QQuickItem *>(m_component.createWithInitialProperties(
                        {{QStringLiteral("title"), title},
                         {QStringLiteral("text"), text},
                         {QStringLiteral("buttonModel"), buttons}}));
                    if (m_box)
                        m_box->setParentItem(m_view.rootObject());
                });
    }
    void close()
    {
        delete m_box;
        m_box = nullptr;
    }

private:
    QQuickView &m_view;
    QQmlComponent m_component;
    QQuickItem *m_box = nullptr;
};

void wait(const std::function<bool()> &done)
{
    for (int i = 0; i < 3000 && !done(); ++i)
        settle(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: update_screenshot <folder>\n";
        return 2;
    }
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    QTemporaryDir media;
    QTemporaryDir work;
    for (const char *name : {"sda1/V2.5.tgz", "sda1/V2.9.tgz", "sda1/firmware/V2.10.tar.gz"})
        touch(media.filePath(QLatin1String(name)));
    // The media folder's plain folders stand for mounted media.
    Pelmora::setPlainFoldersAreMedia(true);
    for (const char *name : {"V2.10.bc1", "V2.10.bc2", "L1.2.bc1", "L1.2.bc2"})
        touch(work.filePath(QLatin1String(name)));
    // An image below a folder of a long name, which the summary elides in
    // its middle.
    // Its path takes the 119 characters the firmware update record holds.
    const QString longImage = QStringLiteral("firmware-release-V2.11-for-every-monitoring-board-of-the-unit-copied-from-"
                                             "the-service-stick-of-site-north/V2.11.bc1");
    touch(work.filePath(longImage));
    qputenv("VCE_MEDIA_ROOT", media.path().toLocal8Bit());
    QDir::setCurrent(work.path());

    release_share();
    PelmoraTest::TestPresentation presentation;
    Model::DataModel data(&presentation.manager());
    // The unit has XFM 1, PBM 1 and SFM 1, and their nodes answer.
    auto *unit = new App::ConfigureUnitPresenter(&data, presentation.settings());
    presentation.manager().registerConfigureUnitPresenter(unit);
    for (int board : {3, 5, 17}) {
        for (int setting : {ServiceTest::Presenter::Enabled, ServiceTest::Presenter::PanelInstalled}) {
            presentation.settings().setValue(ServiceTest::Presenter::settingGroup(ServiceTest::Board(board), setting),
                                             ServiceTest::Presenter::settingKey(setting), QStringLiteral("Yes"));
        }
    }
    for (unsigned address : {4u, 24u, 32u}) {
        NodeStatusRecord node{};
        node.communicationStatus = NodeStatusRecord::Communicating;
        GblDataWriteNodeStatusRecord(&node, address);
    }
    for (int board : {3, 5, 17})
        data.about()->versions[model::moduleIndexForBoard(unsigned(board))][4]->setValue(QStringLiteral("V2.5"));
    auto *presenter = new App::UpdateWizardPresenter(&data);
    presentation.manager().registerUpdatedWizardPresenter(presenter);
    // Only the service role may start the update the progress page shows.
    auto *shell = new ServiceTest::RoleShell(presentation.settings());
    presentation.manager().registerShellPresenter(shell);

    QQuickView view;
    presentation.attach(view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(QColor(QStringLiteral("#1E2A33")));
    MessageBoxes boxes(view, shell);
    if (!show(view, QStringLiteral("qrc:/Pelmora/Panels/ControlUpgradePanel.qml"), err))
        return 1;
    // The packages, once the look for them has ended.
    QDeadlineTimer found(30000);
    while (presenter->searchingPackages() && !found.hasExpired())
        settle(10);
    if (!save(view, out, QStringLiteral("control-update.png"), err))
        return 1;
    QQuickItem *panel = view.rootObject();
    QQuickItem *packageBox = ServiceTest::findItem(panel, QStringLiteral("packageBox"));
    QQuickItem *custom = ServiceTest::findItem(panel, QStringLiteral("type_1"));
    QQuickItem *next = ServiceTest::findItem(panel, QStringLiteral("nextButton"));
    if (!packageBox || !custom || !next) {
        err << "control update panel without package box, custom type or Next\n";
        return 1;
    }
    QMetaObject::invokeMethod(packageBox, "choose", Q_ARG(QVariant, 1));
    QMetaObject::invokeMethod(custom, "clicked");
    custom->setProperty("checked", true);
    if (!save(view, out, QStringLiteral("control-update-custom.png"), err))
        return 1;
    QMetaObject::invokeMethod(next, "clicked");
    QDeadlineTimer checked(30000);
    while (presenter->checkingUpgradeFile() && !checked.hasExpired())
        settle(10);
    if (!save(view, out, QStringLiteral("control-update-refused.png"), err))
        return 1;
    boxes.close();
    // A package larger than a package may be: refused before it is read.
    {
        QFile large(media.filePath(QStringLiteral("sda1/firmware/V2.10.tar.gz")));
        if (!large.open(QIODevice::WriteOnly) || large.write(QByteArray(3 * 1024 * 1024 + 300 * 1024, 'x')) < 0) {
            err << "cannot write the large package\n";
            return 1;
        }
    }
    presenter->setUnpackLimit(2 * 1024 * 1024);
    QMetaObject::invokeMethod(packageBox, "choose", Q_ARG(QVariant, 0));
    QMetaObject::invokeMethod(next, "clicked");
    QDeadlineTimer refused(30000);
    while (presenter->checkingUpgradeFile() && !refused.hasExpired())
        settle(10);
    if (!save(view, out, QStringLiteral("control-update-too-large.png"), err))
        return 1;
    boxes.close();

    if (!show(view, QStringLiteral("qrc:/Pelmora/UpdateWizard/UpdateWizard.qml"), err))
        return 1;
    // The program's layout: the skin's 1024 x 768, scaled to the screen.
    view.resize(1024, 768);
    QQuickItem *wizard = view.rootObject();
    wizard->setVisible(true);
    settle(5);
    presenter->setBoardSelected(1, true);
    for (const char *state : {"BoardSelect", "CPUSelect", "FileSelect", "Summary", "Progress"}) {
        wizard->setProperty("state", QString::fromLatin1(state));
        // The image of the long folder name for CPU 1, once the look for
        // the images has found it.
        if (qstrcmp(state, "FileSelect") == 0) {
            wait([presenter] { return presenter->fileSelectListOne().size() > 1; });
            QMetaObject::invokeMethod(wizard, "fileSelectValueOne",
                                      Q_ARG(QVariant, presenter->fileSelectListOne().indexOf(QStringLiteral("./")
                                                                                            + longImage)));
        }
        if (!save(view, out, QStringLiteral("wizard-%1.png").arg(QLatin1String(state)), err))
            return 1;
    }
    // Nothing answers: the update fails at its countdown, in fast ticks.
    presenter->upgradeSM().setTickInterval(5);
    wait([presenter] { return !presenter->upgradeSM().isRunning(); });
    if (!save(view, out, QStringLiteral("wizard-Progress-failed.png"), err))
        return 1;
    boxes.close();
    presenter->updateFinished();

    // A start refused at once, here for want of the service role: the
    // page ends with the reason at once.
    wizard->setVisible(false);
    wizard->setVisible(true);
    presenter->setBoardSelected(1, true);
    wizard->setProperty("releasePackage", QStringLiteral("V2.10"));
    wizard->setProperty("state", QStringLiteral("Summary"));
    shell->role = Pelmora::IShellPresenter::AdminRole;
    wizard->setProperty("state", QStringLiteral("Progress"));
    if (!save(view, out, QStringLiteral("wizard-Progress-refused.png"), err))
        return 1;
    boxes.close();
    shell->role = Pelmora::IShellPresenter::ServiceRole;
    presenter->updateFinished();

    // A typical update opens on the summary, without "Previous".
    wizard->setVisible(false);
    wizard->setProperty("summaryProgressOnly", true);
    wizard->setVisible(true);
    wizard->setProperty("releasePackage", QStringLiteral("V2.10"));
    if (!save(view, out, QStringLiteral("wizard-Summary-typical.png"), err))
        return 1;
    wizard->setVisible(false);
    wizard->setProperty("summaryProgressOnly", false);
    presenter->updateFinished();

    // Reopened once no board communicates.
    wizard->setVisible(false);
    for (unsigned address : {4u, 24u, 32u}) {
        NodeStatusRecord node{};
        node.communicationStatus = NodeStatusRecord::CommunicationFailure;
        GblDataWriteNodeStatusRecord(&node, address);
    }
    wizard->setVisible(true);
    settle(5);
    if (!save(view, out, QStringLiteral("wizard-BoardSelect-none.png"), err))
        return 1;
    presenter->updateFinished();
    return 0;
}
