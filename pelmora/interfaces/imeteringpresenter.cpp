/*
 * Keeps the selection, time range, column widths and refresh time of a metering screen and exports
 * one of its tables as CSV. Apart from setExportAll(), the setters skip an equal value and
 * otherwise store it, then emit its signal; a new start or end time also arrives as
 * selectedMeteringChanged(). exportFile() picks the main list or the sub-list, uses the stored
 * widths to match columns to the group headers above them, and has encodeMeteringExport() turn the
 * text into the bytes to save.
 */
#include "imeteringpresenter.h"

#include "abstracttablemodel.h"
#include "csvfield.h"
#include "isettings.h"
#include "exportpath.h"
#include "presenterregistration.h"

#include <QAbstractItemModel>
#include <QTextCodec>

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
    // The cast gives null both for no list and for a model of another class, and neither is told
    // about the language.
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
    // The last row asks for the settings: in a list of 5 rows, index 4 emits settingsRequest()
    // after the selection signal. Choosing it again while it is selected does not, because of the
    // test above.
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
    // exportFile() adds up these widths to find the group header above a column, so they must be
    // in the table's column order.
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

namespace {

// Index of the first-row section above the column whose left edge is x.
int groupSectionAt(int x, const QList<int> &groupSizes)
{
    if (groupSizes.isEmpty())
        return 0;
    int sum = 0;
    for (int i = 0; i < groupSizes.size(); ++i) {
        sum += groupSizes.at(i);
        // A section ends before its right edge: with sizes 100 and 200, x = 99 gives 0, x = 100
        // gives 1, and x = 300 falls past the end and gives 2.
        if (sum > x)
            return i;
    }
    return groupSizes.size();
}

} // namespace

bool IMeteringPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString path = exportTarget(fileName, destination, format);
    if (path.isEmpty())
        return false;

    QAbstractItemModel *table = meteringListModel();
    QList<int> sizes = sectionSizes();
    QList<int> groupSizes = firstRowHeaderSectionSizes();
    QAbstractItemModel *subTable = meteringSubListModel();
    // A sub-list replaces the main list once a metering is selected. Table, widths and group
    // widths switch together, as the widths of one table would place the other's columns under the
    // wrong groups.
    if (subTable && selectedMetering() != -1) {
        table = subTable;
        sizes = subSectionSizes();
        groupSizes = firstRowHeaderSubSectionSizes();
    }

    QString text;
    if (table) {
        const int columns = table->columnCount();
        const int groupRole = QelModels::AbstractTableModel::FirstRowHeaderRole;
        if (table->roleNames().contains(groupRole)) {
            for (int c = 1; c < columns; ++c) {
                // x is the left edge of column c. With widths 50, 100, 100 and groups 150, 100,
                // column 1 starts at 50 in group 0 and column 2 at 150 in group 1. Column 0 is not
                // exported, but its width counts.
                int x = 0;
                for (int i = 0; i < c && i < sizes.size(); ++i)
                    x += sizes.at(i);
                if (c > 1)
                    text += QLatin1Char(',');
                text += csvField(table->headerData(groupSectionAt(x, groupSizes), Qt::Horizontal, groupRole).toString());
            }
        }
        // Written with or without group headers, so the column names are on the second line either
        // way.
        text += QLatin1Char('\n');
        for (int c = 1; c < columns; ++c) {
            if (c > 1)
                text += QLatin1Char(',');
            text += csvField(table->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
        text += QLatin1Char('\n');
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 1; c < columns; ++c) {
                if (c > 1)
                    text += QLatin1Char(',');
                text += csvField(table->index(r, c).data(Qt::DisplayRole).toString());
            }
            text += QLatin1Char('\n');
        }
    }
    return saveExportFile(path, encodeMeteringExport(m_settings, text));
}

QByteArray encodeMeteringExport(const ISettings &settings, const QString &text)
{
    // Chinese texts are exported in GBK, without a byte order mark.
    const bool chinese = settings.settingValue(ISettings::Language).toString().contains(QStringLiteral("中文"));
    if (chinese) {
        // When Qt has no GBK codec, the text falls through to UTF-8 with a byte order mark.
        if (QTextCodec *codec = QTextCodec::codecForName("GBK"))
            return codec->fromUnicode(text);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace Pelmora
