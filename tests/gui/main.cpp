// Runs every editor-window suite inside one application object, as the program has it.
#include "GuiFixture.h"

int main(int argc, char** argv)
{
    driver::StartApplication(argc, argv);
    int failed = 0;
    failed += RunWindowTests(argc, argv) != 0;
    failed += RunCanvasTests(argc, argv) != 0;
    failed += RunColourPanelTests(argc, argv) != 0;
    failed += RunAboutTests(argc, argv) != 0;
    failed += RunToolkitTests(argc, argv) != 0;
    return failed;
}
