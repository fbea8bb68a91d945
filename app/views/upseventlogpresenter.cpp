/*
 * Serves the event log view with its table model, filter names, clearing and CSV export. init
 * connects the settings and the user role: a setting that can change a filter name restarts a
 * one-shot timer whose timeout rebuilds the filter, while a role change rebuilds it at once. The
 * export has two sources, chosen by the current role: for the service role it reads the database
 * and formats each record here, for other roles it writes the rows of the table model. Either way
 * the whole text is built in memory and saved as the last step.
 */
#include "upseventlogpresenter.h"

#include "logging.h"

#include <componentversionblock.h>
#include <configureunitpresenter.h>
#include <csvfield.h>
#include <datamodel.h>
#include <eventdblogmodel.h>
#include <eventdbrecord.h>
#include <exportpath.h>
#include <ishellpresenter.h>
#include <isettings.h>
#include <presentationmanager.h>
#include <rolegate.h>
#include <sqlhelper.h>

#include <QDateTime>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <cerrno>

#include <sys/stat.h>

namespace App {

namespace {

constexpr int ServiceRole = Pelmora::IShellPresenter::ServiceRole;
constexpr int InputContactCustomer1String = 154;
const QString TimeFormat = QStringLiteral("MMM dd yyyy hh:mm:ss.zzz t");

QString timeText(const QDateTime &utc)
{
    // Both export paths format their times here, so a record reads the same in either: UTC in, the
    // device's local time with milliseconds and time zone out.
    return utc.toLocalTime().toString(TimeFormat);
}

// Nothing at all lies at path, not even a link: the unit has written no
// event log yet. A file that is there but cannot be opened, or a folder
// that cannot be searched, is no such case.
bool nothingAt(const QString &path)
{
    struct stat info;
    // errno is looked at only after lstat has failed, as it means nothing after a success. A
    // missing parent folder also gives ENOENT and so counts as nothing there.
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

bool isContactEvent(int event)
{
    return event >= 600 && event <= 609;
}

void endField(QTextStream &out, const QString &text)
{
    // The comma follows the last field too, so a line of seven fields has seven separators.
    out << Pelmora::csvField(text) << ',';
}

} // namespace

// The timer is both a member and a child. Members are destroyed before QObject deletes its
// children, and a destroyed child leaves its parent's list, so it is not deleted twice.
UpsEventLogPresenter::UpsEventLogPresenter(Model::DataModel *model)
    : m_model(model)
    , m_events(model, this)
{
    // A child, so that tests can watch the delay it keeps.
    m_filterRebuildTimer.setParent(this);
    m_filterRebuildTimer.setObjectName(QStringLiteral("filterRebuildTimer"));
    m_filterRebuildTimer.setSingleShot(true);
    m_filterRebuildTimer.setInterval(FilterRebuildDelay);
    connect(&m_filterRebuildTimer, &QTimer::timeout, this, &UpsEventLogPresenter::startFilterRebuild);
}

UpsEventLogPresenter::~UpsEventLogPresenter() = default;

void UpsEventLogPresenter::init()
{
    IUpsEventLogPresenter::init();
    m_events.setConfigurePresenter();
    // Without a model or presentation manager nothing is connected, and the filter then follows
    // neither settings nor role. The unique connections keep a second init from making each slot
    // run twice.
    if (Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr) {
        connect(pm->settings(), &Pelmora::ISettings::valueChanged, this, &UpsEventLogPresenter::valueChanged,
                Qt::UniqueConnection);
        if (Pelmora::IShellPresenter *shell = pm->shellPresenter()) {
            connect(shell, &Pelmora::IShellPresenter::userRoleChanged, this, &UpsEventLogPresenter::userRoleChanged,
                    Qt::UniqueConnection);
        }
    }
    setSectionSizes({200, 57, 38, 59, 106, 100, 220});
}

QelModels::AbstractTableModel *UpsEventLogPresenter::upsEventLogModel()
{
    return &m_events;
}

QStringList UpsEventLogPresenter::exportFormats()
{
    static const QStringList formats{QStringLiteral("CSV")};
    return formats;
}

// The keys are table column numbers, as the FilterType values are defined by them; filterNames
// takes the same numbers.
QHash<int, QByteArray> UpsEventLogPresenter::filterTypes()
{
    static const QHash<int, QByteArray> types{{StatusFilter, QByteArrayLiteral("Status")},
                                              {ComponentFilter, QByteArrayLiteral("Component")}};
    return types;
}

// Looked up anew on each call and null when the model, the manager or a presenter of this type is
// absent, so callers have to check the result.
ConfigureUnitPresenter *UpsEventLogPresenter::unit() const
{
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    return pm ? qobject_cast<ConfigureUnitPresenter *>(pm->configureUnitPresenter()) : nullptr;
}

int UpsEventLogPresenter::currentUserRole() const
{
    Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr;
    Pelmora::IShellPresenter *shell = pm ? pm->shellPresenter() : nullptr;
    return shell ? int(shell->userRole()) : 0;
}

QStringList UpsEventLogPresenter::filterNames(int filterType)
{
    if (filterType == StatusFilter)
        return {QStringLiteral("OFF"), QStringLiteral("ON")};
    if (filterType != ComponentFilter)
        return {};
    ConfigureUnitPresenter *u = unit();
    if (!u)
        return {};

    using Unit = ConfigureUnitPresenter;
    QStringList names;
    // Keeps the order of first appearance and drops empty names and repeats: two boards with the
    // same name give one filter entry.
    const auto add = [&names](const QString &name) {
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    };
    // Compares the option's index, not its text; 0 counts as off and any other index as on.
    const auto isOn = [u](Unit::UnitBoards board, int setting) {
        return u->optionForValue(setting, u->settingValue(board, setting)) != 0;
    };
    // Boards 1 and 2, the inputs, are not offered. Boards 3 and 4 take neither branch below and
    // add only their own name.
    for (int b = 3; b <= 22; ++b) {
        const auto board = Unit::UnitBoards(b);
        if (!isOn(board, Unit::Enabled))
            continue;
        // Two boards make up one PBM, and the odd one brings the module's name: board 5 gives "PBM
        // 1", board 15 gives "PBM 6". The even board adds only its own name.
        if (b >= 5 && b <= 16) {
            if (!isOn(board, Unit::PanelInstalled))
                continue;
            if (b % 2 == 1)
                add(QStringLiteral("PBM %1").arg((b - 5) / 2 + 1));
        } else if (b >= 17) {
            // Board 17 gives "SFM 1" and board 22 "SFM 6". When the module is not a panel its
            // breakers are subfeeds of their own, so each one's name is offered as well.
            add(QStringLiteral("SFM %1").arg(b - 16));
            if (!u->isPanelBoard(board)) {
                const QList<int> slots = u->breakerList(board);
                for (int slot : slots)
                    add(u->breakerName(board, slot));
            }
        }
        add(u->boardName(board));
    }
    return names;
}

void UpsEventLogPresenter::clearEventLog()
{
    // A lower role's request (a stale screen, a script) leaves the log as
    // it is.
    if (!m_model || !Pelmora::RoleGate::require(m_model->presentationManager(), Pelmora::IShellPresenter::ClearEventLog))
        return;
    // 0 means the log was cleared. Any other result goes on to find a reason for the user.
    if (m_model->clearEventLog() == 0)
        return;
    // The list still shows the events; the user is told why they stay.
    const Model::EventDbLogModel *log = m_model->eventLog();
    // An absent log and one that gives no reason both end in the text that the log is not open.
    const QString reason = log && !log->clearFailure().isEmpty() ? log->clearFailure()
                                                                 : tr("the event log is not open");
    Pelmora::PresentationManager *pm = m_model->presentationManager();
    Pelmora::IShellPresenter *shell = pm ? pm->shellPresenter() : nullptr;
    if (!shell) {
        qCWarning(lcViews).noquote() << "Event log not cleared:" << reason << "; no shell to tell the user";
        return;
    }
    const QVariantMap ok{{QStringLiteral("name"), tr("OK")},
                         {QStringLiteral("ActivePath"), true},
                         {QStringLiteral("keep"), false}};
    Q_EMIT shell->showMessagePanel(tr("EVENT LOG"),
                                   tr("The event log was not cleared: %1.\n\nIts events are kept.").arg(reason),
                                   QVariantList{ok}, true);
}

void UpsEventLogPresenter::startFilterRebuild()
{
    rebuildFilter();
}

void UpsEventLogPresenter::valueChanged(const QString &group, const QString &key)
{
    using Unit = ConfigureUnitPresenter;
    bool relevant = key == Unit::settingKey(Unit::BoardName) || key == Unit::settingKey(Unit::Enabled)
                    || key == Unit::settingKey(Unit::PanelInstalled);
    // Breaker names reach the filter only from boards 17 to 22, where filterNames lists the
    // subfeeds, so switching a breaker on another board needs no rebuild. The group is turned into
    // a board number only for this key.
    if (!relevant && key == Unit::settingKey(Unit::BreakerEnabled)) {
        const int board = Unit::boardFromGroup(group);
        relevant = board >= 17 && board <= 22;
    }
    // Starting a running timer sets its delay back to the full second, so a burst of changes costs
    // one rebuild: changes at 0, 400 and 900 ms lead to a single one at 1900 ms.
    if (relevant)
        m_filterRebuildTimer.start();
}

void UpsEventLogPresenter::userRoleChanged()
{
    // Each login and logout starts from every event at once (the service
    // role is offered more components, too): a filter set under one role
    // is not the next one's.
    m_filterRebuildTimer.stop();
    // This rebuild covers whatever a waiting one would have done, which is why the timer was
    // stopped first; otherwise the list would be rebuilt again shortly after.
    rebuildFilter();
}

// Uses m_model without a check, so a caller must have made sure of it, as writeEventRecord does.
// The result is the event's text, with its parameters behind a colon when the event has any.
QString UpsEventLogPresenter::description(const EventLogRecord &record) const
{
    const int event = record.EventId;
    QString text = m_model->eventLongDescription(event);
    if (isContactEvent(event)) {
        const Pelmora::PresentationManager *pm = m_model->presentationManager();
        // For events 600 to 609 the short description replaces the long text when that text is
        // option 0 of the contact strings.
        if (pm && pm->settings()->optionForValue(InputContactCustomer1String, text, false, QVariantList()) == 0)
            text = m_model->eventShortDescription(event);
    }
    if (!m_model->eventHasParameters(event))
        return text;

    const int p1 = record.Parametric1;
    const int p2 = record.Parametric2;
    switch (event) {
    case 106:
    case 129:
    case 132:
    case 206:
    case 306:
        // The arguments are filled in by one arg call, so a "%2" that happens to stand in the
        // event text is not taken for a placeholder.
        return QStringLiteral("%1: %2 %3").arg(text, QString::number(p1), QString::number(p2));
    // The first parameter is a mode code: 3 ends the text with "Remote NC", an unlisted 7 with
    // "Unknown(7)".
    case 2: {
        QString mode;
        switch (p1) {
        case 1:
            mode = EventLogModel::tr("Local");
            break;
        case 2:
            mode = EventLogModel::tr("Remote NO");
            break;
        case 3:
            mode = EventLogModel::tr("Remote NC");
            break;
        default:
            mode = EventLogModel::tr("Unknown(%1)").arg(p1);
            break;
        }
        return QStringLiteral("%1: %2").arg(text, mode);
    }
    case 15: {
        // The parameters are the high and low 16 bits of one signed number: 1 and 5 give 65541,
        // 65535 and 65534 give -2. The shift is done unsigned because the high half may reach the
        // sign bit.
        const qint32 value = qint32((quint32(record.Parametric1) << 16) | record.Parametric2);
        return QStringLiteral("%1: %2%3").arg(text, QString::number(value), m_model->eventUnit(event));
    }
    default:
        return QStringLiteral("%1: %2%3").arg(text, QString::number(p1), m_model->eventUnit(event));
    }
}

bool UpsEventLogPresenter::writeEventRecord(QTextStream &out, const EventLogRecord &record) const
{
    const ConfigureUnitPresenter *u = unit();
    if (!u || !m_model)
        return false;

    // Seconds are read as unsigned and widened before the multiplication, so 2147483648 neither
    // turns negative nor overflows: with 250 milliseconds it becomes 2147483648250.
    const qint64 ms = qint64(quint32(record.Time)) * 1000 + record.Millisecs;
    endField(out, timeText(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)));

