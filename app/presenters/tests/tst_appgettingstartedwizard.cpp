#include "presenterfixture.h"

#include <gettingstartedwizardpresenter.h>
#include <rolegate.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using Wizard = App::GettingStartedWizardPresenter;
using S = Pelmora::ISettings;

namespace {

// Set up through Configure Unit, its welcome page shown again by the
// service user.
void setUpThroughConfigureUnit(PresenterFixture &f, Wizard &wizard)
{
    f.unit->setSettingValue(Unit::INPUT_1, Unit::Enabled, f.unit->valueForOption(Unit::INPUT_1, Unit::Enabled, 1));
    QVERIFY(f.store->unitSetUp());
    QVERIFY(!wizard.visible());
    wizard.setVisible(true);
}

} // namespace

class tst_AppGettingStartedWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The unit page offers the transformer and the sections that the model
    // number's fifth and sixth characters name.
    void visibleFields_data();
    void visibleFields();
    void pageChoices();
    // Only a cached change of a model number rebuilds a configuration set
    // up; a unit not set up is built from its model number, and is not
    // saved without one.
    void saveUnitSettings_data();
    void saveUnitSettings();
    // A model number held blank, by the one measure, is none: a unit not
    // set up is not saved with it.
    void heldBlankModelNumberIsNone_data();
    void heldBlankModelNumberIsNone();
    // A field takes what the store's rule takes; a save while the last
    // text typed into a field was refused saves nothing, stays, and says
    // which field and why, on a unit set up and on a new one.
    void refusedFieldNamedBySave_data();
    void refusedFieldNamedBySave();
    // A model number that loses a section clears that section's number.
    void modelNumberChangeClearsLostSections();
    // A fresh store shows the wizard; once saved it stays hidden, also for
    // the next start, and a start does not show it again.
    void hiddenAfterSaveAcrossStarts();
    void saveNetworkSettingsHides();
    // Whether the unit was set up is kept, whatever its boards: set as a
    // board is left enabled, which ends the welcome page, cleared only by
    // the welcome page made due again on a unit with no board enabled.
    void setUpIsKept();
    // Only the program writes it, whoever is logged in.
    void setUpIsTheProgramsOwn_data();
    void setUpIsTheProgramsOwn();
    // A file kept before the fact was: set up once its welcome page was done
    // or while a board is enabled.
    void setUpOfAnEarlierFile_data();
    void setUpOfAnEarlierFile();
};

void tst_AppGettingStartedWizard::visibleFields_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVariantList>("fields");
    QTest::newRow("X and X") << "QS15XX" << QVariantList{56, 126, 127, 128, 129, 130};
    QTest::newRow("A and M") << "QS15AM" << QVariantList{56, 126, 127};
    QTest::newRow("four characters") << "QS15" << QVariantList{56, 126};
    QTest::newRow("I names no section") << "QK15IZ" << QVariantList{56, 126, 129, 130};
    QTest::newRow("lower case x") << "qw15xl" << QVariantList{56, 126, 127, 128, 129};
    QTest::newRow("no transformer") << "PD15XX" << QVariantList{56, 57};
}

void tst_AppGettingStartedWizard::visibleFields()
{
    QFETCH(QString, model);
    QFETCH(QVariantList, fields);
    PresenterFixture f;
    Wizard wizard(*f.store);
    f.store->setSettingValue(S::ModelNumber, model);
    QCOMPARE(wizard.visibleFields(), fields);
}

void tst_AppGettingStartedWizard::pageChoices()
{
    PresenterFixture f;
    Wizard wizard(*f.store);
    QCOMPARE(wizard.editableFields(), QVariantList({56, 91, 126, 127, 128, 129, 130}));
    QVERIFY(wizard.skipDisplayPages() && wizard.skipLocalePages() && wizard.skipNetworkPages());
    QVERIFY(!wizard.skipAllowed());
    QVERIFY(wizard.importSupported());
    QVERIFY(wizard.isFieldValid(56, QString()));
}

