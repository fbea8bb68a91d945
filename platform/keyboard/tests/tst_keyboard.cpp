/*
 * Drives the keyboard from C++: the tests load layouts through the controller, call the key
 * handlers as the QML would and watch the editor's signals with spies. init builds a fresh set of
 * objects wired like those of the plug-in and pointed at the test data folder, and cleanup deletes
 * it. Two tests switch the default locale, which is process-wide, and restore it before comparing
 * results. The last test checks the plug-in's own wiring in a real engine.
 */
#include "keyboardcontroller.h"
#include "keyboardeditor.h"
#include "keyboardlayout.h"
#include "keyeventhandler.h"
#include "maliitkeyboardplugin.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace MaliitKeyboard;

class tst_Keyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Keys are laid out in rows sharing one key unit, each row centred.
    void layoutGeometry();
    // A broken or missing layout file is reported by name and leaves no keys.
    void brokenLayout_data();
    void brokenLayout();
    // Ids are file names inside the layout folder, nothing else.
    void refusesPathIds();
    // Only layouts that name a language are offered as languages.
    void languages();
    // Each key action turns into the editor output the text fields expect.
    void keyActions_data();
    void keyActions();
    // The shipped number pad has one key for each character it types, in
    // every locale: where the decimal separator is the point, the plain
    // point key goes and its neighbour takes its width.
    void numberPadKeys_data();
    void numberPadKeys();
    // Shift upper-cases the next letter only.
    void shiftAppliesOnce();
    // Holding a key with extra keys shows them; choosing one commits it and hides them.
    void extendedKeys();
    // The engine gets every context object the keyboard QML reads.
    void pluginContextObjects();

private:
    int keyIndex(const QString &textOrAction) const;

    KeyboardEditor *m_editor = nullptr;
    KeyboardLayout *m_layout = nullptr;
    KeyboardLayout *m_extended = nullptr;
    KeyboardController *m_controller = nullptr;
    KeyEventHandler *m_handler = nullptr;
    KeyEventHandler *m_extendedHandler = nullptr;
};

// Runs before each test function and each data row, so no pressed key, shift state or layout
// carries over.
void tst_Keyboard::init()
{
    m_editor = new KeyboardEditor(this);
    m_layout = new KeyboardLayout(this);
    m_extended = new KeyboardLayout(this);
    m_extended->setVisible(false);
    m_controller = new KeyboardController(m_layout, m_extended, this);
    m_controller->setLayoutDirectory(QStringLiteral(SRCDIR "/data"));
    m_handler = new KeyEventHandler(m_layout, m_editor, this);
    m_handler->setExtendedLayout(m_extended);
    m_extendedHandler = new KeyEventHandler(m_extended, m_editor, this);
    m_extendedHandler->setHideAfterRelease(true);
    // The 400 by 100 pixel area is what the numbers in layoutGeometry rest on.
    m_controller->init(QVariant(), 400, 100);
}

void tst_Keyboard::cleanup()
{
    // Deleted in reverse order of creation, since the handlers and the controller were given
    // pointers to the layouts.
    delete m_extendedHandler;
    delete m_handler;
    delete m_controller;
    delete m_extended;
    delete m_layout;
    delete m_editor;
}

// Finds a key by its text, or by its action when it has no text, so "b" and "shift" both work. The
// first match wins and -1 means none; a key that has a text is not found by its action.
int tst_Keyboard::keyIndex(const QString &textOrAction) const
{
    for (int i = 0; i < m_layout->rowCount(); ++i) {
        const Key *key = m_layout->key(i);
        if (key->text == textOrAction || (key->text.isEmpty() && key->action == textOrAction))
            return i;
    }
    return -1;
}

void tst_Keyboard::layoutGeometry()
{
    QVERIFY(m_controller->setActiveKeyboardId(QStringLiteral("letters")));
    QCOMPARE(m_controller->activeKeyboardId(), QStringLiteral("letters"));
    QCOMPARE(m_layout->rowCount(), 6);
    // Both rows are 4 units wide: unit 100 px, rows 50 px high.
    const QModelIndex backspace = m_layout->index(keyIndex(QStringLiteral("backspace")));
    // Backspace starts after two units and is two units wide: 2 x 100 = 200 for both.
    QCOMPARE(backspace.data(KeyboardLayout::KeyXRole).toReal(), 200.0);
    QCOMPARE(backspace.data(KeyboardLayout::KeyWidthRole).toReal(), 200.0);
    const QModelIndex ret = m_layout->index(keyIndex(QStringLiteral("return")));
    QCOMPARE(ret.data(KeyboardLayout::KeyYRole).toReal(), 50.0);
    QCOMPARE(ret.data(KeyboardLayout::KeyHeightRole).toReal(), 50.0);
    QCOMPARE(ret.data(KeyboardLayout::ActionRole).toString(), QStringLiteral("return"));

    // A new width must resize the keys in place: one dataChanged, with the old index still usable.
    // The unit becomes 800 / 4 = 200 px, which puts backspace at 2 x 200 = 400.
    QSignalSpy changed(m_layout, &QAbstractItemModel::dataChanged);
    m_controller->init(QVariant(), 800, 100);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(backspace.data(KeyboardLayout::KeyXRole).toReal(), 400.0);
}

