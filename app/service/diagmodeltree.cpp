/*
 * Builds the diagnostic trees from the global data store: each tree class turns a range of cards,
 * boards or bus addresses into top-level tables, some with entry tables below them. A rebuild
 * drops the old tree, fills `tables` in display order, then sets a new tree model over that list
 * as the proxy's source. The trees with a fixed address range leave the tables of one address to
 * addBoardTables(); the others append them in the loop itself. A group of entries must directly
 * follow its header, since it attaches to the table appended last.
 */
#include "diagmodeltree.h"

#include "configrecordtables.h"
#include "diagnosticparameterinformationmodel.h"
#include "parametermodeltreestatic.h"
#include "recordcopy_p.h"
#include "statusrecordtables.h"

#include <configureunitpresenter.h>
#include <gbldata.h>
#include <parametermodeltree.h>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

// Both ends of a range are inclusive, and an address less the first of its range is the record
// index: PBM address 29 gives 29 - 24 = 5, the last of six records. Changing a first address
// therefore also shifts the record indexes of that kind.
constexpr int FirstPbmAddress = 24;
constexpr int LastPbmAddress = 29;
constexpr int FirstSfmAddress = 32;
constexpr int LastSfmAddress = 37;
constexpr int FirstXfmAddress = 4;
constexpr int LastXfmAddress = 5;
constexpr int NumBusAddresses = 64;

QHash<int, QByteArray> diagRoleNames()
{
    using Roles = Pelmora::ParameterModelTree;
    return {
        {Roles::LevelRole, QByteArrayLiteral("level")},
        {Roles::IsExpandableRole, QByteArrayLiteral("isExpandable")},
        {Roles::IsExpandedRole, QByteArrayLiteral("isExpanded")},
        {Roles::ItemTypeRole, QByteArrayLiteral("itemType")},
        {Roles::NameRole, QByteArrayLiteral("name")},
        {Roles::StatusRole, QByteArrayLiteral("status")},
        {Roles::ValueRole, QByteArrayLiteral("value")},
        {Roles::UomRole, QByteArrayLiteral("uom")},
    };
}

// The last word of a CT record, read through the store's typed read into
// a buffer here rather than a heap copy of the whole record.
template<typename Record>
quint16 checksumOf(int (*read)(Record *, unsigned), GblDataType type, int index)
{
    // Record is deduced from the read function passed in, so the buffer has the type that function
    // fills. It lives only for this call, which is enough because the word is returned by value.
    Record buffer;
    return RecordBytes::lastWord(recordView(read, type, index, buffer));
}

} // namespace

DiagModelTree::DiagModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : Pelmora::TreeProxyModel(parent)
    , dataModel(model)
    , settings(settings)
{
}

DiagModelTree::~DiagModelTree()
{
    // Done in the destructor body, while the proxy base class is still whole and can let go of its
    // source, and so that the tables leave in the order releaseTree() sets rather than by plain
    // member destruction.
    releaseTree();
}

QHash<int, QByteArray> DiagModelTree::roleNames() const
{
    // Built on the first call and shared by all trees afterwards, as the names are the same for
    // each of them.
    static const QHash<int, QByteArray> names = diagRoleNames();
    return names;
}

void DiagModelTree::addBoardTables(int address)
{
    // Does nothing for the trees that append their tables directly in rebuild(); only those that
    // go by a fixed address range override it.
    Q_UNUSED(address)
}

QString DiagModelTree::checksumName(const QString &name, quint16 checksum)
{
    // The hex digits are not padded: 0x0A3F gives "name - 0xA3F". Only the digits are put in upper
    // case, so the "0x" stays as it is. Both texts go into one arg() call, so a "%2" inside the
    // name is not taken for a placeholder.
    return QStringLiteral("%1 - 0x%2").arg(name, QString::number(checksum, 16).toUpper());
}

