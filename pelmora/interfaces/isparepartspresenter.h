/*
 * Abstract presenter that hands QML one table model; the property is CONSTANT, so QML expects the
 * same pointer throughout the presenter's life.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

namespace Pelmora {

// Presenter of the spare parts screen.
class PELMORA_EXPORT ISparePartsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QelModels::AbstractTableModel *sparePartsModel READ sparePartsModel CONSTANT)
public:
    ISparePartsPresenter();
    ~ISparePartsPresenter() override;

    virtual QelModels::AbstractTableModel *sparePartsModel() = 0;
};

} // namespace Pelmora
