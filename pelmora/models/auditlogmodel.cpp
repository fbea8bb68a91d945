#include "auditlogmodel.h"

#include "csvfield.h"
#include "iformatssettings.h"
#include "modelslogging.h"

#include <boundedfile.h>
#include <filelock.h>
#include <readfile.h>
#include <replacefile.h>
#include <tableitem.h>
#include <xmlnesting.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pelmora {

namespace {

constexpr int ModelColumns = 4;

const char openTag[] = "<events>";
const char closeTag[] = "</events>";
constexpr int DataColumns = 5;

const char *const headerTexts[ModelColumns] = {
    QT_TRANSLATE_NOOP("Pelmora::AuditLogModel", "ID"),
    QT_TRANSLATE_NOOP("Pelmora::AuditLogModel", "Date/Time"),
    QT_TRANSLATE_NOOP("Pelmora::AuditLogModel", "User"),
    QT_TRANSLATE_NOOP("Pelmora::AuditLogModel", "Event Type"),
};

// Attribute value text that reads back unchanged: the four markup
// characters as entities, and tab and line breaks as character references,
// which a reader would otherwise turn into blanks. Other control characters
// cannot appear in an XML document at all and are dropped.
QString escapedAttribute(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0xfffe && c.unicode() != 0xffff)
                out += c;
            break;
        }
    }
    return out;
}

bool isNameStartChar(ushort c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'
        || (c >= 0xc0 && c <= 0xd6) || (c >= 0xd8 && c <= 0xf6) || (c >= 0xf8 && c <= 0x2ff)
        || (c >= 0x370 && c <= 0x37d) || (c >= 0x37f && c <= 0x1fff) || c == 0x200c || c == 0x200d
        || (c >= 0x2070 && c <= 0x218f) || (c >= 0x2c00 && c <= 0x2fef)
        || (c >= 0x3001 && c <= 0xd7ff) || (c >= 0xf900 && c <= 0xfdcf) || (c >= 0xfdf0 && c <= 0xfffd);
}

bool isNameChar(ushort c)
{
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xb7
        || (c >= 0x300 && c <= 0x36f) || c == 0x203f || c == 0x2040;
}

// An XML name made from a header text: blanks, "/" and every other
// character a name cannot hold become "_", and a name that cannot start as
// it is gets a leading "_".
QString xmlName(const QString &text)
{
    QString name = text;
    for (QChar &c : name) {
        if (!isNameChar(c.unicode()))
            c = QLatin1Char('_');
    }
    if (name.isEmpty() || !isNameStartChar(name.at(0).unicode()))
        name.prepend(QLatin1Char('_'));
    return name;
}

// How soon a write tries again while another program holds the lock.
constexpr int lockRetryMs = 100;

// Why the log may not be written under `lock`; empty when it may.
QString lockProblem(const qel::FileLock &lock)
{
    switch (lock.state()) {
    case qel::FileLock::State::Locked:
        return {};
    case qel::FileLock::State::HeldElsewhere:
        return QStringLiteral("another program kept it locked for %1 s").arg(AuditLogModel::LockWaitMs / 1000);
    default:
        return QStringLiteral("its lock file %1 cannot be taken (%2)").arg(lock.fileName(), lock.errorString());
    }
}

} // namespace

AuditLogModel::AuditLogModel(const IFormatsSettings &formats, const QString &fileBase, QObject *parent)
    : QelModels::TableModel(ModelColumns, parent)
    , m_formats(formats)
    , m_fileName(fileBase + QLatin1String(".xml"))
{
    setHeaderTexts();
    load();
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &AuditLogModel::save);
    connect(this, &AuditLogModel::saveRequest, this, &AuditLogModel::onSaveRequest);
    connect(&m_formats, &IFormatsSettings::dateFormatChanged, this, &AuditLogModel::onFormatsChanged);
    connect(&m_formats, &IFormatsSettings::timeFormatChanged, this, &AuditLogModel::onFormatsChanged);
    connect(&m_formats, &IFormatsSettings::timeZoneChanged, this, &AuditLogModel::onFormatsChanged);
}

