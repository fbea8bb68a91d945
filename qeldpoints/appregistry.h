#pragma once

#include "namespaceable.h"
#include "qeldpoints_export.h"

namespace qel {

// Root under which an application keeps its application-wide named objects.
class QELDPOINTS_EXPORT AppRegistry : public Namespaceable
{
    Q_OBJECT
public:
    // Name under which an application registers its measurement registry.
    static const QString measurementRegistryName;

    explicit AppRegistry(QObject *parent = nullptr);
    ~AppRegistry() override;
};

} // namespace qel
