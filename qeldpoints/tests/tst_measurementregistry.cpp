/*
 * Checks how raw measurement values become display texts and come back, and how the registry that
 * supplies the converters stores, replaces and shares its objects. Most tests fill a fresh local
 * registry with the same small set of units and conversions, then ask it for a converter by unit
 * id. The conversion table drives a round trip from raw value to text and back to raw. The
 * remaining tests cover converter fields, caching, conversion lookup, deferred deletion and access
 * from several threads.
 */
#include <measurementconversion.h>
#include <measurementconverter.h>
#include <measurementregistry.h>
#include <measurementunits.h>

#include <QPointer>
#include <QtTest>

#include <thread>
#include <vector>

using namespace qel;

namespace {

// The object starts without a parent; addUnits makes the registry its parent. The label is derived
// from the id, yet a converter without a conversion has an empty label, so this text is not what
// converterFields expects.
MeasurementUnits *unit(const QString &id, double scale, double resolution)
{
    return (new MeasurementUnits)->_init(id, id + QStringLiteral(" label"), scale, resolution);
}

MeasurementConversion *conversion(const QString &id, const QString &label, double scale,
                                  int offset)
{
    return (new MeasurementConversion)->_init(id, label, scale, offset);
}

// Units of the conversion examples, each with what it is shown in.
void fill(MeasurementRegistry &registry)
{
    // With scale 0.1 a raw 253 stands for 25.3, and resolution 0.1 keeps that one decimal.
    registry.addUnits(unit(QStringLiteral("tenth"), 0.1, 0.1));
    registry.addUnits(unit(QStringLiteral("degc"), 0.1, 0.1));
    registry.addUnits(unit(QStringLiteral("tens"), 1, 10));
    registry.addUnits(unit(QStringLiteral("hundredth"), 1, 0.01));
    registry.addUnits(unit(QStringLiteral("half"), 1, 0.5));
    registry.addUnits(unit(QStringLiteral("reverse"), 0.1, 0.1));
    registry.addUnits(unit(QStringLiteral("nores"), 1, 0));

    // Raw 253 in degc is 25.3 after the unit scale, then 25.3 * 1.8 + 32 = 77.54. The applicable
    // definition's resolution of 1 takes precedence over the unit's 0.1, so the text is 78.
    auto *c2f = conversion(QStringLiteral("c2f"), QStringLiteral("degF"), 1.8, 32);
    c2f->addApplicableDefs(QStringLiteral("degc"), MeasurementRegistry::targetSystemId, 1);
    registry.addConversion(c2f);
    // Only defined from the target system back to the unit: no resolution.
    auto *reverse = conversion(QStringLiteral("rev"), QStringLiteral("x2"), 2, 0);
    reverse->addApplicableDefs(MeasurementRegistry::targetSystemId, QStringLiteral("reverse"), 1);
    registry.addConversion(reverse);
    auto *nores = conversion(QStringLiteral("nores"), QStringLiteral("n"), 1, 0);
    // Neither the -1 here nor the unit's own resolution of 0 is usable, which leads to whole
    // numbers.
    nores->addApplicableDefs(QStringLiteral("nores"), MeasurementRegistry::targetSystemId, -1);
    registry.addConversion(nores);
}

} // namespace

class tst_MeasurementRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Raw values show as texts of the target system and come back as raw
    // values, for each kind of unit.
    void conversionExamples_data();
    void conversionExamples();
    // Converters carry the label and resolution that the value types render.
    void converterFields();
    // One converter per unit id, kept after the units are replaced.
    void convertersAreCached();
    // Conversions are found by id, by direction and by reverse direction.
    void findConversions();
    // A replaced unit is deleted from the event loop; adding the stored
    // object again changes nothing.
    void replacementDeletesLater();
    // Threads asking for converters at once get one converter per unit.
    void concurrentConverters();
};

