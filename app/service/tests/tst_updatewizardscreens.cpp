#include "itemtree.h"
#include "serviceunit.h"
#include "upgradeunit.h"

#include <updatewizardpresenter.h>

#include <mediaroot.h>
#include <qmltestsupport.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ServiceTest;
using namespace UpgradeTest;

namespace {

Unit *g_unit = nullptr; // the unit of the running test

// As the program sets up its engine: both QML modules, the unit's
// presentation manager as "Presentation".
void usePresentation(QQmlEngine *engine)
{
    if (!g_unit)
        return;
    g_unit->pm.registerQmlTypes(engine);
    g_unit->pm.registerTools(engine->rootContext());
    engine->rootContext()->setContextProperty(QStringLiteral("Presentation"), &g_unit->pm);
}

} // namespace

// The control update panel and the update wizard over the program's update
// wizard presenter, on a unit whose boards' nodes communicate or not.
class tst_UpdateWizardScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The panel lists the installed version of every communicating board.
    void controlPanelListsTheBoards();
    // The board page offers the communicating boards; the board ticked is
    // the board on the summary, on the progress page and the one told to
    // take part, although another board stops communicating meanwhile.
    void tickedBoardIsFlashed();
    // Without communicating boards the board page says so and offers
    // nothing to tick.
    void noCommunicatingBoards();
    // The packages on the medium, highest version first (a name without a
    // version below them all), the highest picked at first; the one picked
    // is the one checked after the update type changed, and the reason it
    // is refused is on the screen.
    void controlPanelChecksThePickedPackage();
    // The summary sends the user back with "Previous" only where it offers
    // that button: on the custom path, not on the typical one.
    void summaryNamesOnlyItsButtons_data();
    void summaryNamesOnlyItsButtons();
    // A custom update without a package: the file page shows the image
    // files of the working folder once the presenter's look has found
    // them, the first of each list chosen, and the update takes the files
    // the summary shows.
    void customUpdateOffersWorkingFolderImages();
    // With no unit answering, the progress page shows each board's CPUs as
    // waiting until they report, then the failure once: that no board
    // answered, the board and the step. Its "OK" leaves the wizard. Until
    // then the page reads as failed, with the progress the update reached
    // and the board chosen alone.
    void silentUnitWizardCanBeLeft();

private:
    std::unique_ptr<QQuickItem> create(const QString &file);
    // The update wizard, not shown yet, as the page and button helpers see it.
    std::unique_ptr<QQuickItem> createWizard();
    QQuickItem *page() const;
    bool next();

    std::unique_ptr<Unit> m_unit;
    std::unique_ptr<FakeUnit> m_fake;
    App::UpdateWizardPresenter *m_presenter = nullptr; // owned by the presentation manager
    std::unique_ptr<QQmlEngine> m_engine;
    QmlTestSupport::WarningCollector *m_warnings = nullptr;
    QQuickItem *m_wizard = nullptr;
    QTemporaryDir m_media;
};

void tst_UpdateWizardScreens::initTestCase()
{
    QmlTestSupport::addEngineSetup(usePresentation);
}

void tst_UpdateWizardScreens::init()
{
    QVERIFY(m_media.isValid());
    qputenv("VCE_MEDIA_ROOT", QFile::encodeName(m_media.path()));
    // Its plain folders stand for mounted media.
    Pelmora::setPlainFoldersAreMedia(true);
    m_unit = std::make_unique<Unit>();
    m_fake = std::make_unique<FakeUnit>(m_unit->data.get());
    m_presenter = new App::UpdateWizardPresenter(m_unit->data.get());
    m_unit->pm.registerUpdatedWizardPresenter(m_presenter);
    g_unit = m_unit.get();
    m_engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setupEngine(m_engine.get());
    m_warnings = new QmlTestSupport::WarningCollector(m_engine.get());
}

void tst_UpdateWizardScreens::cleanup()
{
    if (!QTest::currentTestFailed())
        QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(QmlTestSupport::describe(m_warnings->warnings)));
    m_wizard = nullptr;
    m_engine.reset();
    g_unit = nullptr;
    m_fake.reset();
    m_unit.reset();
    qunsetenv("VCE_MEDIA_ROOT");
    Pelmora::setPlainFoldersAreMedia(false);
}

std::unique_ptr<QQuickItem> tst_UpdateWizardScreens::create(const QString &file)
{
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Pelmora/") + file));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning().noquote() << component.errorString();
    return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(object.release()));
}

