#pragma once

// The diagnostic trees: each shows one kind of the global data store's
// records as a flat list of expandable rows (a table per board, its fields
// below it, its entries as sub-branches). A tree is a snapshot: empty until
// its first rebuild(), then showing the records as they were at that
// rebuild.

#include "parameterinformationmodels.h"

#include <baseparametermodel.h>
#include <treeproxymodel.h>

#include <QHash>
#include <QList>
#include <QSharedPointer>

namespace Model {
class DataModel;
}
namespace Pelmora {
class ISettings;
}

namespace App {

class ParameterModelTreeStatic;

class DiagModelTree : public Pelmora::TreeProxyModel
{
    Q_OBJECT
public:
    using TableList = QList<QSharedPointer<Pelmora::BaseParameterModel>>;

    DiagModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    ~DiagModelTree() override;

    // level, isExpandable, isExpanded, itemType, name, status, uom, value.
    QHash<int, QByteArray> roleNames() const override;

    // The tables of the last build, in order.
    const TableList &topLevelTables() const { return tables; }

protected:
    // Appends the tables of one bus address to `tables`.
    virtual void addBoardTables(int address);

    // Replaces the whole tree: `fill` adds the top-level tables, then the
    // tree model is built over them and its branches shown collapsed.
    template<typename Fill>
    void rebuildWith(Fill fill)
    {
        beginRebuild();
        releaseTree();
        {
            const ParameterInformationModels::LabelScope labels;
            fill();
        }
        installTree();
        endRebuild();
    }

    // A table made with this tree's data model, settings and parent.
    template<typename Table, typename... Indexes>
    QSharedPointer<Pelmora::BaseParameterModel> makeTable(const QString &name, Indexes... indexes)
    {
        // One heap block for the table and its count.
        return QSharedPointer<Table>::create(dataModel, settings, this, name, indexes...);
    }
    // Gives the table appended last `count` entry tables of its record,
    // named after `entryName` with the entry counted from 1.
    template<typename Entry>
    void addComponentTables(int recordIndex, int count, const char *entryName)
    {
        components.clear();
        components.reserve(count);
        // "name %1" as the name and the number, without parsing the
        // pattern for each entry.
        const QString pattern = QString::fromLatin1(entryName);
        const int at = pattern.indexOf(QLatin1String("%1"));
        Q_ASSERT(at >= 0);
        const QString prefix = pattern.left(at), suffix = pattern.mid(at + 2);
        for (int entry = 0; entry < count; ++entry)
            components.append(makeTable<Entry>(prefix + QString::number(entry + 1) + suffix, recordIndex, entry));
        TableList copy = components;
        tables.last()->setComponentList(copy);
    }
    // "name - 0xWORD" with the last word (the checksum) of a CT record.
    static QString checksumName(const QString &name, quint16 checksum);

    Model::DataModel *dataModel;  // not owned
    Pelmora::ISettings *settings; // not owned
    QSharedPointer<ParameterModelTreeStatic> treeModel;
    TableList tables;
    TableList components;

private:
    void releaseTree();
    void installTree();
};

// The two communication cards (items of the monitoring agent).
class MonAgentInfoModel : public DiagModelTree
{
    Q_OBJECT
public:
    MonAgentInfoModel(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();
};

// The enable records of boards 1 to 22.
class BoardEnabledModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    BoardEnabledModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();
};

// The status records of every named bus node, in address order.
class BoardCommunicationModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    BoardCommunicationModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();
};

class PbmUnitModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    PbmUnitModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

// Per PBM module a header named after its CT record's checksum, with the
// module's 102 CTs below it.
class PbmCTModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    PbmCTModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

// Per PBM module its side A, then side B panel, each with its 84 branches.
class PbmPanelModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    PbmPanelModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

class XfmUnitModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    XfmUnitModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

// Per transformer a header named after its CT record's checksum, with its
// five CTs below it.
class XfmCTModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    XfmCTModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

class SfmUnitModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    SfmUnitModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

// Per SFM module its panel with its 12 subfeeds.
class SfmPanelModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    SfmPanelModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

// Per SFM module a header named after its CT record's checksum, with the
// module's 66 CTs below it.
class SfmCTModelTree : public DiagModelTree
{
    Q_OBJECT
public:
    SfmCTModelTree(Model::DataModel *model, Pelmora::ISettings *settings, QObject *parent);
    void rebuild();

protected:
    void addBoardTables(int address) override;
};

} // namespace App
