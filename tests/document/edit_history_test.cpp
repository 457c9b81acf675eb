#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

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

// What Undo and Redo must bring back: the size with the whole store.
struct State {
    int width;
    int height;
    Picture::Cells cells;
    bool operator==(const State&) const = default;
};

State StateOf(const Picture& p) { return {p.Width(), p.Height(), p.m_cells}; }

// The same history kept the plain way: two rows of snapshots, the oldest
// dropped by shifting. The ring must behave exactly like it.
class ShiftingHistory {
public:
    void PushUndo(const Picture& p)
    {
        m_undo.resize(m_pos);
        m_undo.push_back(StateOf(p));
        if (m_undo.size() > EditHistory::Levels) m_undo.erase(m_undo.begin());
        m_pos = int(m_undo.size());
        m_limit = m_pos;
        m_redo.clear();
        m_redoAvailable = false;
    }
    void Undo(Picture& p)
    {
        if (m_pos == 0) return;
        --m_pos;
        m_redo.resize(std::max<std::size_t>(m_redo.size(), m_pos + 1));
        m_redo[m_pos] = StateOf(p);
        Set(p, m_undo[m_pos]);
        m_redoAvailable = true;
    }
    void Redo(Picture& p)
    {
        if (m_pos >= m_limit) return;
        Set(p, m_redo[m_pos]);
        ++m_pos;
        if (m_pos >= m_limit) m_redoAvailable = false;
    }
    int Position() const { return m_pos; }
    int RedoLimit() const { return m_limit; }
    bool CanRedo() const { return m_redoAvailable; }

private:
    static void Set(Picture& p, const State& s)
    {
        p.SetSize(s.width, s.height);
        p.m_cells = s.cells;
    }
    std::vector<State> m_undo, m_redo;
    int m_pos = 0, m_limit = 0;
    bool m_redoAvailable = false;
};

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

TEST(EditHistory, PushBeyondTheDepthDropsTheOldestSnapshot)
{
    EditHistory h;
    Picture p;
    std::vector<Picture::Cells> beforeStroke;
    for (int i = 0; i < EditHistory::Levels + 1; ++i) {
        beforeStroke.push_back(p.m_cells);
        Stroke(h, p, i);
        ExpectInvariants(h);
    }
    EXPECT_EQ(h.Position(), 256);
    EXPECT_EQ(h.RedoLimit(), 256);
    EXPECT_FALSE(h.CanRedo());
    // Each Undo of the 256 gives back the state before its stroke.
    for (int i = EditHistory::Levels; i >= 1; --i) {
        h.Undo(p);
        ASSERT_EQ(p.m_cells, beforeStroke[i]) << "undo to the state before stroke " << i;
    }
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

TEST(EditHistory, UndoRestoresCellsOutsideTheAreaAndTheSize)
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
    EXPECT_EQ(p.Width(), 32);
    EXPECT_EQ(p.Height(), 32);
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

TEST(EditHistory, UndoAndRedoBringBackTheSizeWithTheCells)
{
    // Changes like Resize and New: a new size, then paint in the new area.
    struct Change {
        int width, height;
        int x, y;
    };
    const Change changes[] = {{5, 7, 4, 6}, {33, 33, 32, 32}, {1, 33, 0, 32}, {33, 1, 32, 0}, {12, 3, 11, 2}};
    EditHistory h;
    Picture p;
    std::vector<State> states{StateOf(p)};
    for (const Change& c : changes) {
        h.PushUndo(p);
        p.SetSize(c.width, c.height);
        p.SetCell(c.x, c.y, Palette::Red);
        states.push_back(StateOf(p));
    }
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        h.Undo(p);
        EXPECT_EQ(StateOf(p), states[i]) << "after undo to step " << i << ": " << p.Width() << " x " << p.Height();
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        h.Redo(p);
        EXPECT_EQ(StateOf(p), states[i]) << "after redo to step " << i << ": " << p.Width() << " x " << p.Height();
    }
}

