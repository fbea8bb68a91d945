// The unit's name over the real start-up: a model-number save through the
// welcome page's wizard names the unit after the rating XFM 1 has once the
// same save has built the unit anew, a rating saved on Configure Unit
// renames it only while it bears the previous rating's name, and a name the
// user chose stays. The
// application object is the process's only QApplication, so this test has
// its own main().

#include "runtimefolder.h"
#include "startup.h"

#include <apppresentationmanager.h>
#include <configureunitpresenter.h>
#include <igettingstartedwizardpresenter.h>
#include <ishellpresenter.h>
#include <settings.h>

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using App::Program;
using Unit = App::ConfigureUnitPresenter;

namespace {

const QString Unit23 = QStringLiteral("QS23AAAAAAA3AAAA");
const QString Transformer23 = QStringLiteral("XXX23XXY41000000000");

} // namespace

class tst_UnitName : public QObject
{
    Q_OBJECT
public:
    explicit tst_UnitName(Program &program)
        : p(program)
    {
    }

private Q_SLOTS:
    // Each row saves its model numbers over what the rows before left.
    void wizardSave_data();
    void wizardSave();
    // A transformer's output power rating saved on Configure Unit: a unit
    // name that XFM 1's previous rating gave follows XFM 1's new one; a name
    // the user chose, one of another rating, and every name on a change of
    // XFM 2 stay.
    void ratingSave_data();
    void ratingSave();

private:
    // The wizard's unit page: the numbers typed (an empty model number is
    // left as it is), Save, and the unit built anew from them.
    bool save(const QString &model, const QString &transformer);
    int xfmRating() const
    {
        const auto *unit = qobject_cast<Unit *>(p.manager->configureUnitPresenter());
        return unit ? unit->settingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating).toInt() : -1;
    }

    // What Configure Unit's Save does with the rating of a transformer.
    void saveRating(int board, int rating)
    {
        auto *unit = qobject_cast<Unit *>(p.manager->configureUnitPresenter());
        QVariantList changes;
        for (int setting = 0; setting <= Unit::XfmrOutputPowerRating; ++setting)
            changes.append(QVariant());
        changes[Unit::XfmrOutputPowerRating] = rating;
        const auto transformer = Unit::UnitBoards(board);
        QVERIFY2(unit->validate(transformer, changes, false, false),
                 qPrintable(unit->lastValidationResults(transformer)));
        unit->setSettingValue(transformer, Unit::XfmrOutputPowerRating, rating);
        unit->saveComplete(transformer, false);
    }

    Program &p;
};

bool tst_UnitName::save(const QString &model, const QString &transformer)
{
    // Once the unit is set up, the wizard is the Service menu's.
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    if (!p.manager->gettingStartedWizardPresenter()->visible())
        shell->login(QStringLiteral("9071"));
    QSignalSpy panels(shell, &Pelmora::IShellPresenter::showMessagePanel);
    p.settings->setUseSettingsCacheFlag(true);
    if (!model.isEmpty())
        p.settings->setSettingValue(Pelmora::ISettings::ModelNumber, model);
    p.settings->setSettingValue(App::Settings::XfmrModelNumber, transformer);
    p.manager->gettingStartedWizardPresenter()->saveUnitSettings();
    p.settings->setUseSettingsCacheFlag(false);
    const bool built = QTest::qWaitFor(
            [&panels] {
                return std::any_of(panels.cbegin(), panels.cend(), [](const QList<QVariant> &panel) {
                    return panel.at(0).toString() == QLatin1String("Default Configuration");
                });
            },
            // The build runs in timer steps; a loaded sanitizer machine may take long.
            60000);
    shell->logout();
    return built;
}

void tst_UnitName::wizardSave_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("unitName");

    QTest::newRow("fresh unit, transformer of 225 kVA")
            << QString() << Unit23 << Transformer23 << 225 << "225kVA Telsaro QUESSA";
    // The build leaves XFM 1 unbuilt, at its factory rating.
    QTest::newRow("transformer number removed") << QString() << Unit23 << QString() << 300 << "300kVA Telsaro QUESSA";
    QTest::newRow("transformer number again") << QString() << Unit23 << Transformer23 << 225 << "225kVA Telsaro QUESSA";
    QTest::newRow("chosen name, only the transformer number removed")
            << "North Hall" << QString() << QString() << 300 << "North Hall";
}

void tst_UnitName::wizardSave()
{
    QFETCH(QString, userName);
    QFETCH(QString, model);
    QFETCH(QString, transformer);
    QFETCH(int, rating);
    QFETCH(QString, unitName);

    if (!userName.isEmpty()) {
        // A name chosen on the unit settings screen, by a user who may.
        Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
        QVERIFY(shell->login(QStringLiteral("9071")));
        QVERIFY(p.settings->setSettingValue(Pelmora::ISettings::UnitName, userName));
        shell->logout();
    }
    QVERIFY(save(model, transformer));
    QCOMPARE(xfmRating(), rating);
    QCOMPARE(p.settings->settingValue(Pelmora::ISettings::UnitName).toString(), unitName);
}

void tst_UnitName::ratingSave_data()
{
    QTest::addColumn<QString>("name"); // empty: the name XFM 1's rating gave
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("expected"); // empty: the name the new rating gives

    QTest::newRow("name of the rating follows it") << QString() << int(Unit::START_XFM) << QString();
    QTest::newRow("chosen name stays") << "Site North PDU" << int(Unit::START_XFM) << "Site North PDU";
    QTest::newRow("name of another rating stays")
            << "150kVA Telsaro QUESSA" << int(Unit::START_XFM) << "150kVA Telsaro QUESSA";
    QTest::newRow("XFM 2's rating") << QString() << int(Unit::XFMLAST) << "200kVA Telsaro QUESSA";
}

void tst_UnitName::ratingSave()
{
    QFETCH(QString, name);
    QFETCH(int, board);
    QFETCH(QString, expected);

    // Configure Unit is the service user's.
    Pelmora::IShellPresenter *shell = p.manager->shellPresenter();
    QVERIFY(shell->login(p.settings->settingValue(Pelmora::ISettings::PinService).toString()));
    const auto loggedOut = qScopeGuard([shell] { shell->logout(); });
    saveRating(Unit::START_XFM, 200);
    if (QTest::currentTestFailed())
        return;
    p.settings->setSettingValue(Pelmora::ISettings::UnitName,
                                name.isEmpty() ? App::Settings::transformerUnitName(200) : name);
    saveRating(board, 201);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(p.settings->settingValue(Pelmora::ISettings::UnitName).toString(),
             expected.isEmpty() ? App::Settings::transformerUnitName(201) : expected);
}

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    useRuntimeFolder(scratch.path());
    Program program = App::startUp(argc, argv);
    tst_UnitName tests(program);
    const int failures = QTest::qExec(&tests, argc, argv);
    App::shutDown(program, 0);
    QDir::setCurrent(previous);
    return failures;
}

#include "tst_unitname.moc"
