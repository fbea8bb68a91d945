#pragma once

#include <dummyitemmodel.h>
#include "isparepartspresenter.h"

namespace App {

// The unit lists no spare parts.
class SparePartsPresenter : public Pelmora::ISparePartsPresenter
{
    Q_OBJECT
public:
    SparePartsPresenter();
    ~SparePartsPresenter() override;

    QelModels::AbstractTableModel *sparePartsModel() override;

private:
    QelModels::DummyItemModel m_placeholder;
};

} // namespace App
