/*
 * Supplies defaults that do nothing, so a presenter overrides only what it needs; the default
 * export reports success and lets the export continue.
 */
#include "ipresenter.h"

namespace Pelmora {

IPresenter::~IPresenter() = default;

void IPresenter::init() {}

void IPresenter::handleLanguageChanged() {}

QString IPresenter::customLabelGroup() const
{
    return {};
}

bool IPresenter::exportSettings(QSettings &)
{
    return true;
}

void IPresenter::restoreSettings(const ISettings &, QStringList *, bool) {}

} // namespace Pelmora
