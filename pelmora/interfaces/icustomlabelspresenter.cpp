/*
 * Drives a master and detail pair of models: the list proxy holds the label groups, and the row
 * selected there decides which group's labels the details proxy shows. The groups are added when
 * the presentation manager signals that its initialisation is complete. After an import or a
 * language change both proxies are refreshed and the current row is applied again.
 */
#include "icustomlabelspresenter.h"

#include "customlabelsdetailsproxy.h"
#include "customlabelslistproxy.h"
#include "iimportsettingspresenter.h"
#include "presentationmanager.h"
#include "presenterregistration.h"

namespace Pelmora {

ICustomLabelsPresenter::ICustomLabelsPresenter(PresentationManager &manager, ISettings &settings)
    : m_manager(manager)
    , m_settings(settings)
    , m_listProxy(new CustomLabelsListProxy(this))
    , m_detailsProxy(new CustomLabelsDetailsProxy(settings, this))
{
    registerPresenterType<ICustomLabelsPresenter>("ICustomLabelsPresenter");
    connect(&m_manager, &PresentationManager::presentationManagerInitComplete, this,
            &ICustomLabelsPresenter::addCustomLabelPresenters);
}

ICustomLabelsPresenter::~ICustomLabelsPresenter() = default;

void ICustomLabelsPresenter::init()
{
    setSelectedIndex(0);
    if (IImportSettingsPresenter *import = m_manager.importSettingsPresenter()) {
        // The unique connection lets init() run again without one import causing two refreshes.
        connect(import, &IImportSettingsPresenter::importComplete, this,
                &ICustomLabelsPresenter::handleLanguageChanged, Qt::UniqueConnection);
    }
}

QelModels::AbstractTableModel *ICustomLabelsPresenter::listModel() const
{
    return m_listProxy;
}

CustomLabelsDetailsProxy *ICustomLabelsPresenter::detailsModel() const
{
    return m_detailsProxy;
}

void ICustomLabelsPresenter::setCustomLabels(const QVariantMap &map)
{
    m_detailsProxy->setCustomLabels(map);
}

QString ICustomLabelsPresenter::groupAt(int row) const
{
    return m_listProxy->groups().value(row);
}

void ICustomLabelsPresenter::setSelectedIndex(int index)
{
    // An unchanged row stops here, so code that needs the same row applied again has to work
    // around this test.
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    m_detailsProxy->setSelectedGroup(groupAt(index));
    Q_EMIT selectedIndexChanged(index);
}

void ICustomLabelsPresenter::addCustomLabelPresenters()
{
    for (const IPresenter *presenter : m_manager.customPresenters())
        m_listProxy->addGroup(presenter->customLabelGroup());
    // Set directly, because init() may already have chosen this row while the list was empty, and
    // setSelectedIndex() would then return early.
    m_detailsProxy->setSelectedGroup(groupAt(m_selectedIndex));
    Q_EMIT selectedIndexChanged(selectedIndex());
}

void ICustomLabelsPresenter::handleLanguageChanged()
{
    m_listProxy->handleLanguageChanged();
    m_detailsProxy->handleLanguageChanged();
    const int index = m_selectedIndex;
    // Resetting to -1 gets past the equality test: with row 2 selected the member goes 2, -1, 2,
    // and the signal is emitted for row 2.
    m_selectedIndex = -1;
    setSelectedIndex(index);
}

} // namespace Pelmora
