/*
 * Reads the values of one settings group and turns them into option positions or checked numbers.
 * Absent values are passed over silently, while unacceptable ones yield nothing and add a
 * translated line to the caller's list. The source and that list are held by reference and
 * pointer, so both must outlive this object, and the list must not be null.
 */
#include "restoredgroup.h"

#include "isettings.h"

#include <QCoreApplication>

namespace Pelmora {

RestoredGroup::RestoredGroup(const ISettings &source, const QString &group, QStringList *notTaken)
    : m_source(source)
    , m_group(group)
    , m_notTaken(notTaken)
{
}

QVariant RestoredGroup::value(const QString &key) const
{
    return m_source.getValue(m_group, key);
}

std::optional<int> RestoredGroup::option(const QString &key, const QStringList &options) const
{
    const QVariant text = value(key);
    if (!text.isValid())
        return std::nullopt;
    // The match is exact, including case: with options "Off" and "On", "On" gives 1 and "on" is
    // refused.
    const int index = options.indexOf(text.toString());
    if (index < 0) {
        refuse(key, text);
        return std::nullopt;
    }
    return index;
}

std::optional<int> RestoredGroup::number(const QString &key, const std::function<bool(int)> &accepted) const
{
    const QVariant text = value(key);
    if (!text.isValid())
        return std::nullopt;
    bool isNumber = false;
    const int number = text.toString().toInt(&isNumber);
    // The order matters: toInt() gives 0 for text such as "abc", and accepted must not judge that
    // 0.
    if (!isNumber || !accepted(number)) {
        refuse(key, text);
        return std::nullopt;
    }
    return number;
}

void RestoredGroup::refuse(const QString &key, const QVariant &value) const
{
    m_notTaken->append(QCoreApplication::translate("Pelmora::RestoredGroup", "%1 %2: \"%3\" is not a value this unit takes")
                           .arg(m_group, key, value.toString()));
}

void RestoredGroup::refuseChanges(const QVariantMap &shown) const
{
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QVariant text = value(it.key());
        // Compared as text, so a shown number 5 equals a stored "5".
        if (!text.isValid() || text.toString() == it.value().toString())
            continue;
        m_notTaken->append(QCoreApplication::translate("Pelmora::RestoredGroup",
                                                       "%1 %2: \"%3\" not taken: the user may not change it")
                                   .arg(m_group, it.key(), text.toString()));
    }
}

} // namespace Pelmora
