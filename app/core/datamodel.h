#pragma once

#include <QObject>

namespace Pelmora {
class PresentationManager;
}

namespace Model {

// The program's model of the configured unit: the hub between the unit's
// settings, the global data store and the presenters.
class DataModel : public QObject
{
    Q_OBJECT
public:
    explicit DataModel(Pelmora::PresentationManager *presentationManager, QObject *parent = nullptr);
    ~DataModel() override;

    Pelmora::PresentationManager *presentationManager() const { return m_presentationManager; }

Q_SIGNALS:
    // A bus node's communication state changed.
    void commStateChanged(int node);

private:
    Pelmora::PresentationManager *m_presentationManager; // not owned
};

} // namespace Model
