// The update checker program: no arguments, no console output.
#include "updwatchapp.hxx"

int main()
{
    UpdwatchApp aApp;
    aApp.InitInstance();
    return 0;
}
