/*
 * Loads the QML files of the component library and fails on warnings as well as on errors. The
 * data functions look up the files and the module entries and make a row of each, so new ones are
 * covered without editing the tests. When a search finds nothing, it adds one row with empty
 * texts, on which the test fails with a message of its own. Another test feeds the loading check
 * with fixtures whose outcome is known, to show that the check can fail.
 */
#include "componentsetup.h"
#include "qmltestsupport.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace QmlTestSupport;

class tst_QmlFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // The build ships the component library's QML folders.
    void foundFiles();
    // Every shipped file loads in a fresh engine without a single warning.
    void loads_data();
    void loads();
    // The check itself: a file that loads but reports a warning fails it.
    void harnessCatchesWarnings_data();
    void harnessCatchesWarnings();
    // Every type a module file lists can be created by name, except those
    // listed without a file.
    void moduleTypes_data();
    void moduleTypes();
};

void tst_QmlFiles::initTestCase()
{
    useComponentLibrary();
}

void tst_QmlFiles::foundFiles()
{
    const QStringList files = shippedQmlFiles();
    // A floor and not an exact count: it catches a search that finds just part of the files, while
    // the names below probe three separate folders.
    QVERIFY(files.size() > 40);
    for (const char *file : {":/qml/QelComponents/BarGraph.qml", ":/qml/DateTimePicker/DatePicker.qml",
                             ":/qml/MaliitKeyboard/Keyboard.qml"})
        QVERIFY2(files.contains(QString::fromLatin1(file)), file);
}

void tst_QmlFiles::loads_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = shippedQmlFiles();
    if (files.isEmpty())
        QTest::newRow("no QML files found") << QString();
    // remove changes the string in place, so it works on a copy.
    // ":/qml/QelComponents/BarGraph.qml" gives the row name "QelComponents/BarGraph.qml", while
    // the row keeps the full path.
    for (const QString &file : files)
        QTest::newRow(qPrintable(QString(file).remove(QStringLiteral(":/qml/")))) << file;
}

void tst_QmlFiles::loads()
{
    QFETCH(QString, file);
    QVERIFY2(!file.isEmpty(), "no shipped QML files were found");
    QString message;
    QVERIFY2(loadsCleanly(file, &message), qPrintable(message));
}

void tst_QmlFiles::harnessCatchesWarnings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<QString>("message");
    QTest::newRow("clean") << "Clean.qml" << true << QString();
    QTest::newRow("reference error") << "ReferenceError.qml" << false << "noSuchName";
    QTest::newRow("missing skin member") << "MissingSkinMember.qml" << false << "TypeError";
    QTest::newRow("no such file") << "NoSuchFile.qml" << false << "NoSuchFile.qml";
}

void tst_QmlFiles::harnessCatchesWarnings()
{
    QFETCH(QString, file);
    QFETCH(bool, clean);
    QFETCH(QString, message);
    QString reported;
    // ignoreMessage also demands the message: the test fails if no warning matches. The missing
    // file is left out, as its row asks only that the report names the file.
    if (!clean && file != QLatin1String("NoSuchFile.qml"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    QCOMPARE(loadsCleanly(QStringLiteral(SRCDIR "/data/qml/") + file, &reported), clean);
    QVERIFY2(reported.contains(message), qPrintable(reported));
}

void tst_QmlFiles::moduleTypes_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    int rows = 0;
    // Every QML root with a module file, named by its "module" line.
    for (const QString &root : qmlRoots()) {
        QFile qmldir(root + QStringLiteral("/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly))
            continue;
        QString module;
        while (!qmldir.atEnd()) {
            // simplified trims the line end and reduces runs of blanks to one, so that the split
            // yields no empty parts between words.
            const QStringList parts = QString::fromUtf8(qmldir.readLine()).simplified().split(QLatin1Char(' '));
            if (parts.size() == 2 && parts.first() == QLatin1String("module"))
                module = parts.at(1);
            // A type entry has three parts: name, version and file. "Foo 1.0 Foo.qml" in module M
            // becomes the row "M Foo"; the two-part module line is skipped here, after its name
            // was taken. That line must come before the entries, which use the name.
            if (parts.size() != 3 || parts.first().startsWith(QLatin1Char('#')))
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(module, parts.at(0))))
                << module << parts.at(0) << root + QLatin1Char('/') + parts.at(2);
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("no module types found") << QString() << QString() << QString();
}

void tst_QmlFiles::moduleTypes()
{
    QFETCH(QString, module);
    QFETCH(QString, type);
    QFETCH(QString, file);
    QVERIFY2(!module.isEmpty(), "no module files were found");

    // An entry may name a file that is not there. This decides below whether creating the type has
    // to succeed or has to fail.
    const bool hasFile = QFile::exists(file);
    if (type.endsWith(QLatin1String(".qml"))) {
        // Such names cannot be written in QML; the module uses the file itself.
        QVERIFY2(hasFile, qPrintable(file));
        return;
    }
    if (!hostDocument(file).isEmpty()) {
        // Created through the document that hosts it.
        QString message;
        QVERIFY2(hasFile && loadsCleanly(file, &message), qPrintable(message));
        return;
    }
    // Declared before the component and the object, so it is destroyed after both. The collector
    // is a child of the engine and goes with it.
    QQmlEngine engine;
    setupEngine(&engine);
    auto *collector = new WarningCollector(&engine);
    QQmlComponent component(&engine);
    // The document imports version 1.0, so a type listed only under a later version would not be
    // found.
    component.setData(QStringLiteral("import %1 1.0\n%2 {}\n").arg(module, type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/Create%1.qml").arg(type)));
    std::unique_ptr<QObject> object(component.create());
    if (!hasFile) {
        QVERIFY2(!object, qPrintable(type + QStringLiteral(" has no file but was created")));
        return;
    }
    QVERIFY2(object, qPrintable(component.errorString()));
    // Lets queued work run first, so that warnings that come just after creation are collected
    // too.
    QCoreApplication::processEvents();
    QVERIFY2(collector->warnings.isEmpty(), qPrintable(describe(collector->warnings)));
}

QTEST_MAIN(tst_QmlFiles)
#include "tst_qmlfiles.moc"
