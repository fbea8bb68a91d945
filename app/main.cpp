#include <startup.h>

#include <appdata.h>

int main(int argc, char *argv[])
{
    App::Program program = App::startUp(argc, argv);
    App::quitOnTerminationSignals();
    const int exitCode = program.app->exec();
    return App::shutDown(program, exitCode);
}
