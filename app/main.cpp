#include <startup.h>

#include <appdata.h>

int main(int argc, char *argv[])
{
    // Caught from the first moment: a signal during start-up ends the loop
    // as soon as it runs, and the shut-down writes the settings.
    App::catchTerminationSignals();
    App::Program program = App::startUp(argc, argv);
    App::quitOnTerminationSignals();
    const int exitCode = program.app->exec();
    return App::shutDown(program, exitCode);
}