void tst_Keyboard::brokenLayout_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("malformed xml") << "broken";
    QTest::newRow("missing file") << "nosuchlayout";
}

void tst_Keyboard::brokenLayout()
{
    QFETCH(QString, id);
    // A good layout is loaded first, so that the checks below show its keys and id being dropped
    // by the failed change.
    QVERIFY(m_controller->setActiveKeyboardId(QStringLiteral("letters")));
    // The test also fails if this warning does not come; the pattern ties it to the file, such as
    // broken.xml.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(id + QStringLiteral("\\.xml")));
    QVERIFY(!m_controller->setActiveKeyboardId(id));
    QCOMPARE(m_layout->rowCount(), 0);
    QCOMPARE(m_controller->activeKeyboardId(), QString());
}

void tst_Keyboard::refusesPathIds()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid keyboard layout id"));
    // This path leads back to the existing letters file, so only the form of the id can be the
    // reason for the refusal.
    QVERIFY(!m_controller->setActiveKeyboardId(QStringLiteral("../data/letters")));
    QCOMPARE(m_layout->rowCount(), 0);
}

void tst_Keyboard::languages()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("broken\\.xml"));
    const QVariantMap languages = m_controller->languages();
    // Maps layout id to language name; digits, which the same folder holds, must be absent.
    QCOMPARE(languages, QVariantMap({{QStringLiteral("letters"), QStringLiteral("Letters")}}));
}

void tst_Keyboard::keyActions_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("commit");   // expected commitString, if any
    QTest::addColumn<int>("keyPress");     // expected simulated key, 0 for none
    QTest::addColumn<bool>("plusMinus");

    QTest::newRow("letter") << "letters" << "b" << "C" << "b" << 0 << false;
    QTest::newRow("space") << "letters" << "space" << "C" << " " << 0 << false;
    QTest::newRow("return") << "letters" << "return" << "C" << "\n" << 0 << false;
    // A null string means that no commit is expected at all, which keyActions tests with isNull.
    QTest::newRow("backspace") << "letters" << "backspace" << "C" << QString() << int(Qt::Key_Backspace) << false;
    QTest::newRow("digit") << "digits" << "1" << "C" << "1" << 0 << false;
    QTest::newRow("decimal point") << "digits" << "decimal_separator" << "C" << "." << 0 << false;
    QTest::newRow("decimal comma") << "digits" << "decimal_separator" << "de_DE" << "," << 0 << false;
    QTest::newRow("plus-minus") << "digits" << "plusminus" << "C" << QString() << 0 << true;
}

void tst_Keyboard::keyActions()
{
    QFETCH(QString, layout);
    QFETCH(QString, key);
    QFETCH(QString, locale);
    QFETCH(QString, commit);
    QFETCH(int, keyPress);
    QFETCH(bool, plusMinus);

    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    QVERIFY(m_controller->setActiveKeyboardId(layout));
    QSignalSpy commits(m_editor, &KeyboardEditor::commitString);
    QSignalSpy presses(m_editor, &KeyboardEditor::keyPressed);
    QSignalSpy toggles(m_editor, &KeyboardEditor::plusMinusToggle);
    const int index = keyIndex(key);
    QVERIFY(index >= 0);
    m_handler->onPressed(index);
    m_handler->onReleased(index);
    // Restored only after the release, when the decimal point is looked up, but before the
    // comparisons, because a failing QCOMPARE returns from the function at once.
    QLocale::setDefault(saved);

    // The counts are checked for all three outputs, so a key that does something extra fails too.
    QCOMPARE(commits.count(), commit.isNull() ? 0 : 1);
    if (!commit.isNull())
        QCOMPARE(commits.at(0).at(0).toString(), commit);
    QCOMPARE(presses.count(), keyPress ? 1 : 0);
    if (keyPress)
        QCOMPARE(presses.at(0).at(0).toInt(), keyPress);
    QCOMPARE(toggles.count(), plusMinus ? 1 : 0);
}

void tst_Keyboard::numberPadKeys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("bottomRow"); // what each key of the last row types, left to right

    // In a point locale the separator key types the point itself, so three keys are left. In de_DE
    // it types a comma and the plain point key stays, which makes four.
    QTest::newRow("point") << "C" << QStringList{"0", ".", "\n"};
    QTest::newRow("English") << "en_US" << QStringList{"0", ".", "\n"};
    QTest::newRow("comma") << "de_DE" << QStringList{".", "0", ",", "\n"};
}

