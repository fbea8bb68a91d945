/*
 * Puts an enumeration point and an integer point into a three-column TreeDataModel through
 * DPointModelItemData and tests what the cells show, how an edit reaches the point and what the
 * role data returns. init() builds definitions, points and model afresh before each test and
 * cleanup() takes them down, so a value set in one test does not reach the next. Most checks go
 * through model indexes, row 0 for the enumeration and row 1 for the integer, while a
 * QAbstractItemModelTester watches the model.
 */
#include <dpointdef.h>
#include <dpointmodelitemdata.h>
#include <dpointobject.h>
#include <dptypeenum.h>
#include <dptypenumber.h>
#include <topiclogger.h>

#include <treedataitem.h>
#include <treedatamodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace qel;

class tst_DPointModelItemData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Rows show name, display value and the combined hints; the edit role
    // gives the raw value.
    void rowsShowPoints();
    // A text edit is converted to the point's type and stored in the point.
    void editStoresConvertedValue();
    // The point and its definition as role data, also without a point.
    void roleData();

private:
    void addRow(DPointObject *point);

    // Declared so that whatever is pointed at comes first: members are destroyed in reverse order,
    // which matches cleanup().
    std::unique_ptr<DPointDef> m_enumDef;
    std::unique_ptr<DPointDef> m_intDef;
    std::unique_ptr<DPointObject> m_enumPoint;
    std::unique_ptr<DPointObject> m_intPoint;
    std::unique_ptr<TreeDataModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_DPointModelItemData::initTestCase()
{
    TopicLogger::disableAllTopics();
}

void tst_DPointModelItemData::init()
{
    m_enumDef = std::make_unique<DPointDef>();
    // The ids 0 and 2 leave a gap, so a lookup by position instead of by id would not find
    // "Closed" for 2.
    m_enumDef->_init("breaker.state", "breaker.state", "Breaker state", "L1", 1,
                     (new DPTypeEnum(m_enumDef.get()))->_init(0, {{0, "Open"}, {2, "Closed"}}));
    m_enumDef->setProperty("Worksheet", QStringLiteral("Mains"));

    m_intDef = std::make_unique<DPointDef>();
    m_intDef->_init("limit", "limit", "Limit", "L2", 2,
                    (new DPTypeNumber(m_intDef.get()))->_init(QVariant(40), 0, 100, "", "A"));
    m_intDef->setProperty("Worksheet", QStringLiteral("Setup"));
    // Only this definition gets a large display text; the other one shows that its field stays in
    // the hints, but empty.
    m_intDef->setProperty("LargeDisplay", QStringLiteral("Current limit"));

    m_enumPoint = std::make_unique<DPointObject>();
    m_enumPoint->setDPointDef(m_enumDef.get());
    m_intPoint = std::make_unique<DPointObject>();
    m_intPoint->setDPointDef(m_intDef.get());

    m_model = std::make_unique<TreeDataModel>();
    // Attached before the columns and rows are added, so the tester also checks the insertions
    // made by addRow().
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get());
    m_model->setColumnCount(3);
    addRow(m_enumPoint.get());
    addRow(m_intPoint.get());
}

void tst_DPointModelItemData::cleanup()
{
    // Users go before what they use: the tester points to the model, the item data to the points,
    // and the points to their definitions.
    m_tester.reset();
    m_model.reset();
    m_intPoint.reset();
    m_enumPoint.reset();
    m_intDef.reset();
    m_enumDef.reset();
}

void tst_DPointModelItemData::addRow(DPointObject *point)
{
    // The count before the insertion is the index of the new row: 0 on the first call, 1 on the
    // second.
    const int row = m_model->rowCount();
    QVERIFY(m_model->insertRows(row, 1));
    auto *itemData = new DPointModelItemData(point);
    // The variant holds a plain QObject pointer, the same type that editStoresConvertedValue()
    // reads back under this role.
    QVERIFY(m_model->setData(m_model->index(row, 0),
                             QVariant::fromValue(static_cast<QObject *>(itemData)),
                             TreeDataModel::ItemDataRole));
}

