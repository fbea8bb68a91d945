#pragma once

#include <dummyitemmodel.h>
#include "icomponentspresenter.h"

namespace App {

// The unit lists no components: empty tables, no comment, and a selection
// that changes nothing else.
class ComponentsPresenter : public Pelmora::IComponentsPresenter
{
    Q_OBJECT
public:
    ComponentsPresenter();
    ~ComponentsPresenter() override;

    void handleLanguageChanged() override;

    QAbstractItemModel *componentListModel() override;
    QAbstractItemModel *componentDetailsModel() override;
    QString comment() const override;
    void setComment(const QString &comment) override;

    Q_INVOKABLE int currentIndex();
    Q_INVOKABLE void changeSelectedComponentId(int index);

public Q_SLOTS:
    void onSelectedComponentIdChanged();

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
