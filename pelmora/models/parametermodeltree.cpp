/*
 * Turns a list of tables into a fixed tree and writes that tree out as indented text. The
 * constructor makes a branch per table and gives it first a leaf per value, then a branch per
 * component with leaves of its own. Levels are handed down from parent to child on construction,
 * which puts tables at 0, their values and components at 1 and component values at 2. m_modelList
 * runs parallel to the top-level rows, and rowForComponentId() relies on that.
 */
#include "parametermodeltree.h"

#include "baseparametermodel.h"
#include "modelslogging.h"
#include "parametermodeltreebranch.h"
#include "parametermodeltreeitemproperty.h"

#include <QTextStream>

namespace Pelmora {

namespace {

// The branch must have its level already, as each leaf takes its own from it. A null value still
// gets a leaf, which then answers with empty data.
void appendValues(ParameterModelTreeBranch *branch, const BaseParameterModel &table)
{
    const QList<Value *> values = table.valueList();
    for (Value *value : values)
        branch->appendChild(new ParameterModelTreeItemProperty(branch, value));
}

// One tab per level, so a component's value at level 2 gets two. The lower limit keeps the root's
// level of -1 from becoming a negative length.
QString indentation(const TreeDataItem2 *item)
{
    return QString(qMax(0, item->level()), QLatin1Char('\t'));
}

// The value text already carries unit and suffix, so nothing is added after it.
void writeLeaf(QTextStream &stream, const ParameterModelTreeItemProperty *leaf)
{
    stream << indentation(leaf) << leaf->data(0, ParameterModelTree::NameRole).toString() << ' '
           << leaf->data(0, ParameterModelTree::ValueRole).toString() << '\n';
}

} // namespace

ParameterModelTree::ParameterModelTree(QObject *parent,
                                       const QList<QSharedPointer<BaseParameterModel>> &tables)
    : TreeDataModel2(parent)
{
    m_roleNames.insert(LevelRole, QByteArrayLiteral("level"));
    m_roleNames.insert(IsExpandableRole, QByteArrayLiteral("isExpandable"));
    m_roleNames.insert(IsExpandedRole, QByteArrayLiteral("isExpanded"));
    m_roleNames.insert(ItemTypeRole, QByteArrayLiteral("itemType"));
    m_roleNames.insert(NameRole, QByteArrayLiteral("name"));
    m_roleNames.insert(StatusRole, QByteArrayLiteral("status"));
    m_roleNames.insert(UomRole, QByteArrayLiteral("uom"));
    m_roleNames.insert(ValueRole, QByteArrayLiteral("value"));

    auto *root = new ParameterModelTreeBranch(nullptr, {});
    // Set before any child is made: each branch computes its level as the parent's plus one, and
    // -1 puts the tables at 0.
    root->setLevel(-1);
    m_rootItem = root;

    for (const QSharedPointer<BaseParameterModel> &table : tables) {
        // A missing table gets no row; keeping it out of the list also keeps
        // list positions equal to rows.
        if (!table) {
            qCWarning(lcPelmoraModels) << "parameter tree: skipping a missing table";
            continue;
        }
        m_modelList.append(table);
        auto *branch = new ParameterModelTreeBranch(root, table);
        root->appendChild(branch);
        // Values go in before components, and this order is also the order of the exported lines.
        appendValues(branch, *table);
        // Only the direct components are added; their own component lists are not asked for.
        const QList<QSharedPointer<BaseParameterModel>> components = table->componentList();
        for (const QSharedPointer<BaseParameterModel> &component : components) {
            if (!component) {
                qCWarning(lcPelmoraModels)
                    << "parameter tree: skipping a missing component of" << table->modelLookupName();
                continue;
            }
            auto *componentBranch = new ParameterModelTreeBranch(branch, component);
            branch->appendChild(componentBranch);
            appendValues(componentBranch, *component);
        }
    }
}

ParameterModelTree::~ParameterModelTree()
{
    // Drops this list's share of the tables; the branches hold shares of their own.
    m_modelList.clear();
}

// Because 0 is also the first table's row, a caller that must tell a match from a miss has to
// compare the name itself. With tables named A, B, B the id B gives 1.
int ParameterModelTree::rowForComponentId(const QString &id) const
{
    for (int row = 0; row < m_modelList.count(); ++row) {
        if (m_modelList.at(row)->modelLookupName() == id)
            return row;
    }
    return 0;
}

void ParameterModelTree::exportToFile(QTextStream &stream)
{
    const QList<TreeDataItem2 *> tables = m_rootItem->getListChildren();
    for (TreeDataItem2 *node : tables) {
        auto *branch = qobject_cast<ParameterModelTreeBranch *>(node);
        if (!branch)
            continue;
        // The blank line comes before each table, so the output starts with one.
        stream << '\n'
               << indentation(branch) << branch->data(0, StatusRole).toString() << ' '
               << branch->data(0, NameRole).toString() << '\n';
        const QList<TreeDataItem2 *> children = branch->getListChildren();
        for (TreeDataItem2 *child : children) {
            if (!child)
                continue;
            const int kind = child->data(0, ItemTypeRole).toInt();
            if (kind == ItemProperty) {
                if (auto *leaf = qobject_cast<ParameterModelTreeItemProperty *>(child))
                    writeLeaf(stream, leaf);
                continue;
            }
            auto *component = qobject_cast<ParameterModelTreeBranch *>(child);
            if (!component)
                continue;
            // This blank line is all that marks the start of a component: its name and status are
            // not written, only its values.
            stream << '\n';
            const QList<TreeDataItem2 *> values = component->getListChildren();
            for (TreeDataItem2 *value : values) {
                auto *leaf = qobject_cast<ParameterModelTreeItemProperty *>(value);
                if (leaf && leaf->data(0, ItemTypeRole).toInt() == ItemProperty)
                    writeLeaf(stream, leaf);
            }
        }
    }
}

} // namespace Pelmora