void tst_AppGettingStartedWizard::saveUnitSettings_data()
{
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<QVariantMap>("stored"); // before the wizard, by setting number
    QTest::addColumn<QVariantMap>("cached"); // the wizard's edits
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("creates");
    QTest::addColumn<bool>("endsWelcomePage");
    QTest::addColumn<bool>("buildsBoard"); // the build's result: created, or no board
    const auto at = [](int setting, const char *value) {
        return QVariantMap{{QString::number(setting), QString::fromLatin1(value)}};
    };
    const QVariantMap none;
    const QVariantMap transformer = at(126, "XXX23XXY41000000000");
    const QVariantMap model = at(S::ModelNumber, "QS23AAAAAAA3AAAA");
    QVariantMap both = transformer;
    both.insert(model);
    // A unit not set up is built from its model number, whatever changed;
    // without one, nothing is saved and its welcome page stays.
    QTest::newRow("new, nothing cached") << false << transformer << none << false << false << false << false;
    QTest::newRow("new, unit name alone") << false << transformer << at(S::UnitName, "Hall B") << false << false
                                          << false << false;
    QTest::newRow("new, a section alone") << false << transformer << at(127, "PB42A") << false << false << false
                                          << false;
    QTest::newRow("new, blank model number") << false << transformer << at(S::ModelNumber, "  ") << false << false
                                             << false << false;
    QTest::newRow("new, model number") << false << transformer << model << true << true << true << true;
    QTest::newRow("new, model number kept") << false << both << none << true << true << true << true;
    // A build that enables no board sets nothing up, and says so.
    QTest::newRow("new, model number naming no board") << false << none << at(S::ModelNumber, "PD15") << true
                                                       << true << false << false;
    QTest::newRow("new, transformer model without its number") << false << none << model << true << true << false
                                                               << false;
    // On a unit set up only a changed model number rebuilds it.
    QTest::newRow("set up, nothing cached") << true << none << none << true << false << true << false;
    QTest::newRow("set up, unit name alone") << true << none << at(S::UnitName, "Hall B") << true << false << true
                                             << false;
    QTest::newRow("set up, left section") << true << none << at(127, "PB42A") << true << true << true << false;
    QTest::newRow("set up, transformer") << true << none << at(126, "T150") << true << true << true << false;
    QTest::newRow("set up, model number") << true << none << at(S::ModelNumber, "QS15XX") << true << true << true
                                          << false;
    QTest::newRow("set up, model and transformer numbers") << true << none << both << true << true << true << true;
}

void tst_AppGettingStartedWizard::saveUnitSettings()
{
    QFETCH(bool, setUp);
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, cached);
    QFETCH(bool, saved);
    QFETCH(bool, creates);
    QFETCH(bool, endsWelcomePage);
    QFETCH(bool, buildsBoard);
    PresenterFixture f;
    Wizard wizard(*f.store);
    f.setRole(Role::ServiceRole);
    if (setUp)
        setUpThroughConfigureUnit(f, wizard);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QVERIFY(f.store->setSettingValue(it.key().toInt(), it.value()));
    QVERIFY(wizard.visible());
    QSignalSpy panel(f.shell, &Pelmora::IShellPresenter::showMessagePanel);
    f.store->setUseSettingsCache(true);
    for (auto it = cached.cbegin(); it != cached.cend(); ++it)
        f.store->setSettingValue(it.key().toInt(), it.value());
    QCOMPARE(wizard.saveUnitSettings(), saved);
    f.store->setUseSettingsCache(false);

    for (auto it = cached.cbegin(); it != cached.cend(); ++it) {
        const int setting = it.key().toInt();
        QCOMPARE(f.store->settingValue(setting), saved ? it.value() : f.store->defaultValueForSetting(setting));
    }
    if (!saved) {
        QCOMPARE(wizard.saveRefusal(),
                 QStringLiteral("Nothing was saved: enter the unit's model number, from which its configuration is "
                                "built."));
        QCOMPARE(panel.count(), 0);
    } else if (creates) {
        // The build's wait, then its result.
        QTRY_COMPARE(panel.count(), 2);
        const QString result = panel.at(1).at(1).toString();
        if (buildsBoard) {
            QCOMPARE(result, QStringLiteral("Default configuration has been created."));
        } else {
            QVERIFY2(result.startsWith(QLatin1String("Default configuration has been created with errors."))
                             && result.endsWith(QLatin1String("The model numbers describe no board: every board is "
                                                              "disabled.")),
                     qPrintable(result));
        }
        QCOMPARE(f.unit->enablesBoards(), buildsBoard);
    } else {
        QTest::qWait(20);
        QCOMPARE(panel.count(), 0);
    }
    // The welcome page ends as the build leaves a board enabled.
    QCOMPARE(wizard.visible(), !endsWelcomePage);
    QCOMPARE(f.store->unitSetUp(), endsWelcomePage);
}

