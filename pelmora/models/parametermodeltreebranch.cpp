/*
 * Presents one table as a tree node: data() and type() ask the table at each read, so nothing is
 * cached, and a header change in the table is passed on as itemChanged. The tree's root is a
 * branch without a table and answers each role with an empty value.
 */
#include "parametermodeltreebranch.h"

#include "baseparametermodel.h"
#include "parametermodeltree.h"

namespace Pelmora {

ParameterModelTreeBranch::ParameterModelTreeBranch(ParameterModelTreeBranch *parent,
                                                   QSharedPointer<BaseParameterModel> table)
    : TreeDataItem2(parent), m_table(std::move(table))
{
    if (m_table)
        connect(m_table.data(), &BaseParameterModel::headerChanged, this,
                &ParameterModelTreeBranch::handleUpdate);
    // Read once, so the parent's level must be final before its children are made.
    if (parent)
        setLevel(parent->level() + 1);
}

ParameterModelTreeBranch::~ParameterModelTreeBranch()
{
    m_table.reset();
}

int ParameterModelTreeBranch::columnCount() const
{
    return 1;
}

QVariant ParameterModelTreeBranch::data(int column, int role) const
{
    if (!m_table || column != 0)
        return {};
    switch (role) {
    case ParameterModelTree::NameRole:
        return m_table->modelName();
    case ParameterModelTree::StatusRole:
        return m_table->modelStatus();
    case ParameterModelTree::ItemTypeRole:
        return type();
    default:
        return {};
    }
}

// Without a table the answer is ItemComponent; the table is asked only when there is one.
int ParameterModelTreeBranch::type() const
{
    return m_table && !m_table->showStatus() ? ParameterModelTree::ItemProperty
                                             : ParameterModelTree::ItemComponent;
}

void ParameterModelTreeBranch::setExpanded(bool expanded)
{
    // Closing goes through the virtual call and so reaches nested branches, which are closed
    // before this one. Opening leaves the children as they are.
    if (!expanded) {
        for (TreeDataItem2 *child : qAsConst(getListChildren())) {
            if (child)
                child->setExpanded(false);
        }
    }
    TreeDataItem2::setExpanded(expanded);
}

void ParameterModelTreeBranch::handleUpdate()
{
    Q_EMIT itemChanged(this);
}

} // namespace Pelmora
