#include "componentsetup.h"
#include "qmltestsupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace QmlTestSupport;

class tst_Screenshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // A component renders offscreen into a PNG of the asked size, and shows something.
    void savesPng();
    // A broken document is reported, and no file is written.
    void reportsErrors();
};

void tst_Screenshot::initTestCase()
{
    useComponentLibrary();
}

void tst_Screenshot::savesPng()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bar.png"));
    QString error;
    QVERIFY2(saveScreenshot(QUrl(QStringLiteral("qrc:/test/Shot.qml")),
                            "import QtQuick 2.4\nimport QelComponents 1.0\n"
                            "Rectangle { color: 'black'\n"
                            "  BarGraph { anchors.fill: parent; value: 50; normalColor: '#00FF00'; displayNumeric: false } }\n",
                            file, QSize(40, 100), &error),
             qPrintable(error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QImage image(file);
    QCOMPARE(image.size(), QSize(40, 100));
    // Lower half is the green bar, upper half the black background.
    QCOMPARE(image.pixelColor(20, 80), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(20, 20), QColor(0, 0, 0));
}

void tst_Screenshot::reportsErrors()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("broken.png"));
    QString error;
    QVERIFY(!saveScreenshot(QUrl(QStringLiteral("qrc:/test/Broken.qml")), "import QtQuick 2.4\nNoSuchType {}\n",
                            file, QSize(10, 10), &error));
    QVERIFY2(error.contains(QStringLiteral("NoSuchType")), qPrintable(error));
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(tst_Screenshot)
#include "tst_screenshot.moc"
