/*
 * Keeps a 64-bit default time with its epoch; the JSON gives the epoch as a number and leaves the
 * default out.
 */
#include "dptypetime.h"

#include "jsontemplate.h"

#include <limits>

namespace qel {

DPTypeTime::DPTypeTime(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeTime::~DPTypeTime() = default;

DPTypeTime *DPTypeTime::_init(qint64 defaultValue, Epoch epoch)
{
    m_defaultValue = defaultValue;
    m_epoch = epoch;
    return this;
}

QVariant DPTypeTime::getDefaultValue() const
{
    // An int while it fits, as the other value types give.
    if (m_defaultValue >= std::numeric_limits<int>::min()
        && m_defaultValue <= std::numeric_limits<int>::max())
        return int(m_defaultValue);
    // Reached from 2147483648 upward and below -2147483648, so callers must expect either integer
    // type in the QVariant.
    return m_defaultValue;
}

QString DPTypeTime::toJson() const
{
    static const QString pattern = QStringLiteral(R"("type":"time", "epoch":%1)");
    return json::fill(pattern, {QString::number(int(m_epoch))});
}

} // namespace qel
