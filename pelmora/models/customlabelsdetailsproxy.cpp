/*
 * Turns a label group from the settings into rows for an editor and carries edited texts back.
 * setSelectedGroup() builds a group's rows or takes them from the caches, and sets the name index
 * that setCustomLabels() uses to find item keys and row numbers. The three caches are filled and
 * cleared together, so a group found in the texts cache is taken as present in the others. A
 * language change empties the caches, but the current rows stay until the next selection.
 */
#include "customlabelsdetailsproxy.h"

#include "isettings.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace Pelmora {

namespace {

const QString nameKey = QStringLiteral("name");
const QString fieldIdKey = QStringLiteral("fieldId");
const QString typeKey = QStringLiteral("type");
const QString defaultKey = QStringLiteral("default");
const QString regExKey = QStringLiteral("regEx");
const QString ruleKey = QStringLiteral("rule");

void registerQmlType()
{
    static const int type = qmlRegisterUncreatableType<CustomLabelsDetailsProxy>(
        "Pelmora", 1, 0, "CustomLabelsDetailsProxy", QStringLiteral("Cannot Instance Presentation Layer"));
    Q_UNUSED(type)
}

void setRowText(QVariantList &rows, int row, const QVariant &text)
{
    if (row < 0 || row >= rows.size())
        return;
    QVariantMap map = rows.at(row).toMap();
    // The list holds the maps as variants, so the map is copied out, changed and put back.
    map.insert(fieldIdKey, text);
    map.insert(defaultKey, text);
    rows[row] = map;
}

} // namespace

CustomLabelsDetailsProxy::CustomLabelsDetailsProxy(ISettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    registerQmlType();
}

CustomLabelsDetailsProxy::~CustomLabelsDetailsProxy() = default;

void CustomLabelsDetailsProxy::setSelectedGroup(const QString &group)
{
    m_selectedGroup = group;
    if (!m_textsCache.contains(group)) {
        const QVariantMap labels = m_settings.getCustomLabelList(group);
        const bool settingsGroup = group == ISettings::CustomLabelsName;
        QMap<QString, QVariant> texts;
        NameIndex nameIndex;
        for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
            const QString name = settingsGroup
                ? m_settings.settingLabelFromName(it.key())
                : QCoreApplication::translate("CustomLabels", it.key().toUtf8().constData());
            if (name.isEmpty())
                continue;
            texts.insert(name, it.value());
            // The row number is not known until all names are in and sorted, so -1 holds its
            // place.
            nameIndex.insert(name, qMakePair(it.key(), -1));
        }
        QVariantList rows;
        int row = 0;
        for (auto it = nameIndex.begin(); it != nameIndex.end(); ++it, ++row) {
            // The map iterates by name: "Pump" and "Bed", inserted in that order, get rows 1 and
            // 0.
            it->second = row;
            const QVariant text = texts.value(it.key());
            // The editor offers what the labels' rule takes.
            rows.append(QVariantMap{{nameKey, it.key()},
                                    {fieldIdKey, text},
                                    {typeKey, QStringLiteral("text")},
                                    {defaultKey, text},
                                    {regExKey, m_settings.customLabelRegEx()},
                                    {ruleKey, QVariant::fromValue<QObject *>(this)}});
        }
        m_textsCache.insert(group, texts);
        m_nameIndexCache.insert(group, nameIndex);
        m_rowsCache.insert(group, rows);
    }
    m_nameIndex = m_nameIndexCache.value(group);
    m_rows = m_rowsCache.value(group);
}

void CustomLabelsDetailsProxy::setCustomLabels(const QVariantMap &changes)
{
    // Without a selected group there is nothing to store; writing would
    // leave a label map under an empty group name in the settings.
    if (m_selectedGroup.isEmpty())
        return;
    QVariantMap keys;
    // After a language change this creates an empty list, which setRowText() leaves alone. The
    // next selection still rebuilds the rows, as it looks in m_textsCache.
    QVariantList &cachedRows = m_rowsCache[m_selectedGroup];
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        const auto found = m_nameIndex.constFind(it.key());
        if (found == m_nameIndex.cend())
            continue;
        keys.insert(found->first, it.value());
        // m_rows is a copy of the cached list, so both are changed; otherwise selecting the group
        // again would bring back the old text.
        setRowText(m_rows, found->second, it.value());
        setRowText(cachedRows, found->second, it.value());
    }
    m_settings.setCustomLabels(m_selectedGroup, keys);
}

void CustomLabelsDetailsProxy::handleLanguageChanged()
{
    // m_nameIndex is kept, so edits made under the old names still find their keys until a group
    // is selected again.
    m_textsCache.clear();
    m_nameIndexCache.clear();
    m_rowsCache.clear();
}

QString CustomLabelsDetailsProxy::textRefusal(const QVariant &, const QString &text) const
{
    return m_settings.customLabelRefusal(text);
}

bool CustomLabelsDetailsProxy::textFits(const QVariant &, const QString &text) const
{
    // Only the length is checked here, and a text of exactly the maximum length fits.
    return ISettings::characterCount(text) <= ISettings::MaxCustomLabelLength;
}

} // namespace Pelmora
