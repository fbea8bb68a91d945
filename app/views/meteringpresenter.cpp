/*
 * Drives the metering screen's two linked tables and writes the metering export. A selected system
 * row, or a rebuilt system table, leads to NotifyModelIndexChanged, which points the sub table at
 * that row's board and parameters; a selection in the sub table is passed on to the status
 * presenter. For a full export, exportFile has exportAllText build the text and then encodes and
 * saves it. That text comes from meter tables made for the export alone, so the tables on screen
 * keep their objects. init() makes the connections and sets the column widths, so it has to run
 * before the tables are used.
 */
#include "meteringpresenter.h"

#include "breakermeterdatamodel.h"
#include "inputmeterdatamodel.h"
#include "mainmeterdatamodel.h"
#include "meteringsubmodel.h"
#include "meteringsystemmodel.h"
#include "sfmmeterdatamodel.h"
#include "statuspresenter.h"
#include "systemmeteringparameterinformationmodel.h"
#include "transformermeterdatamodel.h"

#include <apppresentationmanager.h>
#include <boardindex.h>
#include <breaker.h>
#include <canmessagerouter.h>
#include <configureunitpresenter.h>
#include <csvfield.h>
#include <datamodel.h>
#include <exportpath.h>
#include <iaboutpresenter.h>
#include <isettings.h>
#include <mains.h>
#include <xfm.h>

#include <QAbstractItemModel>
#include <QDateTime>

#include <algorithm>
#include <memory>
#include <mutex>

