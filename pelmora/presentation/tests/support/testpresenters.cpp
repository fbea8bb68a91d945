/*
 * Presenters that tests steer by hand in place of a running unit. Most setters store a value and
 * emit the matching change signal, so that QML bindings read it again. Other methods record how
 * they were called, for a test to compare afterwards, or serve small fixed tables and lists. The
 * setters differ in one point: some skip an unchanged value, others signal on each call.
 */
#include "testpresenters.h"

#include <mediaroot.h>
#include <tableitem.h>
#include <tablemodel.h>

#include <QDir>
#include <QQmlEngine>

#include <algorithm>

namespace PelmoraTest {

TestShellPresenter::TestShellPresenter(Pelmora::ISettings &settings)
    : FakeShellPresenter(settings)
{
}

void TestShellPresenter::setDisplayIsShuttingDown(bool shuttingDown)
{
    m_shuttingDown = shuttingDown;
    Q_EMIT displayIsShuttingDownChanged();
}

void TestShellPresenter::setCommunicationsUnavailable(bool unavailable)
{
    // An unchanged value sends no signal, so a test that counts signals sees real changes only.
    if (unavailable == m_communicationsUnavailable)
        return;
    m_communicationsUnavailable = unavailable;
    Q_EMIT communicationsChanged();
}

void TestShellPresenter::setUserRole(int role)
{
    // The number is cast without a range check, so the caller must pass a value of the enum. The
    // signal goes out even if the role stays the same.
    m_userRole = UserRole(role);
    Q_EMIT userRoleChanged();
}

void TestShellPresenter::setOrsanaServicesState(int state)
{
    m_orsanaState = OrsanaServicesState(state);
    Q_EMIT orsanaServicesStateChanged();
}

void TestShellPresenter::setOperationMode(int mode)
{
    m_operationMode = OperationMode(mode);
    Q_EMIT operationModeChanged();
}

void TestShellPresenter::setExportUseFileDialog(bool use)
{
    if (use == m_useFileDialog)
        return;
    m_useFileDialog = use;
    Q_EMIT exportUseFileDialogChanged();
}

void TestShellPresenter::setSupportedScreens(const QVariantList &screens)
{
    // The new list replaces the old one, and the signal follows once it is complete. An entry that
    // is no number is stored as 0: 3, "5", "x" gives 3, 5, 0.
    m_supportedScreens.clear();
    for (const QVariant &screen : screens)
        m_supportedScreens.append(screen.toInt());
    Q_EMIT supportedScreensChanged();
}

void TestShellPresenter::setSupportedComponents(const QVariantList &components)
{
    m_supportedComponents.clear();
    for (const QVariant &component : components)
        m_supportedComponents.append(component.toInt());
    Q_EMIT supportedComponentsChanged();
}

// Makes the named folders the only media present. After A and B, a call with just B leaves one
// folder, B, new and empty.
void TestShellPresenter::setMediaFolders(const QStringList &names)
{
    // The root is made on the first call and reused after that. The environment variable and the
    // plain-folder switch hold for the whole process and are not set back here.
    if (!m_mediaRoot) {
        m_mediaRoot = std::make_unique<QTemporaryDir>();
        qputenv("VCE_MEDIA_ROOT", m_mediaRoot->path().toLocal8Bit());
        // Its folders stand for mounted media.
        Pelmora::setPlainFoldersAreMedia(true);
    }
    QDir root(m_mediaRoot->path());
    // entryList() returns a finished list, so removing folders inside the loop does not disturb
    // it.
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(root.filePath(entry)).removeRecursively();
    for (const QString &name : names)
        root.mkpath(name);
    // Comes last, when the new set of folders is already on disk.
    handleExportDestChanged();
}

bool TestShellPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    // The outer QVariant keeps the call together as one entry of three values; appending the bare
    // list would add three separate entries. No file is written, and the answer is whatever
    // m_exportResult holds.
    m_exportCalls.append(QVariant(QVariantList{fileName, destination, format}));
    return m_exportResult;
}

QObject *TestShellPresenter::searchModel()
{
    // Built on first use and then kept, so each call returns the same model, with the presenter as
    // its parent.
    if (m_searchModel)
        return m_searchModel;
    m_searchModel = new QelModels::TableModel(3, this);
    const struct
    {
        const char *text;
        const char *group;
        Screen screen;
    } rows[] = {{"Battery Log", "Logs", BatteryLog},
                {"Battery Settings", "Setup", BatterySettings},
                {"Event Log", "Logs", EventLog},
                {"Network", "Setup", NetworkSettings}};
    for (const auto &row : rows) {
        auto *item = new QelModels::TableItem(3);
        item->setData(0, QString::fromLatin1(row.text), Qt::DisplayRole);
        item->setData(1, QString::fromLatin1(row.group), Qt::DisplayRole);
        item->setData(2, int(row.screen), Qt::DisplayRole);
        m_searchModel->appendRow(item);
    }
    return m_searchModel;
}

QObject *TestShellPresenter::tableOf(const QVariantList &rows)
{
    // The widest row sets the column count, with at least one column. Rows of one and three cells
    // give three columns, and the shorter row leaves its last two unset. An empty list gives a
    // table without rows.
    int columns = 1;
    for (const QVariant &row : rows)
        columns = std::max(columns, int(row.toList().size()));
    auto *table = new QelModels::TableModel(columns, this);
    for (const QVariant &row : rows) {
        const QVariantList cells = row.toList();
        auto *item = new QelModels::TableItem(columns);
        for (int column = 0; column < cells.size(); ++column)
            item->setData(column, cells.at(column), Qt::DisplayRole);
        table->appendRow(item);
    }
    // Keeps the QML engine's garbage collector away from the table. Each call makes a new one,
    // which lives until the presenter, its parent, is destroyed.
    QQmlEngine::setObjectOwnership(table, QQmlEngine::CppOwnership);
    return table;
}

