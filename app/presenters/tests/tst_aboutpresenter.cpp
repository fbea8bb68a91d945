/*
 * Checks the presenter behind the About screen: its identification texts, the signals that
 * announce changes, the rating shown for a unit, the component version table and the legal notice.
 * init() builds a fresh data model, settings map and presenter for each test run, and cleanup()
 * takes them down in reverse. The identification and signal tests drive the presenter through that
 * map, emitting settingChanged by hand where it is needed. ratingOfTheUnit() instead builds a
 * second presenter over the fixture's own model, store and unit, because its answer depends on
 * both the model number and the transformer.
 */
#include "aboutpresenter.h"

#include "componentversionblock.h"
#include "memorysettings.h"
#include "presenterfixture.h"

#include <about.h>
#include <datamodel.h>
#include <gbldata.h>

#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using App::AboutPresenter;
using Pelmora::ISettings;

namespace {

// Settings whose values are whatever the test put in `values`.
class ValueSettings : public MemorySettings
{
public:
    QMap<int, QVariant> values;
    // A setting missing from the map gives an invalid QVariant, whose text is empty;
    // identification() relies on this for its first check. Writing to the map emits nothing, so a
    // test that needs settingChanged must emit it itself.
    QVariant settingValue(int setting) const override { return values.value(setting); }
};

// Names without parentheses: settingChangeSignals() appends "()" to look them up, so a signal
// listed here must take no arguments. A signal missing from the list is not watched at all.
const char *const AboutSignals[] = {"serialNumberChanged", "modelChanged", "modelNumberChanged",
                                    "namePlateRatingChanged", "configuredCapacityChanged",
                                    "legalNoticesChanged", "sectionsSizeChanged"};

} // namespace

class tst_AboutPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The header spy in languageChange() records a Qt::Orientation argument, and QSignalSpy can
    // only store argument types that the meta-type system knows.
    void initTestCase() { qRegisterMetaType<Qt::Orientation>(); }
    void init();
    void cleanup();

    // Each identification property reads its setting as text on every call.
    void identification_data();
    void identification();
    // A changed setting announces its own property only; settings the
    // screen does not show announce nothing.
    void settingChangeSignals_data();
    void settingChangeSignals();
    // About mode: one row per component, and the same rows open an export.
    void versionTable();
    // Over the program's store and unit configuration: the rating the model
    // number gives; without one, a transformer unit's transformer rating,
    // followed as it changes; without a transformer, none.
    void ratingOfTheUnit_data();
    void ratingOfTheUnit();
    // A language change re-announces the texts and the version table's header.
    void languageChange();
    void legalNoticeAndSections();

private:
    // The presenter is built from raw pointers to the data model and the settings, so it is
    // declared last and therefore destroyed first.
    std::unique_ptr<Model::DataModel> m_data;
    std::unique_ptr<ValueSettings> m_settings;
    std::unique_ptr<AboutPresenter> m_about;
};

void tst_AboutPresenter::init()
{
    // release_share() brackets the data model's life: it runs before the model is made and again
    // in cleanup() once the model is gone.
    release_share();
    m_data = std::make_unique<Model::DataModel>(nullptr);
    m_settings = std::make_unique<ValueSettings>();
    m_about = std::make_unique<AboutPresenter>(m_data.get(), m_settings.get());
}

void tst_AboutPresenter::cleanup()
{
    // The presenter goes first, while the settings and the data model it was given still exist;
    // release_share() must stay after the data model's reset.
    m_about.reset();
    m_settings.reset();
    m_data.reset();
    release_share();
}

void tst_AboutPresenter::identification_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("serial number") << QByteArray("serialNumber") << int(ISettings::SerialNumber)
                                   << QVariant(QStringLiteral("SN-0042")) << QStringLiteral("SN-0042");
    QTest::newRow("model") << QByteArray("model") << int(ISettings::ModelType) << QVariant(QStringLiteral("PDU 300"))
                           << QStringLiteral("PDU 300");
    QTest::newRow("name plate rating, a number") << QByteArray("namePlateRating") << int(ISettings::KvaRating)
                                                 << QVariant(300) << QStringLiteral("300");
    QTest::newRow("configured capacity, a number") << QByteArray("configuredCapacity") << int(ISettings::KvaCapacity)
                                                   << QVariant(225.5) << QStringLiteral("225.5");
    QTest::newRow("model number") << QByteArray("modelNumber") << int(ISettings::ModelNumber)
                                  << QVariant(QStringLiteral("VX-3A")) << QStringLiteral("VX-3A");
}

