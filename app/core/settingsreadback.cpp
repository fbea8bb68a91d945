#include "settingsreadback.h"

#include "settings.h"
#include "settingslogging.h"

#include <readfile.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

namespace App {

namespace {

// Letters, digits and "_-.": what the writer leaves as it is in a name.
constexpr std::array<bool, 256> nameChars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == '.';
    return chars;
}();

bool isNameChar(char c)
{
    return nameChars[uchar(c)];
}

// The writer's hex digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Writes the name in [from, to) to `out` decoded as the reader decodes it:
// %XX is the character XX, a backslash a slash. Returns the end of what it
// wrote, or null for an empty name or one with anything else, a "%" without
// two hex digits or standing for a character that the writer leaves as it
// is or writes as a backslash (a slash so given would not be a group's), or
// a backslash not between two name characters. At most to - from
// characters are written.
QChar *decodeName(const char *p, int from, int to, bool backslashes, QChar *out)
{
    if (from == to)
        return nullptr;
    for (int i = from; i < to; ++i) {
        const char c = p[i];
        if (isNameChar(c)) {
            *out++ = QLatin1Char(c);
        } else if (c == '%') {
            if (i + 2 >= to)
                return nullptr;
            const int high = hexDigit(p[i + 1]);
            const int low = hexDigit(p[i + 2]);
            if (high < 0 || low < 0)
                return nullptr;
            const char decoded = char(high * 16 + low);
            if (isNameChar(decoded) || decoded == '/')
                return nullptr;
            *out++ = QChar(ushort(high * 16 + low));
            i += 2;
        } else if (c == '\\' && backslashes) {
            // The reader skips the character after a backslash when it looks
            // for the line's end and its "=": a name character is safe there.
            if (i == from || i + 1 >= to || !(isNameChar(p[i + 1]) || p[i + 1] == '%'))
                return nullptr;
            *out++ = QLatin1Char('/');
        } else {
            return nullptr;
        }
    }
    return out;
}

// `prefix` and the name in [from, to) decoded; false as decodeName.
bool setName(QString *name, const QString &prefix, const char *p, int from, int to, bool backslashes)
{
    name->resize(prefix.size() + to - from);
    QChar *begin = name->data();
    std::copy(prefix.constBegin(), prefix.constEnd(), begin);
    const QChar *end = decodeName(p, from, to, backslashes, begin + prefix.size());
    if (!end)
        return false;
    name->truncate(int(end - begin));
    return true;
}

const QLatin1String invalidText("@Invalid()");

bool isPlainValue(const char *p, int from, int to)
{
    if (from < to && (p[from] == ' ' || p[from] == '@' || p[to - 1] == ' '))
        return false;
    for (int i = from; i < to; ++i) {
        const char c = p[i];
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\' || c == ';' || c == ',' || c == '=')
            return false;
    }
    return true;
}

// Whether the reader ends the line of a value in [from, to) at `to`, as it
// does outside quotes when no backslash takes the line end with it and no
// ";" outside quotes ends it before.
bool keepsItsEnd(const char *p, int from, int to)
{
    bool inQuotes = false;
    for (int i = from; i < to; ++i) {
        const char c = p[i];
        if (c == '\\') {
            // What follows is skipped: a line end there continues the line.
            if (++i == to || p[i] == '\r')
                return false;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\r' || (c == ';' && !inQuotes)) {
            return false;
        }
    }
    return !inQuotes;
}

} // namespace

bool readIniLines(const QByteArray &text, IniLines *lines)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // The reader takes keys without regard to case there.
    Q_UNUSED(text)
    Q_UNUSED(lines)
    return false;
