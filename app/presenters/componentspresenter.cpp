/*
 * Answers component queries with fixed empty values, while a change of selection still passes
 * through to the comment's change signal.
 */
#include "componentspresenter.h"

namespace App {

ComponentsPresenter::ComponentsPresenter()
{
    // The comment shown belongs to the selected component.
    connect(this, &ComponentsPresenter::selectedComponentIdChanged, this,
            &ComponentsPresenter::onSelectedComponentIdChanged);
    // Signal to signal, connected second: Qt calls receivers in connection order, so the slot has
    // run before listeners hear of the comment.
    connect(this, &ComponentsPresenter::selectedComponentIdChanged, this, &ComponentsPresenter::commentChanged);
}

ComponentsPresenter::~ComponentsPresenter() = default;

void ComponentsPresenter::handleLanguageChanged() {}

QAbstractItemModel *ComponentsPresenter::componentListModel()
{
    return &m_placeholder;
}

QAbstractItemModel *ComponentsPresenter::componentDetailsModel()
{
    // The same object as the component list, owned by the presenter.
    return &m_placeholder;
}

QString ComponentsPresenter::comment() const
{
    return {};
}

void ComponentsPresenter::setComment(const QString &) {}

int ComponentsPresenter::currentIndex()
{
    return 0;
}

void ComponentsPresenter::changeSelectedComponentId(int) {}

void ComponentsPresenter::onSelectedComponentIdChanged() {}

} // namespace App
