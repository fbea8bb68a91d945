#include "imeteringpresenter.h"

#include "abstracttablemodel.h"
#include "presenterregistration.h"

#include <QAbstractItemModel>

namespace Pelmora {

IMeteringPresenter::IMeteringPresenter(ISettings &settings)
    : m_settings(settings)
    , m_startTime(QDateTime::currentDateTime())
    , m_endTime(m_startTime)
{
    registerPresenterType<IMeteringPresenter>("IMeteringPresenter");
    // A new time range reaches everyone who follows the selection.
    connect(this, &IMeteringPresenter::startTimeChanged, this, &IMeteringPresenter::selectedMeteringChanged);
    connect(this, &IMeteringPresenter::endTimeChanged, this, &IMeteringPresenter::selectedMeteringChanged);
}

IMeteringPresenter::~IMeteringPresenter() = default;

void IMeteringPresenter::handleLanguageChanged()
{
    if (auto *list = qobject_cast<QelModels::AbstractTableModel *>(meteringListModel()))
        list->handleLanguageChanged();
}

void IMeteringPresenter::setSelectedMetering(int index)
{
    if (index == m_selectedMetering)
        return;
    m_selectedMetering = index;
    Q_EMIT selectedMeteringChanged();
    const QAbstractItemModel *list = meteringListModel();
    if (list && index == list->rowCount() - 1)
        Q_EMIT settingsRequest();
}

int IMeteringPresenter::selectedMetering() const
{
    return m_selectedMetering;
}

int IMeteringPresenter::selectedSubMetering() const
{
    return m_selectedSubMetering;
}

void IMeteringPresenter::setSelectedSubMetering(int index)
{
    if (index == m_selectedSubMetering)
        return;
    m_selectedSubMetering = index;
    Q_EMIT selectedSubMeteringChanged();
}

QList<int> IMeteringPresenter::sectionSizes() const
{
    return m_sectionSizes;
}

void IMeteringPresenter::setSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_sectionSizes)
        return;
    m_sectionSizes = sizes;
    Q_EMIT sectionSizesChanged();
}

QList<int> IMeteringPresenter::subSectionSizes() const
{
    return m_subSectionSizes;
}

void IMeteringPresenter::setSubSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_subSectionSizes)
        return;
    m_subSectionSizes = sizes;
    Q_EMIT subSectionSizesChanged();
}

QUrl IMeteringPresenter::statusDetailsQml()
{
    return {};
}

QStringList IMeteringPresenter::exportFormats() const
{
    static const QStringList formats{QStringLiteral("CSV")};
    return formats;
}

QString IMeteringPresenter::selectedMeteringName()
{
    return {};
}

bool IMeteringPresenter::exportAllSupported() const
{
    return false;
}

bool IMeteringPresenter::exportUseFileDialog() const
{
    return false;
}

QList<int> IMeteringPresenter::firstRowHeaderSectionSizes()
{
    return {};
}

QList<int> IMeteringPresenter::firstRowHeaderSubSectionSizes()
{
    return {};
}

void IMeteringPresenter::setMeteringDetailsVisible(bool visible)
{
    if (visible == m_meteringDetailsVisible)
        return;
    m_meteringDetailsVisible = visible;
    Q_EMIT meteringDetailsVisibleChanged();
}

void IMeteringPresenter::setRefreshTime(int mseconds)
{
    if (mseconds == m_refreshTime)
        return;
    m_refreshTime = mseconds;
    Q_EMIT refreshTimeChanged(mseconds);
}

void IMeteringPresenter::setStartTime(const QDateTime &time)
{
    if (time == m_startTime)
        return;
    m_startTime = time;
    Q_EMIT startTimeChanged();
}

void IMeteringPresenter::setEndTime(const QDateTime &time)
{
    if (time == m_endTime)
        return;
    m_endTime = time;
    Q_EMIT endTimeChanged();
}

void IMeteringPresenter::setExportAll(bool all)
{
    m_exportAll = all;
}

} // namespace Pelmora
