#include "valueqmltypes.h"

#include "doublevalue.h"
#include "iformatssettings.h"
#include "value.h"

#include <QtQml>

namespace Pelmora {

// Function-local statics give one registration per process, also when the
// first values are built on several threads.
void registerValueQmlType()
{
    static const int id = qmlRegisterUncreatableType<Value>("Pelmora", 1, 0, "Value", QString());
    Q_UNUSED(id)
}

void registerDoubleValueQmlType()
{
    static const int id =
        qmlRegisterUncreatableType<DoubleValue>("Pelmo", 1, 0, "DoubleValue", QString());
    Q_UNUSED(id)
}

void registerFormatsSettingsQmlType()
{
    static const int id = qmlRegisterUncreatableType<IFormatsSettings>(
        "Pelmora", 1, 0, "IFormatsSettings", QStringLiteral("Cannot Instantiate Settings Object"));
    Q_UNUSED(id)
}

void registerValueQmlTypes()
{
    registerValueQmlType();
    registerDoubleValueQmlType();
    registerFormatsSettingsQmlType();
}

} // namespace Pelmora
