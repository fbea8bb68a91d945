#pragma once

// Another value of a property's type, for the tests that write every
// writable property of the presentation. Header only.

#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

// Another value than `value`; an invalid one for a type this does not
// drive.
inline QVariant anotherValue(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        for (int k = 0; k < e.keyCount(); ++k) {
            if (e.value(k) != value.toInt())
                return e.value(k);
        }
        return {};
    }
    switch (property.userType()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Int:
        return value.toInt() + 1;
    case QMetaType::Double:
        return value.toDouble() + 1;
    case QMetaType::QString:
        return value.toString() + QStringLiteral("1");
    case QMetaType::QVariant:
        return value.canConvert<int>() ? QVariant(value.toInt() + 1) : QVariant();
    default:
        return {};
    }
}