TEST(EditHistory, PushAfterUndosAtFullDepthEndsRedoAndKeepsTheOlderSteps)
{
    EditHistory h;
    Picture p;
    std::vector<Picture::Cells> beforeStroke;
    // Past the depth, so the oldest slot has moved on by the time of the Undos.
    for (int i = 0; i < EditHistory::Levels + 40; ++i) {
        beforeStroke.push_back(p.m_cells);
        Stroke(h, p, i);
    }
    for (int i = 0; i < 10; ++i) h.Undo(p);
    ASSERT_TRUE(h.CanRedo());
    const auto beforeNew = p.m_cells;
    h.PushUndo(p);
    p.SetCell(32, 32, Palette::Blue);
    const auto afterNew = p.m_cells;
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Position(), EditHistory::Levels - 9);
    EXPECT_EQ(h.RedoLimit(), h.Position());
    h.Redo(p);
    EXPECT_EQ(p.m_cells, afterNew);
    ExpectInvariants(h);

    h.Undo(p);
    EXPECT_EQ(p.m_cells, beforeNew);
    // The steps before the Undos are still there, the oldest last.
    const int last = int(beforeStroke.size()) - 11;
    for (int i = last; h.CanUndo(); --i) {
        h.Undo(p);
        ASSERT_EQ(p.m_cells, beforeStroke[i]) << "undo to the state before stroke " << i;
    }
    EXPECT_EQ(p.m_cells, beforeStroke[last - (EditHistory::Levels - 10) + 1]);
}

TEST(EditHistory, RandomRunMatchesAShiftingHistory)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        auto below = [&](int n) { return int(random() % unsigned(n)); };
        EditHistory ring;
        ShiftingHistory plain;
        Picture p;
        Picture q;  // the same picture, driven through the plain history
        // Pushes win more often than Undo and Redo, so the run passes the depth and wraps.
        for (int step = 0; step < 3000; ++step) {
            const int what = below(10);
            if (what < 5) {
                ring.PushUndo(p);
                plain.PushUndo(q);
            } else if (what < 7) {
                ring.Undo(p);
                plain.Undo(q);
            } else if (what < 9) {
                ring.Redo(p);
                plain.Redo(q);
            } else {
                const int w = 1 + below(33), ht = 1 + below(33);
                p.SetSize(w, ht);
                q.SetSize(w, ht);
            }
            // An edit after every step, so each state is different.
            const int x = below(33), y = below(33);
            const TColor c = Palette::Colors[below(16)];
            p.SetCell(x, y, c);
            q.SetCell(x, y, c);
            ASSERT_EQ(StateOf(p), StateOf(q)) << "seed " << seed << " step " << step;
            ASSERT_EQ(ring.Position(), plain.Position()) << "seed " << seed << " step " << step;
            ASSERT_EQ(ring.RedoLimit(), plain.RedoLimit()) << "seed " << seed << " step " << step;
            ASSERT_EQ(ring.CanRedo(), plain.CanRedo()) << "seed " << seed << " step " << step;
            ExpectInvariants(ring);
        }
    }
}

namespace {

// A stroke whose picture no other stroke of the run has: its number in the first three cells.
void NumberedStroke(EditHistory& h, Picture& p, int n)
{
    h.PushUndo(p);
    for (int digit = 0; digit < 3; ++digit) p.SetCell(digit, 0, Palette::Colors[(n >> (4 * digit)) & 15]);
}

}  // namespace

