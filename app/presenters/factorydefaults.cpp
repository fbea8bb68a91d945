/*
 * Hands out a placeholder it owns as the list, and an empty URL.
 */
#include "factorydefaults.h"

namespace App {

FactoryDefaults::FactoryDefaults() = default;

FactoryDefaults::~FactoryDefaults() = default;

QAbstractItemModel *FactoryDefaults::items()
{
    return &m_placeholder;
}

QUrl FactoryDefaults::item()
{
    return {};
}

} // namespace App
