#include "integervaluemsg.h"

namespace Pelmora {

IntegerValueMsg::IntegerValueMsg(QObject *parent, const QString &name, const QString &shortName,
                                 const NumericRange<int> &range)
    : IntegerValue(parent, name, shortName, range, QString())
{
}

IntegerValueMsg::~IntegerValueMsg() = default;

QString IntegerValueMsg::valueStr() const
{
    const int v = value();
    if (v >= range().minimum && v <= range().maximum && v >= 0 && v < texts.size())
        return texts.at(v);
    return tr("<Unknown>");
}

} // namespace Pelmora
