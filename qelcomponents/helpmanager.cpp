/*
 * Loads one language's help from disk and answers lookups from it. A language change picks a
 * folder, then fills the contents tree and the context map from its two XML files, and only after
 * that stores the language and signals the change. Both loaders empty their target before reading,
 * so a failed read leaves it empty and never mixed with the previous language. Page texts are not
 * kept: each request reads its file again.
 */
#include "helpmanager.h"

#include "logging.h"
#include "readfile.h"
#include "xmlnesting.h"

#include <treedatamodel.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace qel {

HelpManager::HelpManager(QObject *parent)
    : QObject(parent)
    , m_model(new TreeDataModel(this))
{
}

HelpManager::~HelpManager() = default;

QObject *HelpManager::model() const
{
    return m_model;
}

QString HelpManager::folderFor(const QString &lang) const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/help/%1/").arg(lang);
}

// With "de" loaded, asking for a language without a folder loads "en"; with "en" loaded, the same
// request changes nothing. The English folder itself is not tested, so if its files are missing,
// both the tree and the map end up empty.
void HelpManager::setLanguage(const QString &lang)
{
    if (lang == m_language)
        return;
    if (QFileInfo(folderFor(lang)).isDir())
        updateLanguage(lang);
    else if (m_language != QLatin1String("en"))
        updateLanguage(QStringLiteral("en"));
}

void HelpManager::updateLanguage(const QString &lang)
{
    // Set before loading, because getPath() prefixes this folder and modelChanged() is emitted
    // during the load. Receivers of that signal still get the old value from language(), which
    // changes last.
    m_helpFolder = folderFor(lang);
    loadContentModel(m_helpFolder + QStringLiteral("toc.xml"));
    loadContextModel(m_helpFolder + QStringLiteral("help_contexts.xml"));
    m_language = lang;
    Q_EMIT languageChanged();
}

namespace {

// A help page is shown whole in the rich-text viewer: real ones hold a few
// kilobytes.
constexpr qint64 maxHelpPageBytes = qint64(4) << 20;

// A help contents or contexts file holds a few nodes per page (its entry
// of the contents: an item, an object, the name and the file as
// parameters): real ones some thousands.
constexpr int maxHelpFileNodes = 100000;

// Passes a null node through, so lookups can be nested and the caller tests just the final result.
QDomElement firstChild(const QDomNode &node, const QString &name)
{
    return node.isNull() ? QDomElement() : node.firstChildElement(name);
}

// Reads the XML file at path into document. A missing file is logged as
// `missing` followed by the path, an unreadable or malformed one as a
// warning; either way the result is false.
bool readDocument(const QString &path, const QString &missing, QDomDocument *document)
{
    if (!QFileInfo::exists(path)) {
        qCInfo(lcHelp).noquote() << missing + path;
        return false;
    }
    const FileContent content = readFile(path, maxXmlFileBytes);
    if (!content.read()) {
        qCWarning(lcHelp).noquote() << "Could not open " + path << content.error;
        return false;
    }
    const XmlRefusal refusal = readXmlDocument(content.bytes, document, maxHelpFileNodes);
    if (refusal.refused()) {
        qCWarning(lcHelp).noquote() << "Failed to parse " + path
                                    << QStringLiteral("(line %1: %2)").arg(refusal.line).arg(refusal.reason);
        return false;
    }
    return true;
}

} // namespace

void HelpManager::loadContentModel(const QString &path)
{
    // Listeners are told of the empty tree at once, since the early returns below emit nothing
    // more. A successful load emits the signal a second time.
    m_model->clear();
    Q_EMIT modelChanged();

    QDomDocument document;
    if (!readDocument(path, QStringLiteral("No help contents "), &document))
        return;
    // A missing body, ul or li all end in a null topItem. Just the first li of the outer list is
    // taken.
    const QDomElement topItem =
        firstChild(firstChild(firstChild(document.documentElement(), QStringLiteral("body")), QStringLiteral("ul")),
                   QStringLiteral("li"));
    if (topItem.isNull()) {
        qCWarning(lcHelp).noquote() << "Empty Help TOC " + path;
        return;
    }

    // The top item's own name and link are dropped; its children become the top level of the tree.
    // Without children the list is empty, and the entry appended next stands alone.
    QVariantList entries = readEntry(topItem).value(QStringLiteral("items")).toList();
    entries.append(QVariantMap{{QStringLiteral("name"), tr("Parameter Definitions")},
                               {QStringLiteral("link"), QStringLiteral("data://param_defs")}});
    const QVariantList columns{
        QVariantMap{{QStringLiteral("name"), QStringLiteral("name")}, {QStringLiteral("type"), QStringLiteral("text")}},
        QVariantMap{{QStringLiteral("name"), QStringLiteral("link")}, {QStringLiteral("type"), QStringLiteral("text")}}};
    m_model->initModel(columns, entries, QVariant());
    Q_EMIT modelChanged();
}

