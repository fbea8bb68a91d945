// Saves a PNG of a QML file that uses the painted scene items, for a person
// to look at:
//   xvfb-run -a scene_screenshot pelmora/scene/tests/data/OneLineDiagram.qml oneline.png [width height]
#include "scenesetup.h"

#include <qmltestsupport.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3 && args.size() != 5) {
        err << "usage: scene_screenshot <file.qml> <out.png> [width height]\n";
        return 2;
    }
    useSceneTypes();
    QSize size;
    if (args.size() == 5)
        size = QSize(args.at(3).toInt(), args.at(4).toInt());
    QString error;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(args.at(1)).absoluteFilePath());
    if (!QmlTestSupport::saveScreenshot(url, QByteArray(), args.at(2), size, &error)) {
        err << error << '\n';
        return 1;
    }
    if (!error.isEmpty())
        err << "warnings:\n" << error << '\n';
    return 0;
}
