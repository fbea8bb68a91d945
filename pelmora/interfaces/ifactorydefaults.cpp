/*
 * Registers the presenter type and stores the selected row, emitting selectedItemChanged() only
 * when the row really changes.
 */
#include "ifactorydefaults.h"

#include "presenterregistration.h"

namespace Pelmora {

IFactoryDefaults::IFactoryDefaults()
{
    registerPresenterType<IFactoryDefaults>("IFactoryDefaults");
}

IFactoryDefaults::~IFactoryDefaults() = default;

void IFactoryDefaults::setSelectedItem(int item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    Q_EMIT selectedItemChanged();
}

} // namespace Pelmora
