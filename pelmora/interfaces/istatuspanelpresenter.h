/*
 * Declares the contract between the status panel's QML and the program. A derived class must
 * supply the two table models, the operation mode title and the readings, while the title, button
 * row and section sizes have default versions that can be overridden. Button changes come in
 * through setParameterButton and removeStatusControl. The single signal parameterButtonsChanged
 * serves the available buttons, the chosen buttons and the status control's visibility, so one
 * emission makes QML read all three again.
 */
#pragma once

#include "abstracttablemodel.h"
#include "ipresenter.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

namespace Pelmora {

class ISettings;

// Presenter of the status panel: title, status list, operation mode and the
// row of parameter buttons, whose choice and order are kept in the settings.
class PELMORA_EXPORT IStatusPanelPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(bool customTitle READ customTitle NOTIFY customTitleChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *statusListModel READ statusListModel CONSTANT)
    Q_PROPERTY(QVariantList availableParameterButtons READ availableParameterButtons NOTIFY parameterButtonsChanged)
    Q_PROPERTY(QVariantList parameterButtons READ parameterButtons NOTIFY parameterButtonsChanged)
    Q_PROPERTY(bool isStatusControlVisible READ isStatusControlVisible NOTIFY parameterButtonsChanged)
    Q_PROPERTY(QString operationModeTitle READ operationModeTitle NOTIFY operationModeTitleChanged)
    Q_PROPERTY(QelModels::AbstractTableModel *operationModeInformation READ operationModeInformation CONSTANT)
    Q_PROPERTY(QList<int> sectionSizes READ sectionSizes WRITE setSectionSizes NOTIFY sectionSizesChanged)
    Q_PROPERTY(QUrl graphicQml READ graphicQml NOTIFY graphicQmlChanged)
    Q_PROPERTY(bool textSupported READ textSupported NOTIFY textSupportedChanged)
public:
    // Values are implicit and consecutive: StatusControl is 1, ApparentPower 2, Environmental 17
    // and CUSTOM_PARAMETER 18. A name inserted in the middle renumbers all that follow, which
    // matters wherever the numbers themselves are kept.
    enum Parameter {
        NoParameter = 0,
        StatusControl,
        ApparentPower,
        BatteryCharge,
        Bypass,
        Current,
        Efficiency,
        Frequency,
        InputVoltage,
        Load,
        OutputVoltage,
        PhaseBalance,
        PowerFactor,
        Temperature,
        Remaining,
        Voltage,
        Energy,
        Environmental,
        CUSTOM_PARAMETER
    };
    Q_ENUM(Parameter)

    enum DataStatus { Green = 0, Yellow, Red };
    Q_ENUM(DataStatus)

    explicit IStatusPanelPresenter(ISettings &settings);
    ~IStatusPanelPresenter() override;

    virtual bool customTitle() const;
    virtual QString title() const;
    // Bound as a CONSTANT property, so QML does not expect the pointer to change; new content has
    // to reach the view through the model's own signals.
    virtual QelModels::AbstractTableModel *statusListModel() = 0;
    virtual QList<Parameter> supportedParameterButtons() const;
    // A list of variants, unlike the typed list above, because QML reads it as a property.
    virtual QVariantList availableParameterButtons() const;
    virtual QVariantList parameterButtons() const;
    virtual bool isStatusControlVisible() const;
    virtual QString operationModeTitle() const = 0;
    virtual QelModels::AbstractTableModel *operationModeInformation() = 0;
    virtual QList<int> sectionSizes() const;
    virtual void setSectionSizes(const QList<int> &sizes);
    virtual QUrl graphicQml() const;
    virtual bool textSupported() const;

    // The stored button list, empty slots included.
    QList<Parameter> buttonList() const { return m_buttons; }

public Q_SLOTS:
    // The reading shown under a button.
    virtual QVariant parameterReading(Pelmora::IStatusPanelPresenter::Parameter parameter) = 0;
    // The enum is written with its full scope because moc records signatures as text, and
    // string-based connections and QML look the type up by that text.
    virtual void setParameterButton(int index, Pelmora::IStatusPanelPresenter::Parameter button);
    virtual void removeStatusControl();
    // Follows the components supported by the shell presenter that sent the
    // signal; does nothing when called directly.
    virtual void onSupportedComponentsChanged();
    void init() override;

public:
    void handleLanguageChanged() override;

Q_SIGNALS:
    void titleChanged();
    void customTitleChanged();
    void parameterButtonsChanged();
    // No property names this as its NOTIFY signal; parameterReading is a call, so QML has to
    // listen for this to know when to call it again.
    void readingsChanged();
    void operationModeTitleChanged();
    void sectionSizesChanged();
    void graphicQmlChanged();
    void textSupportedChanged();

protected:
    // Held by reference, so the settings must outlive the presenter.
    ISettings &m_settings;

private:
    void save();
    // Whether the user may change the buttons; a refusal is logged.
    bool mayChange() const;
    void hideStatusControl();

    QList<Parameter> m_buttons;
    QList<Parameter> m_supported;
    bool m_statusControlVisible = true;
    QList<int> m_sectionSizes;
};

} // namespace Pelmora
