#pragma once

#include <dummyitemmodel.h>
#include "ifactorydefaults.h"

namespace App {

// The unit's defaults are restored through its configuration; this screen
// lists nothing.
class FactoryDefaults : public Pelmora::IFactoryDefaults
{
    Q_OBJECT
public:
    FactoryDefaults();
    ~FactoryDefaults() override;

    QAbstractItemModel *items() override;
    QUrl item() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
