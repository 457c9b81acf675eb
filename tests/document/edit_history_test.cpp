#include <gtest/gtest.h>

#include "EditHistory.h"

namespace {

// A stroke: a push, then cell (n, 0) painted Red, so each stroke leaves a distinct picture.
void Stroke(EditHistory& h, Picture& p, int n)
{
    h.PushUndo(p);
    p.SetCell(n % 32, n / 32, Palette::Red);
}

void ExpectInvariants(const EditHistory& h)
{
    EXPECT_LE(0, h.Position());
    EXPECT_LE(h.Position(), h.RedoLimit());
    EXPECT_LE(h.RedoLimit(), EditHistory::Levels);
    if (h.CanRedo()) {
        EXPECT_LT(h.Position(), h.RedoLimit());
    }
    EXPECT_EQ(h.CanUndo(), h.Position() > 0);
}

}  // namespace

TEST(EditHistory, StartsWithNothingOffered)
{
    EditHistory h;
    Picture p;
    const Picture before = p;
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    h.Undo(p);
    h.Redo(p);
    EXPECT_EQ(p.m_cells, before.m_cells);
    EXPECT_FALSE(h.CanRedo());  // an Undo that does not act offers no Redo
}

TEST(EditHistory, NineteenthPressDropsTheOldestSnapshot)
{
    EditHistory h;
    Picture p;
    std::vector<Picture::Cells> beforeStroke;
    for (int i = 0; i < 19; ++i) {
        beforeStroke.push_back(p.m_cells);
        Stroke(h, p, i);
        ExpectInvariants(h);
    }
    EXPECT_EQ(h.Position(), 18);
    EXPECT_EQ(h.RedoLimit(), 18);
    EXPECT_FALSE(h.CanRedo());
    for (int i = 0; i < 18; ++i) h.Undo(p);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(p.m_cells, beforeStroke[1]);  // the state before the first press is gone
    const auto oldest = p.m_cells;
    h.Undo(p);
    EXPECT_EQ(p.m_cells, oldest);
}

TEST(EditHistory, UndoRedoWalkBackAndForth)
{
    EditHistory h;
    Picture p;
    const auto start = p.m_cells;
    Stroke(h, p, 1);
    const auto afterFirst = p.m_cells;
    Stroke(h, p, 2);
    const auto afterSecond = p.m_cells;

    h.Undo(p);
    EXPECT_EQ(p.m_cells, afterFirst);
    EXPECT_TRUE(h.CanRedo());
    h.Undo(p);
    EXPECT_EQ(p.m_cells, start);
    EXPECT_FALSE(h.CanUndo());
    h.Redo(p);
    EXPECT_EQ(p.m_cells, afterFirst);
    EXPECT_TRUE(h.CanUndo());
    EXPECT_TRUE(h.CanRedo());
    h.Redo(p);
    EXPECT_EQ(p.m_cells, afterSecond);
    EXPECT_FALSE(h.CanRedo());
    h.Redo(p);  // at the limit: nothing
    EXPECT_EQ(p.m_cells, afterSecond);
    ExpectInvariants(h);
}

TEST(EditHistory, UndoRestoresCellsOutsideTheAreaButNotTheSize)
{
    EditHistory h;
    Picture p;
    const auto before = p.m_cells;
    h.PushUndo(p);
    p.SetSize(5, 5);  // like New: size, then clear
    p.Clear(Palette::Navy);
    p.SetSize(33, 33);
    p.Clear(Palette::Navy);
    h.Undo(p);
    EXPECT_EQ(p.m_cells, before);
    EXPECT_EQ(p.Width(), 33);
}

TEST(EditHistory, PushAfterUndosEndsRedo)
{
    EditHistory h;
    Picture p;
    Stroke(h, p, 1);
    Stroke(h, p, 2);
    h.Undo(p);
    h.Undo(p);
    Stroke(h, p, 3);
    const auto afterNew = p.m_cells;
    EXPECT_EQ(h.RedoLimit(), 1);
    EXPECT_FALSE(h.CanRedo());
    h.Redo(p);  // the 'd' key while Redo is not offered
    EXPECT_EQ(p.m_cells, afterNew);
    // Undo of the new stroke offers Redo of that stroke only.
    h.Undo(p);
    h.Redo(p);
    EXPECT_EQ(p.m_cells, afterNew);
    EXPECT_FALSE(h.CanRedo());
    ExpectInvariants(h);
}

TEST(EditHistory, PressThatChangesNothingStillTakesALevel)
{
    EditHistory h;
    Picture p;
    h.PushUndo(p);
    h.PushUndo(p);
    EXPECT_EQ(h.Position(), 2);
}
