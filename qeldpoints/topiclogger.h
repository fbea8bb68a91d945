#pragma once

#include "qeldpoints_export.h"

#include <QString>

#include <atomic>

namespace qel {

// Process-wide switchboard of debug trace topics. Code that writes an
// optional trace tests its topic first; a list text such as
// "+DPointTrace,-DPointCoVs" switches topics by name.
class QELDPOINTS_EXPORT TopicLogger
{
public:
    enum Topic {
        All = 0,
        AppDiag,
        Backlight,
        Buzzer,
        DPointCoVs,
        DPointTrace,
        JsonRecv,
        JsonSend,
        JsonStats,
        KeyEvents,
        MouseEvents,
        NameMatcher,
        NativeEvents,
        TopicLoggerTopic
    };

    static constexpr int m_maxTopics = 14;
    static const QString m_topicNames[m_maxTopics];
    // Relaxed flags: a reader racing a writer sees the old or the new state.
    static std::atomic<bool> m_topics[m_maxTopics];

    TopicLogger() = delete;

    static bool isOn(int topicId)
    {
        return topicId >= 0 && topicId < m_maxTopics
            && m_topics[topicId].load(std::memory_order_relaxed);
    }

    // Exact, case-sensitive; 0 ("ALL") when no name matches.
    static int topicIdForName(const QString &name);
    static void disableAllTopics();
    static QString getTopicListString();
    static void setTopicListString(const QString &list);
};

} // namespace qel
