// A drag move with the grid on at 33 x 33 (the move handler and the repaint of the view),
// from cell to cell and across the whole canvas in one step (33 cells on the line), against
// one fill of the 528 x 528 drawing surface; one cell's fill against QPainter's.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QElapsedTimer>
#include <QWindow>

#include "RatioMain.h"
#include "Unit1.h"
#include "Unit2.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"

namespace {

// Counts the view's paint events, to show that every move is repainted.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The i-th move of a drag with the left button held: row by row over all cells, as a drag
// over the whole picture would go.
void SendDragMove(TImage* view, int i)
{
    const QPointF pos(16 * (i % 33) + 5, 16 * ((i / 33) % 33) + 7);
    QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
}

void BM_DragMoveGrid33(benchmark::State& state)
{
    TImage* view = frmMain->img_Canvas;
    PaintCounter counter;
    view->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        SendDragMove(view, i);
        QCoreApplication::processEvents();  // the repaint of the view
        ++i;
    }
    view->removeEventFilter(&counter);
    state.counters["paints_per_move"] = static_cast<double>(counter.paints) / static_cast<double>(i);
}

// A move from one side of the canvas to the other: the stroke paints all 33 cells of the row
// between the two positions, then the grid. Rows and directions take turns.
void SendMoveAcross(TImage* view, int i)
{
    const int row = (i / 2) % 33;
    const QPointF pos(i % 2 == 0 ? 16 * 32 + 9 : 5, 16 * row + 7);
    QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
}

void BM_DragMoveAcrossGrid33(benchmark::State& state)
{
    TImage* view = frmMain->img_Canvas;
    int i = 0;
    for (auto _ : state) {
        SendMoveAcross(view, i);
        QCoreApplication::processEvents();  // the repaint of the view
        ++i;
    }
}

void BM_DragMoveAcrossGrid33HandlerOnly(benchmark::State& state)
{
    TImage* view = frmMain->img_Canvas;
    int i = 0;
    for (auto _ : state) {
        SendMoveAcross(view, i);
        ++i;
    }
    QCoreApplication::processEvents();
}

// The same moves without the repaint: how the time splits between drawing and showing.
void BM_DragMoveGrid33HandlerOnly(benchmark::State& state)
{
    TImage* view = frmMain->img_Canvas;
    int i = 0;
    for (auto _ : state) {
        SendDragMove(view, i);
        ++i;
    }
    QCoreApplication::processEvents();
}

void BM_FillSurface(benchmark::State& state)
{
    TImage surface;  // a 528 x 528 surface of its own, not shown
    TColor colour = Palette::Red;
    for (auto _ : state) {
        surface.FillRect(0, 0, 528, 528, colour);
        colour ^= 0x00FFFFFF;
        benchmark::DoNotOptimize(surface.Surface().constBits());
    }
}

// One cell's square as the view fills it, against the same square through QPainter: the
// reason the view writes the bits itself.
void BM_FillCell(benchmark::State& state)
{
    TImage surface;
    TColor colour = Palette::Red;
    int i = 0;
    for (auto _ : state) {
        surface.FillRect(16 * (i % 33), 16 * ((i / 33) % 33), 16, 16, colour);
        colour ^= 0x00FFFFFF;
        ++i;
    }
    benchmark::DoNotOptimize(surface.Surface().constBits());
}

void BM_FillCellQPainter(benchmark::State& state)
{
    QImage image(528, 528, QImage::Format_RGB32);
    image.fill(Qt::white);
    QWidget view;
    view.resize(528, 528);
    QColor colour(Qt::red);
    int i = 0;
    for (auto _ : state) {
        const QRect r(16 * (i % 33), 16 * ((i / 33) % 33), 16, 16);
        QPainter painter(&image);
        painter.fillRect(r, colour);
        painter.end();
        view.update(r);
        colour = colour == Qt::red ? QColor(Qt::cyan) : QColor(Qt::red);
        ++i;
    }
    benchmark::DoNotOptimize(image.constBits());
}

}  // namespace

BENCHMARK(BM_DragMoveGrid33);
BENCHMARK(BM_DragMoveGrid33HandlerOnly);
BENCHMARK(BM_DragMoveAcrossGrid33);
BENCHMARK(BM_DragMoveAcrossGrid33HandlerOnly);
BENCHMARK(BM_FillSurface);
BENCHMARK(BM_FillCell);
BENCHMARK(BM_FillCellQPainter);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Kelim"));
    frmMain = new TfrmMain;
    frmAbout = new TfrmAbout;
    frmMain->show();
    QElapsedTimer waited;
    waited.start();
    while (!frmMain->windowHandle()->isExposed()) {
        if (waited.elapsed() > 5000) return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // 33 x 33 cells, grid on, the left button held on the canvas with the Pixel tool.
    frmMain->m_picture.SetSize(33, 33);
    frmMain->SizeCanvas();
    frmMain->chkGrid->setChecked(true);
    frmMain->img_CanvasMouseDown(TMouseButton::mbLeft, 5, 7);
    QCoreApplication::processEvents();

    // A drag move, grid and repaint included, costs about as much as filling the surface once.
    RunWithRatios(argc, argv,
                  {{"BM_DragMoveGrid33", "BM_FillSurface", 1.5},
                   {"BM_DragMoveAcrossGrid33", "BM_FillSurface", 1.5},
                   {"BM_FillCell", "BM_FillCellQPainter", 0.5}});

    delete frmAbout;
    delete frmMain;
    return 0;
}
