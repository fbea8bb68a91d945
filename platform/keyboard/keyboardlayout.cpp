/*
 * Turns an XML key layout into a list model whose items carry the rectangle to draw each key in.
 * load() parses the file, removes a redundant decimal point key and passes the result to
 * setKeys(), which swaps the model contents and places the keys with relayout(). setSize() repeats
 * that placement for the keys already held, so size and keys may arrive in either order. Reading
 * goes through the bounds check in key(), and the shift state alters text only as it is read.
 */
#include "keyboardlayout.h"

#include "logging.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>

namespace MaliitKeyboard {

KeyboardLayout::KeyboardLayout(QObject *parent)
    : QAbstractListModel(parent)
{
}

KeyboardLayout::~KeyboardLayout() = default;

// Parses into locals and fills keys, rows and language only at the end, so a failed read leaves
// them untouched and sets errorMessage alone. The pointers are written without a null test, so the
// caller must supply all of them.
bool KeyboardLayout::readFile(const QString &path, QVector<Key> *keys, int *rows,
                              QString *language, QString *errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorMessage = QStringLiteral("Cannot open keyboard layout %1: %2").arg(path, file.errorString());
        return false;
    }
    QVector<Key> parsed;
    int rowCount = 0;
    QString lang;
    bool inKeyboard = false;
    QXmlStreamReader xml(&file);
    // The first element must be the root; after it, each call steps to the next child. The call
    // returns false at the parent's end tag or once an error is set, which ends the loops.
    while (xml.readNextStartElement()) {
        if (!inKeyboard) {
            if (xml.name() != QLatin1String("keyboard")) {
                xml.raiseError(QStringLiteral("root element is not <keyboard>"));
                break;
            }
            inKeyboard = true;
            lang = xml.attributes().value(QLatin1String("language")).toString();
            continue;
        }
        if (xml.name() != QLatin1String("row")) {
            // Consumes the unknown element with its children; otherwise the next read would
            // descend into it.
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("key")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attrs = xml.attributes();
            Key key;
            key.row = rowCount;
            key.text = attrs.value(QLatin1String("text")).toString();
            // Tested for presence so that a key without the attribute keeps the action that Key
            // starts with.
            if (attrs.hasAttribute(QLatin1String("action")))
                key.action = attrs.value(QLatin1String("action")).toString();
            if (attrs.hasAttribute(QLatin1String("width"))) {
                bool ok = false;
                key.width = attrs.value(QLatin1String("width")).toDouble(&ok);
                if (!ok || key.width <= 0) {
                    // The raised error also stops the outer loop, so one width such as "0" or
                    // "abc" rejects the whole file.
                    xml.raiseError(QStringLiteral("bad key width"));
                    break;
                }
            }
            const QString extended = attrs.value(QLatin1String("extended")).toString();
            for (const QChar c : extended)
                key.extended.append(QString(c));
            key.font = attrs.value(QLatin1String("font")).toString();
            parsed.append(key);
            xml.skipCurrentElement();
        }
        // A row without keys counts too and takes its share of the height: with three rows in a
        // height of 90, each gets 30 even if one is empty.
        ++rowCount;
    }
    if (!xml.hasError() && !inKeyboard)
        xml.raiseError(QStringLiteral("no <keyboard> element"));
    if (xml.hasError()) {
        *errorMessage = QStringLiteral("Malformed keyboard layout %1 (line %2): %3")
                            .arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    *keys = parsed;
    *rows = rowCount;
    *language = lang;
    return true;
}

// Acts only if the layout has both a decimal_separator key and an insert key for the same
// character, and removes just the first such insert key. With "." as decimal point, a row of "0",
// "." and "1", each 1 wide, becomes "0" with width 2 and "1" with width 1.
void KeyboardLayout::dropDuplicateDecimalPoint(QVector<Key> *keys, const QString &decimalPoint)
{
    const auto separator = std::find_if(keys->cbegin(), keys->cend(), [](const Key &key) {
        return key.action == QLatin1String("decimal_separator");
    });
    if (separator == keys->cend())
        return;
    const auto plain = std::find_if(keys->cbegin(), keys->cend(), [&](const Key &key) {
        return key.action == QLatin1String("insert") && key.text == decimalPoint;
    });
    if (plain == keys->cend())
        return;
    // The key before it in its row, else the one after, takes its place.
    const int at = int(plain - keys->cbegin());
    // Copied now because removeAt() invalidates the iterator.
    const qreal width = plain->width;
    const int row = plain->row;
    keys->removeAt(at);
    // After the removal, index at holds the key that followed. The row checks keep a key in a
    // neighbouring row from growing; if the removed key was alone in its row, no key takes its
    // width.
    if (at > 0 && keys->at(at - 1).row == row)
        (*keys)[at - 1].width += width;
    else if (at < keys->size() && keys->at(at).row == row)
        (*keys)[at].width += width;
}

bool KeyboardLayout::load(const QString &path, const QString &keyboardId)
{
    QVector<Key> keys;
    int rows = 0;
    QString language;
    QString error;
    if (!readFile(path, &keys, &rows, &language, &error)) {
        qCWarning(lcKeyboard).noquote() << error;
        return false;
    }
    // Reads the default locale at load time, so a later locale change shows only after another
    // load.
    dropDuplicateDecimalPoint(&keys, QString(QLocale().decimalPoint()));
    setKeys(keys, rows, keyboardId);
    return true;
}

void KeyboardLayout::setKeys(const QVector<Key> &keys, int rows, const QString &keyboardId)
{
    const int oldCount = m_keys.size();
    beginResetModel();
    m_keys = keys;
    m_rows = rows;
    // Done inside the reset, so views that re-read the model afterwards find finished rectangles.
    relayout();
    endResetModel();
    // Announced after the reset, so a slot that looks up keys gets those of the new layout.
    if (m_keyboardId != keyboardId) {
        m_keyboardId = keyboardId;
        Q_EMIT keyboardIdChanged();
    }
    setShifted(false);
    if (oldCount != m_keys.size())
        Q_EMIT countChanged();
}

void KeyboardLayout::clear()
{
    setKeys({}, 0, QString());
}

void KeyboardLayout::setSize(qreal width, qreal height)
{
    // qFuzzyCompare() compares relative to the operands and is unsuited to zero; adding 1 makes 0
    // against 0 compare as 1 against 1.
    if (qFuzzyCompare(width + 1, m_width + 1) && qFuzzyCompare(height + 1, m_height + 1))
        return;
    m_width = width;
    m_height = height;
    relayout();
    // An empty model has no first or last index to report.
    if (!m_keys.isEmpty())
        Q_EMIT dataChanged(index(0), index(m_keys.size() - 1),
                           {KeyXRole, KeyYRole, KeyWidthRole, KeyHeightRole});
    Q_EMIT sizeChanged();
}

void KeyboardLayout::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}