AuditLogModel::~AuditLogModel()
{
    if (m_pending.isEmpty())
        return;
    // A last try, so that a restart before the next event loses none; the
    // rows go with the model, so none is told.
    const QSignalBlocker quiet(this);
    const int held = m_pending.size();
    QString error;
    if (writePending(LockWaitMs, &error) == WriteResult::Written)
        qCInfo(lcPelmoraAuditLog) << held << "events held are written to" << m_fileName;
    else
        qCWarning(lcPelmoraAuditLog) << held << "events could not be written to" << m_fileName << ":" << error
                                     << "- they are lost";
}

void AuditLogModel::setHeaderTexts()
{
    for (int column = 0; column < ModelColumns; ++column)
        setHeaderData(column, Qt::Horizontal, tr(headerTexts[column]), Qt::DisplayRole);
}

QDateTime AuditLogModel::currentDateTimeUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

void AuditLogModel::insert(const QString &user, int type, const QString &para)
{
    const Event event{nextId(), currentDateTimeUtc().toString(Qt::ISODate), user, type, para};
    m_pending.append(event);
    m_unreportedEvents = true;
    m_eventsSinceLogged = true;
    insertRow(0, rowItem(event));
    dropOldest();
    Q_EMIT saveRequest();
}

// Counts the rows until the oldest are dropped, then goes on from the
// newest.
QVariant AuditLogModel::nextId() const
{
    bool number = false;
    const int newest = rowCount() > 0 ? itemAt(0)->data(IdColumn, Qt::DisplayRole).toInt(&number) : -1;
    return number ? qMax(rowCount(), newest + 1) : rowCount();
}

void AuditLogModel::dropOldest()
{
    while (rowCount() > MaxEvents)
        removeRow(rowCount() - 1);
    while (m_pending.size() > rowCount())
        m_pending.removeFirst();
}

void AuditLogModel::clearLog()
{
    clear();
    m_pending.clear();
    m_retryTimer.stop();
    m_lockHeld.invalidate();
    m_saveError.clear();
    m_loggedFailure.clear();
    m_failedSaves = 0;
    qel::FileLock lock(m_fileName + QLatin1String(".lock"));
    lock.lock(LockWaitMs);
    if (!lockProblem(lock).isEmpty())
        qCWarning(lcPelmoraAuditLog) << "cannot delete" << m_fileName << ":" << lockProblem(lock);
    else if ((QFile::exists(m_fileName) || QFileInfo(m_fileName).isSymLink()) && !QFile::remove(m_fileName))
        qCWarning(lcPelmoraAuditLog) << "cannot delete" << m_fileName;
    m_read = currentIdentity();
}

// Both stored forms, "2024-03-07T14:05:09Z" and "2024-03-07 14:05:09", hold
// the date in the first ten characters and the time after one separator.
QDateTime AuditLogModel::instantOfRow(int row) const
{
    const QelModels::AbstractTableItem *item = itemAt(row);
    if (!item)
        return {};
    const QString text = item->data(InstantColumn, Qt::DisplayRole).toString();
    QString timeText = text.mid(11);
    if (timeText.endsWith(QLatin1Char('Z')))
        timeText.chop(1);
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(timeText, Qt::ISODate);
    return QDateTime(date, time, Qt::UTC);
}

QString AuditLogModel::eventText(int row) const
{
    const QelModels::AbstractTableItem *item = itemAt(row);
    const QDateTime instant = instantOfRow(row);
    QString date;
    QString time;
    if (instant.isValid()) {
        date = instant.date().toString(Qt::ISODate);
        time = instant.time().toString(Qt::ISODate);
    } else {
        // Keep what the file held rather than losing it.
        const QString text = item->data(InstantColumn, Qt::DisplayRole).toString();
        const int blank = text.indexOf(QLatin1Char(' '));
        date = blank < 0 ? text : text.left(blank);
        time = blank < 0 ? QString() : text.mid(blank + 1);
    }
    return QStringLiteral("<event id=\"%1\" date=\"%2\" time=\"%3\" user=\"%4\" type=\"%5\" para=\"%6\"/>")
        .arg(escapedAttribute(item->data(IdColumn, Qt::DisplayRole).toString()), escapedAttribute(date),
             escapedAttribute(time), escapedAttribute(item->data(UserColumn, Qt::DisplayRole).toString()),
             QString::number(item->data(TypeColumn, Qt::DisplayRole).toInt()),
             escapedAttribute(item->data(ParameterColumn, Qt::DisplayRole).toString()));
}