void tst_AboutPresenter::identification()
{
    QFETCH(QByteArray, property);
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    QCOMPARE(m_about->property(property).toString(), QString());
    m_settings->values.insert(setting, value);
    QCOMPARE(m_about->property(property).toString(), text);
    // No copy is kept: a value changed without any signal shows at once.
    m_settings->values.insert(setting, QStringLiteral("changed"));
    QCOMPARE(m_about->property(property).toString(), QStringLiteral("changed"));
}

void tst_AboutPresenter::settingChangeSignals_data()
{
    QTest::addColumn<int>("setting");
    // Signals that are not listed must stay at zero. The model number row lists three of the seven
    // in AboutSignals, so the other four are checked for silence.
    QTest::addColumn<QByteArrayList>("expected"); // empty: no signal at all

    QTest::newRow("name plate rating") << int(ISettings::KvaRating) << QByteArrayList{"namePlateRatingChanged"};
    QTest::newRow("configured capacity") << int(ISettings::KvaCapacity)
                                         << QByteArrayList{"configuredCapacityChanged"};
    // Whether the transformer's rating stands in follows the model number.
    QTest::newRow("model number") << int(ISettings::ModelNumber)
                                  << QByteArrayList{"modelNumberChanged", "namePlateRatingChanged",
                                                    "configuredCapacityChanged"};
    QTest::newRow("model type") << int(ISettings::ModelType) << QByteArrayList{"modelChanged"};
    QTest::newRow("serial number") << int(ISettings::SerialNumber) << QByteArrayList{"serialNumberChanged"};
    QTest::newRow("language") << int(ISettings::Language) << QByteArrayList();
    QTest::newRow("battery serial number") << int(ISettings::BatterySerialNumber) << QByteArrayList();
    QTest::newRow("bypass rating") << int(ISettings::BypassKvaRating) << QByteArrayList();
}

void tst_AboutPresenter::settingChangeSignals()
{
    QFETCH(int, setting);
    QFETCH(QByteArrayList, expected);

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = m_about->metaObject();
    for (const char *name : AboutSignals) {
        // indexOfSignal() gives -1 for an unknown name. Failing here keeps a renamed signal from
        // passing unnoticed in the rows that expect silence.
        const int index = meta->indexOfSignal(QByteArray(name + QByteArray("()")).constData());
        QVERIFY2(index >= 0, name);
        spies.push_back(std::make_unique<QSignalSpy>(m_about.get(), meta->method(index)));
    }
    Q_EMIT m_settings->settingChanged(setting);
    // The count must match exactly, so a signal emitted twice for one change fails just as a
    // missing one does.
    for (std::size_t i = 0; i < spies.size(); ++i)
        QCOMPARE(qMakePair(QByteArray(AboutSignals[i]), spies[i]->count()),
                 qMakePair(QByteArray(AboutSignals[i]), expected.contains(AboutSignals[i]) ? 1 : 0));
}

// The test stores a transformer rating of 275, so a row expecting 275 means that rating stands in,
// 225 means the model number supplied its own, and empty text means neither applies. "QS1" is too
// short to carry a code yet still counts as a transformer model.
void tst_AboutPresenter::ratingOfTheUnit_data()
{
    QTest::addColumn<QString>("modelNumber");
    QTest::addColumn<QString>("rating"); // name plate and configured capacity

    QTest::newRow("the model number's code") << "QS23AAAAAAA3AAAA" << "225";
    QTest::newRow("a code the table lacks") << "QS15AAAAAAA3AAAA" << "275";
    QTest::newRow("a transformer model too short for a code") << "QS1" << "275";
    QTest::newRow("no transformer") << "VX300" << "";
    QTest::newRow("no model number") << "" << "";
}

