/* PEMBRAKE.EXE: the cover sheet editor. */
#include "EditorApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    if (!StartEditor(instance, commandLine, show))
        return 0;
    return RunEditorLoop();
}
