// Every export of the program, on the real start-up, to a target name that
// a prepared medium holds as a symbolic link to a file elsewhere. The
// application object is the process's only QApplication, so this test has
// its own main().

#include "programtestmain.h"

#include <apppresentationmanager.h>
#include <customlabelsmodel.h>
#include <ishellpresenter.h>
#include <settingsfixture.h>
#include <sqlhelper.h>

#include <QStandardPaths>
#include <QtTest>

using App::Program;

class tst_ExportLinks : public QObject
{
    Q_OBJECT
public:
    explicit tst_ExportLinks(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    void initTestCase();
    // The export replaces the link with its file; the file the link
    // pointed to keeps every byte.
    void linkAtTarget_data();
    void linkAtTarget();

private:
    // Exports as the export panel does, through the presenter the
    // presentation manager's property names, the file "x" to folder.
    bool exportThrough(const QString &presenter, const QString &folder, const QString &format);
    // Saves one label to the program's data folder as "x.xml".
    static bool saveCustomLabels();

    Program &p;
};

void tst_ExportLinks::initTestCase()
{
    // The role that reaches every export.
    QVERIFY(p.manager->shellPresenter()->login(QStringLiteral("9071")));
    QCOMPARE(p.manager->shellPresenter()->userRole(), Pelmora::IShellPresenter::ServiceRole);
    // The unit's event database, empty, in the working folder.
    QCOMPARE(SqlHelper().createDatabase(), 0);
}

void tst_ExportLinks::linkAtTarget_data()
{
    QTest::addColumn<QString>("presenter"); // empty: the custom labels' save
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("target"); // the file it writes

    QTest::newRow("metering") << "meterings" << "CSV" << "x.CSV";
    QTest::newRow("metering, export all") << "meterings" << "CSV" << "x.CSV";
    QTest::newRow("event log") << "eventLog" << "CSV" << "x.csv";
    QTest::newRow("audit log") << "auditLog" << "CSV" << "x.csv";
    QTest::newRow("menu history") << "menuHistory" << "CSV" << "x.CSV";
    QTest::newRow("diagnostics") << "diagnostics" << "TXT" << "x.TXT";
    QTest::newRow("MCP log") << "mcpLog" << "TXT" << "x.txt";
    QTest::newRow("SYS log") << "sysLog" << "TXT" << "x.txt";
    QTest::newRow("settings") << "shell" << "INI" << "x.INI";
    QTest::newRow("custom labels") << QString() << QString() << "x.xml";
}

void tst_ExportLinks::linkAtTarget()
{
    QFETCH(QString, presenter);
    QFETCH(QString, format);
    QFETCH(QString, target);

    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("precious.ini"));
    const QByteArray bytes = "[All]\nPinService=1234\n";
    QVERIFY(writeBytes(precious, bytes));

    QTemporaryDir medium;
    const QString folder = presenter.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               : medium.path();
    QVERIFY(QDir().mkpath(folder));
    const QString link = folder + QLatin1Char('/') + target;
    QVERIFY(QFile::link(precious, link));

    QVERIFY(presenter.isEmpty() ? saveCustomLabels() : exportThrough(presenter, folder, format));
    QCOMPARE(readBytes(precious), bytes);
    const QFileInfo written(link);
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QVERIFY(written.size() > 0);
    // Nothing half written is left beside it.
    QCOMPARE(QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    QFile::remove(link);
}

bool tst_ExportLinks::exportThrough(const QString &presenter, const QString &folder, const QString &format)
{
    QObject *exporter = p.manager->property(qPrintable(presenter)).value<QObject *>();
    if (!exporter)
        return false;
    const bool all = QByteArray(QTest::currentDataTag()).endsWith("export all");
    if (all)
        QMetaObject::invokeMethod(exporter, "setExportAll", Q_ARG(bool, true));
    bool exported = false;
    const bool called = QMetaObject::invokeMethod(exporter, "exportFile", Q_RETURN_ARG(bool, exported),
                                                  Q_ARG(QString, QStringLiteral("x")), Q_ARG(QString, folder),
                                                  Q_ARG(QString, format));
    if (all)
        QMetaObject::invokeMethod(exporter, "setExportAll", Q_ARG(bool, false));
    return called && exported;
}

bool tst_ExportLinks::saveCustomLabels()
{
    const auto column = [](const char *name) {
        return QVariantMap{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("type"), QStringLiteral("text")}};
    };
    CustomLabelsModel labels;
    labels.initModel(QVariantList{column("id"), column("label")},
                     QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("pump")}}}, QVariant(),
                     QStringLiteral("id"), QStringLiteral("label"));
    labels.setData(labels.index(0, 1), QStringLiteral("Main pump"));
    return labels.saveModelData(QStringLiteral("x.xml"));
}

int main(int argc, char *argv[])
{
    return ProgramWindow::runProgramTests<tst_ExportLinks>(argc, argv, [](const QString &scratch) {
        // The user's data folder, as a desktop session has it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch + QStringLiteral("/data")));
    });
}

#include "tst_exportlinks.moc"
