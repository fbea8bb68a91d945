/*
 * Decides whether the status panel shows the details graphic or the text list, and supplies the
 * title, list model and QML address that go with the choice. init() starts the list model, links
 * to the one-line view and makes the first decision at once. Later list changes go through a one
 * second timer to handleGraphicUpdateTimeout(), which sets m_graphicSupported; title(),
 * graphicQml() and textSupported() all read that flag.
 */
#include "statuspanelpresenter.h"

#include "statuslistmodel.h"
#include "statuspresenter.h"

#include <apppresentationmanager.h>

namespace App {

StatusPanelPresenter::StatusPanelPresenter(AppPresentationManager *manager, Pelmora::ISettings &settings)
    : Pelmora::IStatusPanelPresenter(settings)
    , m_statusList(new StatusListModel(settings, this))
    , m_manager(manager)
{
    m_graphicUpdateTimer.setSingleShot(true);
    m_graphicUpdateTimer.setInterval(GraphicUpdateDelay);
    connect(&m_graphicUpdateTimer, &QTimer::timeout, this, &StatusPanelPresenter::handleGraphicUpdateTimeout);
}

StatusPanelPresenter::~StatusPanelPresenter() = default;

void StatusPanelPresenter::init()
{
    Pelmora::IStatusPanelPresenter::init();
    m_statusList->initialize();
    if (m_manager) {
        // The link must be in place before the first decision below, which reads its three lists.
        m_oneLine = OneLineLink(m_manager->oneLinePresenter());
        // Signals and slots are matched by name at run time, so a renamed signal or slot is not
        // caught by the compiler.
        m_oneLine.connect("xfmrListChanged", this, SLOT(updateGraphicSupport()));
        m_oneLine.connect("panelListChanged", this, SLOT(updateGraphicSupport()));
        m_oneLine.connect("subfeedListChanged", this, SLOT(updateGraphicSupport()));
        if (StatusPresenter *status = m_manager->statusPresenter()) {
            // The title comes from the status presenter, so its title signal is passed on as this
            // panel's own.
            connect(status, &StatusPresenter::statusDetailsPanelTitleChanged, this,
                    &Pelmora::IStatusPanelPresenter::titleChanged, Qt::UniqueConnection);
        }
    }
    handleGraphicUpdateTimeout();
}

void StatusPanelPresenter::handleLanguageChanged()
{
    m_statusList->handleLanguageChanged();
    Q_EMIT readingsChanged();
}

bool StatusPanelPresenter::customTitle() const
{
    return true;
}

QString StatusPanelPresenter::title() const
{
    StatusPresenter *status = m_manager ? m_manager->statusPresenter() : nullptr;
    // The text list goes without a title: customTitle() stays true and the string is empty.
    return m_graphicSupported && status ? status->statusDetailsPanelTitle() : QString();
}

QelModels::AbstractTableModel *StatusPanelPresenter::statusListModel()
{
    return m_statusList;
}

QList<Pelmora::IStatusPanelPresenter::Parameter> StatusPanelPresenter::supportedParameterButtons() const
{
    static const QList<Parameter> none;
    return none;
}

QString StatusPanelPresenter::operationModeTitle() const
{
    return {};
}

QelModels::AbstractTableModel *StatusPanelPresenter::operationModeInformation()
{
    return &m_placeholderModel;
}

QList<int> StatusPanelPresenter::sectionSizes() const
{
    return {20, 185, 175};
}

void StatusPanelPresenter::setSectionSizes(const QList<int> &)
{
}

QUrl StatusPanelPresenter::graphicQml() const
{
    return m_graphicSupported ? QUrl(QStringLiteral("qrc:/App/Panels/StatusDetailsPanel.qml")) : QUrl();
}

bool StatusPanelPresenter::textSupported() const
{
    return !m_graphicSupported;
}

QVariant StatusPanelPresenter::parameterReading(Pelmora::IStatusPanelPresenter::Parameter)
{
    return QString();
}

void StatusPanelPresenter::updateGraphicSupport()
{
    if (!m_graphicUpdateTimer.isActive())
        m_graphicUpdateTimer.start();
}

void StatusPanelPresenter::handleGraphicUpdateTimeout()
{
    const bool transformers = !m_oneLine.xfmrList().isEmpty();
    const bool panels = !m_oneLine.panelList().isEmpty();
    const bool subfeeds = !m_oneLine.subfeedList().isEmpty();
    // Panels alone or subfeeds alone give the graphic, as true differs from false. With both, or
    // with neither, the two are equal and the text list is shown, as it is with any transformer.
    m_graphicSupported = !transformers && panels != subfeeds;
    // Sent even when the flag stays the same, so views read the properties again after each
    // decision.
    Q_EMIT graphicQmlChanged();
    Q_EMIT customTitleChanged();
    Q_EMIT titleChanged();
    Q_EMIT textSupportedChanged();
}

} // namespace App