void tst_AppGettingStartedWizard::heldBlankModelNumberIsNone_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("zero-width space") << QStringLiteral("\u200B");
    QTest::newRow("no-break space and word joiner") << QStringLiteral("\u00A0\u2060");
    QTest::newRow("ideographic space") << QStringLiteral("\u3000");
}

void tst_AppGettingStartedWizard::heldBlankModelNumberIsNone()
{
    QFETCH(QString, held);
    PresenterFixture f;
    QVERIFY(f.restartWith({{QStringLiteral("All/ModelNumber"), held},
                           {QStringLiteral("All/XfmrModelNumber"), QStringLiteral("XXX23XXY41000000000")}}));
    QCOMPARE(f.store->settingValue(S::ModelNumber).toString(), held);
    Wizard wizard(*f.store);
    QVERIFY(wizard.visible());
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(f.pm.get()));
    QSignalSpy panel(f.shell, &Pelmora::IShellPresenter::showMessagePanel);
    f.store->setUseSettingsCache(true);
    QVERIFY(!wizard.saveUnitSettings());
    f.store->setUseSettingsCache(false);
    QCOMPARE(wizard.saveRefusal(),
             QStringLiteral("Nothing was saved: enter the unit's model number, from which its configuration is built."));
    QTest::qWait(20);
    QCOMPARE(panel.count(), 0);
    QVERIFY(wizard.visible());
    QVERIFY(Pelmora::RoleGate::unitNeverSetUp(f.pm.get()));
}

void tst_AppGettingStartedWizard::refusedFieldNamedBySave_data()
{
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("why");
    for (bool setUp : {true, false}) {
        const char *unit = setUp ? "set up" : "new";
        QTest::addRow("%s, model number ending in a tab", unit)
                << setUp << int(S::ModelNumber) << QStringLiteral("QS23AAAAAAA3AAAA\t")
                << QStringLiteral("QS23AAAAAAA3AAAA\\u0009") << QStringLiteral("holds a control character");
        QTest::addRow("%s, unit name holding U+2028", unit)
                << setUp << int(S::UnitName) << QStringLiteral("Hall\u2028B") << QStringLiteral("Hall\\u2028B")
                << QStringLiteral("holds a line or paragraph separator");
    }
}

