#pragma once
// Whole-picture snapshots (size and cells) for undo and redo, 256 steps deep.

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

    bool CanUndo() const { return m_historyPos > 0; }
    bool CanRedo() const { return m_redoAvailable; }

    int Position() const { return m_historyPos; }
    int RedoLimit() const { return m_redoLimit; }

private:
    struct Snapshot {
        Picture::Cells cells;
        std::uint8_t width;
        std::uint8_t height;
    };
    static_assert((Levels & (Levels - 1)) == 0, "the ring index wraps with a mask");

    // Ring slot of history level 0..Levels; level Levels wraps onto the oldest.
    int Slot(int level) const { return (m_oldest + level) & (Levels - 1); }
    static void Take(Snapshot& slot, const Picture& picture);
    static void Restore(const Snapshot& slot, Picture& picture);

    // No initialiser: a slot is written before it is read, and an untouched
    // history costs no memory pages.
    std::array<Snapshot, Levels> m_undoSlots;
    std::array<Snapshot, Levels> m_redoSlots;
    std::int32_t m_oldest = 0;  // ring slot of level 0
    std::int32_t m_historyPos = 0;
    std::int32_t m_redoLimit = 0;
    bool m_redoAvailable = false;
};