#else
    QHash<QString, QLatin1String> &values = lines->values;
    values.clear();
    lines->rest.clear();
    lines->restCount = 0;
    // About one key to a line of some 20 characters.
    values.reserve(text.size() / 20 + 1);
    const char *p = text.constData();
    const int size = text.size();
    // Keys before any section, and those of "[General]", have no group.
    QString section;
    // The section line, and the one last written to the rest.
    QLatin1String header;
    const char *headerInRest = nullptr;
    QString key;
    for (int start = 0; start < size;) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = size;
        const int next = end + 1;
        if (start == end) {
            start = next;
            continue;
        }
        if (p[start] == '[') {
            if (p[end - 1] != ']')
                return false;
            section.clear();
            const bool general = end - start == 9 && qstrnicmp(p + start + 1, "general", 7) == 0;
            if (!general) {
                if (!setName(&section, QString(), p, start + 1, end - 1, false))
                    return false;
                section.append(QLatin1Char('/'));
            }
            header = QLatin1String(p + start, end - start);
        } else {
            const int equals = text.indexOf('=', start);
            if (equals < 0 || equals >= end)
                return false;
            if (!setName(&key, section, p, start, equals, true))
                return false;
            QLatin1String value(p + equals + 1, end - equals - 1);
            if (!isPlainValue(p, equals + 1, end) && value != invalidText) {
                if (!keepsItsEnd(p, equals + 1, end))
                    return false;
                if (header.data() != headerInRest) {
                    lines->rest.append(header.data(), header.size()).append('\n');
                    headerInRest = header.data();
                }
                lines->rest.append(p + start, end - start).append('\n');
                ++lines->restCount;
                value = QLatin1String();
            }
            const int before = values.size();
            values.insert(key, value);
            if (values.size() == before)
                return false; // a key twice
        }
        start = next;
    }
    return true;
#endif
}

bool isPlainIniText(QLatin1String value)
{
    return value != invalidText;
}

QVariant plainIniValue(QLatin1String value)
{
    return isPlainIniText(value) ? QVariant(QString(value)) : QVariant();
}

namespace {

bool isListLike(const QVariant &value)
{
    return value.type() == QVariant::List || value.type() == QVariant::StringList;
}

bool isMapLike(const QVariant &value)
{
    return value.type() == QVariant::Map || value.type() == QVariant::Hash;
}

// A value as held against the value read for it. The INI text gives
// numbers and flags back as text, so a scalar of another type than the
// one read is compared by its text, never converted (a cut "tr" is no
// true). Lists and maps have no text of their own (an empty one for a map
// or a list of several items): they are compared item by item. An empty
// list is written as no value.
bool sameAsRead(const QVariant &held, const QVariant &read)
{
    if (isListLike(held) || isListLike(read)) {
        if (!isListLike(read))
            return isListLike(held) && !read.isValid() && held.toList().isEmpty();
        if (!isListLike(held))
            return false;
        const QVariantList heldItems = held.toList();
        const QVariantList readItems = read.toList();
        if (heldItems.size() != readItems.size())
            return false;
        for (int n = 0; n < heldItems.size(); ++n) {
            if (!sameAsRead(heldItems.at(n), readItems.at(n)))
                return false;
        }
        return true;
    }
    if (isMapLike(held) || isMapLike(read)) {
        if (!isMapLike(held) || !isMapLike(read))
            return false;
        const QVariantMap heldItems = held.toMap();
        const QVariantMap readItems = read.toMap();
        if (heldItems.size() != readItems.size())
            return false;
        for (auto it = heldItems.cbegin(); it != heldItems.cend(); ++it) {
            const auto readItem = readItems.constFind(it.key());
            if (readItem == readItems.constEnd() || !sameAsRead(it.value(), *readItem))
                return false;
        }
        return true;
    }
    if (held.userType() == read.userType())
        return held == read;
    return held.isValid() && read.isValid() && held.toString() == read.toString();
}

// Whether the text of `value` is `text`; a whole number is written out here
// as QVariant writes it, without a string of its own.
bool textIs(const QVariant &value, QLatin1String text)
{
    if (value.type() == QVariant::Int) {
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value.toInt());
        return QLatin1String(digits, int(written.ptr - digits)) == text;
    }
    return value.toString() == text;
}

// What a store holds, as the read-back asks it: the keys of a QSettings,
// listed once, and the values it answers for them.
class HeldObject
{
public:
    explicit HeldObject(const QSettings &settings)
        : m_settings(settings)
        , m_keys(settings.allKeys())
    {}
    int size() const { return m_keys.size(); }
    bool contains(const QString &key) const { return m_settings.contains(key); }
    QVariant value(const QString &key) const { return m_settings.value(key); }
    // Whether `same` holds for every key and its value.
    template <typename Same>
    bool all(Same same) const
    {
        for (const QString &key : m_keys) {
            if (!same(key, m_settings.value(key)))
                return false;
        }
        return true;
    }

private:
    const QSettings &m_settings;
    const QStringList m_keys;
};

// The same of a snapshot, walked as it stands.
class HeldSnapshot
{
public:
    explicit HeldSnapshot(const SettingsSnapshot &values)
        : m_values(values)
    {}
    int size() const { return m_values.size(); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QVariant value(const QString &key) const { return m_values.value(key); }
    template <typename Same>
    bool all(Same same) const
    {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (!same(it.key(), it.value()))
                return false;
        }
        return true;
    }

private:
    const SettingsSnapshot &m_values;
};

