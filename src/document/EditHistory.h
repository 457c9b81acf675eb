#pragma once
// Whole-store snapshots for undo and redo, 18 strokes deep.

#include <array>
#include <cstdint>

#include "Picture.h"

class EditHistory {
public:
    static constexpr int Levels = 18;
    static constexpr int SlotCount = 20;

    // Snapshot of the cells before a stroke. Ends Redo.
    void PushUndo(const Picture& picture);
    // Step back one stroke; does nothing at position 0.
    void Undo(Picture& picture);
    // Step forward one stroke; does nothing at the redo limit.
    void Redo(Picture& picture);

    bool CanUndo() const { return m_historyPos > 0; }
    bool CanRedo() const { return m_redoAvailable; }

    int Position() const { return m_historyPos; }
    int RedoLimit() const { return m_redoLimit; }

private:
    std::int32_t m_redoLimit = 0;
    std::array<Picture::Cells, SlotCount> m_undoSlots{};
    std::array<Picture::Cells, SlotCount> m_redoSlots{};
    std::int32_t m_historyPos = 0;
    bool m_redoAvailable = false;
};
