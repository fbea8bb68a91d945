// Starts the editor (or, with --bare, a window with one rectangle), prints
// "first frame <ms>" when the window's first frame is on screen and ends.
// With an output file it waits for the screens to settle and saves the
// window as PNG instead:
//   editor_first_frame [--bare] [out.png]
// Run it under xvfb-run, or with QT_QPA_PLATFORM=offscreen.
#include <startup.h>

#include <appdata.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Time to let the screens finish loading before a picture is taken.
constexpr int SettleMs = 1500;

void reportFirstFrame(QQuickView *view, const QElapsedTimer &clock, const QString &picture)
{
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [view, clock, picture] {
        static bool reported = false;
        if (reported)
            return;
        reported = true;
        if (picture.isEmpty()) {
            std::printf("first frame %lld\n", static_cast<long long>(clock.elapsed()));
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        QTimer::singleShot(SettleMs, view, [view, picture] {
            const bool saved = view->grabWindow().save(picture);
            if (!saved)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    bool bare = false;
    QString picture;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--bare"))
            bare = true;
        else
            picture = QDir::current().absoluteFilePath(arg);
    }

    // Settings, logs and the bare window's file live in a scratch folder.
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());

    if (bare) {
        QGuiApplication app(argc, argv);
        QFile rectangle(QStringLiteral("Rectangle.qml"));
        if (!rectangle.open(QIODevice::WriteOnly)
            || rectangle.write("import QtQuick 2.4\nRectangle { color: \"white\" }\n") < 0)
            return 1;
        rectangle.close();
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl::fromLocalFile(QFileInfo(rectangle).absoluteFilePath()));
        view.resize(1280, 800);
        reportFirstFrame(&view, clock, picture);
        view.show();
        const int exitCode = app.exec();
        QDir::setCurrent(previous);
        return exitCode;
    }

    App::Program program = App::startUp(argc, argv);
    program.view->resize(1280, 800);
    reportFirstFrame(program.view, clock, picture);
    const int exitCode = program.app->exec();
    App::shutDown(program, exitCode);
    QDir::setCurrent(previous);
    return exitCode;
}
