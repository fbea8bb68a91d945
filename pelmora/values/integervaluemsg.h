#pragma once

#include "integervalue.h"

#include <QStringList>

namespace Pelmora {

// An integer shown as one text per value.
class PELMORA_EXPORT IntegerValueMsg : public IntegerValue
{
    Q_OBJECT
public:
    IntegerValueMsg(QObject *parent, const QString &name, const QString &shortName,
                    const NumericRange<int> &range);
    ~IntegerValueMsg() override;

    QString valueStr() const override;

    // texts[v] is the text of the value v (the value itself is the
    // position, not its distance from the minimum). Set by the owner, again
    // with each language; a text shown that changes is announced.
    const QStringList &texts() const { return m_texts; }
    void setTexts(const QStringList &texts);

private:
    QStringList m_texts;
};

} // namespace Pelmora
