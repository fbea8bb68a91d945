// The presenter object: construction, the board list with its custom labels
// and selection, and the reaction to changes in the settings store.

#include "configureunitpresenter.h"

#include "logging.h"
#include <unitregions.h>
#include <unittext.h>

#include <datamodel.h>
#include <gbldata.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <presenterregistration.h>
#include <rolegate.h>
#include <tableitem.h>
#include <tablemodel.h>

#include <QtQml/qqml.h>

namespace App {

// The results and unfit values get one entry for each board up front, so they are indexed by board
// number and not by row.
ConfigureUnitPresenter::ConfigureUnitPresenter(Model::DataModel *dataModel, Pelmora::ISettings &settings)
    : IConfigureUnitPresenter(settings)
    , m_dataModel(dataModel)
    , m_catalogue(settings)
    , m_validationResults(NumBoards)
    , m_unfitValues(NumBoards)
    , m_items(new QelModels::TableModel(2, this))
{
    // The static local makes the registration run once in the process, however many presenters are
    // built. QML can name the type but not create one.
    static const int qmlType = qmlRegisterUncreatableType<ConfigureUnitPresenter>(
            "App", 1, 0, "ConfigureUnitPresenter",
            QString::fromLatin1(Pelmora::presentationLayerReason()));
    Q_UNUSED(qmlType)
    // The rating question hands the presenter to QML as its callback object.
    qRegisterMetaType<ConfigureUnitPresenter *>("App::ConfigureUnitPresenter*");

    m_settingEnum = UnitIndex::staticMetaObject.enumerator(UnitIndex::staticMetaObject.indexOfEnumerator("UnitSettings"));
    // Appended in the order of the board numbers, so that m_boardNames.at(board) is the name of
    // that board.
    for (const char *name : unitBoardNames)
        m_boardNames.append(QString::fromLatin1(name));

    // Each timer fires once for each start, and starting a running one begins its wait again. The
    // 1 ms wait lets the calling code return to the event loop before the work runs.
    m_createDefaultTimer.setSingleShot(true);
    m_createDefaultTimer.setInterval(1);
    m_completeDefaultTimer.setSingleShot(true);
    m_completeDefaultTimer.setInterval(20000);
    m_ratingUpdateTimer.setSingleShot(true);
    m_ratingUpdateTimer.setInterval(1000);
    connect(&m_createDefaultTimer, &QTimer::timeout, this, &ConfigureUnitPresenter::executeCreateDefaultConfig);
    connect(&m_completeDefaultTimer, &QTimer::timeout, this, &ConfigureUnitPresenter::completeCreateDefaultConfig);
    connect(&m_ratingUpdateTimer, &QTimer::timeout, this, &ConfigureUnitPresenter::startUpdateDefaultRatingConfig);

    connect(&m_settings, &Pelmora::ISettings::customLabelChanged, this, &ConfigureUnitPresenter::handleLabelChanged);
    connect(&m_settings, &Pelmora::ISettings::valueChanged, this, &ConfigureUnitPresenter::valueChanged);
    // Numbered settings of the store are not the unit's: only their
    // roll-backs are passed on.
    disconnect(&m_settings, &Pelmora::ISettings::settingChanged,
               this, &Pelmora::IConfigureUnitPresenter::settingChanged);

    loadImages();
}

ConfigureUnitPresenter::~ConfigureUnitPresenter() = default;

// Null when there is no model, or when its presenter is of another class, so callers must check
// the result.
ConfigureUnitPresenter *ConfigureUnitPresenter::of(const Model::DataModel *model)
{
    return model ? qobject_cast<ConfigureUnitPresenter *>(model->configureUnitPresenter()) : nullptr;
}

// While the program's own writes are under way the role is not asked at all; otherwise the role
// gate decides.
bool ConfigureUnitPresenter::mayWrite(Pelmora::IShellPresenter::Operation operation, const char *action) const
{
    return m_settings.ownWritesUnderWay() || Pelmora::RoleGate::require(presentationManager(), operation, action);
}

bool ConfigureUnitPresenter::enablesBoards() const
{
    for (int b = INPUT_1; b < NumBoards; ++b) {
        if (optionIndex(UnitBoards(b), Enabled) >= 1)
            return true;
    }
    return false;
}

// Decides only for paths that start with a board name. Any other path is let through here without
// asking the role.
bool ConfigureUnitPresenter::writeAllowed(const QString &path) const
{
    // Empty sections are skipped, so a path with a leading slash still yields its board name.
    const QString board = path.section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (!m_boardNames.contains(board) || m_settings.ownWritesUnderWay())
        return true;
    // The named array keeps the text alive while mayWrite uses the pointer into it.
    const QByteArray action = "writing " + path.toUtf8();
    return mayWrite(pathWriteOperation(path), action.constData());
}

QelModels::AbstractTableModel *ConfigureUnitPresenter::items()
{
    return m_items;
}

QString ConfigureUnitPresenter::customLabelGroup() const
{
    return QStringLiteral("Unit Configurations");
}

// The index is not checked, so the caller must pass a valid board number.
QString ConfigureUnitPresenter::translatedBoardName(int board) const
{
    return unitConfigText(unitBoardNames[board]);
}

// Rebuilds the rows from nothing and ends on the first row. A caller that wants to keep the
// selection must restore it, as rebuildBoardList does.
void ConfigureUnitPresenter::init()
{
    m_items->clear();
    m_rowBoards.clear();
    const QString labelGroup = customLabelGroup();
    const QVariantMap labels = m_settings.getCustomLabelList(labelGroup);

    for (int b = SYSTEM; b < NumBoards; ++b) {
        const UnitBoards board = UnitBoards(b);
        // Every board the unit could enable stays here, the disabled ones
        // marked so, as this is the one screen that enables a board.
        if (board != SYSTEM && nodeForBoard(board) < 0)
            continue;

        // m_rowBoards and m_items grow together: the same row number must mean the same board in
        // both, since the selection is looked up in either.
        m_rowBoards.append(board);
        auto *row = new QelModels::TableItem(2);
        m_items->appendRow(row);
        row->setData(1, enabledMark(board), Qt::DisplayRole);
        const QString &name = m_boardNames.at(b);
        QString text;
        // A board with no label entry gets an empty one in the store. An entry that is there but
        // empty is left alone, and both show the translated name.
        const auto label = labels.constFind(name);
        if (label == labels.cend())
            m_settings.setCustomLabel(labelGroup, qMakePair(name, QVariant()));
        else
            text = label->toString();
        if (text.isEmpty())
            text = translatedBoardName(b);
        row->setData(0, text, Qt::DisplayRole);
    }

    SystemInfoRecord info;
    // The record is read first so that its other fields are written back unchanged; when the read
    // fails nothing is written.
    if (GblDataReadSystemInfoRecord(&info) == 0) {
        info.mainsEventMaster = quint16(optionIndex(SYSTEM, MainsEventMaster));
        GblDataWriteSystemInfoRecord(&info);
    }

    setSelectedItem(0);
}

// A row outside the list is logged and leaves the selection as it was.
void ConfigureUnitPresenter::setSelectedItem(int row)
{
    if (row < 0 || row >= m_rowBoards.size()) {
        qCWarning(lcUnitConfig) << "cannot select row" << row << "of" << m_rowBoards.size()
                                << "board rows";
        return;
    }
    m_selectedBoardName = m_boardNames.at(m_rowBoards.at(row));
    IConfigureUnitPresenter::setSelectedItem(row);
}

// Falls back to SYSTEM when no listed row is selected, so a caller cannot tell that case from
// SYSTEM being selected.
ConfigureUnitPresenter::UnitBoards ConfigureUnitPresenter::selectedBoard() const
{
    const int row = selectedItem();
    return row >= 0 && row < m_rowBoards.size() ? m_rowBoards.at(row) : SYSTEM;
}

QString ConfigureUnitPresenter::title()
{
    const int row = selectedItem();
    if (row < 0 || row >= m_items->rowCount())
        return {};
    // Taken from the row's text, so a custom label shows in the title too.
    return m_items->data(m_items->index(row, 0), Qt::DisplayRole).toString().toUpper();
}

QVariantList ConfigureUnitPresenter::detailsModel()
{
    const int row = selectedItem();
    if (row < 0 || row >= m_rowBoards.size())
        return {};
    return boardSettingsList(m_rowBoards.at(row), false);
}

QString ConfigureUnitPresenter::lastValidationResults()
{
    const int row = selectedItem();
    if (row < 0 || row >= m_rowBoards.size())
        return {};
    // The row is turned into its board first: init leaves out boards without a node, so row and
    // board numbers can differ.
    return m_validationResults.at(m_rowBoards.at(row));
}

QString ConfigureUnitPresenter::lastValidationResults(UnitBoards board)
{
    return BoardIndex::isValid(board) ? m_validationResults.at(board) : QString();
}

QList<int> ConfigureUnitPresenter::lastUnfitValues(UnitBoards board)
{
    return BoardIndex::isValid(board) ? m_unfitValues.value(board) : QList<int>();
}

// Every board is listed, enabled or not: the second column tells which.
QString ConfigureUnitPresenter::enabledMark(UnitBoards board) const
{
    if (board == SYSTEM)
        return {};
    return optionIndex(board, Enabled) >= 1 ? tr("Enabled") : tr("Not enabled");
}

// Rewrites the texts of the existing rows in place, so the rows and the selection stay. A custom
// label wins over the translated name. It also serves label changes, through handleLabelChanged.
void ConfigureUnitPresenter::handleLanguageChanged()
{
    const QString labelGroup = customLabelGroup();
    for (int row = 0; row < m_rowBoards.size(); ++row) {
        const int board = m_rowBoards.at(row);
        QString text = m_settings.getCustomLabel(labelGroup, m_boardNames.at(board));
        if (text.isEmpty())
            text = translatedBoardName(board);
        if (QelModels::AbstractTableItem *item = m_items->itemAt(row)) {
            item->setData(0, text, Qt::DisplayRole);
            item->setData(1, enabledMark(UnitBoards(board)), Qt::DisplayRole);
        }
    }
    m_items->handleLanguageChanged();
}

void ConfigureUnitPresenter::handleLabelChanged(const QString &group)
{
    if (group == customLabelGroup())
        handleLanguageChanged();
}

// Changes outside the board groups are ignored. A changed Enabled setting rebuilds the list;
// another setting only signals when it belongs to the selected board.
void ConfigureUnitPresenter::valueChanged(const QString &group, const QString &key)
{
    if (!m_boardNames.contains(group))
        return;
    const bool enabling = key == SettingIndex::Table::instance().key(Enabled);
    // Whatever wrote it (a screen, the build from the model numbers, an
    // import, the unit's records), a board left enabled sets the unit up.
    if (enabling) {
        const UnitBoards board = boardFromGroup(group);
        if (board != SYSTEM && optionIndex(board, Enabled) >= 1)
            m_settings.boardLeftEnabled();
    }
    if (m_savePending) {
        // The list is rebuilt when the save ends, not under it: the save
        // goes on with the board of the selected row.
        m_boardListStale = m_boardListStale || enabling;
        return;
    }
    if (enabling)
        rebuildBoardList();
    else if (group == m_selectedBoardName)
        Q_EMIT selectedItemChanged();
}

void ConfigureUnitPresenter::rebuildBoardList()
{
    m_boardListStale = false;
    // The rebuild selects the first row; the board selected before it
    // stays selected, in its new row, while it is listed.
    const UnitBoards previous = selectedBoard();
    init();
    // A board no longer listed gives index -1, which becomes row 0.
    setSelectedItem(qMax(0, m_rowBoards.indexOf(previous)));
    Q_EMIT selectedItemChanged();
}

// Clears the pending flag before the rebuild, so a change reported during it is handled at once
// and not put off. However many boards a save enabled or disabled, the list is rebuilt once here.
void ConfigureUnitPresenter::endSave()
{
    m_savePending = false;
    if (m_boardListStale)
        rebuildBoardList();
}

} // namespace App
