#include "itemtree.h"
#include "serviceunit.h"
#include "upgradeunit.h"

#include <updatewizardpresenter.h>

#include <mediaroot.h>
#include <qmltestsupport.h>

#include <QCryptographicHash>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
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

// Presses the one button, "OK", of a message the shell was asked to show
// (title, text, buttons, modal).
bool pressOk(const QList<QVariant> &message)
{
    const QVariantList buttons = message.value(2).toList();
    const QVariantMap ok = buttons.value(0).toMap();
    QObject *callback = ok.value(QStringLiteral("callbackObject")).value<QObject *>();
    return buttons.size() == 1 && ok.value(QStringLiteral("name")).toString() == QLatin1String("OK") && callback
        && QMetaObject::invokeMethod(callback, qPrintable(ok.value(QStringLiteral("handleSlot")).toString()));
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(data) == data.size();
}

// A release package at path whose tar archive holds the folder top, with
// its manifest and the inner archive of the four images; made in work.
bool makePackage(const QString &work, const QString &path, const QString &top, const QString &version)
{
    const QString folder = work + QLatin1Char('/') + top;
    for (const char *image : {"L1.bc1", "A1.bc1", "L2.bc2", "A2.bc2"}) {
        if (!writeFile(work + QLatin1String("/inner/software/") + QLatin1String(image), image))
            return false;
    }
    const QString software = folder + QLatin1String("/Software.tar.gz");
    if (!QDir().mkpath(folder)
        || !run(QStringLiteral("tar"), {QStringLiteral("czf"), software, QStringLiteral("-C"),
                                        work + QLatin1String("/inner"), QStringLiteral("software")}))
        return false;
    QFile archive(software);
    if (!archive.open(QIODevice::ReadOnly))
        return false;
    const QByteArray digest = QCryptographicHash::hash(archive.readAll(), QCryptographicHash::Md5).toHex();
    const QByteArray manifest = "RV=" + version.toUtf8() + "\nMD5=" + digest
        + "\nL1=L1.bc1\nLV1=1.0\nA1=A1.bc1\nAV1=2.0\nL2=L2.bc2\nLV2=1.1\nA2=A2.bc2\nAV2=2.1\n";
    return writeFile(folder + QLatin1String("/Manifest.txt"), manifest) && QDir().mkpath(QFileInfo(path).path())
        && run(QStringLiteral("tar"), {QStringLiteral("czf"), path, QStringLiteral("-C"), work, top});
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
    // The panel looks for packages again each time it shows: one deleted
    // from a medium that stays is offered no longer.
    void controlPanelLooksAgainWhenShown();
    // A package the panel offers, named with its suffix in any case,
    // unpacks to the update summary with its release version; one whose
    // folder is not named like it (renamed by a copy) is refused saying so.
    void packageNameInAnyCase_data();
    void packageNameInAnyCase();
    // The summary sends the user back with "Previous" only where it offers
    // that button: on the custom path, not on the typical one.
    void summaryNamesOnlyItsButtons_data();
    void summaryNamesOnlyItsButtons();
    // A custom update without a package: the file page shows the image
    // files of the working folder once the presenter's look has found
    // them, the first of each list chosen, and the update takes the files
    // the summary shows. A long path shows elided within the summary's
    // page; back on the file page, the file chosen stays chosen.
    void customUpdateOffersWorkingFolderImages();
    // With no unit answering, the progress page shows each board's CPUs as
    // waiting until they report, then the failure once: that no board
    // answered, the board and the step. Its "OK" leaves the wizard. Until
    // then the page reads as failed, with the progress the update reached
    // and the board chosen alone.
    void silentUnitWizardCanBeLeft();
    // Every update that fails ends on the progress page with its reason
    // and one button, "OK", within seconds, the logout free again: a start
    // the presenter refuses at once (an image path the firmware update
    // record cannot carry, an image that cannot be read, no board to
    // update, a role below service) as one that fails later. A CPU the
    // update leaves alone reads as not updated.
    void failedUpdateEndsWithItsReason_data();
    void failedUpdateEndsWithItsReason();

private:
    std::unique_ptr<QQuickItem> create(const QString &file);
    // The update wizard, hidden as the shell holds it, as the page and
    // button helpers see it.
    std::unique_ptr<QQuickItem> createWizard();
    QQuickItem *page() const;
    bool next();

    std::unique_ptr<Unit> m_unit;
    std::unique_ptr<FakeUnit> m_fake;
    App::UpdateWizardPresenter *m_presenter = nullptr; // owned by the presentation manager
    std::unique_ptr<QQmlEngine> m_engine;
    QmlTestSupport::WarningCollector *m_warnings = nullptr;
    QQuickItem *m_wizard = nullptr;
    std::unique_ptr<QTemporaryDir> m_media; // fresh for each test
};