QString AuditLogModel::toString() const
{
    QString out = QLatin1String(openTag);
    for (int row = rowCount() - 1; row >= 0; --row)
        out += eventText(row);
    out += QLatin1String(closeTag);
    return out;
}

QByteArray AuditLogModel::boundedFileBytes()
{
    // Newest first, as long as they fit.
    QByteArrayList texts;
    qint64 size = qstrlen(openTag) + qstrlen(closeTag);
    for (int row = 0; row < rowCount(); ++row) {
        QByteArray text = eventText(row).toUtf8();
        if (size + text.size() > MaxWrittenBytes)
            break;
        size += text.size();
        texts.append(std::move(text));
    }
    while (rowCount() > texts.size())
        removeRow(rowCount() - 1);
    dropOldest();
    QByteArray bytes;
    bytes.reserve(int(size));
    bytes += openTag;
    for (auto text = texts.crbegin(); text != texts.crend(); ++text)
        bytes += *text;
    bytes += closeTag;
    return bytes;
}

void AuditLogModel::onSaveRequest()
{
    save();
}

bool AuditLogModel::save()
{
    m_retryTimer.stop();
    QString error;
    const WriteResult result = writePending(0, &error);
    if (result == WriteResult::Written) {
        if (m_failedSaves > 0)
            qCInfo(lcPelmoraAuditLog) << m_fileName << "written after" << m_failedSaves << "failed attempts";
        m_failedSaves = 0;
        m_loggedFailure.clear();
        m_saveError.clear();
        m_lockHeld.invalidate();
        m_unreportedEvents = false;
        m_eventsSinceLogged = false;
        return true;
    }
    if (result == WriteResult::LockHeld) {
        // Another program writes the log: tried again in a moment, never
        // waited for here.
        if (!m_lockHeld.isValid())
            m_lockHeld.start();
        if (m_lockHeld.elapsed() < LockWaitMs) {
            m_retryTimer.start(lockRetryMs);
            return false;
        }
    } else {
        m_lockHeld.invalidate();
    }
    failed(error);
    return false;
}

AuditLogModel::WriteResult AuditLogModel::writePending(int lockWaitMs, QString *error)
{
    qel::FileLock lock(m_fileName + QLatin1String(".lock"));
    if (lockWaitMs > 0)
        lock.lock(lockWaitMs);
    else
        lock.tryLock();
    *error = lockProblem(lock);
    if (lock.state() == qel::FileLock::State::HeldElsewhere)
        return WriteResult::LockHeld;
    if (!error->isEmpty())
        return WriteResult::Failed;
    // What the file holds now, another program's events too.
    QString readError;
    if (!refresh(&readError)) {
        *error = QStringLiteral("it could not be read (%1), so it is left as it is").arg(readError);
        return WriteResult::Failed;
    }
    // Once the new file has taken the old one's place, its events are
    // written, whatever else failed.
    if (!qel::replaceFile(m_fileName, boundedFileBytes(), error))
        return WriteResult::Failed;
    m_read = currentIdentity();
    m_pending.clear();
    return WriteResult::Written;
}

QString AuditLogModel::saveFailureText() const
{
    if (m_saveError.isEmpty())
        return {};
    return tr("The audit log %1 could not be written: %2.\n\nNot saved: %n event(s). The program holds them and "
              "tries again every %3 seconds and with the next event; they are lost if it ends before they are "
              "written.",
              nullptr, m_pending.size())
            .arg(QFileInfo(m_fileName).absoluteFilePath(), m_saveError)
            .arg(RetryMs / 1000);
}

void AuditLogModel::failed(const QString &error)
{
    ++m_failedSaves;
    // Said once for as long as it lasts: a retry that fails as the last
    // one did says nothing new.
    if (m_eventsSinceLogged || error != m_loggedFailure)
        qCWarning(lcPelmoraAuditLog) << "cannot write" << m_fileName << ":" << error;
    m_loggedFailure = error;
    m_eventsSinceLogged = false;
    m_saveError = error;
    m_retryTimer.start(RetryMs);
    if (m_unreportedEvents) {
        m_unreportedEvents = false;
        Q_EMIT saveFailed();
    }
}