TEST(EditHistory, CleanFollowsTheSavedStep)
{
    EditHistory h;
    Picture p;
    EXPECT_TRUE(h.IsClean());  // the start picture counts as saved
    NumberedStroke(h, p, 1);
    EXPECT_FALSE(h.IsClean());
    h.Undo(p);
    EXPECT_TRUE(h.IsClean());
    h.Redo(p);
    EXPECT_FALSE(h.IsClean());
    h.SetClean();  // saved after the stroke
    NumberedStroke(h, p, 2);
    h.Undo(p);
    EXPECT_TRUE(h.IsClean());
    h.Undo(p);
    EXPECT_FALSE(h.IsClean());
    h.Redo(p);
    EXPECT_TRUE(h.IsClean());

    // Undone past the saved step, a new stroke ends its Redo: nothing is clean any more,
    // not even the step the stroke started from.
    h.Undo(p);
    NumberedStroke(h, p, 3);
    EXPECT_FALSE(h.IsClean());
    h.Undo(p);
    EXPECT_FALSE(h.IsClean());
    h.Redo(p);
    h.Redo(p);  // nothing to redo
    EXPECT_FALSE(h.IsClean());
    h.SetClean();
    EXPECT_TRUE(h.IsClean());
}

TEST(EditHistory, CleanStepDroppedAsTheOldestIsGone)
{
    EditHistory h;
    Picture p;
    NumberedStroke(h, p, 0);
    h.SetClean();  // level 1
    for (int n = 1; n < EditHistory::Levels; ++n) NumberedStroke(h, p, n);
    EXPECT_EQ(h.Position(), EditHistory::Levels);
    // Still kept: level 1 is the saved one, Levels - 1 Undos back.
    for (int i = 0; i < EditHistory::Levels - 1; ++i) h.Undo(p);
    EXPECT_TRUE(h.IsClean());
    for (int i = 0; i < EditHistory::Levels - 1; ++i) h.Redo(p);
    EXPECT_FALSE(h.IsClean());
    // A push drops level 0: the saved step is now the oldest kept, all Undos back.
    NumberedStroke(h, p, EditHistory::Levels);
    for (int i = 0; i < EditHistory::Levels - 1; ++i) h.Undo(p);
    EXPECT_FALSE(h.IsClean());
    h.Undo(p);
    EXPECT_TRUE(h.IsClean());
    EXPECT_FALSE(h.CanUndo());
    for (int i = 0; i < EditHistory::Levels; ++i) h.Redo(p);
    // The next push drops it: it can no longer come back.
    NumberedStroke(h, p, EditHistory::Levels + 1);
    for (int i = 0; i < EditHistory::Levels; ++i) {
        h.Undo(p);
        EXPECT_FALSE(h.IsClean()) << i;
    }
    EXPECT_FALSE(h.CanUndo());
}

// Every step's picture differs from every other: then clean must mean exactly "the picture
// equals the one last saved", over runs that wrap the ring.
TEST(EditHistory, RandomRunCleanMeansThePictureIsTheSavedOne)
{
    for (unsigned seed : {4u, 5u, 6u}) {
        std::mt19937 random(seed);
        EditHistory h;
        Picture p;
        Picture::Cells saved = p.m_cells;
        int strokes = 0;
        for (int step = 0; step < 3000; ++step) {
            const unsigned what = random() % 12;
            if (what < 6)
                NumberedStroke(h, p, ++strokes);
            else if (what < 8)
                h.Undo(p);
            else if (what < 10)
                h.Redo(p);
            else if (what < 11)
                for (int i = 0; i < 40; ++i) h.Undo(p);
            else {
                h.SetClean();
                saved = p.m_cells;
            }
            ASSERT_EQ(h.IsClean(), p.m_cells == saved) << "seed " << seed << " step " << step;
        }
    }
}

