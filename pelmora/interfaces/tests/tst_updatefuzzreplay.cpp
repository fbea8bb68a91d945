// The checks of the archive-listing and update-manifest fuzzers over every
// file of their corpora (corpus/<target>/), so that what a fuzzing run
// found keeps being tried.
#include "listingfuzzer.h"
#include "manifestfuzzer.h"

#include <QDir>
#include <QLoggingCategory>
#include <QtTest>

namespace {

void addCorpusRows(const QString &target)
{
    QTest::addColumn<QByteArray>("input");
    const QDir corpus(QStringLiteral(SRCDIR "/corpus/") + target);
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(corpus.path()));
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

} // namespace

class tst_UpdateFuzzReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // What the wizard logs about refused packages is expected here.
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    }
    void archiveListing_data() { addCorpusRows(QStringLiteral("archivelisting")); }
    void archiveListing()
    {
        QFETCH(QByteArray, input);
        bool accepted = false;
        const QString failure = fuzzArchiveListing(reinterpret_cast<const uint8_t *>(input.constData()),
                                                   size_t(input.size()), &accepted);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ++(accepted ? m_listingsRead : m_listingsRefused);
    }
    void updateManifest_data() { addCorpusRows(QStringLiteral("updatemanifest")); }
    void updateManifest()
    {
        QProcess probe;
        probe.start(QStringLiteral("7z"), QStringList());
        if (!probe.waitForStarted())
            QSKIP("the 7z archiver is not installed");
        probe.waitForFinished();
        QFETCH(QByteArray, input);
        bool taken = false;
        const QString failure = fuzzUpdateManifest(reinterpret_cast<const uint8_t *>(input.constData()),
                                                   size_t(input.size()), &taken);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ++(taken ? m_packagesTaken : m_packagesRefused);
    }
    // Each corpus reaches both outcomes, so the checks see both sides.
    void corporaCoverBothOutcomes()
    {
        QVERIFY(m_listingsRead > 0 && m_listingsRefused > 0);
        QVERIFY(m_packagesTaken > 0 && m_packagesRefused > 0);
    }

private:
    int m_listingsRead = 0;
    int m_listingsRefused = 0;
    int m_packagesTaken = 0;
    int m_packagesRefused = 0;
};

QTEST_MAIN(tst_UpdateFuzzReplay)
#include "tst_updatefuzzreplay.moc"
