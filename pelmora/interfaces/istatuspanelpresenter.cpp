/*
 * Keeps the ordered list of parameter buttons on the status panel, together with whether the
 * status control is shown beside them. init() fills the supported parameters and restores both
 * from the settings. User changes pass mayChange(), are written by save() and announced with
 * parameterButtonsChanged. The visible and the still available buttons are computed from that
 * state on each call. When the shell reports other supported components,
 * onSupportedComponentsChanged() adjusts the supported list and may hide or show the status
 * control without asking for permission.
 */
#include "istatuspanelpresenter.h"

#include "ishellpresenter.h"
#include "isettings.h"
#include "presenterregistration.h"

#include <QMetaEnum>

namespace Pelmora {

namespace {
// The status control takes up room, so fewer parameter buttons fit while it is visible.
const int buttonsBesideStatusControl = 4;
const int buttonsWithoutStatusControl = 12;
} // namespace

IStatusPanelPresenter::IStatusPanelPresenter(ISettings &settings)
    : m_settings(settings)
{
    registerPresenterType<IStatusPanelPresenter>("IStatusPanelPresenter");
}

IStatusPanelPresenter::~IStatusPanelPresenter() = default;

bool IStatusPanelPresenter::customTitle() const
{
    return false;
}

QString IStatusPanelPresenter::title() const
{
    return {};
}

QList<IStatusPanelPresenter::Parameter> IStatusPanelPresenter::supportedParameterButtons() const
{
    return m_supported;
}

// Lists what can still be chosen: the supported parameters that have no button yet.
QVariantList IStatusPanelPresenter::availableParameterButtons() const
{
    QVariantList available;
    for (Parameter parameter : supportedParameterButtons()) {
        if (!m_buttons.contains(parameter))
            available.append(int(parameter));
    }
    // Whether the status control is in use is told by its flag, not by m_buttons, so it is handled
    // apart: taken out while visible, and otherwise added unless the supported list already
    // brought it.
    const QVariant statusControl{int(StatusControl)};
    if (m_statusControlVisible)
        available.removeAll(statusControl);
    else if (!available.contains(statusControl))
        available.append(statusControl);
    return available;
}

// Gives the buttons to draw, cut to the room there is. While there is room left, a closing
// NoParameter entry marks the free place: three buttons beside the status control give four
// entries, four give just those four.
QVariantList IStatusPanelPresenter::parameterButtons() const
{
    const int shown = m_statusControlVisible ? buttonsBesideStatusControl : buttonsWithoutStatusControl;
    QVariantList buttons;
    for (int i = 0; i < m_buttons.size() && i < shown; ++i)
        buttons.append(int(m_buttons.at(i)));
    if (buttons.size() < shown && (buttons.isEmpty() || buttons.constLast() != int(NoParameter)))
        buttons.append(int(NoParameter));
    return buttons;
}

bool IStatusPanelPresenter::isStatusControlVisible() const
{
    return m_statusControlVisible;
}

QList<int> IStatusPanelPresenter::sectionSizes() const
{
    return m_sectionSizes;
}

void IStatusPanelPresenter::setSectionSizes(const QList<int> &sizes)
{
    m_sectionSizes = sizes;
}

QUrl IStatusPanelPresenter::graphicQml() const
{
    return {};
}

bool IStatusPanelPresenter::textSupported() const
{
    return true;
}

bool IStatusPanelPresenter::mayChange() const
{
    return m_settings.operationAllowed(IShellPresenter::ChangeLayout, QStringLiteral("the parameter buttons"));
}

// The index refers to a position in m_buttons, except for StatusControl, where it is ignored.
void IStatusPanelPresenter::setParameterButton(int index, Parameter button)
{
    if (!mayChange())
        return;
    if (button == StatusControl) {
        m_statusControlVisible = true;
        // Buttons beyond the fourth are dropped from the list and from the settings, so hiding the
        // status control later doesn't bring them back. With seven buttons the last three go.
        while (m_buttons.size() > buttonsBesideStatusControl)
            m_buttons.removeLast();
    } else if (index >= 0 && index < m_buttons.size()) {
        // Replaces the button in place. Choosing NoParameter removes the entry instead, and the
        // later buttons move up one position.
        m_buttons[index] = button;
        if (button == NoParameter)
            m_buttons.removeAll(NoParameter);
    } else if (index == m_buttons.size()) {
        // One past the end is the position of the free place that parameterButtons() adds, so
        // choosing a parameter there appends it.
        m_buttons.append(button);
    }
    save();
    Q_EMIT parameterButtonsChanged();
}

void IStatusPanelPresenter::removeStatusControl()
{
    if (mayChange())
        hideStatusControl();
}

// Holds no permission check, so that the program can hide the status control itself;
// removeStatusControl() is the checked way for the user. When already hidden it neither saves nor
// signals.
void IStatusPanelPresenter::hideStatusControl()
{
    if (!m_statusControlVisible)
        return;
    m_statusControlVisible = false;
    save();
    Q_EMIT parameterButtonsChanged();
}

void IStatusPanelPresenter::onSupportedComponentsChanged()
{
    // The shell is taken from sender(), so this works only as a slot connected to a signal of the
    // shell; a direct call finds no sender and returns.
    const auto *shell = qobject_cast<const IShellPresenter *>(sender());
    if (!shell)
        return;
    const bool gauge = shell->isSupportedComponent(IShellPresenter::HealthGaugeComponent);
    const bool bar = shell->isSupportedComponent(IShellPresenter::HealthBarComponent);
    // Either the gauge or the bar is enough to keep the status control.
    if (!gauge && !bar) {
        // The program's own answer to what the unit supports.
        const ISettings::OwnWrites own(m_settings);
        // The own object is still in scope here, so it spans the settings writes that
        // hideStatusControl() makes through save().
        hideStatusControl();
        m_supported.removeAll(StatusControl);
        // NoParameter stands in for an emptied list, and the branch below looks for it when a
        // component is supported again.
        if (m_supported.isEmpty())
            m_supported.append(NoParameter);
    } else if (m_supported.contains(NoParameter)) {
        // Removing before appending keeps StatusControl from being listed twice.
        m_supported.removeAll(StatusControl);
        m_supported.append(StatusControl);
        m_statusControlVisible = true;
    }
    if (!shell->isSupportedComponent(IShellPresenter::ParameterButtonsComponent)) {
        // Walks the enumeration by number, so a parameter added outside ApparentPower to
        // Environmental would stay supported here.
        for (int p = ApparentPower; p <= Environmental; ++p)
            m_supported.removeAll(Parameter(p));
        if (m_supported.isEmpty())
            m_supported.append(NoParameter);
    }
    Q_EMIT parameterButtonsChanged();
}

void IStatusPanelPresenter::init()
{
    // Has to come before the stored buttons are read, because they are filtered against the
    // supported list.
    for (int p = StatusControl; p <= Environmental; ++p)
        m_supported.append(Parameter(p));

    const QMetaEnum names = QMetaEnum::fromType<Parameter>();
    const QList<Parameter> supported = supportedParameterButtons();
    m_buttons.clear();
    // An empty setting splits into one empty name, which is no enumerator, so it yields no
    // buttons.
    const QStringList stored = m_settings.settingValue(ISettings::ParameterButtons).toString().split(QLatin1Char(','));
    for (const QString &name : stored) {
        bool ok = false;
        const int value = names.keyToValue(name.toLatin1().constData(), &ok);
        // Unknown or unsupported names are skipped one by one, and the rest keep their stored
        // order.
        if (ok && supported.contains(Parameter(value)))
            m_buttons.append(Parameter(value));
    }
    m_statusControlVisible = m_settings.settingValue(ISettings::StatusControlVisible).toBool();
}

void IStatusPanelPresenter::handleLanguageChanged()
{
    // Either model may be null and is then skipped. The signals below are emitted regardless, so
    // that views fetch the title and readings again in the new language.
    if (QelModels::AbstractTableModel *list = statusListModel())
        list->handleLanguageChanged();
    if (QelModels::AbstractTableModel *information = operationModeInformation())
        information->handleLanguageChanged();
    Q_EMIT operationModeTitleChanged();
    Q_EMIT readingsChanged();
}

// Stores the enumerator names joined by commas, the form init() reads, along with the visibility
// flag. Renaming a Parameter enumerator would make init() drop buttons stored under the old name.
void IStatusPanelPresenter::save()
{
    const QMetaEnum names = QMetaEnum::fromType<Parameter>();
    QStringList stored;
    for (Parameter parameter : qAsConst(m_buttons))
        stored.append(QString::fromLatin1(names.valueToKey(parameter)));
    m_settings.setSettingValue(ISettings::ParameterButtons, stored.join(QLatin1Char(',')));
    m_settings.setSettingValue(ISettings::StatusControlVisible, m_statusControlVisible);
}

} // namespace Pelmora
