#include "EditHistory.h"

void EditHistory::Take(Snapshot& slot, const Picture& picture)
{
    slot.cells = picture.m_cells;
    slot.width = static_cast<std::uint8_t>(picture.Width());
    slot.height = static_cast<std::uint8_t>(picture.Height());
}

void EditHistory::Restore(const Snapshot& slot, Picture& picture)
{
    picture.SetSize(slot.width, slot.height);
    picture.m_cells = slot.cells;
}

void EditHistory::PushUndo(const Picture& picture)
{
    // At full depth, level Levels is the oldest level's slot: the new snapshot
    // replaces it and level 0 moves on by one, so nothing is shifted.
    Take(m_undoSlots[Slot(m_historyPos)], picture);
    if (m_historyPos == Levels)
        m_oldest = Slot(1);
    else
        ++m_historyPos;
    // A new change ends Redo: a later Redo must never put an older
    // snapshot over the change just made.
    m_redoLimit = m_historyPos;
    m_redoAvailable = false;
}

void EditHistory::Undo(Picture& picture)
{
    if (m_historyPos <= 0) return;
    --m_historyPos;
    Take(m_redoSlots[Slot(m_historyPos)], picture);
    Restore(m_undoSlots[Slot(m_historyPos)], picture);
    m_redoAvailable = true;
}

void EditHistory::Redo(Picture& picture)
{
    if (m_historyPos >= m_redoLimit) return;
    Restore(m_redoSlots[Slot(m_historyPos)], picture);
    ++m_historyPos;
    if (m_historyPos >= m_redoLimit) m_redoAvailable = false;
}