namespace App {

namespace {

using Unit = ConfigureUnitPresenter;

const QList<int> SystemSectionSizes{25, 149, 50, 55, 55, 55, 55, 55, 55, 56, 55, 55, 60};
const QList<int> SubSectionSizes{25, 195, 53, 53, 54, 80, 80, 80, 80, 80};
// Each group is as wide as the columns below it: 224 is 25 + 149 + 50, and 165 is three times 55.
// exportAllText finds a column's group from these sums, so a changed column width needs its group
// changed too.
const QList<int> SystemGroupSizes{224, 165, 165, 56, 55, 55, 60};
// Built the same way from the sub table's widths: 220 is 25 + 195, and 160 is 53 + 53 + 54.
const QList<int> SubGroupSizes{220, 160, 80, 80, 80, 80, 80};

// Metering quantities of an export line: 1 to 26 (0, the transformer input
// voltage, is not exported), each with the meter columns A, B, C and Value.
constexpr int FirstQuantity = 1;
constexpr int LastQuantity = 26;

// Appends 26 quantities of four cells, so 104 fields for any kind of table. A quantity the table
// does not show has a row past its end and still gets its four commas, which keeps the later
// quantities in their columns.
void appendMeterFields(QString &line, const BaseMeterDataModel &meter)
{
    for (int q = FirstQuantity; q <= LastQuantity; ++q) {
        const int row = meter.quantityRows.at(q);
        for (int k = BaseMeterDataModel::FirstPhaseColumn; k <= BaseMeterDataModel::ValueColumn; ++k) {
            line += QLatin1Char(',');
            line += Pelmora::csvField(meter.index(row, k).data().toString());
        }
    }
}

// Starts a line, so no comma leads; whatever is appended afterwards brings its own comma in front.
void appendNames(QString &line, const BaseMeterDataModel &meter)
{
    line += Pelmora::csvField(meter.componentName());
    line += QLatin1Char(',');
    line += Pelmora::csvField(meter.subComponentName());
}

} // namespace

// The address of settings is kept, so the settings object must outlive the presenter.
MeteringPresenter::MeteringPresenter(Model::DataModel *dataModel, Pelmora::ISettings &settings)
    : IMeteringPresenter(settings)
    , dataModel(dataModel)
    , settings(&settings)
    , systemModel(new MeteringSystemModel(dataModel, &settings, this))
    , subModel(new MeteringSubModel(dataModel, &settings, this))
{
}

MeteringPresenter::~MeteringPresenter() = default;

void MeteringPresenter::init()
{
    setSectionSizes(SystemSectionSizes);
    setSubSectionSizes(SubSectionSizes);
    if (dataModel) {
        connect(dataModel, &Model::DataModel::newMainsCreated, systemModel, &MeteringSystemModel::modelInit);
        connect(dataModel, &Model::DataModel::boardProcessed, systemModel, &MeteringSystemModel::modelInit);
        // Connected after the system table's own slot: direct connections run in the order they
        // were made, so the system rows are rebuilt before the sub table looks them up.
        connect(dataModel, &Model::DataModel::boardProcessed, this, &MeteringPresenter::NotifyModelIndexChanged);
    }
    // A rebuild replaces the row relays that the sub table follows.
    connect(systemModel, &MeteringSystemModel::systemModelChanged, this,
            &MeteringPresenter::NotifyModelIndexChanged);
    connect(this, &IMeteringPresenter::selectedMeteringChanged, this, &MeteringPresenter::NotifyModelIndexChanged);
    connect(subModel, &MeteringSubModel::modelChanged, this, &IMeteringPresenter::meteringSubListModelChanged);
}

QAbstractItemModel *MeteringPresenter::meteringListModel()
{
    return systemModel;
}

QAbstractItemModel *MeteringPresenter::meteringSubListModel()
{
    return subModel;
}

QUrl MeteringPresenter::selectedMeteringGraphImage()
{
    return {};
}

QUrl MeteringPresenter::statusDetailsQml()
{
    return QUrl(QStringLiteral("qrc:/App/Panels/StatusDetailsPanel.qml"));
}

QString MeteringPresenter::selectedMeteringName()
{
    return systemModel->rowName(selectedMetering());
}

bool MeteringPresenter::exportAllSupported() const
{
    return true;
}

bool MeteringPresenter::exportUseFileDialog() const
{
    return false;
}

QList<int> MeteringPresenter::firstRowHeaderSectionSizes()
{
    return SystemGroupSizes;
}

QList<int> MeteringPresenter::firstRowHeaderSubSectionSizes()
{
    return SubGroupSizes;
}

// Null without a data model or when the presentation manager is of another type; callers must
// check.
StatusPresenter *MeteringPresenter::statusPresenter() const
{
    auto *pm = dataModel ? qobject_cast<AppPresentationManager *>(dataModel->presentationManager()) : nullptr;
    return pm ? pm->statusPresenter() : nullptr;
}

void MeteringPresenter::NotifyModelIndexChanged()
{
    const int s = selectedMetering();
    // A selection outside the table, such as -1 or a row lost in a rebuild, gives the sub table no
    // board and no parameters.
    if (s < 0 || s >= systemModel->rowCount())
        subModel->modelInit(-1, nullptr);
    else
        subModel->modelInit(systemModel->getBoardFromIndex(s), systemModel->parameterModel(s));
}

// Passes a sub table selection to the status presenter, or clears the selection there when the id
// does not fit the selected system row. With slots 1 and 3, the ids 0, 1 and 3 are accepted and 2
// is rejected; with no slots listed, any id but -1 passes as long as the row has a board.
void MeteringPresenter::setSelectedSubMetering(int index)
{
    StatusPresenter *status = statusPresenter();
    const QList<int> &slots = subModel->breakerSlots();
    const int board = systemModel->getBoardFromIndex(selectedMetering());
    // An id only selects something of the selected system row.
    const bool rejected = index == -1 || board == -1 || (!slots.isEmpty() && !slots.contains(index) && index != 0);
    if (status) {
        if (rejected) {
            status->setSelectedItem(QVariant(-1));
            status->setEventItem(-1);
        } else {
            // The id counts within a board, so the board is selected first; the item follows only
            // if that board is present.
            status->setSelectedBoard(board);
            if (dataModel && dataModel->isBoardPresent(board))
                status->setSelectedItem(QVariant(index));
        }
    }
    // The base receives the index in every case, even a rejected one or when there is no status
    // presenter.
    IMeteringPresenter::setSelectedSubMetering(index);
}

bool MeteringPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    // Only the export of everything is built here; any other export is left to the base.
    if (!exportAll())
        return IMeteringPresenter::exportFile(fileName, destination, format);
    const QString path = Pelmora::exportTarget(fileName, destination, format);
    if (path.isEmpty())
        return false;
    QString text;
    {
        // No received frame changes a value while the values are read.
        std::unique_lock<DispatchLock> lock;
        // Without a router the lock stays empty and the text is built unlocked.
        if (dataModel && dataModel->router())
            lock = std::unique_lock<DispatchLock>(dataModel->router()->dispatchLock());
        text = exportAllText();
    }
    // Encoding and writing happen after the lock is released, so frames wait only while the text
    // is built, not for the disk.
    return Pelmora::saveExportFile(path, Pelmora::encodeMeteringExport(*settings, text));
}