// Written beside the old file and renamed over it, so a crash or a full disk
// mid-write leaves the previous file whole.
bool AuditLogModel::writeFile(const QString &fileName, const QByteArray &bytes)
{
    QString error;
    if (qel::replaceFile(fileName, bytes, &error))
        return true;
    qCWarning(lcPelmoraAuditLog) << "cannot write" << fileName << ":" << error;
    return false;
}

void AuditLogModel::onFormatsChanged()
{
    // The file as it is now, with the events it lacks; the events held stay
    // shown when it cannot be read.
    QString error;
    if (!m_pending.isEmpty())
        save();
    else
        refresh(&error);
    AbstractTableModel::handleLanguageChanged();
}

void AuditLogModel::load()
{
    QVector<Event> events;
    QString error;
    if (!readFile(&events, &error))
        qCWarning(lcPelmoraAuditLog) << "cannot read" << m_fileName << ":" << error;
    showRows(events);
}

bool AuditLogModel::FileIdentity::operator==(const FileIdentity &other) const
{
    if (!known || !other.known || missing != other.missing)
        return false;
    return missing
        || (device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs
            && changedNs == other.changedNs);
}

AuditLogModel::FileIdentity AuditLogModel::identityOf(const struct stat &info)
{
    AuditLogModel::FileIdentity identity;
    identity.known = true;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return identity;
}

namespace {

// Where the first event element of bytes starts, or -1.
int firstEvent(const QByteArray &bytes)
{
    static const QByteArray start("<event");
    for (int at = bytes.indexOf(start); at >= 0; at = bytes.indexOf(start, at + 1)) {
        const char next = at + start.size() < bytes.size() ? bytes.at(at + start.size()) : '\0';
        if (next == ' ' || next == '/' || next == '>' || next == '\t' || next == '\n' || next == '\r')
            return at;
    }
    return -1;
}

// Copies the whole of an open file to path, a piece at a time.
bool copyFile(QFile &source, const QString &path)
{
    return source.seek(0) && qel::replaceFile(path, [&source](QFile &partial) {
        for (;;) {
            const QByteArray piece = source.read(1 << 20);
            if (piece.isEmpty())
                return source.error() == QFileDevice::NoError;
            if (!qel::writeWhole(partial, piece))
                return false;
        }
    });
}

// Whether the file at path holds what the open source holds.
bool sameContent(QFile &source, const QString &path)
{
    QFile other;
    if (!qel::openBoundedFile(path, AuditLogModel::MaxFileBytes, other) || other.size() != source.size()
        || !source.seek(0))
        return false;
    for (;;) {
        const QByteArray piece = source.read(1 << 20);
        if (piece != other.read(1 << 20))
            return false;
        if (piece.isEmpty())
            return source.error() == QFileDevice::NoError && other.error() == QFileDevice::NoError;
    }
}

// How many copies of broken logs are kept beside the log at most.
constexpr int maxBrokenCopies = 100;

// Keeps the whole of a broken log beside it: logFile + ".broken", or
// ".broken-1" and on where one is there, never over an earlier copy; the
// copy that holds the same already where there is one. Where it is in
// `kept`, or why none could be made.
bool keepBrokenCopy(QFile &source, const QString &logFile, QString *kept)
{
    for (int n = 0; n < maxBrokenCopies; ++n) {
        *kept = logFile + QLatin1String(".broken") + (n > 0 ? QLatin1Char('-') + QString::number(n) : QString());
        const QFileInfo info(*kept);
        if (!info.exists() && !info.isSymLink()) {
            if (copyFile(source, *kept))
                return true;
            *kept = QStringLiteral("it could not be written to %1").arg(*kept);
            return false;
        }
        if (!info.isSymLink() && sameContent(source, *kept))
            return true;
    }
    *kept = QStringLiteral("%1 earlier copies are there already").arg(maxBrokenCopies);
    return false;
}

} // namespace

AuditLogModel::FileIdentity AuditLogModel::currentIdentity() const
{
    const QByteArray path = QFile::encodeName(m_fileName);
    struct stat info;
    if (::stat(path.constData(), &info) == 0)
        return identityOf(info);
    FileIdentity identity;
    // A dangling link is no missing file: it cannot be read.
    identity.missing = errno == ENOENT && ::lstat(path.constData(), &info) != 0;
    identity.known = identity.missing;
    return identity;
}

