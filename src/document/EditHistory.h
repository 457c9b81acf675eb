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
    // dropped oldest step as they were before the push. Up to TakeBacks pushes in a row
    // can be taken back, newest first, while no Undo or Redo came between (SetClean may);
    // false, and nothing changes, when there is none.
    bool TakeBackPush(Picture& picture);
    static constexpr int TakeBacks = 4;
    // Each push gets the next number from 1; LastPush is the number of the push that
    // TakeBackPush would take back, 0 when there is none.
    std::uint64_t LastPush() const { return m_records == 0 ? 0 : m_pushRecords[m_records - 1].serial; }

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
    // Spare slots beyond the levels: a push that drops the oldest step writes a spare slot,
    // so that the dropped snapshot stays for TakeBacks pushes and can be taken back.
    static constexpr int Slots = Levels + TakeBacks;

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
    // What the latest pushes changed, oldest first, while they can be taken back.
    struct PushRecord {
        std::uint64_t serial;
        bool dropped;  // the oldest step went
        std::int32_t redoLimit;
        bool redoAvailable;
        std::int32_t cleanPos;
    };
    std::array<PushRecord, TakeBacks> m_pushRecords;
    std::int32_t m_records = 0;
    std::uint64_t m_pushes = 0;
};
