#include "fakepresenters.h"

#include "icommunicationcardspresenter.h"
#include "iinputcontactsettingspresenter.h"
#include "ioutputcontactsettingspresenter.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

// Keeps what it is given per contact, announcing each change as the
// program's presenter does.
class InputContacts : public FakeInputContactSettingsPresenter
{
public:
    // Row numbers here are contact numbers, so the list must stay as long as the two arrays below.
    QStringListModel contacts{QStringList{"External Input Contact 1", "External Input Contact 2"}};
    // Indexed directly by currentContact(), which therefore has to be 0 or 1 whenever a message or
    // delay is read or written.
    QString messages[2];
    double delays[2] = {0, 0};
    // The getter is const but has to hand out a mutable model, hence the cast. The model is a
    // member, so the pointer is good only while this presenter lives.
    QAbstractItemModel *model() const override { return const_cast<QStringListModel *>(&contacts); }
    // The title is looked up on each read rather than stored: contact 1 gives row 1, "External
    // Input Contact 2". A row outside the list would give an empty string.
    QString channel() const override { return contacts.index(currentContact(), 0).data().toString(); }
    QString message() const override { return messages[currentContact()]; }
    double delay() const override { return delays[currentContact()]; }
    void setMessage(const QString &message) override
    {
        messages[currentContact()] = message;
        // Sent even when the text is unchanged. Without it a QML binding on message would keep its
        // old value.
        Q_EMIT messageChanged();
    }
    void setDelay(double seconds) override
    {
        delays[currentContact()] = seconds;
        Q_EMIT delayChanged();
    }
};

// Supplies only the two-row list; the selection, fields, labels and options that cardsFromQml()
// checks come from the base class.
class Cards : public FakeCommunicationCardsPresenter
{
public:
    QStringListModel cards{QStringList{"Card 1", "Card 2"}};
    QAbstractItemModel *communicationCardsListModel() override { return &cards; }
};

// Holds a single delay whatever contact is selected, so a write takes effect even while the
// selection is still -1.
class OutputContacts : public FakeOutputContactSettingsPresenter
{
public:
    double delayTime = 0.5;
    double selectedOutputContactDelayTime() const override { return delayTime; }
    void setSelectedOutputContactDelayTime(double time) override
    {
        delayTime = time;
        Q_EMIT selectedOutputContactDelayTimeChanged();
    }
};

// One expected property. The name doubles as the failure message, so a failed check tells which
// row was wrong.
struct Property
{
    const char *name;
    const char *notify; // empty: constant
    bool writable;
};

// Looks each name up in the meta-object and stops at the first mismatch, because QVERIFY2 returns
// from this function. Only listed properties are checked; an extra one on the object goes
// unnoticed.
void checkProperties(const QObject &object, std::initializer_list<Property> properties)
{
    const QMetaObject *meta = object.metaObject();
    for (const Property &expected : properties) {
        // An unknown name gives index -1 and thus an invalid property, which the next check
        // reports.
        const QMetaProperty property = meta->property(meta->indexOfProperty(expected.name));
        QVERIFY2(property.isValid(), expected.name);
        QVERIFY2(property.isWritable() == expected.writable, expected.name);
        // Tests the first character, so a constant property needs an empty string here, not a null
        // pointer.
        if (*expected.notify)
            QVERIFY2(property.notifySignal().name() == QByteArray(expected.notify), expected.name);
        else
            QVERIFY2(property.isConstant(), expected.name);
    }
}

} // namespace

class tst_CommunicationPresenters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The card list, the selection and the card fields, as the screen
    // reads them.
    void cardsFromQml();
    // Every property the details panels bind to, with its change signal.
    void inputProperties();
    void outputProperties();
    // The input details panel: the title and values follow the current
    // contact; what QML writes reaches the program's setters.
    void inputDetailsFromQml();
    // The output details panel reads the library's answers and writes the
    // delay of the selected relay.
    void outputDetailsFromQml();
};

void tst_CommunicationPresenters::cardsFromQml()
{
    // Declared before the engine so that it is destroyed after it; the context property holds only
    // a pointer.
    Cards cards;
    QQmlEngine engine;
    // Has to be set before create(), which evaluates the bindings that refer to this name.
    engine.rootContext()->setContextProperty(QStringLiteral("cards"), &cards);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\n"
                      "QtObject {\n"
                      "    property int rows: cards.communicationCardsListModel.rowCount()\n"
                      "    property int selected: cards.selectedCard\n"
                      "    property var fields: cards.commSettingsFields\n"
                      "    property string label: cards.settingLabel(5)\n"
                      "    property int option: cards.optionForValue(5, \"DHCP\")\n"
                      "}\n",
                      QUrl());
    // create() returns null if the QML text did not compile, and the error string then says why.
    // The caller owns the result, and it goes before the component and engine declared above.
    std::unique_ptr<QObject> panel(component.create());
    QVERIFY2(panel, qPrintable(component.errorString()));
    QCOMPARE(panel->property("rows").toInt(), 2);
    // The selection starts at -1, which is no row of the list.
    QCOMPARE(panel->property("selected").toInt(), -1);
    QCOMPARE(panel->property("fields").toList().size(), 9);
    QCOMPARE(panel->property("label").toString(), QStringLiteral("Network Mode"));
    QCOMPARE(panel->property("option").toInt(), 1);
    // Writes through the property system, as QML would, and returns true only if a declared
    // property accepted the value. The next check then depends on the change signal reaching the
    // binding.
    QVERIFY(cards.setProperty("selectedCard", 1));
    QCOMPARE(panel->property("selected").toInt(), 1);
}

