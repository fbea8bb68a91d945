/*
 * Drives the diagnostics view: for the selected item number it supplies the panel, title, column
 * widths and model, asking the base class first and using its own table for items 2 to 15.
 * Selecting an item rebuilds that item's tree and then signals the view to fetch everything again.
 * Exports work on a separate, newly built tree. Apart from the selection, board state changes
 * decide which bus nodes have health rows and mark the ones that stopped communicating as faulty.
 * The item numbers tie the table and the switches together, so they must change as one.
 */
#include "diagnosticspresenter.h"

#include "logging.h"

#include <candiaghealthparametermodel.h>
#include <candiagmodel.h>
#include <configureunitpresenter.h>
#include <datamodel.h>
#include <gbldata.h>
#include <ishellpresenter.h>
#include <presentationmanager.h>
#include <rolegate.h>

// Outside any namespace, as Q_INIT_RESOURCE requires: the panel of the
// record trees lives in this static library's resources.
static void initDiagnosticsResources()
{
    Q_INIT_RESOURCE(diagnosticsqml);
}

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

// Chooses the QML panel in item(): Tree is the program's own panel for expandable records,
// SingleLevel the library's panel for flat tables.
enum class Panel { Tree, SingleLevel };

// One row per program item, found by position: item 2 is the first row. The rows hold plain
// literals, so the name is translated each time it is used and can follow a language change.
struct Item
{
    const char *name;  // translated in the presenter's context
    const char *title; // shown as it stands
    Panel panel;
    int firstColumnWidth;
};

// Items 2 to 15; 0 and 1 are the library's.
const Item Items[] = {
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "PBM Unit Configuration"), "PBM UNIT CONFIGURATION", Panel::Tree, 160},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "PBM CT Configuration"), "PBM CT CONFIGURATION", Panel::Tree, 180},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "PBM Panel Configuration"), "PBM PANEL CONFIGURATION", Panel::Tree, 180},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "SFM Unit Configuration"), "SFM UNIT CONFIGURATION", Panel::Tree, 220},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "SFM CT Configuration"), "SFM CT CONFIGURATION", Panel::Tree, 170},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "SFM Panel Configuration"), "SFM PANEL CONFIGURATION", Panel::Tree, 220},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "XFM Unit Configuration"), "XFM UNIT CONFIGURATION", Panel::Tree, 220},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "XFM CT Configuration"), "XFM CT CONFIGURATION", Panel::Tree, 160},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "Board Enabled"), "BOARD ENABLED", Panel::Tree, 160},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "Firmware Update"), "FIRMWARE UPDATE", Panel::SingleLevel, 160},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "Board Communication Status"), "BOARD COMMUNICATION STATUS", Panel::Tree, 220},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "Input Contact Configuration"), "INPUT CONTACT CONFIGURATION", Panel::SingleLevel, 160},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "SYS Info"), "SYS INFO", Panel::SingleLevel, 160},
    {QT_TRANSLATE_NOOP("App::DiagnosticsPresenter", "Monitor Agent Info"), "MONITOR AGENT INFO", Panel::Tree, 200},
};
// Holds the table to one row per item number. handleLanguageChanged() relies on this, as it uses
// the row of each program item without checking for null.
static_assert(std::size(Items) == DiagnosticsPresenter::NumItems - DiagnosticsPresenter::NumCommonDiagItems);

const Item *programItem(int item)
{
    // Item 2 maps to row 0 and item 15 to row 13. The library's items 0 and 1 come out negative
    // and give null, as does a number past the end.
    const int i = item - Pelmora::IDiagnosticsPresenter::NumCommonDiagItems;
    return i >= 0 && i < int(std::size(Items)) ? &Items[i] : nullptr;
}

constexpr int DisplayBoardAddress = 0;
constexpr int EibAddress = 3;
constexpr int FirstBamAddress = 48;
constexpr int LastListedBamAddress = 53; // BAM 7 (54) is never listed
constexpr int FaultStatus = 2;
constexpr uint ResetClass = 0;
constexpr uint AllNodesAddress = 63;
constexpr uint ResetStatisticsService = 48;

