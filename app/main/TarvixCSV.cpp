// The program: its one application object and its entry.
#include "app/TarvixCSVApp.h"

CTarvixCSVApp theApp;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, ::GetCommandLineW(), nCmdShow);
}
