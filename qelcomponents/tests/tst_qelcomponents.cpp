/*
 * Tests one QelComponents object together with a QML engine it has been registered in. init builds
 * both anew for each test function and each data row, and cleanup takes them down again, so
 * nothing a test sets on them reaches the next. The QML side is tested with short inline documents
 * that go through create, which leaves the finished object in the engine's care. The other tests
 * call the C++ methods directly and compare the results with fixed values or data rows.
 */
#include "qelcomponents.h"

#include "helpmanager.h"

#include <QAbstractItemModelTester>
#include <QIntValidator>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

class tst_QelComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // registerTools publishes the controller, models and version texts.
    void contextProperties();
    // The module's creatable types can be created from QML.
    void creatableTypes_data();
    void creatableTypes();
    // QAbstractItemModel is known but cannot be created, with its reason.
    void abstractModelIsUncreatable();
    // The skin module and the keyboard objects are there for QML.
    void skinAndKeyboardResolve();
    // The keyboard's decimal key shows the decimal point of the locale.
    void decimalKeyFollowsLocale_data();
    void decimalKeyFollowsLocale();
    // validate accepts unless the validator says Invalid; non-validators fail.
    void validate_data();
    void validate();
    // A base letter with its marks, a joined emoji or a flag is one
    // character: its start and end, from a position inside it or at its edge.
    void characterBounds_data();
    void characterBounds();
    // Each call gives a new proxy, and a null model is accepted.
    void proxyFactories();
    // Language changes reach the help manager.
    void setLanguageForwards();

private:
    // Gives null when the document cannot be compiled or created; errors, if passed, then holds
    // the component's error text. A returned object belongs to the engine, so the caller must not
    // delete it and may use it until cleanup.
    QObject *create(const QByteArray &qml, QString *errors = nullptr);

    // Declared ahead of the engine because members are destroyed in reverse order: the engine's
    // root context points to this object and must go first.
    std::unique_ptr<QelComponents> m_components;
    std::unique_ptr<QQmlEngine> m_engine;
};

void tst_QelComponents::init()
{
    m_components = std::make_unique<QelComponents>();
    m_engine = std::make_unique<QQmlEngine>();
    // Import path, types and context properties must be in place before a document is created, as
    // its imports and bare names are looked up at that time.
    m_engine->addImportPath(QStringLiteral("qrc:/qml"));
    m_components->registerQmlTypes(m_engine.get());
    m_components->registerTools(m_engine->rootContext());
}

void tst_QelComponents::cleanup()
{
    // The engine goes first, with the objects it owns: their bindings may still refer to the
    // controller and models held by m_components.
    m_engine.reset();
    m_components.reset();
}

QObject *tst_QelComponents::create(const QByteArray &qml, QString *errors)
{
    QQmlComponent component(m_engine.get());
    // The source is the byte array; the URL is the base for relative names and the file name shown
    // in errors.
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    QObject *object = component.create();
    // Read after create, so that the text covers errors met while creating the object as well as
    // those from compiling.
    if (errors)
        *errors = component.errorString();
    // The component is local and does not own what it creates. With the engine as parent, the
    // object is deleted when cleanup resets the engine.
    if (object)
        object->setParent(m_engine.get());
    return object;
}

void tst_QelComponents::contextProperties()
{
    QQmlContext *context = m_engine->rootContext();
    // Comparing QObject pointers checks identity: QML must see the very object that the C++ side
    // holds.
    QCOMPARE(context->contextProperty(QStringLiteral("controller")).value<QObject *>(), m_components.get());
    QCOMPARE(context->contextProperty(QStringLiteral("customLabelsModel")).value<QObject *>(),
             m_components->customLabelsModel());
    QCOMPARE(context->contextProperty(QStringLiteral("helpManager")).value<QObject *>(), m_components->helpManager());
    // init sets no version texts, so these are the values in force without any.
    QCOMPARE(context->contextProperty(QStringLiteral("appVersionStr")).toString(), QStringLiteral("0.00.00X"));
    QCOMPARE(context->contextProperty(QStringLiteral("appVersionCommit")).toString(), QStringLiteral("0000000"));
    QCOMPARE(context->contextProperty(QStringLiteral("appBuildDateStr")).toString(), QStringLiteral("00000000:000000"));

    // Reads the three texts by bare name, as a QML file would. The arg calls fill %1, %2 and %3 in
    // turn, so the build date comes before the commit inside the brackets.
    QObject *object = create("import QtQml 2.0\nQtObject { property string text: "
                             "qsTr(\"Version %1 [%2:%3]\").arg(appVersionStr).arg(appBuildDateStr).arg(appVersionCommit) }");
    QVERIFY(object);
    QCOMPARE(object->property("text").toString(), QStringLiteral("Version 0.00.00X [00000000:000000:0000000]"));
}

