#pragma once
// Whole-picture snapshots (size and cells) for undo and redo, 256 steps deep, and which
// step is the saved one.

#include <array>
#include <cstdint>

#include "Picture.h"

class EditHistory {
public:
    static constexpr int Levels = 256;

    // Snapshot of the picture before a change. Ends Redo; when full, the oldest step goes.
    void PushUndo(const Picture& picture);
    // Step back one change, size included; does nothing at position 0.
    void Undo(Picture& picture);
    // Step forward one change, size included; does nothing at the redo limit.
    void Redo(Picture& picture);
    // Takes back the last PushUndo, for a change that was begun and then cancelled: the
    // picture as the snapshot holds it, and the position, Redo, the saved step and a
    // dropped oldest step as they were before the push. Only straight after the push
    // (SetClean aside); false, and nothing changes, once Undo, Redo or another take-back
    // came between.
    bool TakeBackPush(Picture& picture);

    bool CanUndo() const { return m_historyPos > 0; }
    bool CanRedo() const { return m_redoAvailable; }

    int Position() const { return m_historyPos; }
    int RedoLimit() const { return m_redoLimit; }

    // The picture as it is now is the saved one (after Open or Save). Undo or Redo back to
    // this step makes the history clean again; a push that ends its Redo, or drops it as
    // the oldest, makes it unreachable until the next SetClean. Clean when made.
    void SetClean() { m_cleanPos = m_historyPos; }
    bool IsClean() const { return m_cleanPos == m_historyPos; }

private:
    struct Snapshot {
        Picture::Cells cells;
        std::uint8_t width;
        std::uint8_t height;
    };
    // One slot more than the levels: the push that drops the oldest step writes the spare
    // slot, so the dropped snapshot stays until the next push and can be taken back.
    static constexpr int Slots = Levels + 1;

    // Ring slot of history level 0..Levels.
    int Slot(int level) const { return (m_oldest + level) % Slots; }
    static void Take(Snapshot& slot, const Picture& picture);
    static void Restore(const Snapshot& slot, Picture& picture);

    // No initialiser: a slot is written before it is read, and an untouched
    // history costs no memory pages.
    std::array<Snapshot, Slots> m_undoSlots;
    std::array<Snapshot, Slots> m_redoSlots;
    std::int32_t m_oldest = 0;  // ring slot of level 0
    std::int32_t m_historyPos = 0;
    std::int32_t m_redoLimit = 0;
    bool m_redoAvailable = false;
    std::int32_t m_cleanPos = 0;  // the saved step's level; -1 when none is reachable
    // What the last push changed, while it can be taken back.
    struct PushRecord {
        bool valid = false;
        bool dropped = false;  // the oldest step went
        std::int32_t redoLimit = 0;
        bool redoAvailable = false;
        std::int32_t cleanPos = 0;
    } m_lastPush;
};
