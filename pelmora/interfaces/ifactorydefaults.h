/*
 * Keeps the selected row of the factory defaults list, while a derived class supplies the list
 * model and the panel URL. The URL shares the selection's change signal, so choosing another row
 * makes a bound view ask item() again.
 */
#pragma once

#include "ipresenter.h"

#include <QUrl>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

// Presenter of the factory defaults screen.
class PELMORA_EXPORT IFactoryDefaults : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *items READ items CONSTANT)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(QUrl item READ item NOTIFY selectedItemChanged)
public:
    IFactoryDefaults();
    ~IFactoryDefaults() override;

    virtual QAbstractItemModel *items() = 0;
    // The panel of the selected item.
    virtual QUrl item() = 0;

    int selectedItem() const { return m_selectedItem; }
    void setSelectedItem(int item);

Q_SIGNALS:
    void selectedItemChanged();

private:
    int m_selectedItem = 0;
};

} // namespace Pelmora