void tst_QelComponents::creatableTypes_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"SortProxyModel", "ColumnRolesProxyModel", "ExpandableListProxyModel",
                             "FilterProxyModel", "TreeDataModel"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void tst_QelComponents::creatableTypes()
{
    QFETCH(QString, type);
    QString errors;
    QObject *object = create("import QelComponents 1.0\n" + type.toLatin1() + " {}", &errors);
    QVERIFY2(object, qPrintable(errors));
    // Creation alone would succeed for a plain QObject too; the cast proves that the type is a
    // model.
    QVERIFY(qobject_cast<QAbstractItemModel *>(object));
}

void tst_QelComponents::abstractModelIsUncreatable()
{
    QString errors;
    QObject *object = create("import QelComponents 1.0\nQAbstractItemModel {}", &errors);
    QVERIFY(!object);
    // A null object is not enough, since an unregistered name would give that as well. The reason
    // text shows that the type is known and was refused on purpose.
    QVERIFY2(errors.contains(QStringLiteral("Cannot instance abstract model")), qPrintable(errors));
}

void tst_QelComponents::skinAndKeyboardResolve()
{
    QString errors;
    // The properties are bindings evaluated during creation. An undefined name throws there and
    // leaves its bool at false, so a single missing keyboard object makes the whole "keyboard"
    // check fail.
    QObject *object = create("import QtQml 2.0\nimport QelSkin 1.0\nQtObject {\n"
                             " property bool skin: typeof Skin.setSkin === 'function' && Skin.header !== undefined\n"
                             " property bool keyboard: maliit_keyboard !== null && maliit_editor !== null\n"
                             "   && maliit_layout !== null && maliit_event_handler !== null\n"
                             "   && maliit_extended_layout !== null && maliit_extended_event_handler !== null\n"
                             " property var languages: maliit_keyboard.languages()\n"
                             "}",
                             &errors);
    QVERIFY2(object, qPrintable(errors));
    QVERIFY(object->property("skin").toBool());
    QVERIFY(object->property("keyboard").toBool());
    const QVariantMap languages = object->property("languages").toMap();
    // Asks for one key only, so languages can be added without touching this test; on failure the
    // keys found are listed.
    QVERIFY2(languages.contains(QStringLiteral("en_us")), qPrintable(QStringList(languages.keys()).join(',')));
}

void tst_QelComponents::decimalKeyFollowsLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("label");
    QTest::newRow("English") << "en_US" << ".";
    QTest::newRow("German") << "de_DE" << ",";
}

void tst_QelComponents::decimalKeyFollowsLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, label);
    // A default-constructed QLocale is a copy of the current default, kept to be put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    QString errors;
    QObject *keyboard = create("import QtQuick 2.4\nimport MaliitKeyboard 1.0\n"
                               "MaliitKeyboard { Component.onCompleted: {\n"
                               "  maliit_keyboard.init(style, 300, 200); maliit_keyboard.setActiveKeyboardId('numeric') } }",
                               &errors);
    // Restored before the first check, because a failing check returns at once and would leave the
    // row's locale in force for later tests. The label is read after this, so it must have been
    // settled while the keyboard was created.
    QLocale::setDefault(saved);
    QVERIFY2(keyboard, qPrintable(errors));
    QVariant key;
    // Untyped parameters and results of a QML function are QVariant in C++, hence the wrapping.
    // invokeMethod returns false when no method fits the name and arguments.
    QVERIFY(QMetaObject::invokeMethod(keyboard, "getKeyItem", Q_RETURN_ARG(QVariant, key), Q_ARG(QVariant, QString()),
                                      Q_ARG(QVariant, QStringLiteral("decimal_separator"))));
    QObject *item = key.value<QObject *>();
    QVERIFY(item);
    QCOMPARE(item->property("label").toString(), label);
}

void tst_QelComponents::validate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withValidator");
    QTest::addColumn<bool>("valid");
    QTest::newRow("acceptable") << "1" << true << true;
    // QIntValidator calls empty text Intermediate, as more typing can still complete it, and
    // validate counts that as accepted.
    QTest::newRow("intermediate") << "" << true << true;
    QTest::newRow("invalid") << "abc" << true << false;
    // With the range 0 to 100 set in validate, no further digit can bring 1000 back into range, so
    // it is Invalid and not merely unfinished.
    QTest::newRow("out of range") << "1000" << true << false;
    QTest::newRow("null validator") << "1" << false << false;
}

