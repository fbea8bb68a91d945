/*
 * Turns text into a QVariant that fits a point's type by testing the type object against the known
 * DPType classes in turn. The first class that matches decides the result, either a parsed value
 * or an invalid QVariant. A type that matches none of them, such as an event, gets its text back.
 */
#include "checkdpointtype.h"

#include "dpointdef.h"
#include "dpointobject.h"
#include "dptypeenum.h"
#include "dptypeipv4.h"
#include "dptypenumber.h"
#include "dptypereal.h"
#include "dptypestring.h"
#include "dptypetime.h"

#include <QLocale>

namespace qel {

QVariant checkDPointType(QVariant value, const DPointObject &point)
{
    const DPointDef *def = point.dpointDef();
    const DPTypeBase *type = def ? def->type() : nullptr;
    if (!type || value.userType() != QMetaType::QString || qobject_cast<const DPTypeString *>(type))
        return value;

    const QString text = value.toString();
    const QLocale locale;
    bool ok = false;
    if (qobject_cast<const DPTypeNumber *>(type)) {
        const int number = locale.toInt(text, &ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (qobject_cast<const DPTypeReal *>(type)) {
        const double number = locale.toDouble(text, &ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (const auto *enumType = qobject_cast<const DPTypeEnum *>(type)) {
        // Labels match in either case. The hash has no fixed order, so of two labels that differ
        // only in case either may win.
        const QString lower = text.toLower();
        const QHash<int, QString> &values = enumType->values();
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().toLower() == lower)
                return it.key();
        }
        return QVariant();
    }
    if (qobject_cast<const DPTypeIPv4 *>(type)) {
        const QString address = DPTypeIPv4::normalizedAddress(text);
        return address.isNull() ? QVariant() : QVariant(address);
    }
    if (qobject_cast<const DPTypeTime *>(type)) {
        const uint number = locale.toUInt(text, &ok);
        return ok ? QVariant(number) : QVariant();
    }
    return value;
}

} // namespace qel
