// Saves a PNG of a QML component for a person to look at:
//   qml_screenshot <file.qml | qrc:/qml/QelComponents/BarGraph.qml | TypeName> <out.png> [width height]
// A bare type name is created from "import QelComponents 1.0". Run it under
// xvfb-run, or with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "componentsetup.h"
#include "qmltestsupport.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3 && args.size() != 5) {
        err << "usage: qml_screenshot <file.qml|qrc:/...|TypeName> <out.png> [width height]\n";
        return 2;
    }
    QmlTestSupport::useComponentLibrary();
    const QString what = args.at(1);
    QSize size;
    if (args.size() == 5)
        size = QSize(args.at(3).toInt(), args.at(4).toInt());

    QUrl url;
    QByteArray inlineQml;
    if (what.startsWith(QLatin1String("qrc:")))
        url = QUrl(what);
    else if (what.endsWith(QLatin1String(".qml")))
        url = QUrl::fromLocalFile(QFileInfo(what).absoluteFilePath());
    else {
        url = QUrl(QStringLiteral("qrc:/screenshot/%1.qml").arg(what));
        inlineQml = QStringLiteral("import QtQuick 2.4\nimport QelComponents 1.0\n%1 {}\n").arg(what).toUtf8();
    }
    QString error;
    if (!QmlTestSupport::saveScreenshot(url, inlineQml, args.at(2), size, &error)) {
        err << error << '\n';
        return 1;
    }
    if (!error.isEmpty())
        err << "warnings:\n" << error << '\n';
    return 0;
}
