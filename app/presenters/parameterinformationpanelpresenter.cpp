/*
 * Chooses a table, column widths and a header height from the parameter selected at the moment of
 * the call. Nothing is remembered between calls, so a caller must ask again after the selection
 * changes.
 */
#include "parameterinformationpanelpresenter.h"

#include <istatuspanelpresenter.h>

namespace App {

namespace {
using Parameter = Pelmora::IStatusPanelPresenter::Parameter;
constexpr int TableHeaderHeight = 40;
} // namespace

ParameterInformationPanelPresenter::ParameterInformationPanelPresenter()
{
    resetModels();
}

ParameterInformationPanelPresenter::~ParameterInformationPanelPresenter() = default;

QelModels::AbstractTableModel *ParameterInformationPanelPresenter::model()
{
    const int p = parameter();
    // Kinds 0 to 17 index the slots, which hold null; 18 gives null too, while -1 or 19 ends at
    // the placeholder.
    if (p >= 0 && p < m_models.size())
        return m_models.at(p);
    // The custom parameter has no table either; anything beyond is not a
    // parameter and gets a table that shows nothing.
    if (p == ModelCount)
        return nullptr;
    return &m_placeholder;
}

QList<int> ParameterInformationPanelPresenter::sectionsSizes()
{
    switch (parameter()) {
    case Parameter::Bypass:
        return {160, 65, 65, 65, 30, -1};
    case Parameter::InputVoltage:
        return {130, 55, 55, 55, 57, 40, -1};
    case Parameter::Load:
        return {128, 55, 55, 55, 57, 40, -1};
    case Parameter::Environmental:
        return {170, 140, 30, -1};
    default:
        return {-1};
    }
}

int ParameterInformationPanelPresenter::headerHeight()
{
    // These are the kinds given several columns in sectionsSizes(); one added there needs a case
    // here, or its header gets height 0.
    switch (parameter()) {
    case Parameter::Bypass:
    case Parameter::InputVoltage:
    case Parameter::Load:
    case Parameter::Environmental:
        return TableHeaderHeight;
    default:
        return 0;
    }
}

QString ParameterInformationPanelPresenter::title()
{
    return {};
}

void ParameterInformationPanelPresenter::clearAll()
{
    resetModels();
}

void ParameterInformationPanelPresenter::initModels()
{
    resetModels();
}

void ParameterInformationPanelPresenter::resetModels()
{
    // The old pointers are dropped without a delete, because the slots do not own their tables.
    m_models = QVector<QelModels::AbstractTableModel *>(ModelCount, nullptr);
}

} // namespace App