void tst_AppGettingStartedWizard::refusedFieldNamedBySave()
{
    QFETCH(bool, setUp);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, why);
    PresenterFixture f;
    Wizard wizard(*f.store);
    f.setRole(Role::ServiceRole);
    if (setUp)
        setUpThroughConfigureUnit(f, wizard);
    QVERIFY(f.store->setSettingValue(126, QStringLiteral("XXX23XXY41000000000")));
    QSignalSpy panel(f.shell, &Pelmora::IShellPresenter::showMessagePanel);
    wizard.beginEditing();
    f.store->setUseSettingsCache(true);
    if (field != S::ModelNumber)
        QVERIFY(f.store->setSettingValue(S::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA")));
    const QVariant before = f.store->settingValue(field);
    QVERIFY(!wizard.isFieldValid(field, text));
    QVERIFY(!wizard.validateField(field, text));
    QCOMPARE(wizard.invalidFields(), QVariantList{field});

    QVERIFY(!wizard.saveUnitSettings());
    QCOMPARE(wizard.saveRefusal(), QStringLiteral("Nothing was saved: %1: \"%2\" %3.")
                                           .arg(f.store->settingLabel(field), shown, why));
    QVERIFY(wizard.visible());
    QTest::qWait(20);
    QCOMPARE(panel.count(), 0);
    QCOMPARE(f.store->settingValue(field), before);

    // Typed right, as the page writes it, the field saves.
    const QString right = QStringLiteral("QS23AAAAAAA3AAAA");
    QVERIFY(wizard.validateField(field, right));
    QVERIFY(f.store->setSettingValue(field, right));
    QVERIFY(wizard.invalidFields().isEmpty());
    QVERIFY(wizard.saveUnitSettings());
    QCOMPARE(f.store->settingValue(field).toString(), right);
    f.store->setUseSettingsCache(false);
    wizard.endEditing();
}

void tst_AppGettingStartedWizard::modelNumberChangeClearsLostSections()
{
    PresenterFixture f;
    Wizard wizard(*f.store);
    f.store->setSettingValue(S::ModelNumber, QStringLiteral("QS15XX"));
    f.store->setSettingValue(129, QStringLiteral("R1"));
    f.store->setSettingValue(130, QStringLiteral("R2"));
    f.store->setSettingValue(128, QStringLiteral("L2"));

    QSignalSpy reload(&wizard, &Wizard::reloadOptions);
    f.store->setSettingValue(S::ModelNumber, QStringLiteral("QS15XA"));
    QCOMPARE(reload.count(), 1);
    QCOMPARE(wizard.visibleFields(), QVariantList({56, 126, 127, 128, 129}));
    QCOMPARE(f.store->settingValue(129), QVariant("R1"));
    QCOMPARE(f.store->settingValue(128), QVariant("L2"));
    QVERIFY(f.store->settingValue(130).toString().isEmpty());
}

void tst_AppGettingStartedWizard::hiddenAfterSaveAcrossStarts()
{
    PresenterFixture f;
    {
        Wizard first(*f.store);
        first.init();
        QVERIFY(first.visible());
        // The wizard's run: edits in the cache, Save, then its end drops
        // whatever the cache still holds.
        f.store->setUseSettingsCache(true);
        f.store->setSettingValue(S::UnitName, QStringLiteral("Hall B"));
        f.store->setSettingValue(S::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
        f.store->setSettingValue(126, QStringLiteral("XXX23XXY41000000000"));
        QSignalSpy visible(&first, &Wizard::visibleChanged);
        QVERIFY(first.saveUnitSettings());
        f.store->setUseSettingsCache(false);
        // Hidden as the build sets the unit up.
        QTRY_VERIFY(!first.visible());
        QCOMPARE(visible.count(), 1);
    }
    Wizard second(*f.store);
    second.init();
    QVERIFY(!second.visible());
    QCOMPARE(f.store->settingValue(S::UnitName), QVariant("Hall B"));
}

void tst_AppGettingStartedWizard::saveNetworkSettingsHides()
{
    PresenterFixture f;
    Wizard wizard(*f.store);
    f.store->setUseSettingsCache(true);
    f.store->setSettingValue(S::UnitName, QStringLiteral("Hall C"));
    f.store->setSettingValue(S::ModelNumber, QStringLiteral("QS23AAAAAAA3AAAA"));
    f.store->setSettingValue(126, QStringLiteral("XXX23XXY41000000000"));
    QVERIFY(wizard.saveNetworkSettings());
    f.store->setUseSettingsCache(false);
    QTRY_VERIFY(!wizard.visible());
    QCOMPARE(f.store->settingValue(S::UnitName), QVariant("Hall C"));
}

void tst_AppGettingStartedWizard::setUpIsKept()
{
    PresenterFixture f;
    Wizard wizard(*f.store);
    const auto enable = [&f](Unit::UnitBoards board, bool on) {
        f.unit->setSettingValue(board, Unit::Enabled, f.unit->valueForOption(board, Unit::Enabled, on ? 1 : 0));
    };
    const auto neverSetUp = [&f] { return Pelmora::RoleGate::unitNeverSetUp(f.pm.get()); };
    QVERIFY(neverSetUp());
    QVERIFY(wizard.visible());
    QSignalSpy visible(&wizard, &Wizard::visibleChanged);

    f.setRole(Role::ServiceRole);
    enable(Unit::START_XFM, true);
    QVERIFY(!neverSetUp());
    QVERIFY(!wizard.visible());
    QCOMPARE(visible.count(), 1);
    enable(Unit::START_XFM, false);
    QVERIFY(!f.unit->enablesBoards());
    QVERIFY(!neverSetUp());

    // Due again with a board enabled: the unit stays set up, and a board
    // enabled again leaves the welcome page as the service user made it.
    enable(Unit::INPUT_1, true);
    wizard.setVisible(true);
    QVERIFY(wizard.visible());
    enable(Unit::INPUT_1, false);
    enable(Unit::INPUT_1, true);
    QVERIFY(wizard.visible());
    QVERIFY(!neverSetUp());

    // Due again with no board: set up anew, by anyone at its welcome page.
    enable(Unit::INPUT_1, false);
    wizard.setVisible(false);
    wizard.setVisible(true);
    QVERIFY(neverSetUp());
    f.setRole(Role::ObserverRole);
    enable(Unit::INPUT_1, true);
    QVERIFY(f.unit->enablesBoards());
    QVERIFY(!neverSetUp());
    QVERIFY(!wizard.visible());
}

void tst_AppGettingStartedWizard::setUpIsTheProgramsOwn_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("observer") << int(Role::ObserverRole);
    QTest::newRow("operator") << int(Role::OperatorRole);
    QTest::newRow("administrator") << int(Role::AdminRole);
    QTest::newRow("service user") << int(Role::ServiceRole);
}

void tst_AppGettingStartedWizard::setUpIsTheProgramsOwn()
{
    QFETCH(int, role);
    PresenterFixture f;
    f.unit->setSettingValue(Unit::INPUT_1, Unit::Enabled, f.unit->valueForOption(Unit::INPUT_1, Unit::Enabled, 1));
    QVERIFY(f.store->unitSetUp());
    f.setRole(Role(role));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused: only the program writes it$")));
    f.store->setValue(QStringLiteral("All"), S::UnitSetUpKey, false);
    QVERIFY(f.store->unitSetUp());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused: only the program writes it$")));
    f.store->clearAllSettings(QStringLiteral("All/") + S::UnitSetUpKey);
    QVERIFY(f.store->unitSetUp());
}

void tst_AppGettingStartedWizard::setUpOfAnEarlierFile_data()
{
    QTest::addColumn<bool>("welcomePageDue");
    QTest::addColumn<bool>("boardEnabled");
    QTest::addColumn<bool>("setUp");
    QTest::newRow("new") << true << false << false;
    QTest::newRow("welcome page done") << false << false << true;
    QTest::newRow("a board enabled") << true << true << true;
}

void tst_AppGettingStartedWizard::setUpOfAnEarlierFile()
{
    QFETCH(bool, welcomePageDue);
    QFETCH(bool, boardEnabled);
    QFETCH(bool, setUp);
    PresenterFixture f;
    {
        // The state such a file holds, written as the program's own.
        const S::OwnWrites file(*f.store);
        if (boardEnabled)
            f.unit->setSettingValue(Unit::INPUT_1, Unit::Enabled, QStringLiteral("Yes"));
        f.store->setValue(QStringLiteral("All"), QStringLiteral("GettingStartedVisible"), welcomePageDue);
        f.store->clearAllSettings(QStringLiteral("All/") + S::UnitSetUpKey);
    }
    QVERIFY(!f.store->getValue(QStringLiteral("All"), S::UnitSetUpKey).isValid());
    QCOMPARE(f.store->settingValue(S::GettingStartedVisible).toBool(), welcomePageDue);
    QCOMPARE(f.store->unitSetUp(), setUp);
    QCOMPARE(Pelmora::RoleGate::unitNeverSetUp(f.pm.get()), !setUp);
}

QTEST_MAIN(tst_AppGettingStartedWizard)
#include "tst_appgettingstartedwizard.moc"