// The Communication Status word of a bus node; 0 when there is no such node.
int communicationStatus(int address)
{
    // A failed read is reported like a node that does not communicate, so callers need only
    // compare the status.
    NodeStatusRecord record{};
    if (GblDataReadNodeStatusRecord(&record, unsigned(address)) != 0)
        return NodeStatusRecord::NotCommunicating;
    return record.communicationStatus;
}

// The nodes whose health tables the view keeps: the transformers, the
// first side of each PBM module, the SFM modules, the EIB and BAM 1 to 6.
QList<int> healthNodes()
{
    QList<int> nodes;
    // These are board numbers, not addresses, so each is translated. Boards 5 to 15 go in steps of
    // two to take one side per PBM module. With the EIB and six BAMs the list has 21 nodes, in a
    // fixed order that boardStateChanged() needs for comparing lists.
    for (int board : {3, 4, 5, 7, 9, 11, 13, 15, 17, 18, 19, 20, 21, 22})
        nodes.append(Unit::nodeForBoard(Unit::UnitBoards(board)));
    nodes.append(EibAddress);
    for (int address = FirstBamAddress; address <= LastListedBamAddress; ++address)
        nodes.append(address);
    return nodes;
}

} // namespace

// The models are members and also get this object as parent. That works because members are
// destroyed before the QObject base, and each leaves the child list as it goes. They are given the
// constructor's parameters, not the members of the same purpose, so they do not depend on those
// being set yet.
DiagnosticsPresenter::DiagnosticsPresenter(Model::DataModel *model, Pelmora::ISettings *settings)
    : Pelmora::IDiagnosticsPresenter(NumItems)
    , componentVersions(model, this, 1)
    , inputContacts(this)
    , firmwareUpdate(this)
    , sysInfo(this)
    , monAgentInfo(model, settings, this)
    , boardEnabled(model, settings, this)
    , boardCommunication(model, settings, this)
    , pbmUnit(model, settings, this)
    , pbmCT(model, settings, this)
    , pbmPanel(model, settings, this)
    , xfmUnit(model, settings, this)
    , xfmCT(model, settings, this)
    , sfmUnit(model, settings, this)
    , sfmPanel(model, settings, this)
    , sfmCT(model, settings, this)
    , dataModel(model)
    , settings(settings)
{
    initResources();
    m_boardVersionsModel = &componentVersions;
    // Connected to refresh() so that a newly selected tree, which may be empty or old, is read
    // again before the view is told to fetch it.
    connect(this, &IDiagnosticsPresenter::selectedItemChanged, this, &DiagnosticsPresenter::refresh);
}

void DiagnosticsPresenter::initResources()
{
    initDiagnosticsResources();
}

DiagnosticsPresenter::~DiagnosticsPresenter()
{
    canNodes.clear();
}

Pelmora::CanDiagModel *DiagnosticsPresenter::canDiag() const
{
    // Looks among the direct children for the type, under whatever name. The result is null when
    // there is no such child, so callers check it.
    return findChild<Pelmora::CanDiagModel *>(QString(), Qt::FindDirectChildrenOnly);
}

void DiagnosticsPresenter::init()
{
    // Set ahead of the base class's init(), so that anything it does with the versions table finds
    // this one.
    m_boardVersionsModel = &componentVersions;
    IDiagnosticsPresenter::init();
    if (dataModel) {
        connect(dataModel, &Model::DataModel::peripheralCommStateChanged, this,
                &DiagnosticsPresenter::boardStateChanged);
        connect(dataModel, &Model::DataModel::commStateChanged, this, &DiagnosticsPresenter::boardStateChanged);
    }
    // The signals report only later changes, so this call takes in the nodes already present and
    // builds their health rows. It comes before the language pass, which then names the tables
    // that exist.
    boardStateChanged(DisplayBoardAddress);
    handleLanguageChanged();
}