void DiagModelTree::releaseTree()
{
    // The order runs from the user to the used: the proxy lets go of its rows and source first,
    // then the tree model goes, and only then the tables it was built over.
    clearModel();
    setProxyModel(nullptr);
    treeModel.reset();
    // `components` still shares the entries of the table filled last. Left in place, it would keep
    // them alive past the loop below, and they would not go in turn.
    components.clear();
    // The tables are children of this tree, and a child leaving looks itself
    // up from the front of the child list: dropping them in the order they
    // were made (each table, then its entries) finds each at once, where
    // the list's own back-to-front release scanned every table each time.
    for (QSharedPointer<Pelmora::BaseParameterModel> &table : tables) {
        // Held here, the entries outlive their table and go in order.
        TableList entries = table->componentList();
        table.reset();
        for (QSharedPointer<Pelmora::BaseParameterModel> &entry : entries)
            entry.reset();
    }
    tables.clear();
}

void DiagModelTree::installTree()
{
    // Takes the tables as filled by the rebuild, so this must come after the fill. The indexes are
    // set up last, when the proxy already has its new source.
    treeModel.reset(new ParameterModelTreeStatic(this, dataModel, tables));
    setProxyModel(treeModel.data());
    initIndexes(QModelIndex());
}

MonAgentInfoModel::MonAgentInfoModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void MonAgentInfoModel::rebuild()
{
    rebuildWith([this] {
        // The card number serves as both label and record index, so the rows read "Card 0" and
        // "Card 1", unlike the entry tables, which count from 1.
        for (int card = 0; card < 2; ++card)
            tables.append(makeTable<MonAgentInfoParameterInformationModel>(tr("Card %1").arg(card), card));
    });
}

BoardEnabledModelTree::BoardEnabledModelTree(Model::DataModel *model, Pelmora::ISettings *settings,
                                             QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void BoardEnabledModelTree::rebuild()
{
    rebuildWith([this] {
        // Starts at 1, so board 0 gets no table. The board number itself is passed as the index,
        // with no offset.
        for (int board = 1; board < Unit::NumBoards; ++board) {
            tables.append(makeTable<BoardEnabledParameterInformationModel>(
                    Unit::boardTypeName(Unit::UnitBoards(board)), board));
        }
    });
}

BoardCommunicationModelTree::BoardCommunicationModelTree(Model::DataModel *model, Pelmora::ISettings *settings,
                                                         QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void BoardCommunicationModelTree::rebuild()
{
    rebuildWith([this] {
        // Goes through addresses 0 to 63 and skips those without a name. A row's position is
        // therefore not its address, which is why the address is handed to the table.
        for (int address = 0; address < NumBusAddresses; ++address) {
            const QString name = Unit::nodeName(address);
            if (!name.isEmpty())
                tables.append(makeTable<BoardCommunicationParameterInformationModel>(name, address));
        }
    });
}

PbmUnitModelTree::PbmUnitModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void PbmUnitModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstPbmAddress; address <= LastPbmAddress; ++address)
            addBoardTables(address);
    });
}

void PbmUnitModelTree::addBoardTables(int address)
{
    // The name comes from the bus address but the table wants the record index: address 26 reads
    // record 2.
    tables.append(makeTable<PbmUnitConfigParameterInformationModel>(Unit::nodeName(address),
                                                                    address - FirstPbmAddress));
}

PbmCTModelTree::PbmCTModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void PbmCTModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstPbmAddress; address <= LastPbmAddress; ++address)
            addBoardTables(address);
    });
}

void PbmCTModelTree::addBoardTables(int address)
{
    const int record = address - FirstPbmAddress;
    const quint16 checksum = checksumOf(GblDataReadPbmCtConfig, GblTypePbmCtConfig, record);
    // The header has no rows of its own; the checksum in its name is the one read during this
    // build.
    tables.append(makeTable<DiagnosticParameterInformationModel>(checksumName(Unit::nodeName(address), checksum)));
    // Must follow the append above, because the entries go to the last table. Entries 0 to 101 are
    // shown as "CT Index 1" to "CT Index 102".
    addComponentTables<PbmCTConfigParameterInformationModel>(record, 102, "CT Index %1");
}

PbmPanelModelTree::PbmPanelModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void PbmPanelModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstPbmAddress; address <= LastPbmAddress; ++address)
            addBoardTables(address);
    });
}

