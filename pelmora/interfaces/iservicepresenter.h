/*
 * Declares the abstract interface of service mode. The base keeps the selected and the active item
 * number; a derived class supplies the models and the title and URL. Because the two numbers are
 * separate, selecting another item leaves the active one as it is.
 */
#pragma once

#include "ipresenter.h"

#include <QString>
#include <QUrl>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

// Presenter of service mode; its items are the service operations.
class PELMORA_EXPORT IServicePresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *items READ items CONSTANT)
    Q_PROPERTY(QUrl item READ item NOTIFY selectedItemChanged)
    Q_PROPERTY(int selectedItem READ selectedItem WRITE setSelectedItem NOTIFY selectedItemChanged)
    Q_PROPERTY(int activeItem READ activeItem WRITE setActiveItem NOTIFY activeItemChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectedItemChanged)
    Q_PROPERTY(QAbstractItemModel *upsState READ upsState CONSTANT)
public:
    IServicePresenter();
    ~IServicePresenter() override;

    virtual int selectedItem() const;
    virtual void setSelectedItem(int item);
    virtual int activeItem() const;
    // -1 while no service operation runs.
    virtual void setActiveItem(int item);
    // title and item are announced through selectedItemChanged(), so a binding misses a change
    // that comes without that signal.
    virtual QString title() const = 0;
    virtual QUrl item() const = 0;
    virtual QAbstractItemModel *items() const = 0;
    virtual QAbstractItemModel *upsState() const = 0;

Q_SIGNALS:
    void selectedItemChanged();
    void activeItemChanged();

private:
    int m_selectedItem = 0;
    int m_activeItem = -1;
};

} // namespace Pelmora
