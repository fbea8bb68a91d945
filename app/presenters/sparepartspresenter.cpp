/*
 * Hands out a pointer to a placeholder member, valid only while the presenter lives.
 */
#include "sparepartspresenter.h"

namespace App {

SparePartsPresenter::SparePartsPresenter() = default;

SparePartsPresenter::~SparePartsPresenter() = default;

QelModels::AbstractTableModel *SparePartsPresenter::sparePartsModel()
{
    return &m_placeholder;
}

} // namespace App
