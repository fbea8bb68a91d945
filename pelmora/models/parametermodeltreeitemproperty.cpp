/*
 * Presents one value as a tree leaf: texts are fetched from the value at each read, and its
 * changed signal is passed on as itemChanged. A leaf without a value stays in the tree and returns
 * empty data.
 */
#include "parametermodeltreeitemproperty.h"

#include "parametermodeltree.h"
#include "parametermodeltreebranch.h"
#include "value.h"

namespace Pelmora {

ParameterModelTreeItemProperty::ParameterModelTreeItemProperty(ParameterModelTreeBranch *parent,
                                                               Value *value)
    : TreeDataItem2(parent), m_value(value)
{
    // With the leaf as receiver, the connection ends when either object is destroyed.
    if (m_value)
        connect(m_value, &Value::changed, this, &ParameterModelTreeItemProperty::handleUpdate);
    if (parent)
        setLevel(parent->level() + 1);
}

ParameterModelTreeItemProperty::~ParameterModelTreeItemProperty() = default;

int ParameterModelTreeItemProperty::columnCount() const
{
    return 1;
}

QVariant ParameterModelTreeItemProperty::data(int column, int role) const
{
    if (!m_value || column != 0)
        return {};
    switch (role) {
    case ParameterModelTree::NameRole:
        return m_value->shortName();
    case ParameterModelTree::ItemTypeRole:
        return type();
    case ParameterModelTree::UomRole:
        return QString(QLatin1String(""));
    // A space parts value and unit, none parts unit and suffix: "50", "%" and "/h" give "50 %/h".
    case ParameterModelTree::ValueRole:
        // One pass, so a unit such as "%" is not taken for a marker.
        return QStringLiteral("%1 %2%3").arg(m_value->valueStr(), m_value->unit(), m_value->suffix());
    default:
        return {};
    }
}

// Fixed, and the same number that a branch reports for a table without a status, so the kind alone
// does not identify a leaf.
int ParameterModelTreeItemProperty::type() const
{
    return ParameterModelTree::ItemProperty;
}

void ParameterModelTreeItemProperty::handleUpdate()
{
    Q_EMIT itemChanged(this);
}

} // namespace Pelmora