// Works depth first: an item's params give its name and link, its nested list gives "items". A
// Name of "Pumps" and a Local of "a\b.htm" become name "Pumps" and link "a/b.htm". Other params
// and empty values are skipped.
QVariantMap HelpManager::readEntry(const QDomElement &li) const
{
    QVariantMap entry;
    const QDomElement object = li.firstChildElement(QStringLiteral("object"));
    for (QDomNode node = object.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement param = node.toElement();
        if (param.isNull() || param.tagName() != QLatin1String("param"))
            continue;
        const QString name = param.attribute(QStringLiteral("name"));
        const QString value = param.attribute(QStringLiteral("value"));
        if (value.isEmpty())
            continue;
        if (name == QLatin1String("Name"))
            entry.insert(QStringLiteral("name"), value);
        else if (name == QLatin1String("Local"))
            entry.insert(QStringLiteral("link"), QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    QVariantList children;
    const QDomElement list = li.firstChildElement(QStringLiteral("ul"));
    for (QDomNode node = list.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        if (child.isNull())
            continue;
        const QVariantMap childEntry = readEntry(child);
        // An entry with neither name, link nor children is left out, while one with children alone
        // stays, so its subtree is not lost.
        if (!childEntry.isEmpty())
            children.append(childEntry);
    }
    if (!children.isEmpty())
        entry.insert(QStringLiteral("items"), children);
    return entry;
}

void HelpManager::loadContextModel(const QString &path)
{
    m_contexts.clear();
    QDomDocument document;
    if (!readDocument(path, QStringLiteral("No help contexts "), &document))
        return;
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement context = node.toElement();
        if (context.isNull())
            continue;
        // A state listed twice keeps the page of its last entry.
        m_contexts.insert(context.attribute(QStringLiteral("state")), context.attribute(QStringLiteral("page")));
    }
}

void HelpManager::initParameterDefinitions()
{
}

QUrl HelpManager::getPath(const QString &fileName) const
{
    // These links, such as the parameter definitions entry, name no file in the help folder and
    // pass unchanged.
    if (fileName.startsWith(QLatin1String("data://")))
        return QUrl(fileName);
    return QUrl::fromLocalFile(m_helpFolder + fileName);
}

QString HelpManager::getText(const QString &url) const
{
    if (url.isEmpty())
        return {};
    // toLocalFile() gives a path for file URLs only, so callers pass what getPath() returned, not
    // a bare file name.
    const QUrl location(url);
    const FileContent file = readFile(location.toLocalFile(), maxHelpPageBytes);
    if (!file.read()) {
        qCWarning(lcHelp).noquote() << "Failed to open help file " + location.path() << file.error;
        return {};
    }
    const QByteArray &content = file.bytes;
    // The text ends at the first zero byte: "AB", zero, "CD" gives "AB". An index of -1 means
    // there is none and the whole page is used.
    const int end = content.indexOf('\0');
    return QString::fromUtf8(end < 0 ? content : content.left(end));
}

QString HelpManager::getFileNameByState(const QString &panelState) const
{
    return m_contexts.value(panelState);
}

QString HelpManager::getParameterDefinitions(const QString &filterText) const
{
    QString result;
    result.reserve(150000);
    for (const QString &text : m_parameterDefinitions) {
        // The filter is a plain substring, not a pattern.
        if (filterText.isEmpty() || text.contains(filterText, Qt::CaseInsensitive))
            result += text;
    }
    return result;
}

} // namespace qel
