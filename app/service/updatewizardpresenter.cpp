/*
 * Drives a firmware update for the wizard pages: it works out which boards and CPUs take part,
 * offers the image files, starts the state machine and turns its states and results into page
 * texts. initSelectedList opens a session and freezes the board list, startUpgrade hands copies of
 * the selection and four file names to the machine, and updateFinished ends the session and clears
 * what was posted. The machine's signals pass through handlers that write status and progress into
 * the shared firmware update values, and changes of those values reach the pages as signals. The
 * flags for started, failed and refused decide how the same values are worded.
 */
#include "updatewizardpresenter.h"

#include "logging.h"

#include <about.h>
#include <boardindex.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <firmwareupdate.h>
#include <iauditlogpresenter.h>
#include <ishellpresenter.h>
#include <moduleindex.h>
#include <presentationmanager.h>
#include <rolegate.h>
#include <stringvalue.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

// The numbers handed to the audit log as event types: one when a start goes ahead, then one for
// how it ended. A start refused for its role logs AuditFailed alone.
enum AuditEvent { AuditInitiating = 2, AuditComplete = 3, AuditFailed = 4 };
// What one CPU of a board gets. The first three values are also the positions in
// getCoreSelectTypeList, so the index picked on the page is stored in cpuTypes unconverted;
// Nothing has no line in that list and marks a CPU left alone.
enum Choice { Application = 0, BootLoader = 1, Both = 2, Nothing = 3 };

// A free function, so that the helpers here and the class share one translation context.
QString text(const char *source)
{
    return QCoreApplication::translate("App::UpdateWizardPresenter", source);
}

// The names of the image files of the lists one to four.
const char *const imagePatterns[] = {"[VETS]*.bc1", "[VETS]*.bc2", "L*.bc1", "L*.bc2"};

// The image files below the working folder, by list, each list in order of
// its paths ("./V1.bc1").
QList<QStringList> findImageFiles(const std::function<bool()> &stopped)
{
    // Position in this list is the list number minus one: 0 and 1 hold the application images of
    // CPU 1 and CPU 2, 2 and 3 their boot loaders. Letter case is ignored, so "v1.BC1" belongs to
    // list 0 as well.
    QList<QRegularExpression> patterns;
    for (const char *pattern : imagePatterns)
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(QLatin1String(pattern)),
                                           QRegularExpression::CaseInsensitiveOption));
    // The first pattern that fits a bare file name, or -1 for a name no list wants; the look below
    // uses it only as a yes or no.
    const auto listOf = [&patterns](const QString &name) {
        for (int list = 0; list < patterns.size(); ++list) {
            if (patterns.at(list).match(name).hasMatch())
                return list;
        }
        return -1;
    };
    // The look keeps to ImageLookBounds and is handed stopped, so a big folder tree may be covered
    // in part; the lists then hold what was found up to there.
    const Pelmora::LookFinding finding =
        Pelmora::lookThrough(QStringLiteral("."), UpdateWizardPresenter::ImageLookBounds,
                             [&listOf](const QString &name) { return listOf(name) >= 0; }, stopped);
    if (finding.cut)
        qCInfo(lcService) << "Firmware image files were looked for in part of the working folder only";
    QList<QStringList> lists;
    for (int list = 0; list < patterns.size(); ++list) {
        // The paths are matched again by their last section, since the patterns describe names
        // without folders: "./sub/V1.bc1" is tested as "V1.bc1".
        QStringList files;
        for (const QString &path : finding.found) {
            if (patterns.at(list).match(path.section(QLatin1Char('/'), -1)).hasMatch())
                files.append(path);
        }
        // The wizard refers to files by index, so the order has to depend on the paths alone and
        // not on the order in which folders were read.
        files.sort();
        lists.append(files);
    }
    return lists;
}

// The text up to the last "_".
QString withoutLastSection(const QString &version)
{
    // "V2.9_7" gives "V2.9" and "A_B_7" gives "A_B". A version without any "_" gives an empty
    // string, not the version itself.
    return version.section(QLatin1Char('_'), 0, -2);
}

} // namespace

