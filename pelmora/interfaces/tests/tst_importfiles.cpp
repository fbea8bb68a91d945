/*
 * Checks which settings files the import presenter offers from removable media. Each test fills a
 * temporary folder with empty files, makes it the import root through the setter or the
 * environment variable, and compares the returned paths, so no real medium is needed.
 */
#include "fakepresenters.h"

#include "iimportsettingspresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Pelmora;

namespace {

// Claims a file dialog, which must leave the list wholly empty, without even the "None" entry.
class DialogImport : public FakeImportSettingsPresenter
{
public:
    bool importUseFileDialog() override { return true; }
};

// Creates an empty file and the folders above it. The result of mkpath() is not looked at, since a
// missing folder makes open() fail and the caller checks that.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class tst_ImportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "None" first, then the settings files at any depth below the root,
    // never those of the internal card.
    void importFiles_data();
    void importFiles();
    // With a file dialog there is no list.
    void fileDialogListsNothing();
    // The root is the media root unless one is set.
    void defaultRoot();
};

void tst_ImportFiles::importFiles_data()
{
    QTest::addColumn<QStringList>("files");  // created below the root
    QTest::addColumn<QStringList>("listed"); // after "None", sorted

    QTest::newRow("no media") << QStringList() << QStringList();
    QTest::newRow("three levels down")
        << QStringList({"usb/a/b/unit.ini", "usb/notes.txt"}) << QStringList{"usb/a/b/unit.ini"};
    // Both the card and its partition are left out, while a file on sda1 in the same tree stays.
    QTest::newRow("internal card left out")
        << QStringList({"mmcblk0/a.ini", "mmcblk0p1/b.ini", "sda1/c.ini"}) << QStringList{"sda1/c.ini"};
    // Only the end of the name counts: backup.ini.txt holds ".ini" but does not end with it. The
    // other file lies directly in the root.
    QTest::newRow("any letter case of the suffix")
        << QStringList({"top.INI", "sda1/backup.ini.txt"}) << QStringList{"top.INI"};
}

void tst_ImportFiles::importFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    QTemporaryDir media;
    QVERIFY(media.isValid());
    for (const QString &file : files)
        QVERIFY(touch(media.filePath(file)));
    FakeImportSettingsPresenter import;
    import.setImportRoot(media.path());

    QStringList found = import.importFiles();
    // Taken off before the sort, which could otherwise move it. The order of the files themselves
    // is left open.
    QCOMPARE(found.takeFirst(), QStringLiteral("None"));
    found.sort();
    QStringList expected;
    for (const QString &file : listed)
        expected.append(media.filePath(file));
    QCOMPARE(found, expected);
}

void tst_ImportFiles::fileDialogListsNothing()
{
    QTemporaryDir media;
    QVERIFY(touch(media.filePath(QStringLiteral("sda1/c.ini"))));
    DialogImport import;
    import.setImportRoot(media.path());
    QVERIFY(import.importFiles().isEmpty());
}

void tst_ImportFiles::defaultRoot()
{
    QTemporaryDir media;
    QVERIFY(touch(media.filePath(QStringLiteral("sda1/c.ini"))));
    qputenv("VCE_MEDIA_ROOT", media.path().toLocal8Bit());
    FakeImportSettingsPresenter import;
    QCOMPARE(import.importRoot(), media.path());
    QCOMPARE(import.importFiles(), QStringList({QStringLiteral("None"), media.filePath(QStringLiteral("sda1/c.ini"))}));
    import.setImportRoot(media.filePath(QStringLiteral("elsewhere")));
    // A root that does not exist is no error and lists the same as a root without files.
    QCOMPARE(import.importFiles(), QStringList{QStringLiteral("None")});
    import.setImportRoot(QString());
    // An empty root brings the default back, here still the folder named by the variable.
    QCOMPARE(import.importRoot(), media.path());
    qunsetenv("VCE_MEDIA_ROOT");
    // The same presenter now answers differently, so the variable is read when the root is asked
    // for and not kept from construction.
    QCOMPARE(import.importRoot(), QStringLiteral("/media"));
}

QTEST_GUILESS_MAIN(tst_ImportFiles)
#include "tst_importfiles.moc"
