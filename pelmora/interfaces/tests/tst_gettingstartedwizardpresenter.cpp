/*
 * Checks the getting-started wizard presenter from two sides, its settings and its QML properties.
 * A small subclass supplies field lists and one page choice on top of the fake presenter. One test
 * hides the wizard while the settings cache is on, then builds a second presenter over the same
 * settings to see what was kept. The other binds a QML object to the presenter, changes the lists
 * and expects the bindings to follow once the language change is handled.
 */
#include "fakepresenters.h"
#include "fakesettings.h"

#include "igettingstartedwizardpresenter.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Pelmora;

namespace {

// Offers the fields it is given.
class Wizard : public FakeGettingStartedWizardPresenter
{
public:
    using FakeGettingStartedWizardPresenter::FakeGettingStartedWizardPresenter;
    QVariantList fields{56, 57};
    QVariantList visibleFields() override { return fields; }
    // Derived from the same list, so it follows every change of fields: {56, 57} and {56, 126,
    // 127} both give {56}, and an empty list gives an empty one.
    QVariantList editableFields() override { return fields.mid(0, 1); }
    bool skipDisplayPages() override { return true; }
};

} // namespace

class tst_GettingStartedWizardPresenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hiding the wizard while it holds its edits in the settings cache is
    // stored at once: leaving the wizard drops the edits, not the flag.
    void visibleSurvivesTheWizardsEnd();
    // QML reads the page choices, and re-reads the field lists on
    // reloadOptions, which a language change emits.
    void qmlReadsPageChoices();
};

void tst_GettingStartedWizardPresenter::visibleSurvivesTheWizardsEnd()
{
    FakeSettings settings;
    {
        Wizard wizard(settings);
        QVERIFY(wizard.visible()); // a fresh settings file shows the wizard
        // From here on edits are held in the cache. The unit name set next is such an edit, and
        // switching the cache off below drops it.
        settings.setUseSettingsCache(true);
        settings.setSettingValue(ISettings::UnitName, QStringLiteral("Cancelled edit"));
        QSignalSpy visible(&wizard, &IGettingStartedWizardPresenter::visibleChanged);
        wizard.setVisible(false);
        QCOMPARE(visible.count(), 1);
        QVERIFY(settings.useSettingsCache());
        // The cache is still on at this point, so the flag cannot have reached the store by a
        // later write of the cache.
        QCOMPARE(settings.storedSetting(ISettings::GettingStartedVisible), QVariant(false));
        settings.setUseSettingsCache(false);
        QVERIFY(!wizard.visible());
    }
    QVERIFY(!settings.storedSetting(ISettings::UnitName).isValid());
    // The first presenter has been destroyed, so this one can learn the flag from the settings
    // alone.
    Wizard restarted(settings);
    QVERIFY(!restarted.visible());
}

void tst_GettingStartedWizardPresenter::qmlReadsPageChoices()
{
    FakeSettings settings;
    Wizard wizard(settings);
    QQmlEngine engine;
    // Must be set before create(), because the bindings look up the name while the object is
    // built. The engine does not own the presenter, which is declared earlier and so outlives it.
    engine.rootContext()->setContextProperty(QStringLiteral("wizard"), &wizard);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\n"
                      "QtObject {\n"
                      "    property var visibleFields: wizard.visibleFields\n"
                      "    property var editableFields: wizard.editableFields\n"
                      "    property var choices: [wizard.skipDisplayPages, wizard.skipLocalePages,\n"
                      "                           wizard.skipNetworkPages, wizard.skipAllowed,\n"
                      "                           wizard.importSupported]\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    QCOMPARE(page->property("visibleFields").toList(), QVariantList({56, 57}));
    QCOMPARE(page->property("editableFields").toList(), QVariantList{56});
    QCOMPARE(page->property("choices").toList(), QVariantList({true, false, false, true, false}));

    // A plain assignment emits nothing, so the bindings keep the old lists until reloadOptions is
    // sent.
    wizard.fields = {56, 126, 127};
    QSignalSpy reload(&wizard, &IGettingStartedWizardPresenter::reloadOptions);
    wizard.handleLanguageChanged();
    QCOMPARE(reload.count(), 1);
    QCOMPARE(page->property("visibleFields").toList(), QVariantList({56, 126, 127}));
    QCOMPARE(page->property("editableFields").toList(), QVariantList{56});
}

QTEST_MAIN(tst_GettingStartedWizardPresenter)
#include "tst_gettingstartedwizardpresenter.moc"
