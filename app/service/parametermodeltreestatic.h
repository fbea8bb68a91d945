#pragma once

#include <baseparametermodel.h>
#include <treedataitem2.h>
#include <treedatamodel2.h>

#include <QList>
#include <QSharedPointer>

#include <cstddef>

namespace Model {
class DataModel;
}

namespace App {

class LeafBlocks;

// A parameter tree frozen at its build: one branch per table, one leaf per
// table row, one sub-branch per component table with the component's rows.
// Leaves hold copies of the label and value texts, so the view never reads
// a table again for them; only a branch's name and status come from its
// table.
class ParameterModelTreeStatic : public Pelmora::TreeDataModel2
{
    Q_OBJECT
public:
    // Builds the tree from the tables at once. Every table must be an
    // App::ParameterInformationModels.
    ParameterModelTreeStatic(QObject *parent, Model::DataModel *model,
                             const QList<QSharedPointer<Pelmora::BaseParameterModel>> &tables);
    ~ParameterModelTreeStatic() override;

public Q_SLOTS:
    // Per table: a blank line, "status name", then "label value" per row;
    // each component table adds a blank line and its rows, without a
    // line of its own.
    void exportToFile(QTextStream &stream) override;

protected:
    virtual void buildTree();

private:
    Model::DataModel *dataModel; // not owned; kept for subclasses
    QList<QSharedPointer<Pelmora::BaseParameterModel>> tables;
};

// A branch: a table's name and status; the root has no table.
class ParameterModelTreeBranchStatic : public Pelmora::TreeDataItem2
{
    Q_OBJECT
public:
    ParameterModelTreeBranchStatic(Pelmora::TreeDataItem2 *parent,
                                   QSharedPointer<Pelmora::BaseParameterModel> table);
    ~ParameterModelTreeBranchStatic() override;

    int columnCount() const override;
    // Column 0 only: name (360), status (361), item type (359).
    QVariant data(int column, int role) const override;
    // ItemComponent (1) when the table shows a status, else ItemProperty (2).
    int type() const override;
    // Collapsing also collapses every sub-branch.
    void setExpanded(bool expanded) override;

    const QSharedPointer<Pelmora::BaseParameterModel> &tableModel() const { return table; }

public Q_SLOTS:
    void handleUpdate();

private:
    QSharedPointer<Pelmora::BaseParameterModel> table; // kept alive by the branch
};

// A leaf: one row's label and value as text.
class ParameterModelTreeItemPropertyStatic : public Pelmora::TreeDataItem2
{
    Q_OBJECT
public:
    ParameterModelTreeItemPropertyStatic(Pelmora::TreeDataItem2 *parent, QString name, QString value);
    ~ParameterModelTreeItemPropertyStatic() override;

    int columnCount() const override;
    // Column 0 only: item type (359), name (360), unit (362, empty), value (363).
    QVariant data(int column, int role) const override;
    int type() const override;

    QString itemName() const { return name; }
    QString itemValue() const { return value; }

    // A tree makes its leaves in blocks of many (LeafBlocks); a leaf made
    // with a plain new has a heap block of its own. Either way a delete
    // gives the memory back where it came from.
    static void *operator new(std::size_t size);
    static void *operator new(std::size_t size, LeafBlocks &blocks);
    static void operator delete(void *leaf);
    static void operator delete(void *leaf, LeafBlocks &blocks);

public Q_SLOTS:
    void handleUpdate();

private:
    const QString name;
    const QString value;
};

} // namespace App