std::unique_ptr<QQuickItem> tst_UpdateWizardScreens::createWizard()
{
    std::unique_ptr<QQuickItem> wizard = create(QStringLiteral("UpdateWizard/UpdateWizard.qml"));
    m_wizard = wizard.get();
    return wizard;
}

QQuickItem *tst_UpdateWizardScreens::page() const
{
    return m_wizard ? m_wizard->property("pageItem").value<QQuickItem *>() : nullptr;
}

// "Next" of the current page, when it is enabled.
bool tst_UpdateWizardScreens::next()
{
    QQuickItem *button = findItem(page(), QStringLiteral("nextButton"));
    return button && button->isEnabled() && QMetaObject::invokeMethod(button, "clicked");
}

void tst_UpdateWizardScreens::controlPanelListsTheBoards()
{
    for (int board : {3, 5, 17})
        m_unit->enable(board);
    for (int address : {4, 24, 32})
        setNodeStatus(address, NodeStatusRecord::Communicating);
    setReportedVersion(*m_unit->data, 5, QStringLiteral("V2.5"));
    std::unique_ptr<QQuickItem> panel = create(QStringLiteral("Panels/ControlUpgradePanel.qml"));
    QVERIFY(panel);
    for (int board : {3, 5, 17})
        QVERIFY2(findItem(panel.get(), QStringLiteral("version_%1").arg(board)), qPrintable(QString::number(board)));
    QCOMPARE(findItem(panel.get(), QStringLiteral("version_5"))->property("text").toString(),
             QStringLiteral("PBM 1: V2.5"));
}

void tst_UpdateWizardScreens::tickedBoardIsFlashed()
{
    for (int board : {3, 5, 17})
        m_unit->enable(board);
    for (int address : {4, 24, 32})
        setNodeStatus(address, NodeStatusRecord::Communicating);
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    wizard->setVisible(true);
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("BoardSelect"));
    for (int board : {3, 5, 17})
        QVERIFY2(findItem(page(), QStringLiteral("board_%1").arg(board)), qPrintable(QString::number(board)));
    QQuickItem *noBoards = findItem(page(), QStringLiteral("noBoards"));
    QVERIFY(noBoards && !noBoards->isVisible());

    // XFM 1 stops communicating while the user ticks PBM 1.
    setNodeStatus(4, NodeStatusRecord::CommunicationFailure);
    QVERIFY(findItem(page(), QStringLiteral("board_5"))->setProperty("checked", true));
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("CPUSelect"));

    wizard->setProperty("releasePackage", QStringLiteral("V3"));
    wizard->setProperty("state", QStringLiteral("Summary"));
    const auto newVersion = [this](int board) {
        QQuickItem *row = findItem(page(), QStringLiteral("summary_%1").arg(board));
        QQuickItem *version = findItem(row, QStringLiteral("newVersion"));
        return version ? version->property("text").toString() : QStringLiteral("(no row)");
    };
    QCOMPARE(newVersion(3), QStringLiteral("No Change"));
    QCOMPARE(newVersion(5), QStringLiteral("V3"));
    QCOMPARE(newVersion(17), QStringLiteral("No Change"));

    // "Update": the progress page starts the update of PBM 1 alone, and
    // shows its row alone.
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    QVERIFY(findItem(page(), QStringLiteral("progress_5")));
    for (int board : {3, 17})
        QVERIFY2(!findItem(page(), QStringLiteral("progress_%1").arg(board)), qPrintable(QString::number(board)));
    const QStringList takePart = m_fake->frames.filter(QRegularExpression(QStringLiteral("^[0-9a-f]+: 03$")));
    QCOMPARE(takePart, QStringList{QStringLiteral("300011: 03")});
}

void tst_UpdateWizardScreens::noCommunicatingBoards()
{
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    wizard->setVisible(true);
    QQuickItem *message = findItem(page(), QStringLiteral("noBoards"));
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QVERIFY(message->property("text").toString().startsWith(QLatin1String("No communicating boards found.")));
    QQuickItem *selectAll = findItem(page(), QStringLiteral("selectAllBox"));
    QVERIFY(selectAll && !selectAll->isVisible());
    QVERIFY(!next());
}

