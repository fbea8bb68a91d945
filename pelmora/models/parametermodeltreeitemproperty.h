#pragma once

#include "treedataitem2.h"

namespace Pelmora {

class ParameterModelTreeBranch;
class Value;

// The leaf of one displayable value: shows its short name and its text.
class PELMORA_EXPORT ParameterModelTreeItemProperty : public TreeDataItem2
{
    Q_OBJECT
public:
    ParameterModelTreeItemProperty(ParameterModelTreeBranch *parent, Value *value);
    ~ParameterModelTreeItemProperty() override;

    int columnCount() const override;
    QVariant data(int column, int role) const override;
    int type() const override;

    Value *value() const { return m_value; }

public Q_SLOTS:
    void handleUpdate();

private:
    Value *m_value; // not owned: the table that lists it owns it
};

} // namespace Pelmora
