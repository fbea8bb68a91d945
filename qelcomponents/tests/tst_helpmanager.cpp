#include "helpfuzzer.h"
#include "helpmanager.h"
#include "boundedchild.h"
#include "crowdedxml.h"
#include "entityxml.h"
#include "fuzzcorpus.h"

#include <treedatamodel.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

using qel::HelpManager;
using TestFiles::EntityDeclarations;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(content) == content.size();
}

bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &info : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir() ? !copyTree(info.filePath(), target) : !QFile::copy(info.filePath(), target))
            return false;
    }
    return true;
}

// "name|link" per row, children after " > ".
QStringList rowTexts(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        QString text = name.data().toString() + QLatin1Char('|') + model->index(row, 1, parent).data().toString();
        const QStringList children = rowTexts(model, name);
        if (!children.isEmpty())
            text += QStringLiteral(" > ") + children.join(QStringLiteral(", "));
        rows.append(text);
    }
    return rows;
}

// The language a help manager set to Hungarian ends on, and its contents rows.
QString hungarianContents()
{
    HelpManager help;
    help.setLanguage(QStringLiteral("hu"));
    return help.language() + QLatin1Char('|') + rowTexts(help.contentsModel()).join(QLatin1Char(','));
}

} // namespace

class tst_HelpManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Nothing is loaded before the first language.
    void emptyAtStart();
    // The toc becomes a tree: titles, links with forward slashes, empty items skipped, plus the definitions entry.
    void contents();
    // A language without a help folder falls back to English, once.
    void englishFallback();
    // Broken toc files are logged by name and leave an empty (or minimal)
    // model, as does one whose document type declares an entity; one with
    // a bare document type reads whole.
    void brokenToc_data();
    void brokenToc();
    // Each hostile file, as the contents, is refused for its document type,
    // naming the file, in a child whose memory may grow by a few hundred
    // MB.
    void hostileContents_data();
    void hostileContents();
    // Contents of the byte bound whose document would be far larger than
    // any help file's, or far slower to read, are refused, naming the file,
    // in a child of bounded memory and time.
    void crowdedContents_data();
    void crowdedContents();
    // Help contexts map panel states to pages; the later entry wins.
    void contexts();
    // Links resolve to the help folder, except the data:// scheme.
    void getPath_data();
    void getPath();
    // Page texts are read as UTF-8; missing pages give an empty text and a message.
    void getText();
    // Nothing fills the parameter definitions, so every search is empty.
    void parameterDefinitions();
    // The fuzzer's check over every file of its corpus and cut-short
    // contents.
    void fuzzerCheck_data();
    void fuzzerCheck();

private:
    QString m_helpRoot;
};

void tst_HelpManager::initTestCase()
{
    m_helpRoot = QCoreApplication::applicationDirPath() + QStringLiteral("/data/help");
    QDir(m_helpRoot).removeRecursively();
    QVERIFY(copyTree(QStringLiteral(SRCDIR "/data/help"), m_helpRoot));
    // A language whose contents nest far too deep.
    QVERIFY(QDir().mkpath(m_helpRoot + QStringLiteral("/it")));
    QVERIFY(QFile::copy(QStringLiteral(SRCDIR "/data/deep-nesting.xml"), m_helpRoot + QStringLiteral("/it/toc.xml")));
    // And one whose contents are shallow up to a byte the streaming reader
    // refuses, then nest 60 000 deep.
    QVERIFY(QDir().mkpath(m_helpRoot + QStringLiteral("/pt")));
    QVERIFY(QFile::copy(QStringLiteral(SRCDIR "/data/invalid-byte-then-deep.xml"),
                        m_helpRoot + QStringLiteral("/pt/toc.xml")));
    // Contents nested 60 000 deep by entities, declared where the streaming
    // reader leaves them unread, nowhere in the file, or in the file.
    const auto nested = [this](const char *language, EntityDeclarations declarations) {
        return writeFile(m_helpRoot + QLatin1Char('/') + QLatin1String(language) + QStringLiteral("/toc.xml"),
                         TestFiles::entityNestedXml(declarations, 60000));
    };
    QVERIFY(nested("nl", EntityDeclarations::AfterExternalDtd));
    QVERIFY(nested("sv", EntityDeclarations::ExternalDtdOnly));
    QVERIFY(nested("da", EntityDeclarations::Internal));
    // The English contents with a bare document type, and with a title
    // from an entity the file declares.
    QFile english(QStringLiteral(SRCDIR "/data/help/en/toc.xml"));
    QVERIFY(english.open(QIODevice::ReadOnly));
    QByteArray contents = english.readAll();
    QVERIFY(contents.contains("<html>"));
    QVERIFY(writeFile(m_helpRoot + QStringLiteral("/no/toc.xml"),
                      QByteArray(contents).replace("<html>", "<!DOCTYPE html>\n<html>")));
    contents.replace("<html>", "<!DOCTYPE html [<!ENTITY start \"Getting started\">]>\n<html>");
    contents.replace("value=\"Getting started\"", "value=\"&start;\"");
    QVERIFY(contents.contains("&start;"));
    QVERIFY(writeFile(m_helpRoot + QStringLiteral("/fi/toc.xml"), contents));
}