void DiagnosticsPresenter::handleLanguageChanged()
{
    IDiagnosticsPresenter::handleLanguageChanged();
    for (int item = NumCommonDiagItems; item < NumItems; ++item)
        setItem(item, tr(programItem(item)->name));

    componentVersions.handleLanguageChanged();
    inputContacts.handleLanguageChanged();
    firmwareUpdate.handleLanguageChanged();
    sysInfo.handleLanguageChanged();
    // A new tree has to be added here too. The export tree is not in the list, so it keeps the
    // texts it was built with.
    for (DiagModelTree *tree : std::initializer_list<DiagModelTree *>{
                 &monAgentInfo, &boardEnabled, &boardCommunication, &pbmUnit, &pbmCT, &pbmPanel, &xfmUnit,
                 &xfmCT, &sfmUnit, &sfmPanel, &sfmCT}) {
        tree->handleLanguageChanged();
    }

    Pelmora::CanDiagModel *health = canDiag();
    if (!health)
        return;
    // Nodes without a health table are passed over, which lets the loops below cover more boards
    // than healthNodes() does.
    auto rename = [health](int node) {
        if (const auto table = health->table(node))
            table->setModelName(Unit::nodeName(node));
    };
    for (int board = 3; board < Unit::NumBoards; ++board)
        rename(Unit::nodeForBoard(Unit::UnitBoards(board)));
    rename(EibAddress);
    for (int address = FirstBamAddress; address <= LastListedBamAddress; ++address)
        rename(address);
}

QUrl DiagnosticsPresenter::item() const
{
    // A valid answer from the base class wins; the program's table is asked only when there is
    // none. model(), title() and columnWidths() follow the same order.
    const QUrl base = IDiagnosticsPresenter::item();
    if (base.isValid())
        return base;
    const Item *entry = programItem(selectedItem());
    if (!entry)
        return {};
    return QUrl(entry->panel == Panel::Tree ? QStringLiteral("qrc:/App/Diagnostics/DiagTreePanel.qml")
                                            : QStringLiteral("qrc:/Pelmora/Panels/DiagSingleLevelPanel.qml"));
}

// The case numbers are positions in Items plus 2: item 5 is the fourth row, SFM Unit
// Configuration. The pointers lead to members, so the presenter keeps ownership.
QAbstractItemModel *DiagnosticsPresenter::itemModel(int item)
{
    switch (item) {
    case 2: return &pbmUnit;
    case 3: return &pbmCT;
    case 4: return &pbmPanel;
    case 5: return &sfmUnit;
    case 6: return &sfmCT;
    case 7: return &sfmPanel;
    case 8: return &xfmUnit;
    case 9: return &xfmCT;
    case 10: return &boardEnabled;
    case 11: return &firmwareUpdate;
    case 12: return &boardCommunication;
    case 13: return &inputContacts;
    case 14: return &sysInfo;
    case 15: return &monAgentInfo;
    default: return nullptr;
    }
}

QAbstractItemModel *DiagnosticsPresenter::model()
{
    if (QAbstractItemModel *base = IDiagnosticsPresenter::model())
        return base;
    return itemModel(selectedItem());
}

// Made without a parent, so the unique_ptr is the sole owner. The rebuild is needed because a new
// tree is empty, and it is called on the concrete type, as the base class declares no rebuild().
template<typename Tree>
static std::unique_ptr<DiagModelTree> builtTree(Model::DataModel *model, Pelmora::ISettings *settings)
{
    auto tree = std::make_unique<Tree>(model, settings, nullptr);
    tree->rebuild();
    return tree;
}

// Covers only the items shown as record trees; 11, 13 and 14 give null and leave the export to the
// base class. The trees on screen are not touched.
std::unique_ptr<DiagModelTree> DiagnosticsPresenter::freshTree(int item) const
{
    switch (item) {
    case 2: return builtTree<PbmUnitModelTree>(dataModel, settings);
    case 3: return builtTree<PbmCTModelTree>(dataModel, settings);
    case 4: return builtTree<PbmPanelModelTree>(dataModel, settings);
    case 5: return builtTree<SfmUnitModelTree>(dataModel, settings);
    case 6: return builtTree<SfmCTModelTree>(dataModel, settings);
    case 7: return builtTree<SfmPanelModelTree>(dataModel, settings);
    case 8: return builtTree<XfmUnitModelTree>(dataModel, settings);
    case 9: return builtTree<XfmCTModelTree>(dataModel, settings);
    case 10: return builtTree<BoardEnabledModelTree>(dataModel, settings);
    case 12: return builtTree<BoardCommunicationModelTree>(dataModel, settings);
    case 15: return builtTree<MonAgentInfoModel>(dataModel, settings);
    default: return nullptr;
    }
}

