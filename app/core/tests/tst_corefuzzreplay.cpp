// The checks of the received-frame, settings-file and import fuzzers over
// every file of their corpora (corpus/<target>/), so that what a fuzzing
// run found keeps being tried.
#include "busframefuzzer.h"
#include "importfuzzer.h"
#include "settingsfilefuzzer.h"
#include "fuzzcorpus.h"

#include <QLoggingCategory>
#include <QtTest>

class tst_CoreFuzzReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // What the program logs about bad input is expected here.
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false\n*.critical=false"));
    }
    void busFrames_data() { addCorpusRows(QStringLiteral(SRCDIR "/corpus/busframes")); }
    void busFrames()
    {
        QFETCH(QByteArray, input);
        const QString failure = runFuzzCheck(fuzzBusFramesOnNewUnit, input);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    void settingsFile_data() { addCorpusRows(QStringLiteral(SRCDIR "/corpus/settingsfile")); }
    void settingsFile()
    {
        QFETCH(QByteArray, input);
        const QString failure = runFuzzCheck(fuzzSettingsFile, input);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    // Both outcomes are in the corpus: the import applies a current file and
    // refuses a newer format. One fuzzer takes the files in turn, as in a
    // fuzzing run: a refused file leaves its program to the next.
    void settingsImport_data() { addCorpusRows(QStringLiteral(SRCDIR "/corpus/settingsimport")); }
    void settingsImport()
    {
        QFETCH(QByteArray, input);
        bool applied = false;
        const QString failure = m_import.check(reinterpret_cast<const uint8_t *>(input.constData()),
                                               size_t(input.size()), &applied);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_applied += applied ? 1 : 0;
        m_refused += applied ? 0 : 1;
    }
    void importCorpusCoversBothOutcomes()
    {
        QVERIFY2(m_applied > 0 && m_refused > 0,
                 qPrintable(QStringLiteral("%1 applied, %2 refused").arg(m_applied).arg(m_refused)));
    }

private:
    ImportFuzzer m_import;
    int m_applied = 0;
    int m_refused = 0;
};

QTEST_MAIN(tst_CoreFuzzReplay)
#include "tst_corefuzzreplay.moc"