bool AuditLogModel::refresh(QString *error)
{
    if (m_read.known && currentIdentity() == m_read)
        return true;
    QVector<Event> events;
    if (!readFile(&events, error))
        return false;
    showRows(events);
    return true;
}

bool AuditLogModel::readFile(QVector<Event> *events, QString *error)
{
    m_read = FileIdentity();
    QFile file;
    if (!qel::openBoundedFile(m_fileName, MaxFileBytes, file, error)) {
        m_read = currentIdentity();
        if (m_read.missing)
            return true;
        m_read = FileIdentity();
        return false;
    }
    struct stat info;
    if (::fstat(file.handle(), &info) == 0)
        m_read = identityOf(info);
    // The newest events, at the file's end: never more than a written file
    // holds, whatever its size.
    const qint64 size = file.size();
    const bool cut = size > MaxWrittenBytes;
    QByteArray bytes;
    if (!cut || file.seek(size - MaxWrittenBytes))
        bytes = file.read(MaxWrittenBytes);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        m_read = FileIdentity();
        return false;
    }
    if (cut) {
        // From the first whole event on, under a root of its own.
        const int first = firstEvent(bytes);
        bytes = QByteArray(openTag) + (first < 0 ? QByteArray() : bytes.mid(first));
        qCInfo(lcPelmoraAuditLog) << m_fileName << "holds more than" << MaxWrittenBytes
                                  << "bytes: only the events of its end are read, the older ones go with the next write";
    }
    // Not read at all when its document type declares anything: the reader
    // would expand what it declares, and hold all of it at once. An element
    // of more attributes than a reader takes in bounded time is passed over.
    const qel::XmlText readable = qel::readableXmlText(bytes);
    bytes.clear();
    QXmlStreamReader reader(readable.text);
    if (readable.refusal.refused())
        reader.raiseError(readable.refusal.reason);
    qint64 dropped = 0;
    int depth = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // As deep as the other XML readers take: the reader holds every
        // open element.
        if (++depth > qel::maxXmlNesting) {
            reader.raiseError(QStringLiteral("elements nest deeper than %1 levels").arg(qel::maxXmlNesting));
            break;
        }
        if (reader.name() != QLatin1String("event"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        events->append({attributes.value(QLatin1String("id")).toString(),
                        attributes.value(QLatin1String("date")).toString() + QLatin1Char(' ')
                            + attributes.value(QLatin1String("time")).toString(),
                        attributes.value(QLatin1String("user")).toString(),
                        attributes.value(QLatin1String("type")).toInt(),
                        attributes.value(QLatin1String("para")).toString()});
        // Only the newest are kept, however many there are.
        if (events->size() >= 2 * MaxEvents) {
            events->erase(events->begin(), events->end() - MaxEvents);
            dropped += MaxEvents;
        }
    }
    if (events->size() > MaxEvents) {
        dropped += events->size() - MaxEvents;
        events->erase(events->begin(), events->end() - MaxEvents);
    }
    if (dropped > 0)
        qCInfo(lcPelmoraAuditLog) << m_fileName << "holds" << dropped << "events more than the" << MaxEvents
                                  << "kept: the oldest go with the next write";
    if (readable.crowded > 0)
        qCWarning(lcPelmoraAuditLog) << m_fileName << "holds" << readable.crowded
                                     << "elements of more than" << qel::maxXmlAttributes
                                     << "attributes, the first at line" << readable.firstCrowdedLine
                                     << ": they are passed over - read" << events->size() << "events";
    if (reader.hasError())
        qCWarning(lcPelmoraAuditLog) << m_fileName << "is broken at line"
                                     << (readable.refusal.refused() ? readable.refusal.line : reader.lineNumber()) << ":"
                                     << reader.errorString() << "- read" << events->size() << "events";
    if (reader.hasError() || readable.crowded > 0) {
        // The next save rewrites the file from the events read; the whole
        // file is kept for whoever wants the rest.
        QString kept;
        if (keepBrokenCopy(file, m_fileName, &kept))
            qCWarning(lcPelmoraAuditLog) << "the broken file is kept as" << kept;
        else
            qCWarning(lcPelmoraAuditLog) << "the broken file cannot be kept:" << kept;
    }
    return true;
}