void KeyboardLayout::setShifted(bool shifted)
{
    if (m_shifted == shifted)
        return;
    m_shifted = shifted;
    if (!m_keys.isEmpty())
        Q_EMIT dataChanged(index(0), index(m_keys.size() - 1), {TextRole});
    Q_EMIT shiftedChanged();
}

// Rows share one key unit so that keys line up; each row is centred.
void KeyboardLayout::relayout()
{
    // Also guards the division by m_rows below.
    if (m_rows <= 0 || m_keys.isEmpty())
        return;
    QVector<qreal> rowUnits(m_rows, 0.0);
    for (const Key &key : qAsConst(m_keys))
        rowUnits[key.row] += key.width;
    // The widest row fills the width and sets the unit. In a width of 100, rows of 10 and 8 units
    // give a unit of 10; the second row spans 80 and starts at x = 10.
    const qreal widest = *std::max_element(rowUnits.cbegin(), rowUnits.cend());
    const qreal unit = widest > 0 ? m_width / widest : 0;
    const qreal rowHeight = m_height / m_rows;
    QVector<qreal> x(m_rows, 0.0);
    for (int r = 0; r < m_rows; ++r)
        x[r] = (m_width - rowUnits[r] * unit) / 2;
    for (Key &key : m_keys) {
        key.rect = QRectF(x[key.row], key.row * rowHeight, key.width * unit, rowHeight);
        // x holds the next free left edge of each row, so keys are placed in list order.
        x[key.row] += key.width * unit;
    }
}

// The pointer refers into m_keys and must not be kept across a change of layout.
const Key *KeyboardLayout::key(int index) const
{
    if (index < 0 || index >= m_keys.size())
        return nullptr;
    return &m_keys.at(index);
}

QString KeyboardLayout::keyText(int index) const
{
    const Key *k = key(index);
    if (!k)
        return {};
    // Only insert keys are upper-cased; the labels of other actions stay as written in the file.
    return m_shifted && k->action == QLatin1String("insert") ? k->text.toUpper() : k->text;
}

int KeyboardLayout::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so an item has no children.
    return parent.isValid() ? 0 : m_keys.size();
}

QVariant KeyboardLayout::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, for which key() returns null.
    const Key *k = key(index.row());
    if (!index.isValid() || !k)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return keyText(index.row());
    case ActionRole:
        return k->action;
    case KeyXRole:
        return k->rect.x();
    case KeyYRole:
        return k->rect.y();
    case KeyWidthRole:
        return k->rect.width();
    case KeyHeightRole:
        return k->rect.height();
    case FontRole:
        return k->font;
    case ExtendedRole:
        return k->extended;
    case RowRole:
        return k->row;
    default:
        return {};
    }
}

QHash<int, QByteArray> KeyboardLayout::roleNames() const
{
    return {{TextRole, "text"},       {ActionRole, "action"},        {KeyXRole, "keyX"},
            {KeyYRole, "keyY"},       {KeyWidthRole, "keyWidth"},    {KeyHeightRole, "keyHeight"},
            {FontRole, "keyFont"},    {ExtendedRole, "extended"},    {RowRole, "keyRow"}};
}

// Collects every named role of one key in a map, or returns an empty map for an index out of
// range.
QVariantMap KeyboardLayout::get(int index) const
{
    QVariantMap map;
    if (!key(index))
        return map;
    const QHash<int, QByteArray> roles = roleNames();
    // The parameter hides the member function index(), hence the explicit this.
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(this->index(index), it.key()));
    return map;
}

} // namespace MaliitKeyboard