void tst_DPointModelItemData::rowsShowPoints()
{
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->columnCount(), 3);
    auto cell = [this](int row, int column, int role = Qt::DisplayRole) {
        return m_model->index(row, column).data(role);
    };

    QCOMPARE(cell(0, 0).toString(), QStringLiteral("Breaker state"));
    // Never set: the type's default, shown by its name.
    QCOMPARE(cell(0, 1).toString(), QStringLiteral("Open"));
    m_enumPoint->setCurrentValue(2);
    QCOMPARE(cell(0, 1).toString(), QStringLiteral("Closed"));
    QCOMPARE(cell(0, 1, Qt::EditRole), QVariant(2));
    // No name belongs to 5, so the display text is empty rather than the number.
    m_enumPoint->setCurrentValue(5);
    QCOMPARE(cell(0, 1).toString(), QString());
    // External name, line id, no large display, worksheet.
    QCOMPARE(cell(0, 2).toString(), QStringLiteral("Breaker state;L1;;Mains"));
    QCOMPARE(cell(0, 2, TreeDataModel::WorksheetRole).toString(), QStringLiteral("Mains"));

    // Never set either, so the default 40 of the type shows, as a number and not as text.
    QCOMPARE(cell(1, 1), QVariant(40));
    QCOMPARE(cell(1, 2).toString(), QStringLiteral("Limit;L2;Current limit;Setup"));
}

void tst_DPointModelItemData::editStoresConvertedValue()
{
    QSignalSpy changed(m_intPoint.get(), &DPointObject::valueChanged);
    const QModelIndex value = m_model->index(1, 1);
    QVERIFY(m_model->setData(value, QStringLiteral("12"), Qt::EditRole));
    QCOMPARE(m_intPoint->getCurrentValue(), QVariant(12));
    QCOMPARE(value.data(), QVariant(12));
    QCOMPARE(changed.count(), 1);

    // Calls the item data directly, so that its own return value for text that is no number can be
    // checked; the point must keep 12 and stay silent.
    auto *itemData = qobject_cast<ModelItemData *>(
        value.data(TreeDataModel::ItemDataRole).value<QObject *>());
    QVERIFY(itemData);
    QVERIFY(!itemData->setData(1, QStringLiteral("twelve")));
    QCOMPARE(m_intPoint->getCurrentValue(), QVariant(12));
    QCOMPARE(changed.count(), 1);

    // Enumeration names are accepted in any letter case.
    QVERIFY(m_model->setData(m_model->index(0, 1), QStringLiteral("closed"), Qt::EditRole));
    QCOMPARE(m_enumPoint->getCurrentValue(), QVariant(2));
}

void tst_DPointModelItemData::roleData()
{
    DPointModelItemData withPoint(m_intPoint.get());
    QCOMPARE(withPoint.columnCount(), 3);
    QCOMPARE(withPoint.roleData(TreeDataModel::DPointObjectRole).value<DPointObject *>(),
             m_intPoint.get());
    QCOMPARE(withPoint.roleData(TreeDataModel::DPointDefRole).value<DPointDef *>(),
             m_intDef.get());
    // Checks the registered type name too, with its namespace.
    QCOMPARE(QMetaType::typeName(withPoint.roleData(TreeDataModel::DPointObjectRole).userType()),
             "qel::DPointObject*");
    QVERIFY(!withPoint.roleData(TreeDataModel::DescriptionRole).isValid());
    QCOMPARE(withPoint.getDPointDef(), m_intDef.get());

    DPointModelItemData empty(nullptr);
    // Without a point the variant is still valid and holds a null pointer, unlike the invalid
    // variant for a role that is not served.
    const QVariant point = empty.roleData(TreeDataModel::DPointObjectRole);
    QVERIFY(point.isValid());
    QCOMPARE(point.value<DPointObject *>(), nullptr);
    QCOMPARE(empty.roleData(TreeDataModel::DPointDefRole).value<DPointDef *>(), nullptr);
    QCOMPARE(empty.getDPointDef(), nullptr);
    QVERIFY(!empty.setData(1, QStringLiteral("12")));
}

QTEST_GUILESS_MAIN(tst_DPointModelItemData)
#include "tst_dpointmodelitemdata.moc"