void tst_QelComponents::validate()
{
    QFETCH(QString, text);
    QFETCH(bool, withValidator);
    QFETCH(bool, valid);
    QIntValidator validator(0, 100);
    QCOMPARE(m_components->validate(withValidator ? &validator : nullptr, text), valid);

    QObject notAValidator;
    // Runs for each row, so even "1", which an integer validator takes, is refused when the object
    // is no validator.
    QVERIFY(!m_components->validate(&notAValidator, text));
}

void tst_QelComponents::characterBounds_data()
{
    // Positions count UTF-16 units, as QString does. acute has 2 units, family 8 (three emoji of 2
    // units and two joiners) and flag 4 (two indicators of 2 units).
    const QString acute = QStringLiteral("e\u0301");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("plain letters") << "abc" << 1 << 2 << 1 << 2;
    // The units are a, b, e and the mark. Position 3 lies between e and its mark, so the start
    // moves back to 2; position 4 is already an edge and stays.
    QTest::newRow("a mark after its letter") << "ab" + acute << 3 << 4 << 2 << 4;
    // The same text seen from the other side: 2 is an edge and stays, while 3 splits the letter
    // from its mark and the end moves on to 4.
    QTest::newRow("the letter before its mark") << "ab" + acute << 2 << 3 << 2 << 4;
    QTest::newRow("two marks") << acute + "\u0323x" << 2 << 3 << 0 << 3;
    // The emoji takes units 1 and 2, so position 2 falls between its two halves: the start is 1
    // and the end 3.
    QTest::newRow("inside a surrogate pair") << "a\U0001F600" << 2 << 2 << 1 << 3;
    // Positions 4 and 5 lie at and inside the second emoji, yet the joiners make one character of
    // units 1 to 8, so the end is 1 + 8 = 9.
    QTest::newRow("a joined emoji") << "a" + family << 4 << 5 << 1 << 1 + family.size();
    QTest::newRow("a flag") << flag << 2 << 4 << 0 << 4;
    // Positions beyond the text are brought to its ends: -3 gives 0 and 9 gives 2.
    QTest::newRow("outside the text") << "ab" << -3 << 9 << 0 << 2;
    QTest::newRow("empty text") << QString() << 0 << 0 << 0 << 0;
}

void tst_QelComponents::characterBounds()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, start);
    QFETCH(int, end);
    // characterStart moves back to the nearest edge and characterEnd forward; a position already
    // on an edge stays where it is.
    QCOMPARE(m_components->characterStart(text, from), start);
    QCOMPARE(m_components->characterEnd(text, to), end);
}

void tst_QelComponents::proxyFactories()
{
    QStandardItemModel source(3, 2);
    // The proxies come without a parent, as checked below, so the caller owns them. Declared after
    // source, they are destroyed before it.
    std::unique_ptr<QObject> first(m_components->filterModel(&source));
    std::unique_ptr<QObject> second(m_components->filterModel(&source));
    QVERIFY(first && second);
    QVERIFY(first != second);
    QCOMPARE(qobject_cast<QAbstractProxyModel *>(first.get())->sourceModel(), &source);
    QVERIFY(!first->parent());

    std::unique_ptr<QObject> empty(m_components->filterModel(nullptr));
    QCOMPARE(qobject_cast<QAbstractItemModel *>(empty.get())->rowCount(), 0);
    std::unique_ptr<QObject> expandable(m_components->expandableListModel(nullptr));
    QCOMPARE(qobject_cast<QAbstractItemModel *>(expandable.get())->rowCount(), 0);
}

void tst_QelComponents::setLanguageForwards()
{
    // The spy must be connected before the call, or the signal would be missed.
    QSignalSpy changed(m_components->helpManager(), &qel::HelpManager::languageChanged);
    m_components->setLanguage(QStringLiteral("xx"));
    QCOMPARE(changed.count(), 1);
    // The change is announced, yet language() reads "en" and not the "xx" that was asked for: the
    // requested language and the reported one can differ.
    QCOMPARE(m_components->helpManager()->language(), QStringLiteral("en"));
}

QTEST_MAIN(tst_QelComponents)
#include "tst_qelcomponents.moc"
