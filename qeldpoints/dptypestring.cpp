/*
 * Stores the description of a text value and renders it as JSON; no text is checked against the
 * pattern, format or length here.
 */
#include "dptypestring.h"

#include "jsontemplate.h"

namespace qel {

DPTypeString::DPTypeString(QObject *parent)
    : DPTypeBase(parent)
{
}

DPTypeString::~DPTypeString() = default;

DPTypeString *DPTypeString::_init(const QString &defaultValue, const QString &charPattern,
                                  const QString &format, int maxLength)
{
    m_defaultValue = defaultValue;
    m_charPattern = charPattern;
    m_format = format;
    m_maxLength = maxLength;
    return this;
}

QVariant DPTypeString::getDefaultValue() const
{
    return m_defaultValue;
}

QString DPTypeString::toJson() const
{
    static const QString pattern = QStringLiteral(
        R"("type":"text", "default":"%1", "charSet":"%2", "format":"%3", "maxLen":%4)");
    // The three texts stand between quotes and need escaping: a pattern \d is written as \\d. The
    // length goes in as a bare number.
    return json::fill(pattern, {json::text(m_defaultValue), json::text(m_charPattern),
                                json::text(m_format), QString::number(m_maxLength)});
}

} // namespace qel
