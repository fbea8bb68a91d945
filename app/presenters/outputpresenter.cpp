/*
 * Answers each output query with an empty value and each export with false, without looking at the
 * arguments.
 */
#include "outputpresenter.h"

namespace App {

OutputPresenter::OutputPresenter() = default;

OutputPresenter::~OutputPresenter() = default;

QUrl OutputPresenter::currentVoltageGraphImage()
{
    return {};
}

QStringList OutputPresenter::exportFormats()
{
    return {};
}

bool OutputPresenter::exportFile(const QString &, const QString &, const QString &)
{
    return false;
}

} // namespace App