void tst_Keyboard::numberPadKeys()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, bottomRow);

    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    m_controller->setLayoutDirectory(QStringLiteral(SRCDIR "/../../../qelcomponents/qml/MaliitData/languages"));
    // Kept in a variable and checked after the locale is restored, as a failing QVERIFY would
    // return early.
    const bool loaded = m_controller->setActiveKeyboardId(QStringLiteral("numeric"));
    QSignalSpy commits(m_editor, &KeyboardEditor::commitString);
    QStringList typed;
    QStringList lastRow;
    int lastRowIndex = -1;
    // The highest row number is the bottom row; -1 stays when no keys were loaded.
    for (int i = 0; i < m_layout->rowCount(); ++i)
        lastRowIndex = std::max(lastRowIndex, m_layout->key(i)->row);
    qreal rowRight = 0;
    for (int i = 0; i < m_layout->rowCount(); ++i) {
        // Cleared for each key, so that the first entry is this key's own output; a key that
        // commits nothing gives an empty text.
        commits.clear();
        m_handler->onPressed(i);
        m_handler->onReleased(i);
        const QString text = commits.isEmpty() ? QString() : commits.at(0).at(0).toString();
        if (!text.isEmpty())
            typed << text;
        // Relies on the keys being stored from left to right: the last one met leaves the row's
        // right edge in rowRight.
        if (m_layout->key(i)->row == lastRowIndex) {
            lastRow << text;
            rowRight = m_layout->key(i)->rect.right();
        }
    }
    QLocale::setDefault(saved);

    QVERIFY(loaded);
    // A character typed by two keys makes the lists differ: ".", "0", "." would shrink to ".",
    // "0".
    QStringList once = typed;
    once.removeDuplicates();
    QCOMPARE(typed, once);
    QCOMPARE(lastRow, bottomRow);
    // The row still fills the pad's width.
    QCOMPARE(rowRight, m_layout->width());
}

void tst_Keyboard::shiftAppliesOnce()
{
    QVERIFY(m_controller->setActiveKeyboardId(QStringLiteral("letters")));
    QSignalSpy commits(m_editor, &KeyboardEditor::commitString);
    const int shift = keyIndex(QStringLiteral("shift"));
    const int b = keyIndex(QStringLiteral("b"));
    // Shift itself commits nothing, so three presses give two commits, the first in upper case and
    // the second plain again.
    for (int index : {shift, b, b}) {
        m_handler->onPressed(index);
        m_handler->onReleased(index);
    }
    QCOMPARE(commits.count(), 2);
    QCOMPARE(commits.at(0).at(0).toString(), QStringLiteral("B"));
    QCOMPARE(commits.at(1).at(0).toString(), QStringLiteral("b"));
}

void tst_Keyboard::extendedKeys()
{
    QVERIFY(m_controller->setActiveKeyboardId(QStringLiteral("letters")));
    QSignalSpy commits(m_editor, &KeyboardEditor::commitString);
    const int a = keyIndex(QStringLiteral("a"));
    m_handler->onPressed(a);
    // The hold has to come between press and release, as onPressAndHold ignores a key that is not
    // the pressed one.
    m_handler->onPressAndHold(a);
    m_handler->onReleased(a);
    QVERIFY(m_extended->isVisible());
    QCOMPARE(m_extended->rowCount(), 2);
    QCOMPARE(commits.count(), 0);

    m_extendedHandler->onPressed(1);
    m_extendedHandler->onReleased(1);
    QCOMPARE(commits.count(), 1);
    QCOMPARE(commits.at(0).at(0).toString(), QStringLiteral("á"));
    QVERIFY(!m_extended->isVisible());
}

void tst_Keyboard::pluginContextObjects()
{
    MaliitKeyboardPlugin plugin;
    QQmlEngine engine;
    plugin.initializeEngine(&engine, "MaliitKeyboard");
    for (const char *name : {"maliit_keyboard", "maliit_editor", "maliit_layout", "maliit_event_handler",
                             "maliit_extended_layout", "maliit_extended_event_handler"}) {
        // A missing property gives an invalid QVariant and so a null pointer; the name is printed
        // as the failure text.
        QVERIFY2(engine.rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject *>(), name);
    }
    // A second call on the same engine must leave the first objects in place, so the pointers are
    // compared.
    QObject *first = engine.rootContext()->contextProperty(QStringLiteral("maliit_keyboard")).value<QObject *>();
    plugin.initializeEngine(&engine, "MaliitKeyboard");
    QCOMPARE(engine.rootContext()->contextProperty(QStringLiteral("maliit_keyboard")).value<QObject *>(), first);
}

QTEST_GUILESS_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