void PbmPanelModelTree::addBoardTables(int address)
{
    static const char *const sides[] = {"A", "B"};
    for (int side = 0; side < 2; ++side) {
        // Each module has two neighbouring records, side A on the even index and side B on the odd
        // one: address 26, side B gives 2 * 2 + 1 = 5, and address 29, side B gives 11, the last.
        // The order of `sides` has to match this.
        const int record = 2 * (address - FirstPbmAddress) + side;
        tables.append(makeTable<PbmPanelConfigParameterInformationModel>(
                QStringLiteral("%1 - %2 Side").arg(Unit::nodeName(address), QLatin1String(sides[side])), record));
        // Called inside the side loop, so that each panel gets its own 84 branches before the next
        // panel becomes the last table.
        addComponentTables<PbmBranchConfigParameterInformationModel>(record, 84, "Branch %1");
    }
}

XfmUnitModelTree::XfmUnitModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void XfmUnitModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstXfmAddress; address <= LastXfmAddress; ++address)
            addBoardTables(address);
    });
}

void XfmUnitModelTree::addBoardTables(int address)
{
    // The name counts from 1 and the record from 0: address 4 is "XFM 1" with record 0. The 3 is
    // written out, so it does not follow FirstXfmAddress if that changes.
    tables.append(makeTable<XfmUnitConfigParameterInformationModel>(QStringLiteral("XFM %1").arg(address - 3),
                                                                    address - FirstXfmAddress));
}

XfmCTModelTree::XfmCTModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void XfmCTModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstXfmAddress; address <= LastXfmAddress; ++address)
            addBoardTables(address);
    });
}

void XfmCTModelTree::addBoardTables(int address)
{
    const int record = address - FirstXfmAddress;
    const quint16 checksum = checksumOf(GblDataReadXfmCtConfig, GblTypeXfmCtConfig, record);
    tables.append(makeTable<DiagnosticParameterInformationModel>(
            checksumName(QStringLiteral("XFM %1").arg(address - 3), checksum)));
    addComponentTables<XfmCtConfigParameterInformationModel>(record, 5, "CT Index %1");
}

SfmUnitModelTree::SfmUnitModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void SfmUnitModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstSfmAddress; address <= LastSfmAddress; ++address)
            addBoardTables(address);
    });
}

void SfmUnitModelTree::addBoardTables(int address)
{
    // Address 32 is "SFM 1" with record 0, and address 37 is "SFM 6" with record 5. As with the
    // transformers, the offset in the name is separate from the constant.
    tables.append(makeTable<SfmUnitConfigParameterInformationModel>(QStringLiteral("SFM %1").arg(address - 31),
                                                                    address - FirstSfmAddress));
}

SfmPanelModelTree::SfmPanelModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void SfmPanelModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstSfmAddress; address <= LastSfmAddress; ++address)
            addBoardTables(address);
    });
}

void SfmPanelModelTree::addBoardTables(int address)
{
    const int record = address - FirstSfmAddress;
    tables.append(makeTable<SfmPanelConfigParameterInformationModel>(QStringLiteral("SFM %1").arg(address - 31),
                                                                     record));
    // Needs no separate header: the panel table just appended has rows of its own and also carries
    // the subfeeds, which read the same record index.
    addComponentTables<SfmSubfeedConfigParameterInformationModel>(record, 12, "Subfeed %1");
}

SfmCTModelTree::SfmCTModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent)
    : DiagModelTree(model, settings, parent)
{
}

void SfmCTModelTree::rebuild()
{
    rebuildWith([this] {
        for (int address = FirstSfmAddress; address <= LastSfmAddress; ++address)
            addBoardTables(address);
    });
}

void SfmCTModelTree::addBoardTables(int address)
{
    const int record = address - FirstSfmAddress;
    const quint16 checksum = checksumOf(GblDataReadSfmCtConfig, GblTypeSfmCtConfig, record);
    tables.append(makeTable<DiagnosticParameterInformationModel>(
            checksumName(QStringLiteral("SFM %1").arg(address - 31), checksum)));
    addComponentTables<SfmCTConfigParameterInformationModel>(record, 66, "CT Index %1");
}

} // namespace App