// Builds the export from top to bottom: date, unit details, component versions, two header lines,
// then one line per enabled board, with a panel's breakers right below it. Header and value lines
// share one column order: two names, the system columns from FreqencyColumn on, then four fields
// per quantity. A change to one of these parts has to be made in the header and in both kinds of
// value line.
QString MeteringPresenter::exportAllText()
{
    using Pelmora::csvField;
    QString out;
    const auto line = [&out](const QString &label, const QString &value) {
        out += csvField(label) + QLatin1Char(',') + csvField(value) + QLatin1Char('\n');
    };
    // A full date, whatever the display's date format leaves out.
    out += csvField(tr("Date/Time")) + QLatin1String(":,")
           + csvField(QDateTime::currentDateTime().toString(QStringLiteral("ddd MMMM d hh:mm:ss t yyyy")))
           + QLatin1Char('\n');

    Pelmora::PresentationManager *pm = dataModel ? dataModel->presentationManager() : nullptr;
    Pelmora::IAboutPresenter *about = pm ? pm->aboutPresenter() : nullptr;
    // Without an about presenter the five labels are still written with empty values, so the
    // number of lines stays the same.
    line(tr("Model"), about ? about->model() : QString());
    line(tr("Name Plate Rating"), about ? about->namePlateRating() : QString());
    line(tr("Configured Capacity"), about ? about->configuredCapacity() : QString());
    line(tr("Model Number"), about ? about->modelNumber() : QString());
    line(tr("Serial Number"), about ? about->serialNumber() : QString());
    out += QLatin1Char('\n');

    // The component versions: every field followed by a comma.
    if (QAbstractItemModel *versions = about ? about->componentVersions() : nullptr) {
        const int columns = versions->columnCount();
        for (int c = 0; c < columns; ++c)
            out += csvField(versions->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + QLatin1Char(',');
        out += QLatin1Char('\n');
        for (int r = 0; r < versions->rowCount(); ++r) {
            for (int c = 0; c < columns; ++c)
                out += csvField(versions->index(r, c).data().toString()) + QLatin1Char(',');
            out += QLatin1Char('\n');
        }
    }
    out += QLatin1Char('\n');

    // Group header: each system column under the group whose span holds
    // its left edge.
    const int columns = systemModel->columnCount();
    const QList<int> sizes = sectionSizes();
    const QList<int> groups = firstRowHeaderSectionSizes();
    // This comma and the one before the first group leave the two name columns empty.
    out += QLatin1Char(',');
    for (int c = MeteringSystemModel::FreqencyColumn; c < columns; ++c) {
        // x is the column's left edge, the sum of the widths before it: 25 + 149 + 50 = 224 for
        // column 3.
        int x = 0;
        for (int i = 0; i < c && i < sizes.size(); ++i)
            x += sizes.at(i);
        int g = 0;
        int sum = 0;
        for (; g < groups.size(); ++g) {
            // The comparison is strict, so an edge on a boundary belongs to the next group: for x
            // = 224 the first sum, 224, does not pass, and the second, 389, gives group 1.
            sum += groups.at(g);
            if (sum > x)
                break;
        }
        // With this role the header is asked by group number, not by column number.
        out += QLatin1Char(',')
               + csvField(systemModel->headerData(g, Qt::Horizontal, MeteringSystemModel::FirstRowHeaderRole).toString());
    }
    out += QLatin1Char('\n');

    // Column header: the quantity labels of the transformer's table, but a
    // board's own voltage under the name every board gives it: the lines
    // of the inputs and panels carry theirs where the transformer's output
    // voltage goes. Labels of objects of their own, so that the columns are
    // named whichever boards the unit has.
    out += csvField(tr("Component")) + QLatin1Char(',') + csvField(tr("SubComponent"));
    for (int c = MeteringSystemModel::FreqencyColumn; c < columns; ++c)
        out += QLatin1Char(',') + csvField(systemModel->headerData(c, Qt::Horizontal).toString());
    {
        // Each label table is declared after the object it reads and is therefore destroyed before
        // it.
        model::XFM transformer(QString(), QString(), BoardIndex::START_XFM, nullptr);
        TransformerMeterDataModel transformerLabels;
        transformerLabels.setDataObject(&transformer);
        model::Mains board(QString(), QString(), BoardIndex::START_PBM, nullptr);
        MainMeterDataModel boardLabels;
        boardLabels.setDataObject(&board);
        for (int q = FirstQuantity; q <= LastQuantity; ++q) {
            const int boardRow = boardLabels.quantityRows.at(q);
            // Quantity 1 is row 4 of the mains table and takes its label there. Quantity 10 maps
            // to 24, past the last row, so the transformer's label is used; quantities are
            // numbered by that table's rows, so q serves as the row directly.
            const QString label = boardRow < boardLabels.rowCount() ? boardLabels.index(boardRow, 0).data().toString()
                                                                    : transformerLabels.index(q, 0).data().toString();
            for (int k = BaseMeterDataModel::FirstPhaseColumn; k <= BaseMeterDataModel::ValueColumn; ++k) {
                out += QLatin1Char(',')
                       + csvField(label + QLatin1Char(' ')
                                  + transformerLabels.headerData(k, Qt::Horizontal).toString());
            }
        }
    }
    out += QLatin1Char('\n');

    auto *unit = pm ? qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter()) : nullptr;
    // Without the unit's configuration the export ends after its headers. Past this point
    // dataModel is known to be set, since unit was reached through it; boardObject relies on that.
    if (!unit)
        return out;
    const auto boardObject = [this](int board) -> model::Mains * {
        return dataModel->isBoardPresent(board) ? dataModel->board(board) : nullptr;
    };
    const QList<MeteringSystemModel::MeteringRow> rows = systemModel->rows();
    for (int i = 0; i < rows.size(); ++i) {
        const int b = rows.at(i).board;
        const auto board = Unit::UnitBoards(b);
        // Skipped rows do not shift the others: i remains the row number in the system table,
        // which the system columns below are read with.
        if (!unit->isBoardEnabled(board))
            continue;
        // An enabled board that is not present gives null here; its line is still written.
        model::Mains *object = boardObject(b);
        const bool panel = unit->isPanelBoard(board);
        // Owned here as well as parented to the presenter; a QObject leaves its parent when
        // deleted, so it is not deleted twice. setDataObject is not part of the base class, so
        // each branch calls it on its own type before handing the table over.
        std::unique_ptr<BaseMeterDataModel> meter;
        if (BoardIndex::isInput(b)) {
            auto *input = new InputMeterDataModel(this);
            input->setDataObject(object);
            meter.reset(input);
        } else if (BoardIndex::isTransformer(b)) {
            auto *transformer = new TransformerMeterDataModel(this);
            transformer->setDataObject(object);
            // A subfeed board set up as a panel has mains and is read like one; otherwise the next
            // branch reads the single breaker named by the row.
            meter.reset(transformer);
        } else if (BoardIndex::isPbm(b) || (BoardIndex::isSfm(b) && panel)) {
            auto *mains = new MainMeterDataModel(this);
            mains->setDataObject(object);
            meter.reset(mains);
        } else if (BoardIndex::isSfm(b)) {
            auto *subfeed = new SFMMeterDataModel(this);
            subfeed->setDataObject(object, rows.at(i).breaker);
            meter.reset(subfeed);
        } else {
            continue;
        }
        appendNames(out, *meter);
        for (int c = MeteringSystemModel::FreqencyColumn; c < columns; ++c)
            out += QLatin1Char(',') + csvField(systemModel->index(i, c).data().toString());
        appendMeterFields(out, *meter);
        out += QLatin1Char('\n');
        meter.reset();

        // Breaker lines follow only for a panel whose board object exists.
        if (!panel || !object)
            continue;
        QList<int> slots = unit->breakerList(board);
        // Sorted so that the breaker lines come in ascending slot order.
        std::sort(slots.begin(), slots.end());
        for (int slot : qAsConst(slots)) {
            const QSharedPointer<model::Breaker> breaker = object->breaker(slot);
            if (!breaker)
                continue;
            std::unique_ptr<BaseMeterDataModel> breakerMeter;
            if (BoardIndex::isPbm(b)) {
                auto *branch = new BreakerMeterDataModel(this);
                // The quantity rows count the neutral row, so it must be present. If it were
                // hidden, quantity 6 with row 2 would read the real power instead of the load.
                branch->showAllPhases = true;
                const int poles = unit->settingValue(
                    board, Unit::BreakerNumPoles + unit->getBreakerSettingOffset(board, breaker->number)).toUInt();
                branch->setDataObject(poles, breaker);
                breakerMeter.reset(branch);
            } else {
                auto *subfeed = new SFMMeterDataModel(this);
                subfeed->setDataObject(object, slot);
                breakerMeter.reset(subfeed);
            }
            appendNames(out, *breakerMeter);
            // A breaker has no system columns; one comma for each keeps its meter fields under the
            // right headers.
            for (int c = MeteringSystemModel::FreqencyColumn; c < columns; ++c)
                out += QLatin1Char(',');
            appendMeterFields(out, *breakerMeter);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace App