UpdateWizardPresenter::UpdateWizardPresenter(Model::DataModel *model)
    : m_model(model)
    , m_upgradeSM(model, this)
{
    // Progress and status take two steps: the handlers write the machine's values into the
    // firmware update object, and its changed signals, connected below, tell the pages. A handler
    // that skips its write therefore also keeps the page as it was.
    connect(&m_upgradeSM, &Model::SystemUpgradeSM::progressChanged, this,
            &UpdateWizardPresenter::handleOverallProgressChange);
    connect(&m_upgradeSM, &Model::SystemUpgradeSM::statusChanged, this,
            &UpdateWizardPresenter::handleOverallStateChange);
    if (model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr) {
        connect(&update->status, &Pelmora::Value::changed, this,
                &IUpdateWizardPresenter::overallProgressStateChanged);
        connect(&update->progress, &Pelmora::Value::changed, this, &IUpdateWizardPresenter::totalProgressChanged);
    }
}

UpdateWizardPresenter::~UpdateWizardPresenter()
{
    disconnectCpuStateConnections();
}

double UpdateWizardPresenter::totalProgress() const
{
    // Without a model the bar stands at 0, as it does for a negative stored value.
    model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr;
    return update ? std::max(0, update->progress.value()) : 0.0;
}

// Gives the text for the page and for the status value. A failure wins over the machine's own
// state; it names the step only when the update had got under way, as a refused start leaves
// m_failedStep empty.
QString UpdateWizardPresenter::overallProgressState() const
{
    // The machine goes on from its error state to idle: what the page
    // shows after a failure is the failure.
    if (m_failed)
        return m_failedStep.isEmpty() ? text("Update Failed") : text("Update Failed at: %1").arg(m_failedStep);
    return m_upgradeSM.stateText(m_upgradeSM.state());
}

// Between initSelectedList and updateFinished this returns the list kept for the session, so a
// module that comes or goes meanwhile does not change it. Outside a session each call walks the
// configured modules again, and without a unit the list is empty.
QList<int> UpdateWizardPresenter::getBoardList()
{
    if (m_boardListKept)
        return m_boardList;
    // The transformers, each PBM module under its A side (both sides walk
    // it), the SFM boards and one past the last.
    static const int walk[] = {3, 4, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15, 17, 18, 19, 20, 21, 22, 23};
    const Unit *unit = Unit::of(m_model);
    m_boardList.clear();
    for (int board : walk) {
        // The walk names some boards twice, such as 5; contains() keeps each of them to one entry.
        if (unit && unit->isModulePresent(Unit::UnitBoards(board)) && !m_boardList.contains(board))
            m_boardList.append(board);
    }
    return m_boardList;
}

QString UpdateWizardPresenter::getBoardName(int boardIndex)
{
    // Names are cut to five characters, here and in the failure message, which uses this method
    // too.
    return QString::fromLatin1(unitBoardNameLatin1(boardIndex)).left(5);
}

QString UpdateWizardPresenter::getBoardVersion(int boardIndex)
{
    // A negative index is caught before the cast, which would turn it into a huge unsigned number.
    // Slot 4 holds the package version; the slots before it hold those of the single images.
    const int module = boardIndex < 0 ? -1 : model::moduleIndexForBoard(unsigned(boardIndex));
    model::About *about = m_model ? m_model->about() : nullptr;
    if (!about || module < 0 || module >= model::About::ComponentCount || !about->versions[module][4])
        return {};
    return about->versions[module][4]->value();
}

QStringList UpdateWizardPresenter::getCoreSelectTypeList()
{
    static const QStringList types{text("Application Only"), text("Boot Loader Only"),
                                   text("Application and Boot Loader")};
    return types;
}

// Tells whether the file page needs a list. Lists 1 and 3 belong to CPU 1, 2 and 4 to CPU 2;
// coreSelect is 0 for both CPUs, 1 or 2 for one of them and 3 for none. With coreSelect 1 and
// typeSelect 0, list 1 is needed, list 3 fails on its type and lists 2 and 4 on their CPU.
bool UpdateWizardPresenter::fileSelectionListRequired(int listNumber, int coreSelect, int typeSelect)
{
    const bool cpuOne = listNumber == 1 || listNumber == 3;
    if (listNumber < 1 || listNumber > 4 || coreSelect == 3 || coreSelect == (cpuOne ? 2 : 1))
        return false;
    const bool application = listNumber <= 2;
    // A list is ruled out only by the opposite type, so Both (2) asks for application and boot
    // loader lists alike.
    return typeSelect != 3 && typeSelect != (application ? BootLoader : Application);
}

