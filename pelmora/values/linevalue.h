#pragma once

#include "value.h"

#include <QColor>

namespace Pelmora {

// A power line of a one-line diagram; its state is told by statusStr(),
// valueStr() stays empty.
class PELMORA_EXPORT LineValue : public Value
{
    Q_OBJECT
public:
    // Fixed underlying type: owners may store codes beyond the named ones.
    enum LineStatus : int {
        LineUnknown = -1,
        LineOff = 0,
        LineOutOfRange = 1,
        LineNormal = 2,
    };
    Q_ENUM(LineStatus)
    enum PowerFlow : int {
        FlowUnknown = -1,
        FlowNone,
        FlowForward,
        FlowReverse,
    };
    Q_ENUM(PowerFlow)

    LineValue(QObject *parent, unsigned int id, const QString &text);
    ~LineValue() override;

    unsigned int id() const { return m_id; }
    LineStatus status() const { return m_status; }
    PowerFlow flow() const { return m_flow; }
    QColor color() const { return m_color; }
    bool isVisible() const { return m_visible; }
    void setStatus(LineStatus status);
    void setFlow(PowerFlow flow);
    void setVisible(bool visible);

    virtual QString statusStr() const;

private:
    const unsigned int m_id;
    LineStatus m_status = LineUnknown;
    PowerFlow m_flow = FlowUnknown;
    QColor m_color;
    bool m_visible = true;
};

} // namespace Pelmora
