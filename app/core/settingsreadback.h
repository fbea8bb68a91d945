#pragma once

#include <QByteArray>
#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QVariant>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

namespace App {

// Every key of a store with the value it holds.
using SettingsSnapshot = QHash<QString, QVariant>;

// What `settings` holds now, read from the object alone (no file is read).
SettingsSnapshot snapshotOf(const QSettings &settings);

// Neither the status nor the writer tells whether a sync wrote everything: a
// write cut short by a full disk leaves a shorter file and no error, while
// the status keeps the first error the object ever met (a malformed line
// read at start, a write that failed long ago). And a sync reads the file
// again when it changed behind the object: the object then holds what the
// file holds, however little. What is on disk is read back instead, and
// judged against what the store held before its sync: reads `fileName` into
// `onDisk`, and is true when that text reads back as `held`; false, with a
// warning, when the file cannot be read. The caller keeps the very text that
// was checked. A text of the plain form below is read line by line, what
// else it holds by QSettings; any other text, in the file, by QSettings
// alone.
bool readsBackWhole(const QString &fileName, const SettingsSnapshot &held, QByteArray *onDisk);
// The same against what the object holds now, for a file the object alone
// writes (an export's temporary file).
bool readsBackWhole(const QSettings &held, QByteArray *onDisk);

// An INI text taken apart as the QSettings INI reader takes it, so that a
// file can be checked key by key without that reader's cost where the text
// keeps to the plain form its writer gives plain keys and values: lines
// "[section]" and "key=value" (blank lines between), section and key names
// of letters, digits, "_-." and %XX escapes, keys also with single
// backslashes for slashes, each key once.
struct IniLines
{
    // Every key. A plain value (printable ASCII without quotes, backslashes,
    // ";,=", surrounding spaces or a leading "@", or "@Invalid()") points
    // into the text; a value without data is one of `rest`.
    QHash<QString, QLatin1String> values;
    // The other "key=value" lines, under their sections, for QSettings to
    // read: the reader takes every line alone, so they read there as in the
    // whole text.
    QByteArray rest;
    int restCount = 0;
};

// False (`lines` undefined) for a text not so made, or with a line whose
// end the reader might see elsewhere (a quote left open, a backslash
// before the line's end, a ";" outside quotes, a carriage return): only
// QSettings can read such a text.
bool readIniLines(const QByteArray &text, IniLines *lines);

// Whether `value` is what `stored` holds as the INI text gives it back: a
// number or flag by its text, lists and maps item by item.
bool sameAsStored(const QVariant &value, const QVariant &stored);

// Whether the reader takes a plain value for its text; else it is no value.
bool isPlainIniText(QLatin1String value);
// What the reader makes of a plain value.
QVariant plainIniValue(QLatin1String value);

} // namespace App