QStringList UpdateWizardPresenter::fileSelectListOne()
{
    return fileList(m_fileListOne, CpuOneApplication, 0);
}

QStringList UpdateWizardPresenter::fileSelectListTwo()
{
    return fileList(m_fileListTwo, CpuTwoApplication, 1);
}

QStringList UpdateWizardPresenter::fileSelectListThree()
{
    return fileList(m_fileListThree, CpuOneBootLoader, 2);
}

QStringList UpdateWizardPresenter::fileSelectListFour()
{
    return fileList(m_fileListFour, CpuTwoBootLoader, 3);
}

// Fills one of the four member lists and returns it. A file from an unpacked package is the sole
// entry; otherwise the list holds what the look through the working folder has found, which is
// nothing until fileSelectListsChanged has been sent. The member keeps what was offered, because
// startUpgrade later resolves the page's indexes against it.
QStringList UpdateWizardPresenter::fileList(QStringList &list, int packageEntry, int imageList)
{
    list.clear();
    const QString packaged = m_packageFiles.value(packageEntry).file;
    if (!packaged.isEmpty()) {
        list.append(packaged);
        return list;
    }
    // One look for the four lists, not in this thread: a working folder may
    // hold a tree of any size.
    if (!m_imageLookStarted) {
        // Set before the start, so that the other three lists, asked for while the look still
        // runs, wait for the same one.
        m_imageLookStarted = true;
        m_imageLook.start(findImageFiles, [this](const QList<QStringList> &lists) {
            m_imageFiles = lists;
            Q_EMIT fileSelectListsChanged();
        });
    }
    // packageEntry and imageList are separate numberings: the first picks from the package's
    // files, the second follows imagePatterns. value() gives an empty list as long as nothing has
    // been found.
    list = m_imageFiles.value(imageList);
    return list;
}

// Puts the look back to not started, so the next list asked for without a package file begins a
// new one.
void UpdateWizardPresenter::forgetImageFiles()
{
    m_imageLook.stop();
    m_imageLookStarted = false;
    m_imageFiles.clear();
}

QString UpdateWizardPresenter::getCPUOneState(int board)
{
    return cpuState(board, 0);
}

QString UpdateWizardPresenter::getCPUTwoState(int board)
{
    return cpuState(board, 1);
}

QString UpdateWizardPresenter::cpuState(int board, int cpu)
{
    model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr;
    // Without a model every CPU reads as NoState. That shows as "Waiting" until startUpgrade sets
    // m_started, after which the condition below can turn it into "Not Updated".
    const int code = !update ? int(NoState)
        : cpu == 0           ? update->cpuOneState(board)->value()
                             : update->cpuTwoState(board)->value();
    // Nothing reported of a CPU the update leaves alone, or of any once the
    // update has ended: it waits for nothing.
    if (code == NoState && m_started && (m_failed || !m_upgradeSM.isRunning() || !takesPart(board, cpu)))
        return text("Not Updated");
    return cpuStateText(code);
}

// A board missing from the selection or not selected takes no part. An entry with too few CPU
// types counts as Application for the missing one, so that CPU does take part.
bool UpdateWizardPresenter::takesPart(int board, int cpu) const
{
    for (const Pelmora::BoardSelection *entry : qAsConst(m_boardSelectionList)) {
        if (entry->board == board)
            return entry->selected && entry->cpuTypes.value(cpu, Application) != Nothing;
    }
    return false;
}

// The text of a CPU also depends on m_started, m_failed and whether the machine runs. Those change
// without any change of the CPU's value, so the pages have to be told by hand once they are set.
void UpdateWizardPresenter::announceCpuStates()
{
    for (int board : qAsConst(m_boardList)) {
        Q_EMIT cpuOneStateChanged(board);
        Q_EMIT cpuTwoStateChanged(board);
    }
}

