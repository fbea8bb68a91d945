#include "iupdatewizardpresenter.h"

#include "presenterregistration.h"
#include "presentationlogging.h"

#include <QDir>
#include <QDirIterator>

namespace Pelmora {

namespace {
const char mediaRoot[] = "c:/media";
} // namespace

IUpdateWizardPresenter::IUpdateWizardPresenter()
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged,
            this, &IUpdateWizardPresenter::dirChanged);
    dirChanged(QString::fromLatin1(mediaRoot));
    registerPresenterType<IUpdateWizardPresenter>("IUpdateWizardPresenter");
}

IUpdateWizardPresenter::~IUpdateWizardPresenter()
{
    clearBoardSelectionList();
}

void IUpdateWizardPresenter::init() {}

void IUpdateWizardPresenter::handleLanguageChanged() {}

void IUpdateWizardPresenter::setFileType(int index)
{
    m_fileType = index;
}

int IUpdateWizardPresenter::getFileType()
{
    return m_fileType;
}

void IUpdateWizardPresenter::updateFinished()
{
    if (!m_extractionFolder.isEmpty()) {
        if (!QDir(m_extractionFolder).removeRecursively())
            qCWarning(lcPresentation) << "Could not remove unpacked package" << m_extractionFolder;
    }
    m_extractionFolder.clear();
    m_releaseVersion.clear();
    m_packageFiles.clear();
    clearBoardSelectionList();
}

void IUpdateWizardPresenter::initSelectedList(bool)
{
    const QList<int> boards = getBoardList();
    for (int i = 0; i < boards.size(); ++i) {
        if (i < m_boardSelectionList.size()) {
            m_boardSelectionList.at(i)->selected = false;
        } else {
            auto *entry = new BoardSelection;
            entry->board = boards.at(i);
            m_boardSelectionList.append(entry);
        }
    }
}

void IUpdateWizardPresenter::setBoardSelected(int board, bool checked)
{
    if (board < 0 || board >= m_boardSelectionList.size()) {
        qCDebug(lcPresentation) << "board out of bounds";
        return;
    }
    m_boardSelectionList.at(board)->selected = checked;
}

bool IUpdateWizardPresenter::isBoardSelected(int board)
{
    if (board < 0 || board >= m_boardSelectionList.size())
        return false;
    return m_boardSelectionList.at(board)->selected;
}

void IUpdateWizardPresenter::clearSelected()
{
    for (BoardSelection *entry : qAsConst(m_boardSelectionList))
        entry->selected = false;
}

void IUpdateWizardPresenter::dirChanged(const QString &dir)
{
    if (QFileInfo(dir).isDir()) {
        QStringList folders{dir};
        QDirIterator it(dir, QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.append(it.next());
        m_watcher.addPaths(folders);
    }
    Q_EMIT updateFilesChanged();
}

void IUpdateWizardPresenter::clearBoardSelectionList()
{
    qDeleteAll(m_boardSelectionList);
    m_boardSelectionList.clear();
}

} // namespace Pelmora