void tst_UpdateWizardScreens::controlPanelChecksThePickedPackage()
{
    // Not packages at all: the check refuses each with its reason.
    const QString usb = m_media.filePath(QStringLiteral("sda1"));
    QVERIFY(QDir().mkpath(usb));
    for (const char *name : {"V9.tgz", "V<img src=x>.tgz", "V2.tgz", "V10.tgz"}) {
        QFile file(usb + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a package");
    }
    std::unique_ptr<QQuickItem> panel = create(QStringLiteral("Panels/ControlUpgradePanel.qml"));
    QVERIFY(panel);
    QQuickItem *box = findItem(panel.get(), QStringLiteral("packageBox"));
    QVERIFY(box);
    QTRY_COMPARE(box->property("model").toStringList(),
                 QStringList({usb + "/V10.tgz", usb + "/V9.tgz", usb + "/V2.tgz", usb + "/V<img src=x>.tgz"}));
    QCOMPARE(box->property("title").toString(), usb + "/V10.tgz");

    QVERIFY(QMetaObject::invokeMethod(box, "choose", Q_ARG(QVariant, 2)));
    QVERIFY(QMetaObject::invokeMethod(findItem(panel.get(), QStringLiteral("type_1")), "clicked"));
    QCOMPARE(panel->property("upgradeType").toInt(), 1);
    QCOMPARE(box->property("title").toString(), usb + "/V2.tgz");

    QSignalSpy messages(m_unit->shell, &Pelmora::IShellPresenter::showMessagePanel);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Firmware package .*/sda1/V2\\.tgz refused: ")));
    QQuickItem *next = findItem(panel.get(), QStringLiteral("nextButton"));
    QVERIFY(next && QMetaObject::invokeMethod(next, "clicked"));
    // Checked under a wait message, then told.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Please Wait"));
    QTRY_COMPARE(messages.size(), 2);
    const QString reason = m_presenter->upgradeFileError();
    QVERIFY(!reason.isEmpty());
    QCOMPARE(messages.at(1).at(1).toString(),
             QStringLiteral("The selected file failed validation.\n\nFile: %1/V2.tgz\n\nReason: %2").arg(usb, reason));
}

void tst_UpdateWizardScreens::summaryNamesOnlyItsButtons_data()
{
    QTest::addColumn<bool>("typical");
    QTest::newRow("typical") << true;
    QTest::newRow("custom") << false;
}

void tst_UpdateWizardScreens::summaryNamesOnlyItsButtons()
{
    QFETCH(bool, typical);
    m_unit->enable(5);
    setNodeStatus(24, NodeStatusRecord::Communicating);
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    wizard->setProperty("summaryProgressOnly", typical);
    wizard->setVisible(true);
    wizard->setProperty("state", QStringLiteral("Summary"));
    QQuickItem *previous = findItem(page(), QStringLiteral("previousButton"));
    QQuickItem *line = findItem(page(), QStringLiteral("summaryTextTwo"));
    QVERIFY(previous && line);
    QVERIFY(line->property("text").toString().contains(QLatin1String("previous button")));
    QCOMPARE(previous->isVisible(), !typical);
    QCOMPARE(line->isVisible(), previous->isVisible());
    // Its other buttons, "Cancel" and "Update", are there on both paths.
    QVERIFY(findItem(page(), QStringLiteral("cancelButton"))->isVisible());
    QVERIFY(findItem(page(), QStringLiteral("nextButton"))->isVisible());
}

void tst_UpdateWizardScreens::customUpdateOffersWorkingFolderImages()
{
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    for (const char *name : {"V1.bc1", "V1.bc2", "images/V2.bc1"}) {
        QVERIFY(QDir().mkpath(QFileInfo(QLatin1String(name)).path()));
        QFile file{QString::fromLatin1(name)};
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_unit->enable(5);
    setNodeStatus(24, NodeStatusRecord::Communicating);
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    wizard->setVisible(true);
    QVERIFY(findItem(page(), QStringLiteral("board_5"))->setProperty("checked", true));
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("CPUSelect"));
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("FileSelect"));
    QQuickItem *box = findItem(page(), QStringLiteral("fileBox1"));
    QVERIFY(box);
    QTRY_COMPARE(box->property("model").toStringList(), QStringList({"./V1.bc1", "./images/V2.bc1"}));
    QCOMPARE(findItem(page(), QStringLiteral("fileBox2"))->property("model").toStringList(), QStringList{"./V1.bc2"});
    findItem(page(), QStringLiteral("versionEdit"))->setProperty("text", QStringLiteral("7"));
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    const auto chosen = [this](int list) {
        const QList<QQuickItem *> texts = findItem(page(), QStringLiteral("file_%1").arg(list))->childItems();
        return texts.isEmpty() ? QString() : texts.last()->property("text").toString();
    };
    QCOMPARE(chosen(1), QStringLiteral("./V1.bc1"));
    QCOMPARE(chosen(2), QStringLiteral("./V1.bc2"));
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    const QList<Model::UpgradeFile> files = m_presenter->upgradeSM().files();
    QCOMPARE(files.size(), 4);
    QCOMPARE(files.at(1).path, QStringLiteral("./V1.bc1"));
    QCOMPARE(files.at(3).path, QStringLiteral("./V1.bc2"));
    m_presenter->updateFinished();
}