// Builds the page's text after a failure. A refused start returns its reason alone; otherwise the
// hints about silent boards come first, then one line for each board with a nonzero result, then
// the step that failed. If no board has such a result the text is empty, even though a step is
// known.
QString UpdateWizardPresenter::getFailMessage()
{
    model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr;
    QString message;
    if (!update)
        return message;
    // What happened first, in words: whatever the machine expected, a
    // board that never replied to an update that ran was not there for it.
    // A start refused at once: why, which no board's line adds to (the
    // result posted is the first board's, whether chosen or not).
    if (!m_startRefusal.isEmpty())
        return m_startRefusal + QLatin1Char('\n');
    const bool ran = !m_failedStep.isEmpty();
    // A failed step is recorded only on the way into the machine's error state, so it tells an
    // update that ran from a start that was refused; only then does a missing answer mean
    // anything.
    const bool noneAnswered = ran && !m_upgradeSM.anyBoardAnswered();
    QString silent;
    // resultBoards has already dropped the boards without a result (-1); a result of 0 means no
    // error and gives no line.
    for (int board : resultBoards()) {
        if (update->updateResult(board)->value() == 0)
            continue;
        message += getBoardName(board) + QLatin1String(" : <") + getCPUOneState(board) + QLatin1String("> <")
            + getCPUTwoState(board) + QLatin1String(">  ") + updateStatusText(board) + QLatin1Char('\n');
        // A board is named here only if some other board answered. When none did, one sentence for
        // them all takes the place of these lines below.
        if (ran && !noneAnswered && !m_upgradeSM.boardAnswered(board))
            silent += text("%1 did not answer: check that it is powered and connected to the unit's bus.")
                          .arg(getBoardName(board))
                + QLatin1Char('\n');
    }
    if (message.isEmpty())
        return message;
    if (noneAnswered)
        silent = text("No board answered: check that the boards are powered and connected to the unit's bus.")
            + QLatin1Char('\n');
    message.prepend(silent);
    if (ran)
        message += text("Failed at: %1").arg(m_failedStep) + QLatin1Char('\n');
    return message;
}

// Starts the update from the indexes picked on the pages; an index outside its list becomes an
// empty file name. What an earlier attempt left behind is reset before the role is checked,
// because a refusal is shown through the same flags. Every way a start can be refused ends in
// reportStartFailure.
void UpdateWizardPresenter::startUpgrade(bool custom, int core, int type, int fileOne, int fileTwo, int fileThree,
                                         int fileFour, const QString &releaseVersion)
{
    // A refusal belongs to no board, so its result is posted under the first board of the
    // selection, or under 0 if the selection is empty.
    const int firstBoard = m_boardSelectionList.isEmpty() ? 0 : m_boardSelectionList.first()->board;
    m_failed = false;
    m_failedStep.clear();
    m_startRefusal.clear();
    m_started = true;
    if (!hasServiceRole()) {
        qCWarning(lcService) << "firmware update refused: it needs the service role";
        // Posted before the audit entry is written: updateStatusText reads the result back and
        // would call a board without one "Invalid".
        if (m_model && m_model->firmwareUpdate())
            m_model->firmwareUpdate()->postStates(model::FirmwareUpdate::UpdateResult, firstBoard, 104);
        logAudit(AuditFailed, updateStatusText(firstBoard));
        reportStartFailure(text("A firmware update needs the service role: log in as service and start it again."));
        return;
    }

    m_fileType = type;
    m_fileOne = fileOne;
    m_fileTwo = fileTwo;
    m_fileThree = fileThree;
    m_fileFour = fileFour;
    // A list the wizard never asked for is taken now (the package's file,
    // or what the look for image files found), so that the indexes refer
    // to what the update would have offered.
    if (m_fileListOne.isEmpty())
        fileSelectListOne();
    if (m_fileListTwo.isEmpty())
        fileSelectListTwo();
    if (m_fileListThree.isEmpty())
        fileSelectListThree();
    if (m_fileListFour.isEmpty())
        fileSelectListFour();
    // The machine's order: CPU 1 boot loader, CPU 1 application, CPU 2
    // boot loader, CPU 2 application.
    const QStringList files{fileAt(m_fileListThree, fileThree), fileAt(m_fileListOne, fileOne),
                            fileAt(m_fileListFour, fileFour), fileAt(m_fileListTwo, fileTwo)};
    m_releaseVersion = releaseVersion;

    // A custom update overwrites the CPU types of the selected boards with the choice from the
    // pages: core 1 with type 2 gives {2, 3}, both images for CPU 1 and nothing for CPU 2. For a
    // typical update the types that initSelectedList worked out per board stay.
    if (custom) {
        for (Pelmora::BoardSelection *entry : qAsConst(m_boardSelectionList)) {
            if (!entry->selected)
                continue;
            if (core == 1)
                entry->cpuTypes = {type, Nothing};
            else if (core == 2)
                entry->cpuTypes = {Nothing, type};
            else
                entry->cpuTypes = {type, type};
        }
    }

    // Connections of an earlier start go first; otherwise a second start would make each state
    // change signal twice.
    disconnectCpuStateConnections();
    if (model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr) {
        for (int board : qAsConst(m_boardList)) {
            m_cpuStateConnections.append(connect(update->cpuOneState(board), &Pelmora::Value::changed, this,
                                                 [this, board] { handleCPUOneStateChange(board); }));
            m_cpuStateConnections.append(connect(update->cpuTwoState(board), &Pelmora::Value::changed, this,
                                                 [this, board] { handleCPUTwoStateChange(board); }));
        }
    }

    // Logged ahead of the machine's start, so that the entry for a failure during that call
    // follows it in the log.
    logAudit(AuditInitiating, QString());
    // The machine gets copies of the entries; the pointers stay with this presenter's own
    // selection, which a later session may clear.
    QList<Pelmora::BoardSelection> boards;
    for (const Pelmora::BoardSelection *entry : qAsConst(m_boardSelectionList))
        boards.append(*entry);
    if (!m_upgradeSM.startUpgrade(boards, files, m_releaseVersion)) {
        logAudit(AuditFailed, updateStatusText(firstBoard));
        reportStartFailure(m_upgradeSM.startRefusal());
    }
}

