/*
 * Holds the unit and item selection of the one-line diagram and supplies neutral defaults for a
 * derived presenter.
 */
#include "ionelinepresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IOneLinePresenter::IOneLinePresenter()
{
    registerPresenterType<IOneLinePresenter>("IOneLinePresenter");
}

IOneLinePresenter::~IOneLinePresenter() = default;

QUrl IOneLinePresenter::getOneLineQml(const QString &)
{
    return {};
}

QList<QString> IOneLinePresenter::cachedOneLineUnits()
{
    return {};
}

int IOneLinePresenter::powerLineAnimationRate() const
{
    return 75;
}

void IOneLinePresenter::setPowerLineAnimationRate(int) {}

bool IOneLinePresenter::isSystemDisplayed() const
{
    return true;
}

void IOneLinePresenter::setSelectedItemId(const QVariant &id)
{
    if (id == m_selectedItemId)
        return;
    m_selectedItemId = id;
    Q_EMIT selectedItemIdChanged();
}

void IOneLinePresenter::setSelectedUnitId(const QVariant &id)
{
    if (id == m_selectedUnitId)
        return;
    // Saved before the overwrite below: going from unit A to B leaves A as the last one.
    m_lastSelectedUnitId = m_selectedUnitId;
    Q_EMIT lastSelectedUinitIdChanged();
    // Drops the item while the old unit is still current; with no item selected the setter returns
    // early and emits nothing.
    setSelectedItemId(QVariant());
    m_selectedUnitId = id;
    Q_EMIT selectedUnitIdChanged();
    Q_EMIT unitNameChanged();
}

} // namespace Pelmora