// 1 when `lines` read back as `held` holds it, 0 when not, -1 when the
// rest of the lines could not be read. `held` is a HeldObject or a
// HeldSnapshot.
template <typename Held>
int readsBackAsLines(const QString &fileName, const Held &held, const IniLines &lines)
{
    // A name of its own each time: a new object on a name QSettings knows is
    // handed the keys it last read there while the file's size and time look
    // the same. Owner-only, beside the file it comes from.
    QTemporaryFile restFile(QFileInfo(fileName).absolutePath() + QLatin1String("/readback-XXXXXX.ini"));
    std::unique_ptr<QSettings> rest;
    if (lines.restCount > 0) {
        if (!restFile.open() || restFile.write(lines.rest) != lines.rest.size() || !restFile.flush())
            return -1;
        rest = std::make_unique<QSettings>(restFile.fileName(), QSettings::IniFormat);
        // The keys first: the reader reads a section when it is first asked.
        const int restKeys = rest->allKeys().size();
        if (rest->status() != QSettings::NoError || restKeys != lines.restCount)
            return -1;
    }

    if (held.size() != lines.values.size())
        return 0;
    bool restUnread = false;
    const bool same = held.all([&](const QString &key, const QVariant &value) {
        const auto read = lines.values.constFind(key);
        if (read == lines.values.constEnd())
            return false;
        if (read->data() == nullptr) {
            restUnread = !rest->contains(key);
            return !restUnread && sameAsRead(value, rest->value(key));
        }
        // The text first: it settles all but the rare values whose text is
        // not what the writer gave.
        return (isPlainIniText(*read) && textIs(value, *read)) || sameAsRead(value, plainIniValue(*read));
    });
    return restUnread ? -1 : same ? 1 : 0;
}

template <typename Held>
bool readsBack(const QString &fileName, const Held &held, QByteArray *onDisk)
{
    // Read as every settings file is: never opened but as a regular file,
    // and only within the bound of a settings text.
    qel::FileContent in = qel::readFile(fileName, Settings::MaxTextBytes);
    if (!in.read()) {
        // The writer makes no file for settings that hold nothing.
        if (held.size() == 0 && in.missing) {
            onDisk->clear();
            return true;
        }
        qCWarning(lcSettings).noquote() << "Failed to open settings input file: " + fileName + " (" + in.error + ')';
        return false;
    }
    *onDisk = std::move(in.bytes);
    IniLines lines;
    if (readIniLines(*onDisk, &lines)) {
        const int same = readsBackAsLines(fileName, held, lines);
        if (same >= 0)
            return same;
    }

    // A link: a second object on the file's own name would be handed what
    // another object last read or wrote there, not the file.
    const QString alias = fileName + QLatin1String(".readback");
    QFile::remove(alias);
    if (!QFile::link(QFileInfo(fileName).fileName(), alias))
        return false;
    bool same = false;
    {
        const QSettings onDiskSettings(alias, QSettings::IniFormat);
        const QStringList diskKeys = onDiskSettings.allKeys();
        same = onDiskSettings.status() == QSettings::NoError && diskKeys.size() == held.size();
        for (int n = 0; same && n < diskKeys.size(); ++n) {
            const QString &key = diskKeys.at(n);
            same = held.contains(key) && sameAsRead(held.value(key), onDiskSettings.value(key));
        }
    }
    QFile::remove(alias);
    return same;
}

} // namespace

bool sameAsStored(const QVariant &value, const QVariant &stored)
{
    return sameAsRead(value, stored);
}

SettingsSnapshot snapshotOf(const QSettings &settings)
{
    SettingsSnapshot snapshot;
    const QStringList keys = settings.allKeys();
    snapshot.reserve(keys.size());
    for (const QString &key : keys)
        snapshot.insert(key, settings.value(key));
    return snapshot;
}

bool readsBackWhole(const QSettings &held, QByteArray *onDisk)
{
    // Asked of the object itself: no copy of what it holds is made.
    return readsBack(held.fileName(), HeldObject(held), onDisk);
}

bool readsBackWhole(const QString &fileName, const SettingsSnapshot &held, QByteArray *onDisk)
{
    return readsBack(fileName, HeldSnapshot(held), onDisk);
}

} // namespace App