void tst_AboutPresenter::ratingOfTheUnit()
{
    QFETCH(QString, modelNumber);
    QFETCH(QString, rating);

    PresenterFixture fixture;
    auto *about = new AboutPresenter(fixture.model.get(), fixture.store.get());
    fixture.pm->registerAboutPresenter(about);
    fixture.unit->setSettingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating, 275);
    // The empty row leaves the model number unset instead of writing an empty one.
    if (!modelNumber.isEmpty())
        fixture.store->setSettingValue(ISettings::ModelNumber, modelNumber);
    QCOMPARE(about->namePlateRating(), rating);
    QCOMPARE(about->configuredCapacity(), rating);

    // A changed transformer rating is announced, and shown where it stands in.
    QSignalSpy namePlate(about, &Pelmora::IAboutPresenter::namePlateRatingChanged);
    // Both spies are made after the set-up writes, so they count the change to 300 alone. One
    // announcement is expected in all rows, even where the text shown stays the same, as with 225.
    QSignalSpy capacity(about, &Pelmora::IAboutPresenter::configuredCapacityChanged);
    fixture.unit->setSettingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating, 300);
    QCOMPARE(namePlate.count(), 1);
    QCOMPARE(capacity.count(), 1);
    if (rating == QLatin1String("275"))
        QCOMPARE(about->namePlateRating(), QStringLiteral("300"));
    else
        QCOMPARE(about->namePlateRating(), rating);
}

void tst_AboutPresenter::versionTable()
{
    QAbstractItemModel *versions = m_about->componentVersions();
    QVERIFY(versions);
    // The tester listens to the model's signals, so it is attached before the versions change and
    // reports a broken model rule as a test failure.
    QAbstractItemModelTester tester(versions, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The first display board reports an application and a boot version;
    // the About table lists one of them.
    m_data->about()->versions[0][0]->setValue(QStringLiteral("2.1"));
    m_data->about()->versions[0][1]->setValue(QStringLiteral("boot 7"));
    m_data->about()->versions[1][0]->setValue(QStringLiteral("2.2, rc"));

    QString block;
    QTextStream stream(&block);
    Pelmora::writeComponentVersionBlock(stream, versions);
    stream.flush();
    // The comma inside "2.2, rc" makes the writer quote that field, while 2.1 stays bare. Rows end
    // with a comma before the line break, and "boot 7" does not appear.
    QCOMPARE(block, QStringLiteral("Comp.,Version,\nVEXO 1,2.1,\nVEXO 2,\"2.2, rc\",\n"));
}

void tst_AboutPresenter::languageChange()
{
    QSignalSpy serial(m_about.get(), &Pelmora::IAboutPresenter::serialNumberChanged);
    QSignalSpy notices(m_about.get(), &Pelmora::IAboutPresenter::legalNoticesChanged);
    QSignalSpy header(m_about->componentVersions(), &QAbstractItemModel::headerDataChanged);
    // The handler is called directly, because a change of the language setting by itself announces
    // nothing, as the "language" row of settingChangeSignals_data() expects.
    m_about->handleLanguageChanged();
    QCOMPARE(serial.count(), 1);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(header.count(), 1);
}

void tst_AboutPresenter::legalNoticeAndSections()
{
    // The checks cover the HTML frame, one name and at least one line break, so the wording
    // between them can change without breaking the test.
    const QString notice = m_about->legalNotices();
    QVERIFY(notice.startsWith(QLatin1String("<html>")));
    QVERIFY(notice.endsWith(QLatin1String("</html>")));
    QVERIFY(notice.contains(QLatin1String("Vandrel")));
    QVERIFY(notice.count(QLatin1String("<br/>")) >= 1);
    QCOMPARE(m_about->sectionsSize(), (QList<int>{80, 420}));
}

// The guiless main creates a QCoreApplication, so what these tests reach has to work without a GUI
// application.
QTEST_GUILESS_MAIN(tst_AboutPresenter)
#include "tst_aboutpresenter.moc"