void tst_UpdateWizardScreens::silentUnitWizardCanBeLeft()
{
    for (int board : {3, 5, 17})
        m_unit->enable(board);
    for (int address : {4, 24, 32})
        setNodeStatus(address, NodeStatusRecord::Communicating);
    m_fake->answers = false;
    m_fake->servesTransfers = false;
    m_presenter->upgradeSM().setTickInterval(1);
    QSignalSpy ticks(m_presenter->upgradeSM().findChild<QTimer *>(QStringLiteral("upgradeTick")), &QTimer::timeout);
    QVERIFY(ticks.isValid());
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    wizard->setVisible(true);
    QVERIFY(findItem(page(), QStringLiteral("board_5"))->setProperty("checked", true));
    QVERIFY(next());
    wizard->setProperty("releasePackage", QStringLiteral("V3"));
    wizard->setProperty("state", QStringLiteral("Summary"));
    QSignalSpy messages(m_unit->shell, &Pelmora::IShellPresenter::showMessagePanel);
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    // The last step of the five, although the update took a release
    // version now.
    QCOMPARE(wizard->property("selectedTrainIndex").toInt(), 4);
    QVERIFY(m_unit->shell->disableLogout());
    // Nothing reported yet.
    QQuickItem *row = findItem(page(), QStringLiteral("progress_5"));
    QVERIFY(row);
    QCOMPARE(row->property("cpuOne").toString(), QStringLiteral("Waiting"));
    QCOMPARE(row->property("cpuTwo").toString(), QStringLiteral("Waiting"));

    QTRY_COMPARE_WITH_TIMEOUT(m_presenter->upgradeSM().state(), 0, 30000);
    // Within the transfer's countdown: a file of no size waits 15 ticks.
    QVERIFY2(ticks.size() <= 3 + 15 + 2, qPrintable(QString::number(ticks.size())));
    QCOMPARE(messages.size(), 1);
    const QString text = messages.at(0).at(1).toString();
    QVERIFY2(text.startsWith(QLatin1String("Firmware Update Failed.")), qPrintable(text));
    QVERIFY2(text.endsWith(QLatin1String("No board answered: check that the boards are powered and connected to "
                                         "the unit's bus.\n"
                                         "PBM 1 : <Fail> <Waiting>  File Transfer Failure\n"
                                         "Failed at: Sending application to CPU 1\n")),
             qPrintable(text));
    QVERIFY(wizard->isVisible());
    QCOMPARE(findItem(page(), QStringLiteral("overallState"))->property("text").toString(),
             QStringLiteral("Update Failed at: Sending application to CPU 1"));
    const double reached = findItem(page(), QStringLiteral("progressBar"))->property("value").toDouble();
    QVERIFY2(reached < 100, qPrintable(QString::number(reached)));
    QVERIFY(findItem(page(), QStringLiteral("progress_5")));
    for (int board : {3, 17})
        QVERIFY2(!findItem(page(), QStringLiteral("progress_%1").arg(board)), qPrintable(QString::number(board)));

    // Its one button, "OK".
    const QVariantMap ok = messages.at(0).at(2).toList().value(0).toMap();
    QObject *callback = ok.value(QStringLiteral("callbackObject")).value<QObject *>();
    QVERIFY(callback);
    QVERIFY(QMetaObject::invokeMethod(callback, qPrintable(ok.value(QStringLiteral("handleSlot")).toString())));
    QVERIFY(!wizard->isVisible());
    QVERIFY(!m_unit->shell->disableLogout());
    QCOMPARE(messages.size(), 1);
}

QTEST_MAIN(tst_UpdateWizardScreens)
#include "tst_updatewizardscreens.moc"
