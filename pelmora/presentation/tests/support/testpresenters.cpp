#include "testpresenters.h"

#include <tableitem.h>
#include <tablemodel.h>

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
    if (unavailable == m_communicationsUnavailable)
        return;
    m_communicationsUnavailable = unavailable;
    Q_EMIT communicationsChanged();
}

void TestShellPresenter::setUserRole(int role)
{
    m_userRole = UserRole(role);
    Q_EMIT userRoleChanged();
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
    setTableFilled(true);
}

TestStatusControlPresenter::~TestStatusControlPresenter()
{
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
    m_dataNotAvailable = notAvailable;
    Q_EMIT dataNotAvailableChanged();
}

void TestStatusControlPresenter::setTableFilled(bool filled)
{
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

enum DetailsRole { LevelRole = 356, ExpandableRole, ExpandedRole, ItemTypeRole, NameRole, StatusRole, UomRole,
                   ValueRole };

} // namespace

DetailsListModel::DetailsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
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
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant DetailsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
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
    m_toggled.append(row);
}

TestOneLinePresenter::TestOneLinePresenter()
    : m_details(new DetailsListModel(this))
{
}

QAbstractItemModel *TestOneLinePresenter::getItemDetailsModel(const QString &id)
{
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
    m_attachedUnitId = id;
    Q_EMIT attachedUnitIdChanged();
}

} // namespace PelmoraTest