    const int event = record.EventId;
    QString type;
    switch (m_model->eventCategory(event)) {
    case 0:
        type = EventLogModel::tr("Status");
        break;
    case 1:
        type = EventLogModel::tr("Alarm");
        break;
    case 2:
        type = EventLogModel::tr("Fault");
        break;
    default:
        break;
    }
    // A category other than 0 to 2 still writes its field, empty, so that the later columns keep
    // their places.
    endField(out, type);
    endField(out, QString::number(event));
    endField(out, record.ActiveClear ? EventLogModel::tr("ON") : EventLogModel::tr("OFF"));

    const int node = record.SourceMac;
    int side = 0;
    const int slot = record.SubComponent;
    bool known = true;
    // Nodes 24 to 29 have two sides, and component 2 is the second. Node 4 takes its side from the
    // sub-component; nodes 5 and 32 to 37 keep side 0. Any other node, such as 40, is written as
    // unknown.
    if (node >= 24 && node <= 29)
        side = record.Component == 2 ? 1 : 0;
    else if (node == 4)
        side = record.SubComponent;
    else if (!(node >= 32 && node <= 37) && node != 5)
        known = false;
    if (known) {
        const int subUnit = event == 20 || isContactEvent(event) ? 16 : 0;
        endField(out, u->componentName(event, node, side, slot, true));
        endField(out, u->subComponentName(event, node, side, slot, subUnit));
    } else {
        endField(out, QStringLiteral("Unknown Component"));
        endField(out, QStringLiteral("Unknown SubComponent"));
    }
    endField(out, description(record));
    out << '\n';
    return true;
}

void UpsEventLogPresenter::writeHeader(QTextStream &out) const
{
    for (int column = 0; column < EventLogModel::NumColumns; ++column)
        endField(out, m_events.headerData(column, Qt::Horizontal).toString());
    out << '\n';
}

void UpsEventLogPresenter::writeTableRows(QTextStream &out) const
{
    const Model::EventDbLogModel *log = m_model ? m_model->eventLog() : nullptr;
    const int rows = m_events.rowCount();
    for (int row = 0; row < rows; ++row) {
        // Table row and log record share an index. The time comes from the record instead of the
        // cell, to get the export's format; a row without a record gets an empty time, and its
        // other cells are still written.
        const Model::EventDbRecord *record = log && row < log->records().size() ? log->records().at(row) : nullptr;
        endField(out, record ? timeText(record->dateTime) : QString());
        for (int column = EventLogModel::TypeColumn; column < EventLogModel::NumColumns; ++column)
            endField(out, m_events.data(m_events.index(row, column)).toString());
        out << '\n';
    }
}

bool UpsEventLogPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString path = Pelmora::exportTarget(fileName, destination, format, Pelmora::ExportSuffix::LowerCaseFormat);
    if (path.isEmpty())
        return false;

