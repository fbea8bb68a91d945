#pragma once

#include "ipresenter.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

class ISettings;

// Presenter of the metering screen: the meter tables, the selection, the
// time range and the column widths.
class PELMORA_EXPORT IMeteringPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *meteringListModel READ meteringListModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *meteringSubListModel READ meteringSubListModel NOTIFY meteringSubListModelChanged)
    Q_PROPERTY(bool meteringDetailsVisible READ meteringDetailsVisible WRITE setMeteringDetailsVisible
                   NOTIFY meteringDetailsVisibleChanged)
    Q_PROPERTY(int refreshTime READ refreshTime WRITE setRefreshTime NOTIFY refreshTimeChanged)
    Q_PROPERTY(QUrl selectedMeteringGraphImage READ selectedMeteringGraphImage
                   NOTIFY selectedMeteringGraphImageChanged)
    Q_PROPERTY(QDateTime startTime READ startTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(QDateTime endTime READ endTime WRITE setEndTime NOTIFY endTimeChanged)
    Q_PROPERTY(int selectedMetering READ selectedMetering WRITE setSelectedMetering NOTIFY selectedMeteringChanged)
    Q_PROPERTY(int selectedSubMetering READ selectedSubMetering WRITE setSelectedSubMetering
                   NOTIFY selectedSubMeteringChanged)
    Q_PROPERTY(QList<int> sectionSizes READ sectionSizes WRITE setSectionSizes NOTIFY sectionSizesChanged)
    Q_PROPERTY(QList<int> subSectionSizes READ subSectionSizes WRITE setSubSectionSizes
                   NOTIFY subSectionSizesChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
    Q_PROPERTY(QUrl statusDetailsQml READ statusDetailsQml NOTIFY statusDetailsQmlChanged)
    Q_PROPERTY(bool exportAllSupported READ exportAllSupported CONSTANT)
    Q_PROPERTY(bool exportUseFileDialog READ exportUseFileDialog NOTIFY exportUseFileDialogChanged)
public:
    explicit IMeteringPresenter(ISettings &settings);
    ~IMeteringPresenter() override;

    // The meter list must be a QelModels::AbstractTableModel.
    void handleLanguageChanged() override;

    // The last row of the meter list stands for the date range settings
    // where the screen offers them.
    virtual QAbstractItemModel *meteringListModel() = 0;
    virtual QAbstractItemModel *meteringSubListModel() = 0;
    virtual QUrl selectedMeteringGraphImage() = 0;
    virtual void setSelectedMetering(int index);
    virtual int selectedMetering() const;
    virtual int selectedSubMetering() const;
    virtual void setSelectedSubMetering(int index);
    virtual QList<int> sectionSizes() const;
    virtual void setSectionSizes(const QList<int> &sizes);
    virtual QList<int> subSectionSizes() const;
    virtual void setSubSectionSizes(const QList<int> &sizes);
    virtual QUrl statusDetailsQml();
    virtual QStringList exportFormats() const;
    Q_INVOKABLE virtual QString selectedMeteringName();
    virtual bool exportAllSupported() const;
    virtual bool exportUseFileDialog() const;
    virtual QList<int> firstRowHeaderSectionSizes();
    virtual QList<int> firstRowHeaderSubSectionSizes();

    bool meteringDetailsVisible() const { return m_meteringDetailsVisible; }
    void setMeteringDetailsVisible(bool visible);
    int refreshTime() const { return m_refreshTime; }
    void setRefreshTime(int mseconds);
    QDateTime startTime() const { return m_startTime; }
    void setStartTime(const QDateTime &time);
    QDateTime endTime() const { return m_endTime; }
    void setEndTime(const QDateTime &time);

    // Set right before the export panel opens: false for "Export", true for
    // "Export All".
    Q_INVOKABLE void setExportAll(bool all);
    Q_INVOKABLE bool exportAll() const { return m_exportAll; }

public Q_SLOTS:
    // Writes the table shown (the sub-meter table while a meter with one is
    // selected) as comma-separated text. False, with an old file left whole,
    // for a name holding "/", "\\" or ".." and when the file cannot be written.
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format);

Q_SIGNALS:
    void selectedMeteringChanged();
    void selectedSubMeteringChanged();
    void meteringDetailsVisibleChanged();
    void refreshTimeChanged(int mseconds);
    void selectedMeteringGraphImageChanged();
    void settingsRequest();
    void startTimeChanged();
    void endTimeChanged();
    void sectionSizesChanged();
    void subSectionSizesChanged();
    void meteringSubListModelChanged();
    void statusDetailsQmlChanged();
    void exportUseFileDialogChanged();

protected:
    ISettings &m_settings;

private:
    bool m_exportAll = false;
    int m_selectedMetering = -1;
    int m_selectedSubMetering = -1;
    int m_refreshTime = 0;
    bool m_meteringDetailsVisible = false;
    QDateTime m_startTime;
    QDateTime m_endTime;
    QList<int> m_sectionSizes;
    QList<int> m_subSectionSizes;
};

// The bytes of a metering export: GBK without a byte order mark while the
// language is Chinese, otherwise UTF-8 with one.
PELMORA_EXPORT QByteArray encodeMeteringExport(const ISettings &settings, const QString &text);

} // namespace Pelmora
