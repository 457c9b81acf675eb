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
    if (m_records == TakeBacks) {
        for (int i = 1; i < TakeBacks; ++i) m_pushRecords[i - 1] = m_pushRecords[i];
        --m_records;
    }
    m_pushRecords[m_records++] = {++m_pushes, m_historyPos == Levels, m_redoLimit, m_redoAvailable, m_cleanPos};
    // At full depth, level Levels is the spare slot: the new snapshot goes there and
    // level 0 moves on by one, so nothing is shifted.
    Take(m_undoSlots[Slot(m_historyPos)], picture);
    // The saved step was undone and this push ends its Redo.
    if (m_cleanPos > m_historyPos) m_cleanPos = -1;
    if (m_historyPos == Levels) {
        m_oldest = Slot(1);
        if (m_cleanPos >= 0) --m_cleanPos;  // -1 when it was the oldest
    } else {
        ++m_historyPos;
    }
    // A new change ends Redo: a later Redo must never put an older
    // snapshot over the change just made.
    m_redoLimit = m_historyPos;
    m_redoAvailable = false;
}

bool EditHistory::TakeBackPush(Picture& picture)
{
    if (m_records == 0) return false;
    const PushRecord record = m_pushRecords[--m_records];
    const bool savedSince = m_cleanPos == m_historyPos;
    if (record.dropped)
        m_oldest = (m_oldest + Slots - 1) % Slots;
    else
        --m_historyPos;
    Restore(m_undoSlots[Slot(m_historyPos)], picture);
    m_redoLimit = record.redoLimit;
    m_redoAvailable = record.redoAvailable;
    // Saved after the push, the picture saved is the one the push took.
    m_cleanPos = savedSince ? m_historyPos : record.cleanPos;
    return true;
}

void EditHistory::Undo(Picture& picture)
{
    m_records = 0;
    if (m_historyPos <= 0) return;
    --m_historyPos;
    Take(m_redoSlots[Slot(m_historyPos)], picture);
    Restore(m_undoSlots[Slot(m_historyPos)], picture);
    m_redoAvailable = true;
}

void EditHistory::Redo(Picture& picture)
{
    m_records = 0;
    if (m_historyPos >= m_redoLimit) return;
    Restore(m_redoSlots[Slot(m_historyPos)], picture);
    ++m_historyPos;
    if (m_historyPos >= m_redoLimit) m_redoAvailable = false;
}
