#pragma once

#include "pelmora_export.h"

#include <tablemodel.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QList>
#include <QVariant>
#include <QVector>

struct stat;
#include <QString>

namespace Pelmora {

class IFormatsSettings;

// The audit log: user events (logins, logouts, firmware updates, event
// tests), newest first, kept in an XML file that is rewritten after every
// event, shown with the current date and time formats and exported as CSV
// or XML. Every program on the working folder adds to the one file: a
// write takes the lock beside it (fileName() + ".lock"), reads what the
// file holds then and adds its own new events to that, so that no writer's
// event is lost. A file that is there but cannot be read (no regular file,
// larger than any log, its permissions) is never written over; the events
// that could not be written are held, shown, and tried again every RetryMs
// and with the next event, and with a last try when the model goes; a
// failure of new events is told (saveFailed), and logged once for as long
// as it lasts. A write never waits on the GUI thread for another program
// that holds the lock: the events are held and tried again shortly, and a
// lock held past LockWaitMs is told as a failure. The log keeps the newest MaxEvents
// events, and a file at most MaxWrittenBytes long: past either, the oldest
// are dropped and the log keeps recording. Whatever a file holds, a read
// takes only its last MaxWrittenBytes, and a write reads the file again
// only when another program has replaced it since.
class PELMORA_EXPORT AuditLogModel : public QelModels::TableModel
{
    Q_OBJECT
public:
    // Data columns of a row; the parameter is shown inside the event type.
    enum DataColumn { IdColumn = 0, InstantColumn, UserColumn, TypeColumn, ParameterColumn };

    // formats must outlive the model. Loads fileBase + ".xml".
    AuditLogModel(const IFormatsSettings &formats, const QString &fileBase, QObject *parent = nullptr);
    ~AuditLogModel() override;

    QString fileName() const { return m_fileName; }

    // Records an event at the current moment as the top row and saves.
    void insert(const QString &user, int type, const QString &para);
    // Empties the log and deletes its file.
    virtual void clearLog();

    // The largest file taken for a log at all: a larger one is not read and
    // never written over.
    static constexpr qint64 MaxFileBytes = qint64(64) << 20;
    // The events kept: years of logins and logouts (three a day for nine
    // years).
    static constexpr int MaxEvents = 20000;
    // The longest file written, and the most of a file read: its end, the
    // newest events. MaxEvents real events take less than half of it.
    static constexpr qint64 MaxWrittenBytes = qint64(8) << 20;
    // How long after a failed write the events held are tried again.
    static constexpr int RetryMs = 5000;
    // How long another program may hold the lock before the events held
    // are told as not saved (a write reads and writes a few megabytes at
    // most).
    static constexpr int LockWaitMs = 2000;
    // Why the last write failed or was refused; empty after one that
    // succeeded.
    QString saveError() const { return m_saveError; }
    // The events held that the file lacks.
    int unsavedEvents() const { return m_pending.size(); }
    // What the last write could not save, and why, for the user; empty
    // after a write that succeeded.
    QString saveFailureText() const;

    // The file content: one line, the oldest event first.
    QString toString() const;
    // Replaces the rows with those of the file and the events not yet
    // written. A file that breaks midway (its elements nested deeper than
    // the XML readers take too) keeps the events before the break; an
    // element of more attributes than a reader takes is passed over and the
    // events around it kept. The whole of such a file is kept beside it as
    // fileName() + ".broken" (".broken-1" and on where one is there, unless
    // one holds the same). Of a file
    // longer than MaxWrittenBytes only the events of its last
    // MaxWrittenBytes are read; of more than MaxEvents events, the newest.
    void load();

    void addEventTypeString(int type, const QString &text);
    // Empty for a type without a text.
    virtual QString getEventTypeString(int type, bool translated) const;

    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The shown rows, newest first, as XML when format is "xml" in any case
    // and as comma-separated text otherwise: UTF-8 with a byte-order mark.
    QByteArray exportBytes(const QString &format) const;
    // Writes exportBytes() to the file. False when it could not be written.
    bool exportData(const QString &fileName, const QString &format) const;

public Q_SLOTS:
    void handleLanguageChanged() override;
    // Writes the events not yet written into the file as it is now; a
    // failure is logged and told, and leaves the previous file in place.
    void onSaveRequest();
    void onFormatsChanged();

Q_SIGNALS:
    void saveRequest();
    // A write failed or was refused; saveError() says why.
    void saveFailed();

protected:
    // The moment of a new event; the only clock the model reads.
    virtual QDateTime currentDateTimeUtc() const;

private:
    // An event as a row shows it; instant is the stored text.
    struct Event
    {
        QVariant id;
        QString instant;
        QString user;
        int type = 0;
        QString para;
    };
    // Which file was read or written last: a write reads the file again
    // only when another program has replaced it since.
    struct FileIdentity
    {
        bool known = false;
        bool missing = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileIdentity &other) const;
    };

    enum class WriteResult { Written, LockHeld, Failed };

    void setHeaderTexts();
    bool save();
    // Writes the events held into the file as it is now; the reason in
    // `error` when it could not.
    WriteResult writePending(int lockWaitMs, QString *error);
    // Reads the file's events, oldest first; false, with the reason, when a
    // file that is there cannot be read. A file broken midway gives the
    // events before the break and is kept as ".broken".
    bool readFile(QVector<Event> *events, QString *error);
    FileIdentity currentIdentity() const;
    // Rereads the file when another program replaced it since; false when
    // it cannot be read.
    bool refresh(QString *error);
    // The rows: those read, then the events held, numbered after them.
    void showRows(const QVector<Event> &events);
    // Drops the oldest rows and events held past MaxEvents.
    void dropOldest();
    // The file's bytes for the rows, without the oldest rows that would
    // take it past MaxWrittenBytes; those rows go.
    QByteArray boundedFileBytes();
    QVariant nextId() const;
    static FileIdentity identityOf(const struct stat &info);
    static QelModels::AbstractTableItem *rowItem(const Event &event);
    // The element of a row in the file.
    QString eventText(int row) const;
    void failed(const QString &error);
    QDateTime instantOfRow(int row) const;
    QString displayText(int row, int column) const;
    QString xmlExport() const;
    QString csvExport() const;
    static bool writeFile(const QString &fileName, const QByteArray &bytes);

    const IFormatsSettings &m_formats; // not owned
    QString m_fileName;
    QHash<int, QString> m_eventTypes;
    QList<Event> m_pending;
    QString m_saveError;
    FileIdentity m_read;
    QTimer m_retryTimer;
    // Since when another program holds the lock; invalid while none does.
    QElapsedTimer m_lockHeld;
    // Events came after the last failure told, and after the last one
    // logged.
    bool m_unreportedEvents = false;
    bool m_eventsSinceLogged = false;
    QString m_loggedFailure;
    int m_failedSaves = 0;
};

} // namespace Pelmora
