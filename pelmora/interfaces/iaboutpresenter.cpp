/*
 * Registers the presenter type on construction, answers a language change by emitting change
 * signals without comparing values, and gives an empty default for the column widths.
 */
#include "iaboutpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IAboutPresenter::IAboutPresenter()
{
    registerPresenterType<IAboutPresenter>("IAboutPresenter");
}

IAboutPresenter::~IAboutPresenter() = default;

void IAboutPresenter::handleLanguageChanged()
{
    Q_EMIT serialNumberChanged();
    Q_EMIT modelChanged();
    Q_EMIT modelNumberChanged();
    Q_EMIT legalNoticesChanged();
}

QList<int> IAboutPresenter::sectionsSize() const
{
    return {};
}

} // namespace Pelmora
