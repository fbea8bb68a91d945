#pragma once

#include "treedataitem2.h"

#include <QSharedPointer>

namespace Pelmora {

class BaseParameterModel;

// The node of one parameter table: shows its name and status.
class PELMORA_EXPORT ParameterModelTreeBranch : public TreeDataItem2
{
    Q_OBJECT
public:
    // Does not append itself to the parent.
    ParameterModelTreeBranch(ParameterModelTreeBranch *parent,
                             QSharedPointer<BaseParameterModel> table);
    ~ParameterModelTreeBranch() override;

    int columnCount() const override;
    QVariant data(int column, int role) const override;
    // 1 when the table shows a status, else 2.
    int type() const override;
    // Closing also closes every branch below.
    void setExpanded(bool expanded) override;

    QSharedPointer<BaseParameterModel> table() const { return m_table; }

public Q_SLOTS:
    void handleUpdate();

private:
    QSharedPointer<BaseParameterModel> m_table;
};

} // namespace Pelmora
