/*
 * Switches a keyboard between layouts stored as XML files in one folder, where the file name
 * without ".xml" is the layout id. setActiveKeyboardId() checks the id, builds the path and has
 * the main layout load it. The active id is kept by that layout, whose change signal is passed on
 * from here.
 */
#include "keyboardcontroller.h"

#include "keyboardlayout.h"
#include "logging.h"

#include <QDir>
#include <QFileInfo>

namespace MaliitKeyboard {

QString KeyboardController::defaultLayoutDirectory()
{
    return QStringLiteral(":/qml/MaliitData/languages");
}

KeyboardController::KeyboardController(KeyboardLayout *layout, KeyboardLayout *extended, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
    , m_extended(extended)
    , m_directory(defaultLayoutDirectory())
{
    connect(m_layout, &KeyboardLayout::keyboardIdChanged, this, &KeyboardController::activeKeyboardIdChanged);
}

KeyboardController::~KeyboardController() = default;

void KeyboardController::setLayoutDirectory(const QString &directory)
{
    // Takes effect at the next activation or listing; the layout already loaded stays.
    m_directory = directory;
}

QString KeyboardController::activeKeyboardId() const
{
    return m_layout->keyboardId();
}

void KeyboardController::init(const QVariant &style, qreal width, qreal height)
{
    m_style = style;
    Q_EMIT styleChanged();
    m_layout->setSize(width, height);
    m_extended->setVisible(false);
}

bool KeyboardController::setActiveKeyboardId(const QString &id)
{
    // Runs before the id is checked, so the extended layout is hidden even when activation fails.
    m_extended->setVisible(false);
    // Ids name files in the layout folder; anything that could leave it is refused.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) || id.startsWith(QLatin1Char('.'))) {
        qCWarning(lcKeyboard) << "invalid keyboard layout id" << id;
        m_layout->clear();
        return false;
    }
    const QString path = m_directory + QLatin1Char('/') + id + QStringLiteral(".xml");
    if (!m_layout->load(path, id)) {
        m_layout->clear();
        return false;
    }
    return true;
}

QVariantMap KeyboardController::languages() const
{
    QVariantMap result;
    const QFileInfoList files = QDir(m_directory).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QVector<Key> keys;
        int rows = 0;
        QString language;
        QString error;
        if (!KeyboardLayout::readFile(info.filePath(), &keys, &rows, &language, &error)) {
            qCWarning(lcKeyboard).noquote() << error;
            // One unreadable file is logged and left out, and the remaining ones are still listed.
            continue;
        }
        if (!language.isEmpty())
            result.insert(info.completeBaseName(), language);
    }
    return result;
}

} // namespace MaliitKeyboard
