/*
 * Collects the debug messages of one logging category so that a test can compare them. The static
 * handler finds the living object through s_current, a single pointer, so one capture at a time
 * may exist.
 */
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Records the messages of the values' logging category (debug included)
// while it lives; other messages go on to the previous handler.
class LogCapture
{
public:
    LogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("pelmora.values.debug=true"));
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        // Restored before s_current is cleared, because handle() forwards nothing without an
        // object.
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList takeMessages()
    {
        // The swap leaves the record empty, so the next call returns later messages only.
        QStringList taken;
        taken.swap(m_messages);
        return taken;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Warnings of this category are not recorded; they go on to the previous handler.
        if (s_current && type == QtDebugMsg && qstrcmp(context.category, "pelmora.values") == 0) {
            s_current->m_messages.append(text);
            return;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};
