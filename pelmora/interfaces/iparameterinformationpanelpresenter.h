#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QString>

namespace Pelmora {

// Presenter of the information table of one status parameter.
class PELMORA_EXPORT IParameterInformationPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(int parameter READ parameter WRITE setParameter NOTIFY parameterChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *model READ model NOTIFY parameterChanged)
    Q_PROPERTY(QList<int> sectionsSizes READ sectionsSizes NOTIFY parameterChanged)
    Q_PROPERTY(int headerHeight READ headerHeight NOTIFY parameterChanged)
    Q_PROPERTY(QString title READ title NOTIFY parameterChanged)
public:
    IParameterInformationPanelPresenter();
    ~IParameterInformationPanelPresenter() override;

    // The table, column widths, header height and title of the selected
    // parameter.
    virtual QelModels::AbstractTableModel *model() = 0;
    virtual QList<int> sectionsSizes() = 0;
    virtual int headerHeight() = 0;
    virtual QString title() = 0;

    // The selected parameter kind (an IStatusPanelPresenter::Parameter value).
    int parameter() const { return m_parameter; }
    Q_INVOKABLE void setParameter(int parameter);

Q_SIGNALS:
    void parameterChanged();

private:
    int m_parameter = 0;
};

} // namespace Pelmora