QAbstractItemModel *DiagnosticsPresenter::exportModel()
{
    // The member keeps the tree alive after the call. The next call replaces it, even when the new
    // item has no tree, so a pointer returned earlier is then no longer valid. As the records are
    // read anew here, an export can differ from the snapshot on screen.
    exportTree = freshTree(selectedItem());
    return exportTree ? exportTree.get() : IDiagnosticsPresenter::exportModel();
}

QString DiagnosticsPresenter::title()
{
    const QString base = IDiagnosticsPresenter::title();
    if (!base.isEmpty())
        return base;
    const Item *entry = programItem(selectedItem());
    return entry ? QString::fromLatin1(entry->title) : QString();
}

QList<int> DiagnosticsPresenter::columnWidths()
{
    const QList<int> base = IDiagnosticsPresenter::columnWidths();
    if (!base.isEmpty())
        return base;
    const Item *entry = programItem(selectedItem());
    return entry ? QList<int>{entry->firstColumnWidth, -1} : QList<int>();
}

bool DiagnosticsPresenter::exportUseFileDialog()
{
    return true;
}

void DiagnosticsPresenter::refresh()
{
    // Only the selected tree is read again; the others keep their old snapshot until they are
    // selected. The rebuild comes before the signals, so a view that reacts to them finds the new
    // rows.
    switch (selectedItem()) {
    case 2: pbmUnit.rebuild(); break;
    case 3: pbmCT.rebuild(); break;
    case 4: pbmPanel.rebuild(); break;
    case 5: sfmUnit.rebuild(); break;
    case 6: sfmCT.rebuild(); break;
    case 7: sfmPanel.rebuild(); break;
    case 8: xfmUnit.rebuild(); break;
    case 9: xfmCT.rebuild(); break;
    case 10: boardEnabled.rebuild(); break;
    case 12: boardCommunication.rebuild(); break;
    case 15: monAgentInfo.rebuild(); break;
    default: break; // the tables follow their records on their own
    }
    Q_EMIT modelChanged();
    Q_EMIT titleChanged();
    Q_EMIT columnWidthsChanged();
}

void DiagnosticsPresenter::boardStateChanged(int mac)
{
    QList<QPair<int, QString>> present;
    for (int node : healthNodes()) {
        // The test for a positive address leaves out the display board at 0 and any negative
        // lookup result.
        if (node > 0 && communicationStatus(node) != NodeStatusRecord::NotCommunicating)
            present.append({node, Unit::nodeName(node)});
    }
    // Compares addresses and names, in order, so the rows are rebuilt only when a node comes, goes
    // or is named differently. Other state changes leave the existing rows in place.
    if (present != canNodes) {
        canNodes = present;
        buildCanHealthRows(present);
    }

    // The rest concerns only the node that reported, and only if its status is anything other than
    // communicating.
    if (communicationStatus(mac) == NodeStatusRecord::Communicating)
        return;
    Pelmora::CanDiagModel *health = canDiag();
    if (!health)
        return;
    const auto table = health->table(mac);
    const auto display = health->table(DisplayBoardAddress);
    // The node is marked faulty only while the display board's own table shows no fault; if that
    // one is in fault, the other tables keep their status.
    if (table && display && display->modelStatus() != FaultStatus)
        table->m_status.setValue(FaultStatus);
}

void DiagnosticsPresenter::resetCANStatistics()
{
    // A refusal returns before the bus message and before the base class's reset, so neither takes
    // place.
    if (!Pelmora::RoleGate::require(dataModel ? dataModel->presentationManager() : nullptr,
                                    Pelmora::IShellPresenter::ResetBusStatistics))
        return;
    // Every node (destination 63) clears its statistics; the second payload
    // byte carries nothing and is sent as 0.
    char payload[2] = {1, 0};
    dataModel->sendCanMessage(ResetClass, AllNodesAddress, DisplayBoardAddress, ResetStatisticsService, false, true,
                              payload, int(sizeof payload), false);
    IDiagnosticsPresenter::resetCANStatistics();
}

} // namespace App
