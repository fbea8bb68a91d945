#pragma once

#include "componentversionmodel.h"
#include "diagmodeltree.h"
#include "namevaluetables.h"

#include <idiagnosticspresenter.h>

#include <QList>
#include <QPair>

#include <memory>

namespace Model {
class DataModel;
}
namespace Pelmora {
class CanDiagModel;
class ISettings;
}

namespace App {

// The diagnostics screen's presenter: after the library's board versions
// (0) and bus health (1) come eleven record trees and three record tables.
// A tree is rebuilt each time its item is selected; the export writes a
// tree of its own for each, fresh from the records, and leaves the shown
// ones alone. The tables follow their records on their own. The presenter
// also keeps the bus health view's node list in step with the node status
// records and marks a board that stopped communicating as faulty there.
class DiagnosticsPresenter : public Pelmora::IDiagnosticsPresenter
{
    Q_OBJECT
public:
    static constexpr int NumItems = 16;

    DiagnosticsPresenter(Model::DataModel *model, Pelmora::ISettings *settings);
    ~DiagnosticsPresenter() override;

    // Makes the record tree panel ("qrc:/App/Diagnostics/DiagTreePanel.qml")
    // available; the constructor does so too.
    static void initResources();

    void init() override;
    void handleLanguageChanged() override;

    QUrl item() const override;
    QAbstractItemModel *model() override;
    QString title() override;
    QList<int> columnWidths() override;
    bool exportUseFileDialog() override;

    // Asks every node to reset its bus statistics, then resets the local
    // ones. Only the service role may do so.
    Q_INVOKABLE void resetCANStatistics() override;

    // The (bus address, node name) pairs last handed to the bus health view.
    const QList<QPair<int, QString>> &nodes() const { return canNodes; }

    ComponentVersionModel &componentVersionModel() { return componentVersions; }

public Q_SLOTS:
    // Rebuilds the selected item's tree, if it is one; then announces the
    // item's model, title and column widths.
    void refresh();
    // Updates the bus health node list from the node status records and
    // marks `mac` as faulty there when it no longer communicates.
    void boardStateChanged(int mac);

protected:
    QAbstractItemModel *exportModel() override;

private:
    Pelmora::CanDiagModel *canDiag() const;
    QAbstractItemModel *itemModel(int item);
    // A new tree of the item's kind, built from the records; null for an
    // item that is no tree.
    std::unique_ptr<DiagModelTree> freshTree(int item) const;

    ComponentVersionModel componentVersions;
    InputContactModel inputContacts;
    FirmwareUpdateModel firmwareUpdate;
    SYSInfoModel sysInfo;
    MonAgentInfoModel monAgentInfo;
    BoardEnabledModelTree boardEnabled;
    BoardCommunicationModelTree boardCommunication;
    PbmUnitModelTree pbmUnit;
    PbmCTModelTree pbmCT;
    PbmPanelModelTree pbmPanel;
    XfmUnitModelTree xfmUnit;
    XfmCTModelTree xfmCT;
    SfmUnitModelTree sfmUnit;
    SfmPanelModelTree sfmPanel;
    SfmCTModelTree sfmCT;
    QList<QPair<int, QString>> canNodes;
    // The tree the export wrote last.
    std::unique_ptr<DiagModelTree> exportTree;
    Model::DataModel *dataModel; // not owned
    Pelmora::ISettings *settings; // not owned
};

} // namespace App
