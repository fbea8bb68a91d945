/*
 * Drives the static topic switches through their list text and checks the text read back, the name
 * lookup and the trace written on a change. The switches are process-wide, so init() applies the
 * full initial list before each test function and then empties the captured traces. The message
 * handler collect() diverts debug messages of the trace category into g_traces, which
 * tracesNewList() reads. It is installed by initTestCase() and removed again by cleanupTestCase().
 */
#include <topiclogger.h>

#include <QtTest>

using namespace qel;

namespace {

// Names all 14 topics, so applying it is a complete reset whatever an earlier test switched.
const QString initialList = QStringLiteral(
    "-ALL,-AppDiag,-Backlight,-Buzzer,+DPointCoVs,-DPointTrace,-JsonRecv,-JsonSend,"
    "-JsonStats,-KeyEvents,-MouseEvents,+NameMatcher,-NativeEvents,+TopicLogger");

// Collects debug messages of the trace category.
QStringList g_traces;
// Set by initTestCase() when collect() is installed; collect() calls it without a null test.
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "app.dpoints.trace") == 0) {
        g_traces.append(message);
        return;
    }
    // Anything else goes on to the earlier handler, so other output is not swallowed.
    g_previous(type, context, message);
}

} // namespace

class tst_TopicLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // The list text of the initial states, as the library loads.
    void initialListText();
    // Names are matched exactly; anything else is id 0.
    void topicIdForName_data();
    void topicIdForName();
    // A list text switches the named topics and leaves the rest.
    void applyListText_data();
    void applyListText();
    // With "TopicLogger" on, applying a text writes the new list; off, nothing.
    void tracesNewList();

private:
    QString m_saved;
};

void tst_TopicLogger::initTestCase()
{
    // Has to be read before the first init(), which would overwrite the states the library loaded
    // with.
    m_saved = TopicLogger::getTopicListString();
    QCOMPARE(m_saved, initialList);
    g_previous = qInstallMessageHandler(collect);
}

void tst_TopicLogger::init()
{
    TopicLogger::setTopicListString(initialList);
    // Cleared after the reset, because applying the list with TopicLogger on writes a trace
    // itself.
    g_traces.clear();
}

void tst_TopicLogger::cleanupTestCase()
{
    qInstallMessageHandler(g_previous);
}

void tst_TopicLogger::initialListText()
{
    QCOMPARE(TopicLogger::getTopicListString(), initialList);
    QVERIFY(TopicLogger::isOn(TopicLogger::DPointCoVs));
    QVERIFY(!TopicLogger::isOn(TopicLogger::DPointTrace));
    // The id 14 is one past the last topic; isOn() answers false instead of reading beyond the
    // array.
    QVERIFY(!TopicLogger::isOn(TopicLogger::m_maxTopics));
}

void tst_TopicLogger::topicIdForName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("DPointTrace") << "DPointTrace" << 5;
    QTest::newRow("TopicLogger") << "TopicLogger" << 13;
    QTest::newRow("other case") << "dpointtrace" << 0;
    QTest::newRow("unknown") << "Nothing" << 0;
    // Here 0 is a real match, while in the two rows above it means that no name matched.
    QTest::newRow("ALL") << "ALL" << 0;
}

void tst_TopicLogger::topicIdForName()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QCOMPARE(TopicLogger::topicIdForName(name), id);
}

void tst_TopicLogger::applyListText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The blanks around "+DPointTrace" are trimmed, the empty third part is skipped, and "Buzzer"
    // without a sign counts as on.
    QTest::newRow("signs, blanks, empty part, no sign")
        << " +DPointTrace ,-DPointCoVs,,Buzzer"
        << "-ALL,-AppDiag,-Backlight,+Buzzer,-DPointCoVs,+DPointTrace,-JsonRecv,-JsonSend,"
           "-JsonStats,-KeyEvents,-MouseEvents,+NameMatcher,-NativeEvents,+TopicLogger";
    QTest::newRow("blank after sign matches nothing") << "+ Buzzer" << initialList;
    QTest::newRow("wrong case ignored") << "+buzzer" << initialList;
    QTest::newRow("empty text") << "" << initialList;
    // Parts are applied from left to right, so Buzzer goes on and then off, which is its initial
    // state.
    QTest::newRow("later part wins") << "+Buzzer,-Buzzer" << initialList;
    QTest::newRow("ALL is one flag only")
        << "+ALL"
        << "+ALL,-AppDiag,-Backlight,-Buzzer,+DPointCoVs,-DPointTrace,-JsonRecv,-JsonSend,"
           "-JsonStats,-KeyEvents,-MouseEvents,+NameMatcher,-NativeEvents,+TopicLogger";
}

void tst_TopicLogger::applyListText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TopicLogger::setTopicListString(text);
    QCOMPARE(TopicLogger::getTopicListString(), expected);
}

void tst_TopicLogger::tracesNewList()
{
    // An empty text switches nothing, yet the unchanged list is traced because TopicLogger is on.
    TopicLogger::setTopicListString(QString());
    QCOMPARE(g_traces, QStringList{initialList});

    g_traces.clear();
    TopicLogger::disableAllTopics();
    const QString allOff = TopicLogger::getTopicListString();
    // Counting signs works because no topic name contains a minus.
    QCOMPARE(allOff.count(QLatin1Char('-')), TopicLogger::m_maxTopics);
    QVERIFY(!allOff.contains(QLatin1Char('+')));
    TopicLogger::setTopicListString(QStringLiteral("+Buzzer"));
    QVERIFY(g_traces.isEmpty());

    TopicLogger::setTopicListString(QStringLiteral("+TopicLogger"));
    QCOMPARE(g_traces.size(), 1);
    // The trace holds the whole list, so it also shows Buzzer, which was switched on while tracing
    // was off.
    QVERIFY(g_traces.first().contains(QStringLiteral("+Buzzer")));
}

QTEST_GUILESS_MAIN(tst_TopicLogger)
#include "tst_topiclogger.moc"
