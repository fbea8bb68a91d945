#pragma once

// The program's start-up and shut-down: the five objects that live for the
// whole run, every presenter in its fixed order, the store's node and board
// records, and the tear-down in reverse dependency order.

#include <QtGlobal>

class QQuickView;
class QQuickWindow;

namespace Pelmora {
class ISettings;
}

namespace Model {
class DataModel;
}

namespace App {

class AppData;
class AppPresentationManager;
class Settings;

struct Program
{
    AppData *app = nullptr;
    Settings *settings = nullptr;
    AppPresentationManager *manager = nullptr;
    Model::DataModel *model = nullptr;
    QQuickView *view = nullptr;
};

// Every step up to the event loop. The settings file is "qv6-ui.ini" in
// the working folder.
Program startUp(int &argc, char **argv);

// Creates and registers the presenters in their table order.
void registerPresenters(Program &program);
// A failed write of the settings file is told on the shell's message
// panel: what was not saved, why, and where it is kept.
void connectSettingsMessages(Program &program);
// What the settings store must tell from the start (its file in use by
// another program, changes kept by earlier runs), on the message panel.
void showSettingsNotice(Program &program);
// Every bus node communicating since now.
void stampNodeStatus();
// The window as the screen resolution setting asks: "Maximum", the one
// resolution offered, is the whole of the window's screen (what a window
// manager leaves free), on which the content is scaled to fit.
void applyScreenResolution(QQuickWindow *window, const Pelmora::ISettings &settings);
// Enables each board in the store, maps its logical ids and saves its
// configuration once.
void boardPass(Model::DataModel *model);

// Deletes what startUp() built, the view first and the application last;
// returns exitCode.
int shutDown(Program &program, int exitCode);

// SIGINT and SIGTERM are caught from now on and kept until the event loop
// runs. Called before startUp(), so that a signal during start-up still
// ends in the shut-down; needs no application object.
void catchTerminationSignals();
// A caught SIGINT or SIGTERM, also one caught before, ends the event loop,
// so that the shut-down runs. Catches them first if that was not done.
void quitOnTerminationSignals();

} // namespace App