// Ends a start that did no work. m_failed has to be set before overallProgressState is asked for
// the status text, and the CPU states are announced after it because their wording depends on it
// too.
void UpdateWizardPresenter::reportStartFailure(const QString &reason)
{
    m_failed = true;
    m_startRefusal = reason;
    if (model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr) {
        update->setStatus(overallProgressState());
        // Nothing was done; an update still running keeps its own.
        if (!m_upgradeSM.isRunning())
            update->setProgress(0);
    }
    announceCpuStates();
    Q_EMIT updateFailure();
}

// An index of -1, as a search without a hit gives, or one past the end means no file.
QString UpdateWizardPresenter::fileAt(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

// Ends the session, whether the update has finished or still runs. The machine is stopped first,
// because its way into the error state sets m_failed and m_failedStep, which are reset further
// down.
void UpdateWizardPresenter::updateFinished()
{
    if (m_upgradeSM.isRunning()) {
        // Whoever ends the wizard here has given up on the result.
        m_stopping = true;
        // While m_stopping is set, a failure signalled from within this call is still written to
        // the audit log but raises no updateFailure on the page.
        m_upgradeSM.stop();
        m_stopping = false;
    }
    IUpdateWizardPresenter::updateFinished();
    forgetImageFiles();
    m_failed = false;
    m_started = false;
    m_startRefusal.clear();
    m_failedStep.clear();
    m_boardListKept = false;
    // Disconnected before clearStates, so that wiping the values sends no CPU state signals.
    disconnectCpuStateConnections();
    if (m_model && m_model->firmwareUpdate())
        m_model->firmwareUpdate()->clearStates();
}

// Builds the selection for a new session. Without a package each present board gets the
// application for both CPUs; with one, each board's versions are compared with the package's and
// only what differs is marked.
void UpdateWizardPresenter::initSelectedList(bool processPackageFile)
{
    // A session of its own: the image files are looked for afresh.
    forgetImageFiles();
    m_started = false;
    m_startRefusal.clear();
    // Dropped before the call below, which would otherwise return the boards of the last session.
    m_boardListKept = false;
    const QList<int> boards = getBoardList();
    clearBoardSelectionList();
    model::About *about = m_model ? m_model->about() : nullptr;
    const auto packageVersion = [this](int entry) { return m_packageFiles.value(entry).version; };
    for (int board : boards) {
        auto *entry = new Pelmora::BoardSelection;
        entry->board = board;
        if (!processPackageFile) {
            entry->cpuTypes = {Application, Application};
            m_boardSelectionList.append(entry);
            continue;
        }
        const int module = model::moduleIndexForBoard(unsigned(board));
        if (module < 0 || module >= model::About::ComponentCount) {
            // The entry has not joined the list yet, so it is freed here; the board is then
            // missing from the pages as well.
            delete entry;
            continue;
        }
        // A version that is not available stays empty and so differs from any version named in the
        // package, which marks that image for updating.
        QString versions[model::About::VersionSlots];
        for (int v = 0; v < model::About::VersionSlots; ++v) {
            if (about && about->versions[module][v])
                versions[v] = about->versions[module][v]->value();
        }
        // Slots 0 and 2 hold application versions with a last section the package does not name:
        // "V2.9_7" against "V2.9" counts as equal. The boot loader versions in slots 1 and 3 are
        // compared whole.
        const bool app1 = withoutLastSection(versions[0]) != packageVersion(CpuOneApplication);
        const bool boot1 = versions[1] != packageVersion(CpuOneBootLoader);
        const bool app2 = withoutLastSection(versions[2]) != packageVersion(CpuTwoApplication);
        const bool boot2 = versions[3] != packageVersion(CpuTwoBootLoader);
        const bool package = versions[4] != m_releaseVersion;
        const auto choiceOf = [](bool application, bool bootLoader) {
            if (application && bootLoader)
                return int(Both);
            if (bootLoader)
                return int(BootLoader);
            return application ? int(Application) : int(Nothing);
        };
        entry->cpuTypes = {choiceOf(app1, boot1), choiceOf(app2, boot2)};
        // A board whose four images match is still selected when its package version differs; both
        // its CPUs then stay at Nothing.
        entry->selected = entry->cpuTypes.at(0) != Nothing || entry->cpuTypes.at(1) != Nothing || package;
        m_boardSelectionList.append(entry);
    }
    // The pages show, and the update flashes, exactly these boards.
    m_boardList.clear();
    for (const Pelmora::BoardSelection *entry : qAsConst(m_boardSelectionList))
        m_boardList.append(entry->board);
    m_boardListKept = true;
}

// Sums up the selection for the CPU page: 0 for both CPUs, 1 or 2 for one. Boards with {3, 0} and
// {3, 3} give 2. All entries count, selected or not, and a missing CPU type counts as in use.
int UpdateWizardPresenter::initCoreSelectIndex()
{
    bool cpuOne = false;
    bool cpuTwo = false;
    for (const Pelmora::BoardSelection *entry : qAsConst(m_boardSelectionList)) {
        cpuOne = cpuOne || entry->cpuTypes.size() < 1 || entry->cpuTypes.at(0) != Nothing;
        cpuTwo = cpuTwo || entry->cpuTypes.size() < 2 || entry->cpuTypes.at(1) != Nothing;
    }
    if (cpuOne && cpuTwo)
        return 0;
    if (cpuOne)
        return 1;
    if (cpuTwo)
        return 2;
    // No CPU has anything to do: with an unpacked package that is a real answer, 3 for none;
    // without one the page opens on 0.
    return m_extractionFolder.isEmpty() ? 0 : 3;
}

// The same summary for the image type, over all boards and CPUs together. One CPU with the
// application and another with the boot loader already make Both: {0, 3} and {3, 1} give 2.
int UpdateWizardPresenter::initTypeSelectIndex()
{
    bool application = false;
    bool bootLoader = false;
    for (const Pelmora::BoardSelection *entry : qAsConst(m_boardSelectionList)) {
        for (int choice : entry->cpuTypes) {
            if (choice == Both)
                return Both;
            application = application || choice == Application;
            bootLoader = bootLoader || choice == BootLoader;
        }
    }
    if (application && bootLoader)
        return Both;
    if (application)
        return Application;
    if (bootLoader)
        return BootLoader;
    return m_extractionFolder.isEmpty() ? 0 : 3;
}

// Words for the result posted for a board. A board without one, and a code not listed here, read
// "Invalid".
QString UpdateWizardPresenter::updateStatusText(int board) const
{
    model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr;
    if (!update || !resultBoards().contains(board))
        return text("Invalid");
    switch (update->updateResult(board)->value()) {
    case 0: return text("No Error");
    case 1: return text("File Transfer Failure");
    case 2: return text("File Checksum Failure");
    case 3: return text("Flash Checksum Failure");
    case 100: return text("Reboot Failure");
    case 101: return text("Stopped Communication");
    case 102: return text("FW Package Version Mismatch");
    case 103: return text("No Update Required");
    case 104: return text("Unknown Start Failure");
    default: return text("Invalid");
    }
}

QString UpdateWizardPresenter::cpuStateText(int code)
{
    // The position is the state code, so 5 reads "Verify Complete" and 8 "Fail". The table keeps
    // the source texts and each call translates the one it needs.
    static const char *const texts[] = {"Idle",           "Ready for Prog",  "Xfer Ready",
                                        "Xfer in Prog",   "Verify in Prog",  "Verify Complete",
                                        "Flashing",       "Flash Complete",  "Fail"};
    // Nothing reported yet: the board's state is still to come.
    if (code == NoState)
        return text("Waiting");
    return text(code >= 0 && code < int(std::size(texts)) ? texts[code] : "Invalid");
}

// Follows the machine. On the way into the error state it notes the step that was left, then
// updates the status, tells the page and writes the audit entry; the note has to come first
// because the status text and the CPU texts are made from it.
void UpdateWizardPresenter::handleOverallStateChange()
{
    // A status signal can come while the machine stays in the error state; comparing with the
    // previous state lets only the entry count as a failure.
    const int state = m_upgradeSM.state();
    const bool failing =
            state == Model::SystemUpgradeSM::Error && m_upgradeSM.previousState() != Model::SystemUpgradeSM::Error;
    if (failing && !m_failed) {
        m_failed = true;
        m_failedStep = m_upgradeSM.stateText(m_upgradeSM.previousState());
    }
    if (model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr)
        update->setStatus(overallProgressState());
    // A failure is reported once, on the way into the error state.
    if (failing) {
        if (!m_stopping) {
            announceCpuStates();
            Q_EMIT updateFailure();
        }
        const QList<int> boards = resultBoards();
        // The audit entry names one result: that of the lowest board with an error, or of the last
        // board with any result if none has one. With no results at all it falls to board 0 and
        // reads "Invalid". m_model needs no check in the loop, since the list is empty without it.
        int failed = boards.isEmpty() ? 0 : boards.last();
        for (int board : boards) {
            if (m_model->firmwareUpdate()->updateResult(board)->value() != 0) {
                failed = board;
                break;
            }
        }
        logAudit(AuditFailed, updateStatusText(failed));
    } else if (state == Model::SystemUpgradeSM::Complete) {
        announceCpuStates();
        Q_EMIT updateSuccessful();
        logAudit(AuditComplete, QString());
    }
}

void UpdateWizardPresenter::handleOverallProgressChange()
{
    // The machine fills its progress on the way out of a failure; the bar
    // keeps what the update reached.
    if (m_failed)
        return;
    if (model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr)
        update->setProgress(int(m_upgradeSM.progress()));
}

void UpdateWizardPresenter::handleCPUOneStateChange(int board)
{
    Q_EMIT cpuOneStateChanged(board);
}

void UpdateWizardPresenter::handleCPUTwoStateChange(int board)
{
    Q_EMIT cpuTwoStateChanged(board);
}

// The slots are lambdas, which cannot be disconnected by name, so the handles from connect are
// kept and used here.
void UpdateWizardPresenter::disconnectCpuStateConnections()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_cpuStateConnections))
        disconnect(connection);
    m_cpuStateConnections.clear();
}

