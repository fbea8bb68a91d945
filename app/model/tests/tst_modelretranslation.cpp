/*
 * Checks that the names and texts of model values follow a language switch in both directions. A
 * test installs a MarkingTranslator, calls handleLanguageChanged on the objects and expects the
 * English text with a marker in front. The objects come from the modelKinds table through
 * makeFixture, or are built directly where single values matter. The order counts: an object built
 * after the translator is installed already gets marked names, so the English names must be read
 * first. The translator sits in a member, and cleanup takes it out after each test.
 */
#include "modelfactories.h"

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// A prefix keeps the English text readable behind it: "Name" becomes "DE:Name".
const QString Marker = QStringLiteral("DE:");

// Stands for a loaded language: every text of the model and value classes
// gets a marker; the contexts asked for are recorded.
class MarkingTranslator : public QTranslator
{
public:
    // Qt calls this for each lookup made through tr(). A null result makes Qt fall back to the
    // source text, so contexts outside the two namespaces stay in English.
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        const QString ctx = QString::fromLatin1(context);
        if (!ctx.startsWith(QLatin1String("model::"))
            && !ctx.startsWith(QLatin1String("Pelmora::")))
            return {};
        // The key joins context and source text, as in "model::XFM|K-Factor Total", which is the
        // form classContexts searches for.
        lookups.insert(ctx + QLatin1Char('|') + QString::fromUtf8(sourceText));
        return Marker + QString::fromUtf8(sourceText);
    }
    // A QTranslator with nothing loaded counts as empty, and installTranslator returns false for
    // an empty one. This override lets the check in namesFollowLanguage pass.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const. As a set it keeps a repeated lookup only once.
    mutable QSet<QString> lookups;
};

// Goes through all objects of the fixture and not just the one under test, because that one can
// list values that belong to another object.
void retranslate(const ModelFixture &fixture)
{
    for (model::ModelObject *object : fixture.all)
        object->handleLanguageChanged();
}

// The values an object declares, listed or not.
QList<Pelmora::Value *> ownValues(const model::ModelObject &object)
{
    // Relies on a value having its object as QObject parent. The direct-children option keeps out
    // values that belong to nested objects.
    return object.findChildren<Pelmora::Value *>(QString(), Qt::FindDirectChildrenOnly);
}

// The ending alone is not enough, so the parent must also be a model::About. inherits compares
// with the class name in the meta-object, namespace included.
bool isVersionValue(const Pelmora::Value *value)
{
    return value->name().endsWith(QLatin1String("Firmware Version"))
            && value->parent()->inherits("model::About");
}

} // namespace

class tst_ModelRetranslation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot of this name after each test function and each data row, also when the
    // test failed.
    void cleanup();

    // Every class lists the number of values its layout gives it.
    void valueCounts_data();
    void valueCounts();
    // After a language switch every named value of every class, and every
    // value it lists, carries its name in the new language; switching back
    // restores the original names.
    void namesFollowLanguage_data();
    void namesFollowLanguage();
    // Names are looked up in the declaring class's own context.
    void classContexts();
    // Texts by value follow the language, for values set before the switch.
    void valueTextsFollowLanguage();
    // The input board's active mark is translated too.
    void inputActiveMark();

private:
    // A failing QCOMPARE returns from the test at once, so the translator is held here, where
    // cleanup can still reach it.
    std::unique_ptr<MarkingTranslator> m_translator;
};

void tst_ModelRetranslation::cleanup()
{
    // Empty after tests that install none, such as valueCounts. Where the test has already removed
    // the translator, the second removal does nothing.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
}

void tst_ModelRetranslation::valueCounts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // A row carries the index of the kind, which fits a plain int column, and the test looks the
    // kind up again.
    for (std::size_t i = 0; i < modelKinds().size(); ++i)
        QTest::newRow(modelKinds()[i].name) << int(i) << modelKinds()[i].valueCount;
}

void tst_ModelRetranslation::valueCounts()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    const ModelFixture fixture = makeFixture(modelKinds()[std::size_t(kind)]);
    QCOMPARE(fixture.object->values.size(), count);
    QVERIFY(!fixture.object->values.contains(nullptr));
}

void tst_ModelRetranslation::namesFollowLanguage_data()
{
    // Reuses the rows for their kinds; the count column is not read by this test.
    valueCounts_data();
}

void tst_ModelRetranslation::namesFollowLanguage()
{
    QFETCH(int, kind);
    // Must come before the translator is installed, because the constructors already name their
    // values.
    const ModelFixture fixture = makeFixture(modelKinds()[std::size_t(kind)]);
    model::ModelObject *object = fixture.object;

    QList<Pelmora::Value *> checked = ownValues(*object);
    for (Pelmora::Value *value : object->values) {
        if (!checked.contains(value))
            checked << value; // a subfeed breaker's board values
    }
    // Keeps the long and short names by pointer, to compare with after both switches.
    QHash<Pelmora::Value *, QPair<QString, QString>> english;
    for (Pelmora::Value *value : checked)
        english.insert(value, {value->name(), value->shortName()});
    QSignalSpy nameChanged(&object->nameValue, &Pelmora::Value::changed);

    m_translator = std::make_unique<MarkingTranslator>();
    QVERIFY(QCoreApplication::installTranslator(m_translator.get()));
    retranslate(fixture);

    int named = 0;
    for (Pelmora::Value *value : checked) {
        const auto was = english.value(value);
        // The version check sees the name after the switch. A marker in front leaves the ending
        // intact, so a version name marked by mistake is still recognised and fails the comparison
        // below.
        if (was.first.isEmpty() || isVersionValue(value)) {
            // Unnamed by design, or a generated version name: left alone.
            QCOMPARE(value->name(), was.first);
            continue;
        }
        ++named;
        QVERIFY2(value->name() == Marker + was.first, qPrintable(value->name()));
        QVERIFY2(value->shortName() == Marker + was.second, qPrintable(value->shortName()));
    }
    // Guards against a loop that skips everything. The floor of four matches the values
    // ModelObject itself has: name, state and the two counts.
    QVERIFY(named >= 4);
    // Changing the long and the short name together must give one signal, not two.
    QCOMPARE(nameChanged.count(), 1);

    // From here on lookups return the source text again, and the second pass must restore the
    // names exactly.
    QCoreApplication::removeTranslator(m_translator.get());
    retranslate(fixture);
    for (Pelmora::Value *value : checked) {
        QCOMPARE(value->name(), english.value(value).first);
        QCOMPARE(value->shortName(), english.value(value).second);
    }
}

