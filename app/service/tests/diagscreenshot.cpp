// Saves PNGs of the diagnostics screen over the real diagnostics presenter
// and a store with a few records, for a person to look at:
//   xvfb-run -a build/test/bin/diag_screenshot <folder>
// writes diagnostics-item0.png (board versions), diagnostics-item1.png (bus
// health), diagnostics-item4.png (the PBM panel tree, first panel open) and
// diagnostics-item8.png (the transformer unit tree at its set points, with
// its long labels).
#include "diagnosticspresenter.h"
#include "testpresentation.h"

#include <qmltestsupport.h>

#include <about.h>
#include <datamodel.h>
#include <gbldata.h>
#include <presentationmanager.h>

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>

#include <cstring>

using namespace QmlTestSupport;

namespace {

void fillStore()
{
    release_share();
    for (unsigned address = 0; address < 64; ++address) {
        NodeStatusRecord node{};
        node.communicationStatus = NodeStatusRecord::Communicating;
        GblDataWriteNodeStatusRecord(&node, address);
    }
    for (unsigned record = 0; record < 12; ++record) {
        PbmPanelConfig panel{};
        std::snprintf(panel.panelName, sizeof panel.panelName, "Panel %c", char('A' + record % 2));
        panel.panelIsInstalled = 1;
        panel.breakerCount = 42;
        for (int branch = 0; branch < PbmPanelConfig::NumBreakers; ++branch)
            std::snprintf(panel.breakers[branch].name, sizeof panel.breakers[branch].name, "Circuit %d", branch + 1);
        GblDataWritePbmPanelConfig(&panel, record);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: diag_screenshot <folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    fillStore();

    PelmoraTest::TestPresentation presentation;
    Model::DataModel data(&presentation.manager());
    // Versions as the boards would report them.
    for (std::size_t component = 0; component < data.about()->versions.size(); ++component) {
        for (std::size_t version = 0; version < data.about()->versions[component].size(); ++version)
            data.about()->versions[component][version]->setValue(QStringLiteral("2.%1.%2").arg(component).arg(version));
    }
    auto *presenter = new App::DiagnosticsPresenter(&data, &presentation.settings());
    presentation.manager().registerDiagnosticsPresenter(presenter);

    QQuickView view;
    presentation.attach(view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(QColor(QStringLiteral("#1E2A33")));
    if (!showScreen(view, QUrl(QStringLiteral("qrc:/Pelmora/Screens/DiagnosticsScreen.qml")), err))
        return 1;

    for (int item : {0, 1, 4, 8}) {
        presenter->setSelectedItem(item);
        settle(10);
        if (item != 0)
            QMetaObject::invokeMethod(presenter->model(), "onToggleTreeItem", Q_ARG(int, 0));
        settle(10);
        // The transformer's set points, where the longest labels are (row 37
        // in the middle of the list).
        if (item == 8) {
            auto *list = view.rootObject()->findChild<QObject *>(QStringLiteral("treeList"));
            const int center = 1; // ListView.Center
            if (list)
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 37), Q_ARG(int, center));
            settle(10);
        }
        if (!saveWindow(view, out.filePath(QStringLiteral("diagnostics-item%1.png").arg(item)), err))
            return 1;
    }
    return 0;
}