void tst_MeasurementRegistry::conversionExamples_data()
{
    QTest::addColumn<QString>("unitId");
    QTest::addColumn<double>("raw");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Differs from the raw column where rounding the text lost digits: 78 degF gives (78 - 32) /
    // 1.8 / 0.1, about 255.5556, not 253.
    QTest::addColumn<double>("rawBack");

    QTest::newRow("tenths, no conversion") << "tenth" << 253.0 << "25.3" << "25.3" << 253.0;
    QTest::newRow("tenths of degC to degF") << "degc" << 253.0 << "78" << "78" << 255.5556;
    QTest::newRow("resolution 10") << "tens" << 987.0 << "990" << "990" << 990.0;
    QTest::newRow("resolution 0.01") << "hundredth" << 1.5 << "1.50" << "1.50" << 1.5;
    // Rounding 2.3 straight to a whole number would give 2. The expected 3 fits rounding to the
    // nearest half first, 2.5, and then showing no decimals.
    QTest::newRow("resolution 0.5 whole") << "half" << 2.3 << "3" << "3" << 3.0;
    QTest::newRow("unregistered unit") << "nothing" << 7.6 << "8" << "8" << 8.0;
    QTest::newRow("negative raw") << "tenth" << -12.0 << "-1.2" << "-1.2" << -12.0;
    // A resolution of 0 or below uses the unit's own decimals.
    QTest::newRow("reverse only: unit decimals") << "reverse" << 253.0 << "50.6" << "50.6"
                                                 << 253.0;
    QTest::newRow("no usable resolution: whole") << "nores" << 12.7 << "13" << "13" << 13.0;
}

void tst_MeasurementRegistry::conversionExamples()
{
    QFETCH(QString, unitId);
    QFETCH(double, raw);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, rawBack);

    MeasurementRegistry registry;
    fill(registry);
    MeasurementConverter *converter = registry.getConverter(unitId);
    QVERIFY(converter);
    QCOMPARE(converter->toString(raw), text);
    // The raw value may also arrive as text, and must give the same result as the number.
    QCOMPARE(converter->toString(QVariant(raw).toString()), text);
    // The tolerance is needed because expected values such as 255.5556 are themselves rounded.
    QVERIFY2(qAbs(converter->fromValue(shown) - rawBack) < 1e-3,
             qPrintable(QString::number(converter->fromValue(shown))));
}

void tst_MeasurementRegistry::converterFields()
{
    MeasurementRegistry registry;
    fill(registry);

    MeasurementConverter *degc = registry.getConverter(QStringLiteral("degc"));
    QCOMPARE(degc->label(), QStringLiteral("degF"));
    // The resolution comes from the applicable definition, while the unit's own is 0.1.
    QCOMPARE(degc->resolution(), 1.0);
    QCOMPARE(degc->offset(), 32);

    MeasurementConverter *tenth = registry.getConverter(QStringLiteral("tenth"));
    QCOMPARE(tenth->label(), QString());
    QCOMPARE(tenth->resolution(), 0.1);

    MeasurementConverter *reverse = registry.getConverter(QStringLiteral("reverse"));
    // The definition runs from the target system to the unit, so it lends no resolution, but the
    // conversion's label and scale still apply.
    QCOMPARE(reverse->resolution(), 0.0);
    QCOMPARE(reverse->label(), QStringLiteral("x2"));

    // An id that was never added still gets a usable converter, with neutral scale and resolution,
    // rather than null.
    MeasurementConverter *none = registry.getConverter(QStringLiteral("nothing"));
    QCOMPARE(none->unitScale(), 1.0);
    QCOMPARE(none->resolution(), 1.0);
    QCOMPARE(none->label(), QString());
}