    // Filled completely before the target is touched: a failed database read returns from inside
    // the block, and saveExportFile is not reached.
    QByteArray bytes;
    {
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec(QTextCodec::codecForName("UTF-8"));
        if (Pelmora::PresentationManager *pm = m_model ? m_model->presentationManager() : nullptr)
            Pelmora::writeComponentVersionBlock(out, *pm);
        out << '\n';
        writeHeader(out);

        if (currentUserRole() == ServiceRole) {
            SqlHelper sql(m_databaseFolder);
            const int rc = sql.selectNewerRecordsForUserLevel(
                0, 0, 65536, ServiceRole, [this, &out](EventLogRecord *record) {
                    return writeEventRecord(out, *record);
                });
            // A unit without an event log yet has no events: the export
            // holds none. The export never makes the database.
            if (rc != 0 && nothingAt(sql.databasePath())) {
                qCInfo(lcViews) << "Event log exported empty: there is no" << sql.databasePath() << "yet";
            } else if (rc != 0) {
                qCWarning(lcViews) << "Event log not exported: the database cannot be read:" << sql.lastError();
                Pelmora::setExportFailure(tr("The event log cannot be read."));
                return false;
            }
        } else {
            writeTableRows(out);
        }
        // The stream buffers its output, so it is flushed, and then ends with this block, before
        // bytes is used.
        out.flush();
    }
    return Pelmora::saveExportFile(path, bytes);
}

} // namespace App
