/*
 * Keeps one on/off flag per topic and converts the whole set to and from a comma-separated text of
 * signed names. A topic's id is its index in both arrays, so names, flags and the enum must stay
 * in the same order.
 */
#include "topiclogger.h"

#include "logging.h"

#include <QStringList>

namespace qel {

const QString TopicLogger::m_topicNames[TopicLogger::m_maxTopics] = {
    QStringLiteral("ALL"),
    QStringLiteral("AppDiag"),
    QStringLiteral("Backlight"),
    QStringLiteral("Buzzer"),
    QStringLiteral("DPointCoVs"),
    QStringLiteral("DPointTrace"),
    QStringLiteral("JsonRecv"),
    QStringLiteral("JsonSend"),
    QStringLiteral("JsonStats"),
    QStringLiteral("KeyEvents"),
    QStringLiteral("MouseEvents"),
    QStringLiteral("NameMatcher"),
    QStringLiteral("NativeEvents"),
    QStringLiteral("TopicLogger"),
};

// Ids 4, 11 and 13 start on: DPointCoVs, NameMatcher and TopicLogger.
std::atomic<bool> TopicLogger::m_topics[TopicLogger::m_maxTopics] = {
    {false}, {false}, {false}, {false}, {true}, {false}, {false},
    {false}, {false}, {false}, {false}, {true}, {false}, {true},
};

int TopicLogger::topicIdForName(const QString &name)
{
    for (int id = 0; id < m_maxTopics; ++id) {
        if (m_topicNames[id] == name)
            return id;
    }
    return All;
}

void TopicLogger::disableAllTopics()
{
    for (auto &topic : m_topics)
        topic.store(false, std::memory_order_relaxed);
}

QString TopicLogger::getTopicListString()
{
    QString text;
    for (int id = 0; id < m_maxTopics; ++id) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += m_topics[id].load(std::memory_order_relaxed) ? QLatin1Char('+') : QLatin1Char('-');
        text += m_topicNames[id];
    }
    return text;
}

void TopicLogger::setTopicListString(const QString &list)
{
    const QStringList parts = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &rawPart : parts) {
        QString part = rawPart.trimmed();
        if (part.isEmpty())
            continue;
        bool on = true;
        if (part.startsWith(QLatin1Char('+')) || part.startsWith(QLatin1Char('-'))) {
            on = part.at(0) == QLatin1Char('+');
            // The rest is not trimmed again, so "+ Buzzer" becomes " Buzzer" and matches no name.
            part.remove(0, 1);
        }
        // topicIdForName() would not do here: it returns 0 for an unknown name, which would switch
        // ALL.
        for (int id = 0; id < m_maxTopics; ++id) {
            if (m_topicNames[id] == part) {
                m_topics[id].store(on, std::memory_order_relaxed);
                break;
            }
        }
    }
    // Tested after the update, so a text that turns TopicLogger on is traced and one that turns it
    // off is not.
    if (isOn(TopicLoggerTopic))
        qCDebug(lcDPointsTrace).noquote() << getTopicListString();
}

} // namespace qel
