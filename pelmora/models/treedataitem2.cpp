/*
 * Keeps the tree's links and the expanded flag. Parent and child links are set separately, the
 * constructor storing only the parent and appendChild only the child, so a node missing from its
 * parent's list reports row -1.
 */
#include "treedataitem2.h"

namespace Pelmora {

TreeDataItem2::TreeDataItem2(TreeDataItem2 *parent)
    : m_parent(parent)
{
}

TreeDataItem2::~TreeDataItem2()
{
    for (TreeDataItem2 *child : qAsConst(m_children))
        delete child;
}

void TreeDataItem2::setExpanded(bool expanded)
{
    m_expanded = expanded;
}

void TreeDataItem2::appendChild(TreeDataItem2 *child)
{
    m_children.append(child);
}

TreeDataItem2 *TreeDataItem2::child(int row) const
{
    if (row < 0 || row >= m_children.count())
        return nullptr;
    return m_children.at(row);
}

int TreeDataItem2::rowInParent() const
{
    if (!m_parent)
        return 0;
    return m_parent->m_children.indexOf(const_cast<TreeDataItem2 *>(this));
}

} // namespace Pelmora
