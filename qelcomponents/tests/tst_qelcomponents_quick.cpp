// Runs the component behaviour tests in quick/tst_*.qml with the component
// layer registered as the program registers it, plus two fixtures: the help
// files of data/help in English, and "tableFixture", a small table model.
#include <qelcomponents.h>
#include <tablemodel.h>
#include <tableitem.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

// Copies a folder with its subfolders and stops at the first entry that fails, leaving what was
// copied so far. QFile::copy does not overwrite, so the target has to be cleared beforehand.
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

// Needs the application object, so it must not be called from Setup's constructor, which runs
// before that object exists.
QString helpRoot()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/help");
}

} // namespace

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
        : m_table(3)
    {
        // No column is in sorted order, so a sort by any of them shows: by rating the rows become
        // A, C, B.
        const QVariantList rows[] = {{QStringLiteral("Feeder B"), 3, QStringLiteral("second floor")},
                                     {QStringLiteral("Feeder A"), 1, QStringLiteral("ground floor")},
                                     {QStringLiteral("Feeder C"), 2, QStringLiteral("roof")}};
        for (const QVariantList &row : rows) {
            auto *item = new QelModels::TableItem(3);
            for (int column = 0; column < 3; ++column)
                item->setData(column, row.at(column), Qt::DisplayRole);
            m_table.appendRow(item);
        }
        const char *titles[] = {"Name", "Rating", "Notes"};
        for (int column = 0; column < 3; ++column)
            m_table.setHeaderData(column, Qt::Horizontal, QString::fromLatin1(titles[column]), Qt::DisplayRole);
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        // Files left by an interrupted run would make the copy fail.
        QDir(helpRoot()).removeRecursively();
        if (!copyTree(QStringLiteral(SRCDIR "/data/help"), helpRoot()))
            qFatal("could not copy the help fixture to %s", qPrintable(helpRoot()));
        // Chosen after the copy, so that the help files are already there.
        m_components.setLanguage(QStringLiteral("en"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qml"));
        m_components.registerQmlTypes(engine);
        m_components.registerTools(engine->rootContext());
        // The table is a member of Setup, so an engine created later sees the same rows, with the
        // changes made to them.
        engine->rootContext()->setContextProperty(QStringLiteral("tableFixture"), &m_table);
    }
    void cleanupTestCase()
    {
        QDir(helpRoot()).removeRecursively();
        // rmdir removes a folder only when it is empty, so "data" stays if it holds something
        // besides the help files.
        QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    }

private:
    QelComponents m_components;
    QelModels::TableModel m_table;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qelcomponents_quick, Setup)

#include "tst_qelcomponents_quick.moc"