void tst_ModelRetranslation::classContexts()
{
    // Installed before the objects are built, since only the lookups made during construction are
    // of interest. Each fixture is dropped at once.
    m_translator = std::make_unique<MarkingTranslator>();
    QCoreApplication::installTranslator(m_translator.get());
    for (const ModelKind &kind : modelKinds())
        makeFixture(kind); // constructors name their values

    // tr() uses the class whose Q_OBJECT macro it resolves to. A class without the macro would
    // look its texts up under its base class, and its entry here would be missing.
    const QStringList expected = {
        QStringLiteral("model::ModelObject|Name"),
        QStringLiteral("model::ModelObject|Number of alarms"),
        QStringLiteral("model::BoardBase|Voltage (L-L)"),
        QStringLiteral("model::XFM|Output Voltage (L-L)"),
        QStringLiteral("model::XFM|K-Factor Total"),
        QStringLiteral("model::Breaker|Breaker Rating"),
        QStringLiteral("model::SFMBreaker|iTHD"),
        QStringLiteral("model::SFMBreaker|Neutral Current"),
        QStringLiteral("model::CommCardObject|IP Subnet Mask"),
        QStringLiteral("model::CommCardObject|BOOTP"),
        QStringLiteral("model::Orsana|Call delayed"),
        QStringLiteral("model::Orsana|Not present"),
    };
    for (const QString &lookup : expected)
        QVERIFY2(m_translator->lookups.contains(lookup), qPrintable(lookup));
}

void tst_ModelRetranslation::valueTextsFollowLanguage()
{
    model::CommCardObject card(nullptr, 0);
    model::Orsana orsana(nullptr);
    // The values are set in English and not touched again, so the texts checked below can only
    // come from the handlers. operatingState is left as constructed to cover the text of an unset
    // value.
    card.ipNetworkMode.setValue(1);
    orsana.connectionStatus.setValue(6);
    orsana.callType.setValue(3);
    orsana.optionPresent.setValue(true);
    orsana.operationMode.setValue(false);
    orsana.optionEnabled.setValue(true);
    orsana.emergency.setValue(false);

    m_translator = std::make_unique<MarkingTranslator>();
    QCoreApplication::installTranslator(m_translator.get());
    card.handleLanguageChanged();
    orsana.handleLanguageChanged();

    QCOMPARE(card.ipNetworkMode.valueStr(), Marker + QStringLiteral("DHCP"));
    QCOMPARE(card.operatingState.valueStr(), Marker + QStringLiteral("<Unknown>"));
    // The handler must replace the list of texts. Appending to it would give 8 entries here, and
    // 20 for the connection status below.
    QCOMPARE(card.operatingState.texts().size(), 4);
    QCOMPARE(orsana.connectionStatus.valueStr(),
             Marker + QStringLiteral("Ups Online Session in progress"));
    QCOMPARE(orsana.connectionStatus.texts().size(), 10);
    QCOMPARE(orsana.callType.valueStr(), Marker + QStringLiteral("Manual Call"));
    QCOMPARE(orsana.optionPresent.valueStr(), Marker + QStringLiteral("Present"));
    QCOMPARE(orsana.operationMode.valueStr(), Marker + QStringLiteral("Service"));
    QCOMPARE(orsana.optionEnabled.valueStr(), Marker + QStringLiteral("Enabled"));
    QCOMPARE(orsana.emergency.valueStr(), Marker + QStringLiteral("Disabled"));

    QCoreApplication::removeTranslator(m_translator.get());
    card.handleLanguageChanged();
    orsana.handleLanguageChanged();
    QCOMPARE(card.ipNetworkMode.valueStr(), QStringLiteral("DHCP"));
    QCOMPARE(orsana.optionEnabled.valueStr(), QStringLiteral("Enabled"));
}

void tst_ModelRetranslation::inputActiveMark()
{
    model::Input input(QStringLiteral("Mains"), QString(), 2, nullptr);
    input.dualInput.setValue(true);
    input.activeInput.setValue(true);
    m_translator = std::make_unique<MarkingTranslator>();
    QCoreApplication::installTranslator(m_translator.get());
    // No handler is called, so name() has to look the mark up when asked. Only the mark is
    // translated, not the given name or the number, which gives "Mains 2DE: (Active)".
    QCOMPARE(input.name(), QStringLiteral("Mains 2") + Marker + QStringLiteral(" (Active)"));
}

QTEST_GUILESS_MAIN(tst_ModelRetranslation)
#include "tst_modelretranslation.moc"