void TestAlarmListPanelPresenter::setActiveFaultCount(int count)
{
    m_activeFaults = count;
    Q_EMIT alarmCountChanged();
}

void TestAuditLogPresenter::login(int user)
{
    // Recorded before the real login runs, so anything that call sets off already finds the entry.
    // login(2) followed by logout() leaves "login 2", "logout".
    m_calls.append(QStringLiteral("login %1").arg(user));
    IAuditLogPresenter::login(user);
}

void TestAuditLogPresenter::logout()
{
    m_calls.append(QStringLiteral("logout"));
    IAuditLogPresenter::logout();
}

void TestStatusScreenPresenter::setSupportedPanels(const QVariantList &panels)
{
    m_panels = panels;
    Q_EMIT panelsChanged();
}

TestStatusControlPresenter::TestStatusControlPresenter(Pelmora::ISettings &settings)
    : FakeStatusControlPresenter(settings)
    , m_table(new QelModels::TableModel(2))
{
    // Starts out filled; this needs m_table, which the initialiser list has just made.
    setTableFilled(true);
}

TestStatusControlPresenter::~TestStatusControlPresenter()
{
    // The table was made without a parent, so it has to be deleted here.
    delete m_table;
}

QelModels::AbstractTableModel *TestStatusControlPresenter::statusControlTableModel()
{
    return m_table;
}

void TestStatusControlPresenter::setDataNotAvailable(bool notAvailable)
{
    if (notAvailable == m_dataNotAvailable)
        return;
    // Only the flag changes; the table keeps its rows.
    m_dataNotAvailable = notAvailable;
    Q_EMIT dataNotAvailableChanged();
}

void TestStatusControlPresenter::setTableFilled(bool filled)
{
    // Cleared in either case, so filling twice still gives two rows instead of four.
    m_table->clear();
    if (!filled)
        return;
    const QStringList rows[] = {{QStringLiteral("Voltage"), QStringLiteral("480 V")},
                                {QStringLiteral("Current"), QStringLiteral("12 A")}};
    for (const QStringList &row : rows) {
        auto *item = new QelModels::TableItem(2);
        for (int column = 0; column < 2; ++column)
            item->setData(column, row.at(column), Qt::DisplayRole);
        m_table->appendRow(item);
    }
}

namespace {

// Numbered upwards from 356, above Qt::UserRole (256), so they cannot clash with Qt's own roles;
// ValueRole ends up as 363.
enum DetailsRole { LevelRole = 356, ExpandableRole, ExpandedRole, ItemTypeRole, NameRole, StatusRole, UomRole,
                   ValueRole };

} // namespace

DetailsListModel::DetailsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // The keys must be spelled exactly as in roleNames(), because data() looks values up by that
    // name. The rows form a flat list in which level alone tells the component from the property
    // under it.
    m_rows = {
        {{QStringLiteral("level"), 1}, {QStringLiteral("isExpandable"), true}, {QStringLiteral("isExpanded"), true},
         {QStringLiteral("itemType"), Pelmora::IOneLinePresenter::ItemComponent},
         {QStringLiteral("name"), QStringLiteral("Input 1")}, {QStringLiteral("status"), 1},
         {QStringLiteral("uom"), QString()}, {QStringLiteral("value"), QString()}},
        {{QStringLiteral("level"), 2}, {QStringLiteral("isExpandable"), false}, {QStringLiteral("isExpanded"), false},
         {QStringLiteral("itemType"), Pelmora::IOneLinePresenter::ItemProperty},
         {QStringLiteral("name"), QStringLiteral("Voltage")}, {QStringLiteral("status"), 0},
         {QStringLiteral("uom"), QStringLiteral("V")}, {QStringLiteral("value"), QStringLiteral("480")}},
    };
}

int DetailsListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant DetailsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Goes from role to name to value: NameRole gives "name", which in row 0 gives "Input 1". A
    // role not listed, such as Qt::DisplayRole, yields an invalid QVariant.
    const QByteArray name = roleNames().value(role);
    return name.isEmpty() ? QVariant() : m_rows.at(index.row()).value(QString::fromLatin1(name));
}

QHash<int, QByteArray> DetailsListModel::roleNames() const
{
    return {{LevelRole, "level"}, {ExpandableRole, "isExpandable"}, {ExpandedRole, "isExpanded"},
            {ItemTypeRole, "itemType"}, {NameRole, "name"}, {StatusRole, "status"}, {UomRole, "uom"},
            {ValueRole, "value"}};
}

void DetailsListModel::onToggleTreeItem(int row)
{
    // Only noted for the test; the row's isExpanded value does not change.
    m_toggled.append(row);
}

TestOneLinePresenter::TestOneLinePresenter()
    : m_details(new DetailsListModel(this))
{
}

QAbstractItemModel *TestOneLinePresenter::getItemDetailsModel(const QString &id)
{
    // Every id gets the same model; the id is just recorded, in order and with repeats.
    m_requests.append(id);
    return m_details;
}

QString TestOneLinePresenter::getItemDetailsTitle(const QString &id)
{
    return QStringLiteral("Details of ") + id;
}

void TestOneLinePresenter::setPowerLineAnimationRate(int rate)
{
    if (rate == m_animationRate)
        return;
    m_animationRate = rate;
    Q_EMIT powerLineAnimationRateChanged();
}

void TestOneLinePresenter::setAttachedUnitId(const QVariant &id)
{
    // Signals on each call, even for an equal id, unlike the animation rate above.
    m_attachedUnitId = id;
    Q_EMIT attachedUnitIdChanged();
}

} // namespace PelmoraTest
