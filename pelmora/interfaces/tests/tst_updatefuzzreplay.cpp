// The checks of the archive-listing and update-manifest fuzzers over every
// file of their corpora (corpus/<target>/), so that what a fuzzing run
// found keeps being tried.
#include "listingfuzzer.h"
#include "manifestfuzzer.h"
#include "fuzzcorpus.h"

#include <QLoggingCategory>
#include <QtTest>

class tst_UpdateFuzzReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // What the wizard logs about refused packages is expected here.
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    }
    void archiveListing_data() { addCorpusRows(QStringLiteral(SRCDIR "/corpus/archivelisting")); }
    void archiveListing()
    {
        QFETCH(QByteArray, input);
        bool accepted = false;
        const QString failure = runFuzzCheck(fuzzArchiveListing, input, &accepted);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ++(accepted ? m_listingsRead : m_listingsRefused);
    }
    void updateManifest_data() { addCorpusRows(QStringLiteral(SRCDIR "/corpus/updatemanifest")); }
    void updateManifest()
    {
        QProcess probe;
        probe.start(QStringLiteral("7z"), QStringList());
        if (!probe.waitForStarted())
            QSKIP("the 7z archiver is not installed");
        probe.waitForFinished();
        QFETCH(QByteArray, input);
        bool taken = false;
        const QString failure = runFuzzCheck(fuzzUpdateManifest, input, &taken);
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
