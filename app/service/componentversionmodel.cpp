/*
 * Keeps a sorted map of version rows and presents it as a table model. A change of any version
 * text rebuilds the whole map through refresh(), while a change of one board's communication state
 * goes to refreshBoard(), which touches only that board's rows. Both decide by the node status
 * read at that moment and fill the map through addRow(), which drops unreported versions and keeps
 * rows already present. The two static mappings between bus address and component index must stay
 * exact inverses, or a board would be listed by another board's status.
 */
#include "componentversionmodel.h"

#include <about.h>
#include <datamodel.h>
#include <gbldata.h>

#include <QCoreApplication>

#include <iterator>

namespace App {

namespace {

// Returned by addressOfComponent() for components 0 and 1, which have no node to ask; refresh()
// then lists them without a status check.
constexpr int Unreported = -1;

// Display names by component; translated when a row is made.
const char *const ComponentNames[ComponentVersionModel::ComponentCount] = {
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "VEXO 1"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "VEXO 2"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "PBM 1"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "PBM 2"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "PBM 3"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "PBM 4"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "PBM 5"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "PBM 6"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "SFM 1"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "SFM 2"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "SFM 3"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "SFM 4"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "SFM 5"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "SFM 6"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "XFM 1"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "XFM 2"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "EIB 1"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 1"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 2"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 3"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 4"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 5"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 6"),
    QT_TRANSLATE_NOOP("App::ComponentVersionModel", "BAM 7"),
};

// PBM, SFM and XFM boards report five versions, the package version last.
bool isMonitoringBoard(int component)
{
    return component >= 2 && component <= 15;
}

} // namespace

ComponentVersionModel::ComponentVersionModel(Model::DataModel *model, QObject *parent, int mode)
    : QelModels::AbstractTableModel(parent)
    , model(model)
    , mode(quint8(mode))
{
    // A null model or one without version data is accepted: no signal is connected here, addRow()
    // adds nothing and the table stays empty.
    if (model && model->about()) {
        for (const auto &component : model->about()->versions) {
            for (Pelmora::StringValue *version : component)
                connect(version, &Pelmora::Value::changed, this, &ComponentVersionModel::refresh);
        }
    }
    if (model)
        connect(model, &Model::DataModel::commStateChanged, this, &ComponentVersionModel::refreshBoard);
    refresh();
}

ComponentVersionModel::~ComponentVersionModel() = default;

// Each address block is shifted onto its run of indexes in ComponentNames: 24 to 29 become 2 to 7,
// 32 to 37 become 8 to 13, and 48 to 54 become 17 to 23. Address 26, for example, gives 4, "PBM
// 3". Indexes 0 and 1 are never returned.
int ComponentVersionModel::componentOfAddress(int address)
{
    if (address == 4 || address == 5)
        return address + 10;
    if (address >= 24 && address <= 29)
        return address - 22;
    if (address >= 32 && address <= 37)
        return address - 24;
    if (address >= 48 && address <= 54)
        return address - 31;
    if (address == 3)
        return 16;
    return -1;
}

int ComponentVersionModel::addressOfComponent(int component)
{
    if (component >= 2 && component <= 7)
        return component + 22;
    if (component >= 8 && component <= 13)
        return component + 24;
    if (component == 14 || component == 15)
        return component - 10;
    if (component == 16)
        return 3;
    if (component >= 17 && component <= 23)
        return component + 31;
    return Unreported;
}

bool ComponentVersionModel::isCommunicating(int address)
{
    NodeStatusRecord record{};
    // A failed read counts as not communicating, so the component's rows are left out or removed.
    if (GblDataReadNodeStatusRecord(&record, unsigned(address)) != 0)
        return false;
    return record.communicationStatus == NodeStatusRecord::Communicating;
}

QList<int> ComponentVersionModel::shownVersions(int component) const
{
    if (!isMonitoringBoard(component))
        return {0};
    // Mode 0 picks index 4, the package version; other boards show index 0 in either mode.
    if (mode == 0)
        return {VersionsPerComponent - 1};
    return {0, 1, 2, 3, 4};
}

void ComponentVersionModel::addRow(int component, int version)
{
    if (!model || !model->about())
        return;
    const QString text = model->about()->versions[std::size_t(component)][std::size_t(version)]->value();
    if (text == QLatin1String("?"))
        return;
    // The factor leaves room for five versions per component, so keys never collide and sort by
    // component, then version. Component 3 with version 4 gives 19, just before component 4 with
    // version 0 at 20.
    const int key = component * VersionsPerComponent + version;
    if (rows.contains(key))
        return;
    rows.insert(key, {QCoreApplication::translate("App::ComponentVersionModel", ComponentNames[component]), text});
}

void ComponentVersionModel::addComponentRows(int component)
{
    for (int version : shownVersions(component))
        addRow(component, version);
}

void ComponentVersionModel::removeComponentRows(int component)
{
    for (int version : shownVersions(component))
        rows.remove(component * VersionsPerComponent + version);
}

void ComponentVersionModel::refresh()
{
    // The reset brackets the clearing and refilling, so attached views drop their old indexes and
    // never see a half-filled map.
    beginResetModel();
    rows.clear();
    for (int component = 0; component < ComponentCount; ++component) {
        const int address = addressOfComponent(component);
        if (address == Unreported || isCommunicating(address))
            addComponentRows(component);
    }
    endResetModel();
}

// The argument is a bus address, not a component index. Rows already present keep their text,
// because addRow() skips known keys; new texts arrive through refresh(). The display boards cannot
// be reached from here, so their rows are never removed.
void ComponentVersionModel::refreshBoard(int board)
{
    const int component = componentOfAddress(board);
    if (component < 0)
        return;
    beginResetModel();
    if (isCommunicating(board))
        addComponentRows(component);
    else
        removeComponentRows(component);
    endResetModel();
}

int ComponentVersionModel::rowCount(const QModelIndex &parent) const
{
    // A table: no rows below a cell.
    return parent.isValid() ? 0 : rows.size();
}

int ComponentVersionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ComponentVersionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.column() > 1)
        return {};
    if (index.row() >= rows.size())
        return QString();
    // Row numbers are positions in key order, so the map is walked from its start to reach the
    // row.
    const Row &row = std::next(rows.cbegin(), index.row()).value();
    return index.column() == 0 ? row.name : row.version;
}

QVariant ComponentVersionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr("Comp.");
    if (section == 1)
        return tr("Version");
    return {};
}

void ComponentVersionModel::handleLanguageChanged()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace App