// Without a model, a presentation manager or an audit log presenter the event is dropped quietly.
// Inside this method text is the parameter and hides the translating function of that name.
void UpdateWizardPresenter::logAudit(int type, const QString &text) const
{
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    if (Pelmora::IAuditLogPresenter *audit = pm ? pm->auditLogPresenter() : nullptr)
        audit->logEvent(type, text);
}

bool UpdateWizardPresenter::mayUpdate() const
{
    return Pelmora::RoleGate::require(m_model ? m_model->presentationManager() : nullptr,
                                      Pelmora::IShellPresenter::UpdateFirmware, "unpacking an update package");
}

// Asks for the same permission as mayUpdate, but without naming an action; startUpgrade words the
// refusal itself.
bool UpdateWizardPresenter::hasServiceRole() const
{
    return Pelmora::RoleGate::allows(m_model ? m_model->presentationManager() : nullptr,
                                     Pelmora::IShellPresenter::UpdateFirmware);
}

// Boards come in rising order, which the failure message and the choice of the audited board build
// on. Without a model the list is empty.
QList<int> UpdateWizardPresenter::resultBoards() const
{
    // A result of -1 was never posted, or was cleared.
    QList<int> boards;
    model::FirmwareUpdate *update = m_model ? m_model->firmwareUpdate() : nullptr;
    for (int board = 0; update && board < BoardIndex::NumBoards; ++board) {
        if (update->updateResult(board)->value() != -1)
            boards.append(board);
    }
    return boards;
}

} // namespace App
