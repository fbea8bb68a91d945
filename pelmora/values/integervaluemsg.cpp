/*
 * Turns the integer of the base class into one of a list of texts.
 */
#include "integervaluemsg.h"

namespace Pelmora {

IntegerValueMsg::IntegerValueMsg(QObject *parent, const QString &name, const QString &shortName,
                                 const NumericRange<int> &range)
    : IntegerValue(parent, name, shortName, range, QString())
{
}

IntegerValueMsg::~IntegerValueMsg() = default;

void IntegerValueMsg::setTexts(const QStringList &texts)
{
    // Taken before the list is replaced: changed() goes out only if the text on show differs.
    const QString shown = valueStr();
    m_texts = texts;
    if (valueStr() != shown)
        Q_EMIT changed();
}

QString IntegerValueMsg::valueStr() const
{
    const int v = value();
    // The list may be shorter than the range, so its size is checked too.
    if (v >= range().minimum && v <= range().maximum && v >= 0 && v < m_texts.size())
        return m_texts.at(v);
    return tr("<Unknown>");
}

} // namespace Pelmora
