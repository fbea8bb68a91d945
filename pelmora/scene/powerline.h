#pragma once

#include "pelmora_export.h"

#include <QQuickItem>

namespace Pelmora {

// One line of a one-line diagram. It draws nothing itself: the OneLineScene
// above it paints every enabled line from its "points" property, which the
// QML wrapper declares (a JavaScript array of points in scene coordinates).
class PELMORA_EXPORT PowerLine : public QQuickItem
{
    Q_OBJECT
    // One of IOneLinePresenter::PowerLineState; picks the line and flow colours.
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool powerFlow READ powerFlow WRITE setPowerFlow NOTIFY powerFlowChanged)
    Q_PROPERTY(bool forwardFlow READ forwardFlow WRITE setForwardFlow NOTIFY forwardFlowChanged)
public:
    explicit PowerLine(QQuickItem *parent = nullptr);
    ~PowerLine() override;

    int state() const;
    void setState(int state);
    bool powerFlow() const;
    void setPowerFlow(bool flow);
    bool forwardFlow() const;
    void setForwardFlow(bool forward);

Q_SIGNALS:
    void stateChanged();
    void powerFlowChanged();
    void forwardFlowChanged();
    // Asks the line's QML to compute its points again.
    void updatePoints();

private:
    int m_state = 0;
    bool m_powerFlow = false;
    bool m_forwardFlow = true;
};

} // namespace Pelmora