void tst_HelpManager::cleanupTestCase()
{
    QDir(m_helpRoot).removeRecursively();
    QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
}

void tst_HelpManager::emptyAtStart()
{
    HelpManager help;
    QAbstractItemModelTester tester(help.contentsModel());
    QCOMPARE(help.contentsModel()->rowCount(), 0);
    QCOMPARE(help.language(), QString());
    QCOMPARE(help.getFileNameByState(QStringLiteral("breakers")), QString());
}

void tst_HelpManager::contents()
{
    HelpManager help;
    QAbstractItemModelTester tester(help.contentsModel());
    QSignalSpy modelChanged(&help, &HelpManager::modelChanged);
    QSignalSpy languageChanged(&help, &HelpManager::languageChanged);
    help.setLanguage(QStringLiteral("en"));
    QCOMPARE(modelChanged.count(), 2);
    QCOMPARE(languageChanged.count(), 1);
    QCOMPARE(help.model(), help.contentsModel());
    QCOMPARE(rowTexts(help.contentsModel()),
             QStringList({"Getting started|pages/start/intro.html", "| > Breakers|breakers.html",
                          "Only children|", "Parameter Definitions|data://param_defs"}));

    // What the help views do to open a panel's page.
    const QVariantList found = help.contentsModel()->findItems(help.getFileNameByState(QStringLiteral("breakers")),
                                                               Qt::MatchRecursive, 1);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().toModelIndex().parent().row(), 1);
}

void tst_HelpManager::englishFallback()
{
    HelpManager help;
    QSignalSpy languageChanged(&help, &HelpManager::languageChanged);
    help.setLanguage(QStringLiteral("xx"));
    QCOMPARE(help.language(), QStringLiteral("en"));
    QCOMPARE(help.helpFolder(), m_helpRoot + QStringLiteral("/en/"));
    QCOMPARE(help.contentsModel()->rowCount(), 4);
    help.setLanguage(QStringLiteral("xx"));
    help.setLanguage(QStringLiteral("en"));
    QCOMPARE(languageChanged.count(), 1);

    help.setLanguage(QStringLiteral("de"));
    QCOMPARE(help.language(), QStringLiteral("de"));
    help.setLanguage(QStringLiteral("yy"));
    QCOMPARE(help.language(), QStringLiteral("en"));
    QCOMPARE(languageChanged.count(), 3);
}

void tst_HelpManager::brokenToc_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");   // regular expression, empty for none
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("modelChanges");
    QTest::newRow("empty list") << "de" << QString() << QStringList{"Parameter Definitions|data://param_defs"} << 2;
    QTest::newRow("malformed") << "fr" << "Failed to parse .*/fr/toc\\.xml" << QStringList() << 1;
    QTest::newRow("no body") << "es" << "Empty Help TOC .*/es/toc\\.xml" << QStringList() << 1;
    QTest::newRow("nested too deep") << "it" << "Failed to parse .*/it/toc\\.xml.*nest deeper" << QStringList() << 1;
    QTest::newRow("invalid byte, then nested too deep")
        << "pt" << "Failed to parse .*/pt/toc\\.xml.*line 1: Encountered incorrectly encoded content" << QStringList() << 1;
    const auto refused = [](const char *language, int line) {
        return QStringLiteral("Failed to parse .*/%1/toc\\.xml \\(line %2: %3\\)")
            .arg(QLatin1String(language))
            .arg(line)
            .arg(QRegularExpression::escape(TestFiles::documentTypeRefusal()));
    };
    QTest::newRow("entities after an external DTD, 60000 deep") << "nl" << refused("nl", 1) << QStringList() << 1;
    QTest::newRow("entities of an external DTD only, 60000 deep") << "sv" << refused("sv", 1) << QStringList() << 1;
    QTest::newRow("internal entities, 60000 deep") << "da" << refused("da", 1) << QStringList() << 1;
    QTest::newRow("title from an internal entity") << "fi" << refused("fi", 2) << QStringList() << 1;
    QTest::newRow("bare document type")
        << "no" << QString()
        << QStringList({"Getting started|pages/start/intro.html", "| > Breakers|breakers.html", "Only children|",
                        "Parameter Definitions|data://param_defs"})
        << 2;
}

