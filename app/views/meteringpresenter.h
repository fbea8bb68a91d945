#pragma once

#include <imeteringpresenter.h>

namespace Model {
class DataModel;
}

namespace App {

class MeteringSubModel;
class MeteringSystemModel;
class StatusPresenter;

// The presenter of the metering screen: the system table, the sub-metering
// table of the selected panel board, the selected component handed to the
// status presenter for the details panel, and the "Export All" file of
// every meter value of the unit.
class MeteringPresenter : public Pelmora::IMeteringPresenter
{
    Q_OBJECT
    Q_PROPERTY(QList<int> firstRowHeaderSectionSizes READ firstRowHeaderSectionSizes CONSTANT)
    Q_PROPERTY(QList<int> firstRowHeaderSubSectionSizes READ firstRowHeaderSubSectionSizes CONSTANT)
public:
    MeteringPresenter(Model::DataModel *dataModel, Pelmora::ISettings &settings);
    ~MeteringPresenter() override;

    void init() override;

    QAbstractItemModel *meteringListModel() override;
    QAbstractItemModel *meteringSubListModel() override;
    QUrl selectedMeteringGraphImage() override;
    // 0 the board (or an input or transformer row), a slot a breaker of
    // the sub table, a breaker id a subfeed breaker row; -1 none.
    void setSelectedSubMetering(int index) override;
    QUrl statusDetailsQml() override;
    QString selectedMeteringName() override;
    bool exportAllSupported() const override;
    bool exportUseFileDialog() const override;
    QList<int> firstRowHeaderSectionSizes() override;
    QList<int> firstRowHeaderSubSectionSizes() override;

    MeteringSystemModel *systemTable() const { return systemModel; }
    MeteringSubModel *subTable() const { return subModel; }

public Q_SLOTS:
    // With the export-all flag, every meter value of the unit; otherwise the
    // table shown. False for a refused name or a file that cannot be written.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;
    // Points the sub-metering table at the selected system row.
    void NotifyModelIndexChanged();

private:
    StatusPresenter *statusPresenter() const;
    QString exportAllText();

    Model::DataModel *dataModel;  // not owned
    Pelmora::ISettings *settings; // not owned
    MeteringSystemModel *systemModel; // child
    MeteringSubModel *subModel;       // child
};

} // namespace App