void tst_MeasurementRegistry::convertersAreCached()
{
    MeasurementRegistry registry;
    fill(registry);
    MeasurementConverter *first = registry.getConverter(QStringLiteral("tenth"));
    QCOMPARE(registry.getConverter(QStringLiteral("tenth")), first);

    registry.addUnits(unit(QStringLiteral("tenth"), 1.0, 1.0));
    QCOMPARE(registry.getConverter(QStringLiteral("tenth")), first);
    // The replacement unit has scale 1 and would show 253; the cached converter keeps the scale of
    // 0.1 it was made with.
    QCOMPARE(first->toString(253), QStringLiteral("25.3"));
}

void tst_MeasurementRegistry::findConversions()
{
    MeasurementRegistry registry;
    fill(registry);
    const QString us = MeasurementRegistry::targetSystemId;

    QCOMPARE(registry.getConversionById(QStringLiteral("c2f"))->label(), QStringLiteral("degF"));
    QCOMPARE(registry.getConversionById(QStringLiteral("none")), nullptr);
    QCOMPARE(registry.getConversion(QStringLiteral("degc"), us)->id(), QStringLiteral("c2f"));
    // c2f is declared only from degc to the target system, so this match relies on the reverse
    // lookup.
    QCOMPARE(registry.getConversion(us, QStringLiteral("degc"))->id(), QStringLiteral("c2f"));
    QCOMPARE(registry.getConversion(QStringLiteral("reverse"), us)->id(), QStringLiteral("rev"));
    QCOMPARE(registry.getConversion(QStringLiteral("tenth"), QStringLiteral("tens")), nullptr);
}

void tst_MeasurementRegistry::replacementDeletesLater()
{
    MeasurementRegistry registry;
    // QPointer becomes null when its object is destroyed, which lets the test observe the deletion
    // without touching freed memory.
    QPointer<MeasurementUnits> first = unit(QStringLiteral("u"), 2, 1);
    registry.addUnits(first);
    registry.addUnits(first);
    QCOMPARE(first->parent(), &registry);
    QCOMPARE(registry.getUnitsById(QStringLiteral("u")), first.data());

    MeasurementUnits *second = unit(QStringLiteral("u"), 3, 1);
    registry.addUnits(second);
    QCOMPARE(registry.getUnitsById(QStringLiteral("u")), second);
    QVERIFY(first);
    // No event loop runs inside the test, so the pending deletion has to be delivered by hand.
    // Until then the replaced unit stays valid for code still holding it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    QPointer<MeasurementConversion> c1 = conversion(QStringLiteral("c"), QStringLiteral("1"), 1, 0);
    registry.addConversion(c1);
    registry.addConversion(conversion(QStringLiteral("c"), QStringLiteral("2"), 1, 0));
    QCOMPARE(registry.getConversionById(QStringLiteral("c"))->label(), QStringLiteral("2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!c1);
}

void tst_MeasurementRegistry::concurrentConverters()
{
    MeasurementRegistry registry;
    fill(registry);
    constexpr int threadCount = 8;
    constexpr int unitCount = 200;
    // Sized before the threads start, so the outer vector never reallocates and each thread
    // appends only to its own inner vector.
    std::vector<std::vector<MeasurementConverter *>> seen(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The index is captured by value because the loop changes it while threads run. All
        // threads ask for the same ids in the same order, none of them registered by fill, so they
        // compete to create the same converters.
        threads.emplace_back([&registry, &seen, t] {
            for (int u = 0; u < unitCount; ++u)
                seen[t].push_back(registry.getConverter(QStringLiteral("unit%1").arg(u)));
        });
    }
    // Joining first makes the results safe to read here.
    for (auto &thread : threads)
        thread.join();
    for (int t = 1; t < threadCount; ++t)
        QVERIFY(seen[t] == seen[0]);
    QCOMPARE(registry.getConverter(QStringLiteral("unit7")), seen[0][7]);
}

// Provides the QCoreApplication that posted events need, without requiring a display.
QTEST_GUILESS_MAIN(tst_MeasurementRegistry)
#include "tst_measurementregistry.moc"