// A push taken back leaves no trace: a twin history that never had it behaves the same from
// then on, through wraps of the ring, saves, Undo and Redo.
TEST(EditHistory, PushTakenBackLeavesNoTrace)
{
    for (unsigned seed : {7u, 8u}) {
        std::mt19937 random(seed);
        // Two megabytes each: kept off the stack.
        const auto history = std::make_unique<EditHistory>(), twinHistory = std::make_unique<EditHistory>();
        EditHistory &h = *history, &twin = *twinHistory;
        Picture p, q;
        int strokes = 0, takenBack = 0, fullTakenBack = 0;
        for (int step = 0; step < 4000; ++step) {
            const unsigned what = random() % 20;
            if (what < 9) {
                NumberedStroke(h, p, ++strokes);
                NumberedStroke(twin, q, strokes);
            } else if (what < 12) {
                h.Undo(p);
                twin.Undo(q);
            } else if (what < 14) {
                h.Redo(p);
                twin.Redo(q);
            } else if (what < 15) {
                h.SetClean();
                twin.SetClean();
            } else {
                // One to four presses (a drag and other buttons during it), maybe a save
                // during the drag, then the drag cancelled: all its pushes taken back.
                const bool full = h.Position() == EditHistory::Levels;
                const std::uint64_t last = h.LastPush();
                const int presses = 1 + int(random() % EditHistory::TakeBacks);
                for (int i = 0; i < presses; ++i) h.PushUndo(p);
                ASSERT_NE(h.LastPush(), last);
                if (what == 19) {
                    h.SetClean();
                    twin.SetClean();
                }
                for (int i = 0; i < presses; ++i) ASSERT_TRUE(h.TakeBackPush(p));
                // Earlier pushes stay takeable unless these pushed them out of the record.
                ASSERT_TRUE(h.LastPush() == last || h.LastPush() == 0);
                ++takenBack;
                fullTakenBack += full;
            }
            ASSERT_EQ(p.m_cells, q.m_cells) << "seed " << seed << " step " << step;
            ASSERT_EQ(h.Position(), twin.Position()) << "seed " << seed << " step " << step;
            ASSERT_EQ(h.RedoLimit(), twin.RedoLimit()) << "seed " << seed << " step " << step;
            ASSERT_EQ(h.CanRedo(), twin.CanRedo()) << "seed " << seed << " step " << step;
            ASSERT_EQ(h.IsClean(), twin.IsClean()) << "seed " << seed << " step " << step;
        }
        EXPECT_GT(takenBack, 100);
        EXPECT_GT(fullTakenBack, 10);  // the run reaches the full depth
        // All the way back: the same oldest step in both.
        for (int i = 0; i < EditHistory::Levels; ++i) {
            h.Undo(p);
            twin.Undo(q);
        }
        EXPECT_EQ(p.m_cells, q.m_cells);
    }
}

TEST(EditHistory, TakeBacksGoBackFourPushes)
{
    EditHistory h;
    Picture p;
    for (int n = 1; n <= 6; ++n) NumberedStroke(h, p, n);
    for (int i = 0; i < EditHistory::TakeBacks; ++i) ASSERT_TRUE(h.TakeBackPush(p));
    EXPECT_FALSE(h.TakeBackPush(p));
    EXPECT_EQ(h.LastPush(), 0u);
    EXPECT_EQ(h.Position(), 2);
    // The picture as the third push took it: the second stroke's.
    Picture second;
    EditHistory scratch;
    NumberedStroke(scratch, second, 1);
    NumberedStroke(scratch, second, 2);
    EXPECT_EQ(p.m_cells, second.m_cells);
}

TEST(EditHistory, NoTakeBackOnceTheHistoryStepped)
{
    EditHistory h;
    Picture p;
    EXPECT_FALSE(h.TakeBackPush(p));  // nothing pushed
    NumberedStroke(h, p, 1);
    NumberedStroke(h, p, 2);
    h.Undo(p);
    const Picture::Cells afterUndo = p.m_cells;
    EXPECT_FALSE(h.TakeBackPush(p));
    h.Redo(p);
    EXPECT_FALSE(h.TakeBackPush(p));
    EXPECT_EQ(h.Position(), 2);
    h.Undo(p);
    EXPECT_EQ(p.m_cells, afterUndo);
    // Taken back, a push offers Redo again where it was offered.
    h.PushUndo(p);
    EXPECT_FALSE(h.CanRedo());
    EXPECT_TRUE(h.TakeBackPush(p));
    EXPECT_TRUE(h.CanRedo());
    EXPECT_EQ(h.Position(), 1);
    h.Redo(p);
    EXPECT_EQ(h.Position(), 2);
}
