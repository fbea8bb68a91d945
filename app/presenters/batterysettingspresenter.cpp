/*
 * Answers the battery settings interface for a unit without a battery. Only two answers have
 * content: the panel chosen for the selected setting and the list of identification fields on the
 * basic panel. The remaining getters return constants and the setters drop their argument, so a
 * value set here is never read back.
 */
#include "batterysettingspresenter.h"

#include "isettings.h"

namespace App {

BatterySettingsPresenter::BatterySettingsPresenter(Pelmora::ISettings &settings)
    : IBatterySettingsPresenter(settings)
{
}

BatterySettingsPresenter::~BatterySettingsPresenter() = default;

void BatterySettingsPresenter::init()
{
    // The language handling inherited from the base is all the preparation needed, as this class
    // holds no state besides the placeholder.
    handleLanguageChanged();
}

QelModels::AbstractTableModel *BatterySettingsPresenter::settingsListModel()
{
    return &m_placeholder;
}

QUrl BatterySettingsPresenter::selectedSettingsPanel()
{
    // The selection is kept by the base. Settings 0, 3 and 4 have panels of their own; any other
    // number, for example 1 or -1, shows the empty panel, so the view has a page to load in each
    // case.
    switch (selectedSetting()) {
    case 0:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/BasicSettingsPanel.qml"));
    case 3:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/EndOfDischargeSettings.qml"));
    case 4:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/EndOfDischargeGraph.qml"));
    default:
        return QUrl(QStringLiteral("qrc:/Pelmora/Panels/EmptyPanel.qml"));
    }
}

QString BatterySettingsPresenter::serial()
{
    return {};
}

QString BatterySettingsPresenter::model()
{
    return {};
}

QString BatterySettingsPresenter::manufacturer()
{
    return {};
}

// The identification is not kept here: serial() is still empty after this call, and the same goes
// for the model and the manufacturer.
void BatterySettingsPresenter::setSerial(const QString &) {}

void BatterySettingsPresenter::setModel(const QString &) {}

void BatterySettingsPresenter::setManufacturer(const QString &) {}

QVariantList BatterySettingsPresenter::basicSettingsFields()
{
    using S = Pelmora::ISettings;
    // These are setting ids, not values, cast to int so that each goes into the list as a plain
    // number.
    return {static_cast<int>(S::BatteryManufacturer), static_cast<int>(S::BatteryModel),
            static_cast<int>(S::BatterySerialNumber), static_cast<int>(S::BatteryCellNumber),
            static_cast<int>(S::BatteryType)};
}

QVariantList BatterySettingsPresenter::autoBatteryTestSettingsFields()
{
    return {};
}

QVariantList BatterySettingsPresenter::manualBatteryTestSettingsFields()
{
    return {};
}

QVariantList BatterySettingsPresenter::equalizeChargeSettingsFields()
{
    return {};
}

QVariantList BatterySettingsPresenter::lowBatteryWarningSettingsFields()
{
    return {};
}

QVariantList BatterySettingsPresenter::batteryTempDisconnectSettingsFields()
{
    return {};
}

int BatterySettingsPresenter::breakerPointsCount()
{
    // With a count of 0 no index is valid, so the getters below do not look at theirs and return
    // 0.
    return 0;
}

void BatterySettingsPresenter::setVoltageForBreakerPoint(int, int) {}

void BatterySettingsPresenter::setRunTimeForBreakerPoint(int, int) {}

int BatterySettingsPresenter::getVoltageForBreakerPoint(int)
{
    return 0;
}

int BatterySettingsPresenter::getRunTimeForBreakerPoint(int)
{
    return 0;
}

bool BatterySettingsPresenter::autoScalePreffered()
{
    // Stays true whatever the setter is given.
    return true;
}

void BatterySettingsPresenter::setAutoScalePreffered(bool) {}

double BatterySettingsPresenter::topYBound()
{
    // The four bounds and the four limits further down are all 0.0, so the graph's range has no
    // extent; code that scales by top minus bottom would divide by zero.
    return 0.0;
}

double BatterySettingsPresenter::bottomYBound()
{
    return 0.0;
}

double BatterySettingsPresenter::leftXBound()
{
    return 0.0;
}

double BatterySettingsPresenter::rightXBound()
{
    return 0.0;
}

// The bounds cannot be moved; the getters keep returning 0.0.
void BatterySettingsPresenter::setTopYBound(double) {}

void BatterySettingsPresenter::setBottomYBound(double) {}

void BatterySettingsPresenter::setLeftXBound(double) {}

void BatterySettingsPresenter::setRightXBound(double) {}

double BatterySettingsPresenter::maxYBound()
{
    return 0.0;
}

double BatterySettingsPresenter::minYBound()
{
    return 0.0;
}

double BatterySettingsPresenter::maxXBound()
{
    return 0.0;
}

double BatterySettingsPresenter::minXBound()
{
    return 0.0;
}

} // namespace App