void tst_HelpManager::brokenToc()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    QFETCH(int, modelChanges);

    HelpManager help;
    QAbstractItemModelTester tester(help.contentsModel());
    help.setLanguage(QStringLiteral("en"));
    QSignalSpy modelChanged(&help, &HelpManager::modelChanged);
    if (!message.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(message));
    if (language == QLatin1String("fr"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to parse .*/fr/help_contexts\\.xml"));
    help.setLanguage(language);
    QCOMPARE(help.language(), language);
    QCOMPARE(rowTexts(help.contentsModel()), rows);
    QCOMPARE(modelChanged.count(), modelChanges);
    QCOMPARE(help.getFileNameByState(QStringLiteral("breakers")), QString());
}

void tst_HelpManager::hostileContents_data()
{
    addCorpusRows(TestFiles::hostileXmlFolder());
}

void tst_HelpManager::hostileContents()
{
    QFETCH(QByteArray, input);
    const QString toc = m_helpRoot + QStringLiteral("/hu/toc.xml");
    QVERIFY(writeFile(toc, input));
    const TestFiles::BoundedRun run = TestFiles::runBounded(hungarianContents);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, QStringLiteral("hu|"));
    QCOMPARE(run.messages,
             QStringList{"Failed to parse " + toc + " (line 1: " + TestFiles::documentTypeRefusal() + ")"});
}

void tst_HelpManager::crowdedContents_data()
{
    TestFiles::addCrowdedXmlRows();
}

void tst_HelpManager::crowdedContents()
{
    QFETCH(QByteArray, input);
    QFETCH(QRegularExpression, refusal);
    const QString toc = m_helpRoot + QStringLiteral("/hu/toc.xml");
    QVERIFY(writeFile(toc, input));
    const TestFiles::BoundedRun run = TestFiles::runBounded(hungarianContents);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    qInfo("refused in %s", qPrintable(run.usage()));
    QCOMPARE(run.result, QStringLiteral("hu|"));
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(run.messages.first().startsWith("Failed to parse " + toc + " (line ")
                 && refusal.match(run.messages.first()).hasMatch(),
             qPrintable(run.messages.first()));
}

void tst_HelpManager::contexts()
{
    HelpManager help;
    help.setLanguage(QStringLiteral("en"));
    QCOMPARE(help.getFileNameByState(QStringLiteral("breakers")), QStringLiteral("breakers.html"));
    QCOMPARE(help.getFileNameByState(QStringLiteral("start")), QStringLiteral("pages/start/intro.html"));
    QCOMPARE(help.getFileNameByState(QString()), QStringLiteral("nostate.html"));
    QCOMPARE(help.getFileNameByState(QStringLiteral("unknown")), QString());
}

void tst_HelpManager::getPath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("url");  // %1 = help folder
    QTest::newRow("data scheme") << "data://param_defs" << "data://param_defs";
    QTest::newRow("data scheme in capitals") << "DATA://param_defs" << "%1DATA://param_defs";
    QTest::newRow("plain file") << "breakers.html" << "%1breakers.html";
    QTest::newRow("sub folder") << "pages/start/intro.html" << "%1pages/start/intro.html";
}

void tst_HelpManager::getPath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, url);
    HelpManager help;
    help.setLanguage(QStringLiteral("en"));
    const QUrl expected = url.startsWith(QLatin1String("%1"))
        ? QUrl::fromLocalFile(help.helpFolder() + url.mid(2))
        : QUrl(url);
    QCOMPARE(help.getPath(fileName), expected);
}

void tst_HelpManager::getText()
{
    HelpManager help;
    help.setLanguage(QStringLiteral("en"));
    QCOMPARE(help.getText(help.getPath(QStringLiteral("breakers.html")).toString()),
             QStringLiteral("<h1>Breakers</h1><p>Größe</p>\n"));
    QCOMPARE(help.getText(QString()), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to open help file .*/en/missing\\.html"));
    QCOMPARE(help.getText(help.getPath(QStringLiteral("missing.html")).toString()), QString());
}

void tst_HelpManager::parameterDefinitions()
{
    HelpManager help;
    help.setLanguage(QStringLiteral("en"));
    help.initParameterDefinitions();
    QCOMPARE(help.getParameterDefinitions(QString()), QString());
    QCOMPARE(help.getParameterDefinitions(QStringLiteral("volt")), QString());
}

void tst_HelpManager::fuzzerCheck_data()
{
    addCorpusRows(QStringLiteral(SRCDIR "/data"));
    QTest::newRow("empty") << QByteArray();
    QFile english(QStringLiteral(SRCDIR "/data/help/en/toc.xml"));
    QVERIFY(english.open(QIODevice::ReadOnly));
    const QByteArray contents = english.readAll();
    for (int cut = 1; cut < 8; ++cut)
        QTest::addRow("contents cut at %d/8", cut) << contents.left(contents.size() * cut / 8);
}

void tst_HelpManager::fuzzerCheck()
{
    QFETCH(QByteArray, input);
    QLoggingCategory::setFilterRules(QStringLiteral("app.components*=false"));
    const QString failure = runFuzzCheck(fuzzHelpManager, input);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(tst_HelpManager)
#include "tst_helpmanager.moc"