void tst_CommunicationPresenters::inputProperties()
{
    InputContacts contacts;
    // Each row reads name, change signal, writable. The channel row, for example, expects a
    // read-only property announced by currentContactChanged, since the title changes with the
    // contact and has no signal of its own.
    checkProperties(contacts, {
                                  {"currentContact", "currentContactChanged", true},
                                  {"preset", "presetChanged", true},
                                  {"message", "messageChanged", true},
                                  {"defaultMessage", "defaultMessageChanged", false},
                                  {"nameValidRegEx", "", false},
                                  {"contactType", "contactTypeChanged", true},
                                  {"model", "modelChanged", false},
                                  {"delay", "delayChanged", true},
                                  {"delayDecimals", "delayDecimalsChanged", false},
                                  {"channel", "currentContactChanged", false},
                                  {"delayVisible", "delayVisibleChanged", false},
                                  {"predefinedStrings", "predefinedStringsChanged", false},
                                  {"predefinedTypes", "predefinedTypesChanged", false},
                                  {"delayTimeMax", "", false},
                                  {"delayTimeMin", "", false},
                              });
}

void tst_CommunicationPresenters::outputProperties()
{
    OutputContacts contacts;
    // Only the selection and its delay time are writable. The name is read-only but still has a
    // signal, and the other seven must be declared constant.
    checkProperties(contacts, {
                                  {"outputContactListModel", "", false},
                                  {"selectedOutputContact", "selectedOutputContactChanged", true},
                                  {"delayTimeMax", "", false},
                                  {"delayTimeMin", "", false},
                                  {"delayTimeStep", "", false},
                                  {"delayTimeUom", "", false},
                                  {"delayTimeLabel", "", false},
                                  {"selectedOutputContactDelayTime", "selectedOutputContactDelayTimeChanged", true},
                                  {"outputContactCount", "", false},
                                  {"selectedOutputContactName", "selectedOutputContactNameChanged", false},
                              });
}

void tst_CommunicationPresenters::inputDetailsFromQml()
{
    InputContacts contacts;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("contacts"), &contacts);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\n"
                      "QtObject {\n"
                      "    property string title: contacts.channel\n"
                      "    property string message: contacts.message\n"
                      "    property real delay: contacts.delay\n"
                      "    property var strings: contacts.predefinedStrings\n"
                      "    property var range: [contacts.delayTimeMin, contacts.delayTimeMax,\n"
                      "                         contacts.delayDecimals, contacts.delayVisible]\n"
                      "    property int rows: contacts.model.rowCount()\n"
                      "    function save(text, seconds) { contacts.message = text; contacts.delay = seconds }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> panel(component.create());
    QVERIFY2(panel, qPrintable(component.errorString()));
    QCOMPARE(panel->property("title").toString(), QStringLiteral("External Input Contact 1"));
    QCOMPARE(panel->property("strings").toStringList(), QStringList({"String A", "String B", "String C"}));
    // In the order of the QML array: minimum 0, maximum 1, no decimals, delay visible.
    QCOMPARE(panel->property("range").toList(), QVariantList({0, 1, 0, true}));
    QCOMPARE(panel->property("rows").toInt(), 2);

    // Attached before the contact changes, so that the change itself is counted.
    QSignalSpy current(&contacts, &IInputContactSettingsPresenter::currentContactChanged);
    contacts.setCurrentContact(1);
    QCOMPARE(panel->property("title").toString(), QStringLiteral("External Input Contact 2"));
    // Untyped parameters of a QML function are QVariant to the meta-object system, so the
    // arguments must be passed as QVariant for the call to find the function.
    QMetaObject::invokeMethod(panel.get(), "save", Q_ARG(QVariant, QStringLiteral("Door open")),
                              Q_ARG(QVariant, 0.5));
    QCOMPARE(contacts.messages[1], QStringLiteral("Door open"));
    QCOMPARE(contacts.delays[1], 0.5);
    // The other contact's slot must stay untouched, which shows that the setters stored under the
    // current contact.
    QCOMPARE(contacts.messages[0], QString());
    // One for the new contact, one for each stored value.
    QCOMPARE(current.count(), 3);
    QCOMPARE(panel->property("message").toString(), QStringLiteral("Door open"));
    QCOMPARE(panel->property("delay").toDouble(), 0.5);
}

void tst_CommunicationPresenters::outputDetailsFromQml()
{
    OutputContacts contacts;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("contacts"), &contacts);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\n"
                      "QtObject {\n"
                      "    property real slider: contacts.selectedOutputContactDelayTime\n"
                      "    property var answers: [contacts.selectedOutputContact, contacts.delayTimeStep,\n"
                      "                           contacts.delayTimeUom, contacts.delayTimeLabel,\n"
                      "                           contacts.delayVisible(5), contacts.getReadOnly()]\n"
                      "    function save(time) { contacts.selectedOutputContactDelayTime = time }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> panel(component.create());
    QVERIFY2(panel, qPrintable(component.errorString()));
    // In the order of the QML array: selection -1, step 1.0, empty unit and label, delayVisible(5)
    // true, getReadOnly() false.
    QCOMPARE(panel->property("answers").toList(), QVariantList({-1, 1.0, QString(), QString(), true, false}));
    QMetaObject::invokeMethod(panel.get(), "save", Q_ARG(QVariant, 2.5));
    QCOMPARE(contacts.delayTime, 2.5);
    // The slider started at 0.5 and reaches 2.5 only through the setter's change signal; the check
    // above would pass without it.
    QCOMPARE(panel->property("slider").toDouble(), 2.5);
}

QTEST_MAIN(tst_CommunicationPresenters)
#include "tst_communicationpresenters.moc"
