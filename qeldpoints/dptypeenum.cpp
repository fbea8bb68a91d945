/*
 * Holds a table of ids and names with a default id and renders both as JSON, the values in
 * ascending order of id.
 */
#include "dptypeenum.h"

#include "jsontemplate.h"

#include <algorithm>

namespace qel {

DPTypeEnum::DPTypeEnum(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeEnum::~DPTypeEnum() = default;

DPTypeEnum *DPTypeEnum::_init(int defaultValue, const QHash<int, QString> &values)
{
    m_defaultValue = defaultValue;
    m_values = values;
    return this;
}

QVariant DPTypeEnum::getDefaultValue() const
{
    return m_defaultValue;
}

QString DPTypeEnum::toJson() const
{
    static const QString pattern = QStringLiteral(R"("type":"enum", "default":%1, "values":[%2])");
    static const QString itemPattern = QStringLiteral(R"({"id":%1 ,"name":"%2"})");

    QList<int> keys = m_values.keys();
    // QHash has no fixed order, so without the sort equal tables could give different texts. Ids 2
    // (On) and 0 (Off) come out as 0, then 2.
    std::sort(keys.begin(), keys.end());
    QStringList items;
    items.reserve(keys.size());
    for (int key : qAsConst(keys))
        items.append(json::fill(itemPattern, {QString::number(key), json::text(m_values.value(key))}));
    return json::fill(pattern, {QString::number(m_defaultValue), items.join(QLatin1Char(','))});
}

} // namespace qel
