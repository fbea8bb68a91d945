// Runs the behaviour tests of the card and contact screens in
// contactquick/tst_*.qml: the stand-in presentation with the presenters of
// contactscreenpresenters.h in place of its fakes. With VCE_SCREENSHOT_DIR
// set, the tests also save a picture of each screen there (run them on a
// real display, under xvfb-run, for that).
#include "contactscreenpresenters.h"
#include "testpresentation.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTranslator>
#include <QtQuickTest>

// A language in which every text reads "~" followed by the English text;
// QML installs and removes it as "pseudoLanguage".
class PseudoLanguage : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void install() { QCoreApplication::installTranslator(&m_translator); }
    Q_INVOKABLE void remove() { QCoreApplication::removeTranslator(&m_translator); }

private:
    class Translator : public QTranslator
    {
    public:
        QString translate(const char *, const char *sourceText, const char * = nullptr, int = -1) const override
        {
            return QLatin1Char('~') + QString::fromUtf8(sourceText);
        }
        bool isEmpty() const override { return false; }
    };
    Translator m_translator;
};

class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_presentation = new PelmoraTest::TestPresentation(QCoreApplication::instance());
        Pelmora::PresentationManager &manager = m_presentation->manager();
        manager.registerCommunicationCardsPresenter(
                new PelmoraTest::TestCommunicationCardsPresenter(manager.shellPresenter()));
        manager.registerInputContactSettingsPresenter(new PelmoraTest::TestInputContactSettingsPresenter);
        manager.registerOutputContactSettingsPresenter(new PelmoraTest::TestOutputContactSettingsPresenter);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_presentation->attach(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("pseudoLanguage"), new PseudoLanguage(engine));
    }

private:
    PelmoraTest::TestPresentation *m_presentation = nullptr; // child of the application
};

QUICK_TEST_MAIN_WITH_SETUP(tst_pelmora_contacts_quick, Setup)

#include "tst_pelmora_contacts_quick.moc"
