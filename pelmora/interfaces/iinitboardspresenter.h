#pragma once

#include "ipresenter.h"

#include <QStringList>
#include <QVariant>

namespace Pelmora {

class PresentationManager;

// Presenter of the board-initialisation screen. Row 0 of the board table is
// the display board, which the library handles itself.
class PELMORA_EXPORT IInitBoardsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QStringList initBoardTypes READ initBoardTypes NOTIFY selectedItemChanged)
    Q_PROPERTY(QString initConfirmMessage READ initConfirmMessage CONSTANT)
public:
    explicit IInitBoardsPresenter(PresentationManager &manager);
    ~IInitBoardsPresenter() override;

    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    // Position in initBoardTypes() of the operation under which initType is
    // shown; invalid for none.
    Q_INVOKABLE virtual QVariant parentType(const QString &initType);
    virtual QStringList initBoardTypes() const;
    virtual QString initConfirmMessage() const;

Q_SIGNALS:
    void selectedItemChanged();
    void boardListChanged();
    void initializationComplete();

protected:
    PresentationManager &m_manager; // not owned

private:
    int m_selectedItem = 0;
};

} // namespace Pelmora
