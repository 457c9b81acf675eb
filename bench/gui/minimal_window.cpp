// The start-up baseline: a Qt program that shows one empty window of the editor's size and
// ends after its first frame, exactly as the editor does under the measurement hook.
#include <QApplication>
#include <QWidget>

#include "FirstFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(772, 618);
    TQuitAfterFirstFrame quitAfterFirstFrame;
    app.installEventFilter(&quitAfterFirstFrame);
    window.show();
    app.exec();
    return 0;
}
