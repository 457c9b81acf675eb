#include "EditHistory.h"

#include <algorithm>

void EditHistory::PushUndo(const Picture& picture)
{
    m_undoSlots[m_historyPos] = picture.m_cells;
    ++m_historyPos;
    // A new stroke ends Redo: a later Redo must never put an older
    // snapshot over the stroke just made.
    m_redoLimit = m_historyPos;
    if (m_historyPos > Levels) {
        // Drop the oldest snapshot; slots 1..19 move down by one.
        m_historyPos = Levels;
        m_redoLimit = Levels;
        std::copy(m_undoSlots.begin() + 1, m_undoSlots.end(), m_undoSlots.begin());
    }
    m_redoAvailable = false;
}

void EditHistory::Undo(Picture& picture)
{
    if (m_historyPos <= 0) return;
    --m_historyPos;
    m_redoSlots[m_historyPos] = picture.m_cells;
    picture.m_cells = m_undoSlots[m_historyPos];
    m_redoAvailable = true;
}

void EditHistory::Redo(Picture& picture)
{
    if (m_historyPos >= m_redoLimit) return;
    picture.m_cells = m_redoSlots[m_historyPos];
    ++m_historyPos;
    if (m_historyPos >= m_redoLimit) m_redoAvailable = false;
}
