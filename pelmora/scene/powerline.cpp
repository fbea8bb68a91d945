/*
 * Holds what the scene reads to paint a line. Each setter returns early on an equal value and
 * otherwise stores before it emits, so a handler reading back gets the new value. State has no
 * range check.
 */
#include "powerline.h"

namespace Pelmora {

PowerLine::PowerLine(QQuickItem *parent)
    : QQuickItem(parent)
{
}

PowerLine::~PowerLine() = default;

int PowerLine::state() const
{
    return m_state;
}

void PowerLine::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

bool PowerLine::powerFlow() const
{
    return m_powerFlow;
}

void PowerLine::setPowerFlow(bool flow)
{
    if (m_powerFlow == flow)
        return;
    m_powerFlow = flow;
    Q_EMIT powerFlowChanged();
}

bool PowerLine::forwardFlow() const
{
    return m_forwardFlow;
}

void PowerLine::setForwardFlow(bool forward)
{
    if (m_forwardFlow == forward)
        return;
    m_forwardFlow = forward;
    Q_EMIT forwardFlowChanged();
}

} // namespace Pelmora
