#include "presenterfixture.h"

#include <gettingstartedwizardpresenter.h>

#include <QSignalSpy>
#include <QtTest>

using Wizard = App::GettingStartedWizardPresenter;
using S = Pelmora::ISettings;

class tst_AppGettingStartedWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The unit page offers the transformer and the sections that the model
    // number's fifth and sixth characters name.
    void visibleFields_data();
    void visibleFields();
    void pageChoices();
    // Only a cached change of a model number rebuilds the configuration.
    void saveUnitSettings_data();
    void saveUnitSettings();
    // A model number that loses a section clears that section's number.
    void modelNumberChangeClearsLostSections();
    // A fresh store shows the wizard; once saved it stays hidden, also for
    // the next start, and a start does not show it again.
    void hiddenAfterSaveAcrossStarts();
    void saveNetworkSettingsHides();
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
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("creates");
    QTest::newRow("nothing cached") << -1 << QVariant() << false;
    QTest::newRow("unit name alone") << int(S::UnitName) << QVariant("Hall B") << false;
    QTest::newRow("left section") << 127 << QVariant("PB42A") << true;
    QTest::newRow("transformer") << 126 << QVariant("T150") << true;
    QTest::newRow("model number") << int(S::ModelNumber) << QVariant("QS15XX") << true;
}

void tst_AppGettingStartedWizard::saveUnitSettings()
{
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(bool, creates);
    PresenterFixture f;
    Wizard wizard(*f.store);
    QSignalSpy panel(f.shell, &Pelmora::IShellPresenter::showMessagePanel);
    f.store->setUseSettingsCache(true);
    if (setting >= 0)
        f.store->setSettingValue(setting, value);
    wizard.saveUnitSettings();
    f.store->setUseSettingsCache(false);

    QCOMPARE(panel.count(), creates ? 1 : 0);
    if (setting >= 0)
        QCOMPARE(f.store->settingValue(setting), value);
    QVERIFY(!wizard.visible());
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
        QSignalSpy visible(&first, &Wizard::visibleChanged);
        first.saveUnitSettings();
        QCOMPARE(visible.count(), 1);
        f.store->setUseSettingsCache(false);
        QVERIFY(!first.visible());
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
    wizard.saveNetworkSettings();
    f.store->setUseSettingsCache(false);
    QVERIFY(!wizard.visible());
    QCOMPARE(f.store->settingValue(S::UnitName), QVariant("Hall C"));
}

QTEST_MAIN(tst_AppGettingStartedWizard)
#include "tst_appgettingstartedwizard.moc"