QelModels::AbstractTableItem *AuditLogModel::rowItem(const Event &event)
{
    auto *item = new QelModels::TableItem(DataColumns);
    item->setData(IdColumn, event.id, Qt::DisplayRole);
    item->setData(InstantColumn, event.instant, Qt::DisplayRole);
    item->setData(UserColumn, event.user, Qt::DisplayRole);
    item->setData(TypeColumn, event.type, Qt::DisplayRole);
    item->setData(ParameterColumn, event.para, Qt::DisplayRole);
    return item;
}

void AuditLogModel::showRows(const QVector<Event> &events)
{
    clear();
    // The events held are numbered after the rows read, as they were
    // numbered when recorded on their own.
    for (auto event = events.crbegin(); event != events.crend(); ++event)
        appendRow(rowItem(*event));
    for (const Event &event : qAsConst(m_pending)) {
        Event held = event;
        held.id = nextId();
        insertRow(0, rowItem(held));
    }
    dropOldest();
}

void AuditLogModel::addEventTypeString(int type, const QString &text)
{
    m_eventTypes.insert(type, text);
}

QString AuditLogModel::getEventTypeString(int type, bool translated) const
{
    const QString text = m_eventTypes.value(type);
    if (!translated || text.isEmpty())
        return text;
    return tr(text.toUtf8().constData());
}

QString AuditLogModel::displayText(int row, int column) const
{
    const QelModels::AbstractTableItem *item = itemAt(row);
    if (!item)
        return {};
    switch (column) {
    case IdColumn:
        return item->data(IdColumn, Qt::DisplayRole).toString();
    case InstantColumn: {
        const QDateTime instant = instantOfRow(row);
        return QStringLiteral("%1 %2").arg(m_formats.formatDate(instant), m_formats.formatTime(instant));
    }
    case UserColumn: {
        const QString user = item->data(UserColumn, Qt::DisplayRole).toString();
        return user.isEmpty() ? user : QCoreApplication::translate("Shell", user.toUtf8().constData());
    }
    case TypeColumn: {
        const QString type = getEventTypeString(item->data(TypeColumn, Qt::DisplayRole).toInt(), true);
        const QString para = item->data(ParameterColumn, Qt::DisplayRole).toString();
        return para.isEmpty() ? type : QStringLiteral("%1: %2").arg(type, para);
    }
    default:
        return {};
    }
}

QVariant AuditLogModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= ModelColumns)
        return {};
    const QelModels::AbstractTableItem *item = itemAt(index.row());
    if (!item)
        return {};
    if (index.column() == IdColumn)
        return item->data(IdColumn, Qt::DisplayRole);
    return displayText(index.row(), index.column());
}

void AuditLogModel::handleLanguageChanged()
{
    setHeaderTexts();
    TableModel::handleLanguageChanged();
}

QString AuditLogModel::xmlExport() const
{
    QString text;
    QTextStream stream(&text);
    QStringList names;
    for (int column = 0; column < ModelColumns; ++column) {
        QString name = xmlName(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // Two headers translated alike must not give one attribute twice.
        if (names.contains(name))
            name += QLatin1Char('_') + QString::number(column);
        names.append(name);
    }
    stream << "<events>\n";
    for (int row = 0; row < rowCount(); ++row) {
        stream << "<event ";
        for (int column = 0; column < ModelColumns; ++column)
            stream << names.at(column) << "=\"" << escapedAttribute(displayText(row, column)) << "\" ";
        stream << "/>\n";
    }
    stream << "</events>\n";
    stream.flush();
    return text;
}

QString AuditLogModel::csvExport() const
{
    QString text;
    QTextStream stream(&text);
    for (int column = 0; column < ModelColumns; ++column)
        stream << csvField(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) << ',';
    stream << '\n';
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < ModelColumns; ++column)
            stream << csvField(displayText(row, column)) << ',';
        stream << '\n';
    }
    stream.flush();
    return text;
}

QByteArray AuditLogModel::exportBytes(const QString &format) const
{
    const QString text = format.toUpper() == QLatin1String("XML") ? xmlExport() : csvExport();
    return QByteArray("\xef\xbb\xbf") + text.toUtf8();
}

bool AuditLogModel::exportData(const QString &fileName, const QString &format) const
{
    return writeFile(fileName, exportBytes(format));
}

} // namespace Pelmora