void tst_UpdateWizardScreens::initTestCase()
{
    QmlTestSupport::addEngineSetup(usePresentation);
}

void tst_UpdateWizardScreens::init()
{
    m_media = std::make_unique<QTemporaryDir>();
    QVERIFY(m_media->isValid());
    qputenv("VCE_MEDIA_ROOT", QFile::encodeName(m_media->path()));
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
    m_media.reset();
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
    // Hidden until shown, as the shell holds it.
    if (wizard)
        wizard->setVisible(false);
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
    const QString usb = m_media->filePath(QStringLiteral("sda1"));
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

void tst_UpdateWizardScreens::controlPanelLooksAgainWhenShown()
{
    const QString usb = m_media->filePath(QStringLiteral("sda1"));
    QVERIFY(QDir().mkpath(usb));
    for (const char *name : {"V1.tgz", "V2.tgz"}) {
        QFile file(usb + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<QQuickItem> panel = create(QStringLiteral("Panels/ControlUpgradePanel.qml"));
    QVERIFY(panel);
    QQuickItem *box = findItem(panel.get(), QStringLiteral("packageBox"));
    QVERIFY(box);
    QTRY_COMPARE(box->property("model").toStringList(), QStringList({usb + "/V2.tgz", usb + "/V1.tgz"}));
    // Deleted while the screen is away; the medium stays.
    panel->setVisible(false);
    QVERIFY(QFile::remove(usb + QStringLiteral("/V2.tgz")));
    QTest::qWait(100);
    panel->setVisible(true);
    QTRY_COMPARE(box->property("model").toStringList(), QStringList{usb + "/V1.tgz"});
    QCOMPARE(box->property("title").toString(), usb + "/V1.tgz");
}

void tst_UpdateWizardScreens::packageNameInAnyCase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("refusal"); // empty: the summary opens

    QTest::newRow("suffix in capitals") << "V1.2.TAR.GZ" << "V1.2" << "";
    QTest::newRow("short suffix in capitals") << "v1.1.TGZ" << "v1.1" << "";
    QTest::newRow("suffix in mixed case") << "E1.3.Tar.Gz" << "E1.3" << "";
    QTest::newRow("renamed by a copy")
        << "V4.0 (1).tgz" << "V4.0"
        << "the package's folder \"V4.0\" does not match its name \"V4.0 (1)\": rename the package file to "
           "\"V4.0.tgz\" and choose it again";
}

void tst_UpdateWizardScreens::packageNameInAnyCase()
{
    QFETCH(QString, fileName);
    QFETCH(QString, top);
    QFETCH(QString, refusal);
    if (QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty())
        QSKIP("the 7z archiver is not installed");

    const QString usb = m_media->filePath(QStringLiteral("sda1"));
    const QString package = usb + QLatin1Char('/') + fileName;
    QTemporaryDir work;
    QVERIFY(makePackage(work.path(), package, top, QStringLiteral("V9.9")));
    m_unit->enable(5);
    setNodeStatus(24, NodeStatusRecord::Communicating);
    setReportedVersion(*m_unit->data, 5, QStringLiteral("V9.8"));
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Pelmora/Panels/ControlUpgradePanel.qml")));
    std::unique_ptr<QObject> created(component.createWithInitialProperties(
        {{QStringLiteral("wizard"), QVariant::fromValue<QObject *>(wizard.get())}}));
    auto *panel = qobject_cast<QQuickItem *>(created.get());
    QVERIFY2(panel, qPrintable(component.errorString()));
    QQuickItem *box = findItem(panel, QStringLiteral("packageBox"));
    QVERIFY(box);
    QTRY_COMPARE(box->property("model").toStringList(), QStringList{package});

    QSignalSpy messages(m_unit->shell, &Pelmora::IShellPresenter::showMessagePanel);
    if (!refusal.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Firmware package %1 refused: %2").arg(package, refusal)));
    QVERIFY(QMetaObject::invokeMethod(findItem(panel, QStringLiteral("nextButton")), "clicked"));
    if (!refusal.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 30000);
        QCOMPARE(messages.at(1).at(1).toString(),
                 QStringLiteral("The selected file failed validation.\n\nFile: %1\n\nReason: %2").arg(package, refusal));
        QVERIFY(!wizard->isVisible());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isVisible(), 30000);
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    QQuickItem *row = findItem(page(), QStringLiteral("summary_5"));
    QVERIFY(row);
    QCOMPARE(findItem(row, QStringLiteral("newVersion"))->property("text").toString(), QStringLiteral("V9.9"));
    // The package's CPU 1 application, unpacked.
    const QList<QQuickItem *> texts = findItem(page(), QStringLiteral("file_1"))->childItems();
    const QString shown = texts.isEmpty() ? QString() : texts.last()->property("text").toString();
    QVERIFY2(shown.endsWith(QStringLiteral("/%1/Software/software/A1.bc1").arg(top)), qPrintable(shown));
    QVERIFY(QMetaObject::invokeMethod(wizard.get(), "cancel"));
    QVERIFY(!wizard->isVisible());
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
    // Within the record's 119 characters, in a folder named as a long
    // package.
    const QString longImage = QStringLiteral("./") + QString(106, QLatin1Char('p')) + QStringLiteral("/V3.bc1");
    for (const QString &name : {QStringLiteral("V1.bc1"), QStringLiteral("V1.bc2"), QStringLiteral("images/V2.bc1"),
                                longImage}) {
        QVERIFY(QDir().mkpath(QFileInfo(name).path()));
        QFile file(name);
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
    QTRY_COMPARE(box->property("model").toStringList(), QStringList({"./V1.bc1", "./images/V2.bc1", longImage}));
    // The long one first: the summary shows its two ends within the page.
    wizard->setSize(QSizeF(1024, 768)); // the skin's screen
    QVERIFY(QMetaObject::invokeMethod(box, "choose", Q_ARG(QVariant, 2)));
    findItem(page(), QStringLiteral("versionEdit"))->setProperty("text", QStringLiteral("7"));
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    QQuickItem *longShown = findItem(page(), QStringLiteral("file_1"))->childItems().last();
    QCOMPARE(longShown->property("text").toString(), longImage);
    QVERIFY(longShown->property("truncated").toBool());
    const qreal right = longShown->mapToItem(page(), QPointF(longShown->width(), 0)).x();
    QVERIFY(longShown->width() > 0);
    QVERIFY2(right <= page()->width(), qPrintable(QStringLiteral("%1 of %2").arg(right).arg(page()->width())));
    QVERIFY(QMetaObject::invokeMethod(findItem(page(), QStringLiteral("previousButton")), "clicked"));
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("FileSelect"));
    QCOMPARE(findItem(page(), QStringLiteral("fileBox1"))->property("currentIndex").toInt(), 2);
    QVERIFY(QMetaObject::invokeMethod(findItem(page(), QStringLiteral("fileBox1")), "choose", Q_ARG(QVariant, 0)));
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
                                         "PBM 1 : <Fail> <Not Updated>  File Transfer Failure\n"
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
    QVERIFY(pressOk(messages.at(0)));
    QVERIFY(!wizard->isVisible());
    QVERIFY(!m_unit->shell->disableLogout());
    QCOMPARE(messages.size(), 1);
}

void tst_UpdateWizardScreens::failedUpdateEndsWithItsReason_data()
{
    QTest::addColumn<QString>("image");   // CPU 1's application image in the working folder
    QTest::addColumn<bool>("large");      // larger than any image
    QTest::addColumn<bool>("typical");    // the typical update: boards chosen by the package
    QTest::addColumn<bool>("service");    // the role is service
    QTest::addColumn<QString>("reason");  // a line of the failure message
    QTest::addColumn<QString>("cpuOne");  // CPU 1's state on the progress page once failed

    const QString longPath = QStringLiteral("./") + QString(120, QLatin1Char('d')) + QStringLiteral("/V1.bc1");
    const QString notUpdated = QStringLiteral("Not Updated");
    QTest::newRow("image path longer than the record")
        << longPath << false << false << true
        << QStringLiteral("The image file path %1 has 129 characters; the firmware update record carries at most "
                          "119.")
               .arg(longPath)
        << notUpdated;
    QTest::newRow("image path beyond Latin-1")
        << QString::fromUtf8("./V€1.bc1") << false << false << true
        << QString::fromUtf8("The image file path ./V€1.bc1 holds “€” (U+20AC), which the firmware "
                             "update record cannot carry: it takes Latin-1 characters only.")
        << notUpdated;
    QTest::newRow("image that cannot be read")
        << QStringLiteral("./V1.bc1") << true << false << true << QStringLiteral("The image file ./V1.bc1 cannot be read: ")
        << notUpdated;
    QTest::newRow("no board to update")
        << QString() << false << true << true
        << QStringLiteral("No board is to be updated: none was chosen, or none needs the update.") << notUpdated;
    QTest::newRow("role below service")
        << QStringLiteral("./V1.bc1") << false << false << false
        << QStringLiteral("A firmware update needs the service role: log in as service and start it again.")
        << notUpdated;
    QTest::newRow("no board answers")
        << QStringLiteral("./V1.bc1") << false << false << true
        << QStringLiteral("PBM 1 : <Fail> <Not Updated>  File Transfer Failure") << QStringLiteral("Fail");
}

void tst_UpdateWizardScreens::failedUpdateEndsWithItsReason()
{
    QFETCH(QString, image);
    QFETCH(bool, large);
    QFETCH(bool, typical);
    QFETCH(bool, service);
    QFETCH(QString, reason);
    QFETCH(QString, cpuOne);

    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
    if (!image.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(image).path()));
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(large ? Model::SystemUpgradeSM::MaxImageBytes + 1 : 100));
    }
    m_unit->enable(5);
    setNodeStatus(24, NodeStatusRecord::Communicating);
    // The typical update without a package: PBM 1 reports the versions it
    // would install, all none, so it needs nothing.
    for (int slot = 0; typical && slot < 5; ++slot)
        setReportedVersion(*m_unit->data, 5, QString(), slot);
    m_fake->answers = false;
    m_fake->servesTransfers = false;
    m_presenter->upgradeSM().setTickInterval(1);
    std::unique_ptr<QQuickItem> wizard = createWizard();
    QVERIFY(wizard);
    wizard->setProperty("summaryProgressOnly", typical);
    wizard->setVisible(true);
    if (!typical) {
        // PBM 1's CPU 1 alone, with the image of the working folder.
        QVERIFY(findItem(page(), QStringLiteral("board_5"))->setProperty("checked", true));
        QVERIFY(next());
        QVERIFY(QMetaObject::invokeMethod(wizard.get(), "coreSelectValue", Q_ARG(QVariant, 1)));
        QVERIFY(next());
        QCOMPARE(wizard->property("state").toString(), QStringLiteral("FileSelect"));
        QTRY_COMPARE(findItem(page(), QStringLiteral("fileBox1"))->property("model").toStringList(),
                     QStringList{image});
        findItem(page(), QStringLiteral("versionEdit"))->setProperty("text", QStringLiteral("7"));
        QVERIFY(next());
    }
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Summary"));
    m_unit->shell->role = service ? Pelmora::IShellPresenter::ServiceRole : Pelmora::IShellPresenter::AdminRole;
    if (!service)
        QTest::ignoreMessage(QtWarningMsg, "firmware update refused: it needs the service role");
    QSignalSpy messages(m_unit->shell, &Pelmora::IShellPresenter::showMessagePanel);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(next());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    if (cpuOne != QLatin1String("Not Updated")) {
        // Started: CPU 1 waits for its turn, CPU 2 takes no part.
        QQuickItem *running = findItem(page(), QStringLiteral("progress_5"));
        QVERIFY(running);
        QCOMPARE(running->property("cpuOne").toString(), QStringLiteral("Waiting"));
        QCOMPARE(running->property("cpuTwo").toString(), QStringLiteral("Not Updated"));
        QVERIFY(m_unit->shell->disableLogout());
    }

    // Within seconds, whether refused at once or failed later.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 10000);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    const QString text = messages.at(0).at(1).toString();
    QVERIFY2(text.startsWith(QLatin1String("Firmware Update Failed.\n\nFail Reason: \n")), qPrintable(text));
    QVERIFY2(text.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^")
                                                                    + QRegularExpression::escape(reason)))
                 .size() == 1,
             qPrintable(text));
    QVERIFY(!m_unit->shell->disableLogout());
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->property("state").toString(), QStringLiteral("Progress"));
    QCOMPARE(findItem(page(), QStringLiteral("overallState"))->property("text").toString().left(13),
             QStringLiteral("Update Failed"));
    QQuickItem *row = findItem(page(), QStringLiteral("progress_5"));
    if (!typical) {
        QVERIFY(row);
        QTRY_COMPARE(row->property("cpuOne").toString(), cpuOne);
        QCOMPARE(row->property("cpuTwo").toString(), QStringLiteral("Not Updated"));
    }

    // Its one button, "OK", leaves the wizard.
    QVERIFY(pressOk(messages.at(0)));
    QVERIFY(!wizard->isVisible());
    QVERIFY(!m_unit->shell->disableLogout());
    QCOMPARE(messages.size(), 1);
}

QTEST_MAIN(tst_UpdateWizardScreens)
#include "tst_updatewizardscreens.moc"
