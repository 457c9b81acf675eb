#pragma once
// The main window: the picture, the canvas view, the colour panel and the commands.
// The controls are made in MainLayout; the window wires them, and every change reaches
// the view through one step, Changed().

#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CellBlock.h"
#include "ClientPalettes.h"
#include "EditHistory.h"
#include "Loader.h"
#include "MainLayout.h"
#include "ToolTable.h"
#include "toolkit/Form.h"
#include "toolkit/Types.h"

class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class TOpenDialog;
class TSaveDialog;

class TfrmMain : public TForm, public TfrmMainControls {
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    TOpenDialog* FOpenDialog = nullptr;
    TSaveDialog* FSaveDialog = nullptr;
    TOpenDialog* FImageDialog = nullptr;
    TOpenDialog* FTextDialog = nullptr;

    // Window state.
    std::int32_t m_lastX = 0;
    std::int32_t m_lastY = 0;
    bool m_leftDown = false;
    bool m_rightDown = false;
    TTool m_tool = tlPixel;
    TColor m_foreColor = Palette::Black;
    TColor m_backColor = Palette::White;
    Picture m_picture;
    EditHistory m_history;
    std::vector<std::unique_ptr<Tool>> m_tools;  // one per row of the tool table
    // The Select tool's selection; there is none while another tool is chosen.
    Selection m_selection;
    // How the canvas, the swatches, FG and BG, Copy Image and the image exports show the
    // cells: as this IRC client does (View > Colours as). The cells keep Kelim's colours.
    const ClientPalette* m_shownColours = &KelimPalette();

    // ---- The one change step ----
    enum ChangeFlags : unsigned {
        chPicture = 1,   // cells or size changed: the output and the status note go, the mark follows
        chCells = 2,     // every cell is shown again (else only the cells a tool event names)
        chLines = 4,     // then the grid lines, when Grid is checked
        chSize = 8,      // W and H, the canvas's size and the status line's size
        chColours = 16,  // the FG and BG indicators
        chHistory = 32,  // the Undo and Redo items, and the mark
        chTool = 64,     // the tool's radio button
        chShown = 128,   // the client's colours: every cell, the swatches, FG and BG, the status line
        chSelection = 256,  // every cell shown again as the selection shows it, then its outline
    };
    // Brings the view in line with what changed. cells: cells a tool event set.
    void Changed(unsigned what, const std::vector<CellPoint>& cells = {});
    void ShowCells() { Changed(chCells | chLines); }
    void SizeCanvas() { Changed(chSize); }
    void ShowSize() { Changed(chSize); }

    // Start-up and the drawing surface.
    void FormCreate();
    void FormShow();
    void ClearCanvas(TColor colour);
    void RepaintCells();
    void DrawGridLines();
    // Whether a canvas pixel lies on a cell of the picture.
    bool InsidePicture(int X, int Y) const;
    // The cell under a canvas pixel; may lie outside the picture.
    static CellPoint CellAt(int X, int Y);

    // Canvas painting: the pointer state lives here, the tools do the painting.
    // The tool that takes pointer events: one whose drag is on, else the chosen one.
    Tool& ActiveTool();
    // The tool whose drag is on, or null.
    const Tool* Dragging() const;
    ToolContext Context();
    void SetTool(TTool tool);
    void img_CanvasMouseDown(TMouseButton button, int X, int Y);
    void img_CanvasMouseMove(int X, int Y);
    void img_CanvasClick();
    void img_CanvasMouseUp(TMouseButton button, int X, int Y);
    void chkGridClick();
    // Every edit starts here, before the picture changes (a stroke, New, Resize, Open, an
    // import): floating cells are placed first, as their own step; then one snapshot for
    // Undo, the Undo and Redo items, the unsaved-work mark.
    void BeforeEdit();
    // The snapshot alone, for edits of the selection itself.
    void PushStep();
    // Whether the picture differs from the one at start-up, Open or the last successful
    // Save: the history is away from its saved step. Shown as the mark in the title.
    bool Modified() const { return !m_history.IsClean(); }
    // The picture now is the one in its file.
    void MarkSaved();
    // The .kel file the picture was opened from or last saved to; empty when it has none
    // (start-up, New, an import). Save writes it; the title names it.
    const QString& PictureFile() const { return m_pictureFile; }
    void SetPictureFile(const QString& path);
    // With unsaved changes, asks whether to save them before closing. True when the
    // window may close: nothing unsaved, saved now, or discarded.
    bool MayClose();

    // How a cell's colour shows in the chosen client's colours.
    TColor Shown(TColor cell) const { return m_shownColours->Show(cell); }
    // View > Colours as: the client whose colours the window shows and the images take.
    void ShowColoursAs(const ClientPalette& palette);

    // Colour panel. A swatch, FG or BG gives the colour it stands for, not the one it shows.
    void PickColor(TMouseButton button, TShape* shape);
    void SwapColors();
    void Shape1MouseDown(TMouseButton button, TShape* shape);
    void Shape2MouseDown(TMouseButton button, TShape* shape);
    void Shape3MouseDown(TMouseButton button, TShape* shape);
    void Shape4MouseDown(TMouseButton button, TShape* shape);
    void Shape5MouseDown(TMouseButton button, TShape* shape);
    void Shape6MouseDown(TMouseButton button, TShape* shape);
    void Shape7MouseDown(TMouseButton button, TShape* shape);
    void Shape8MouseDown(TMouseButton button, TShape* shape);
    void Shape9MouseDown(TMouseButton button, TShape* shape);
    void Shape10MouseDown(TMouseButton button, TShape* shape);
    void Shape11MouseDown(TMouseButton button, TShape* shape);
    void Shape12MouseDown(TMouseButton button, TShape* shape);
    void Shape13MouseDown(TMouseButton button, TShape* shape);
    void Shape14MouseDown(TMouseButton button, TShape* shape);
    void Shape15MouseDown(TMouseButton button, TShape* shape);
    void Shape16MouseDown(TMouseButton button, TShape* shape);

    // Commands (Unit1Commands.cpp).
    void m_btnNewClick();
    void btnResizeClick();
    void Button1Click();
    void btnCopyClick();
    // Writes the picture's file, or asks for one as Save As does when it has none.
    void mnuSaveClick();
    // Asks for a name, writes the picture there, and makes it the picture's file.
    void mnuSaveAsClick();
    void mnuLoadClick();
    // Writes the picture in the format to a file chosen in the save dialog.
    void ExportClick(const Format& format);
    void mnuExportHTMLClick();
    void mnuExportBBClick();
    void mnuExportPNGClick();
    void mnuCopyImageClick();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuAboutClick();
    void mnuQuitClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void FormKeyPress(QChar Key);
    // Generates in the chosen format with the Fill Chars and shows the text in the output
    // field; mIRC text also gets its longest line in the status line. Nothing when no
    // format is chosen. Generate and Copy both run this.
    std::optional<std::string> GenerateOutput();
    // A note in the status line, such as what an import left out; empty clears it.
    void ShowNote(const QString& note);

    // Files and imports (Unit1Import.cpp). Open, the command line and a drop all read
    // through OpenFile; the picture is left as it was and the message raised when the
    // file cannot be read.
    void OpenFile(const QString& path);
    // The file named on the command line (arguments as the program got them, its own name
    // first), if any: opened, or its message shown over the start picture.
    void OpenStartFile(const QStringList& arguments);
    void mnuImportClick();
    void mnuImportTextClick();
    void mnuPasteTextClick();

    // ---- Select, the clipboard, flip and turn (Unit1Select.cpp) ----
    // Copy: the selection's cells (or the whole picture) on the clipboard as Kelim cells,
    // mIRC text with the Fill Chars, and a PNG image.
    void mnuCopyClick();
    // Copy, then the selected cells take the background colour.
    void mnuCutClick();
    // The selected cells take the background colour; floating cells are dropped.
    void mnuDeleteClick();
    // Kelim cells, an image or mIRC text from the clipboard, floating at the top-left cell.
    void mnuPasteClick();
    // The Select tool, with the whole picture selected.
    void mnuSelectAllClick();
    // Flips or turns the selection, or the whole picture when nothing is selected.
    void TurnClick(Turn turn);
    // Floating cells go into the picture as one undo step; nothing when none float.
    void PlaceSelection();
    // The cells that Copy takes: the floating ones, the selected ones or the whole picture.
    CellBlock SelectedCells() const;
    // Draws the selection's dashed outline over the surface.
    void DrawSelectionOutline();

protected:
    // Escape, Enter and the arrows work on the selection.
    bool OnKeyDown(const QKeyEvent& key) override;
    // A dropped file opens as one step that Undo takes back.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnKeyPress(QChar key) override { FormKeyPress(key); }
    // Escape cancels a drag; Shift pressed or let go during one shows at once.
    bool OnWindowKey(const QKeyEvent& key) override;
    void showEvent(QShowEvent* event) override;
    // Every way of closing comes here: the close button, Quit, Ctrl+Q.
    void closeEvent(QCloseEvent* event) override;

private:
    // Binds the menu items, buttons and boxes to the commands and makes the dialogs.
    void ConnectCommands();
    void ConnectImports();
    void ConnectSelection();
    // The cells of the first form on the clipboard that Paste takes, and the reader's notes;
    // nothing when none.
    std::optional<CellBlock> PastedCells(const QMimeData& data, QString& note);
    // Shows what a tool event changed; lines: the grid lines go over the cells even when none changed.
    void ShowToolEvent(const ToolContext& context, bool lines);
    ToolEvent EventAt(TMouseButton button, int X, int Y) const;
    // The loading options for mIRC text: the cell width is the number of characters in
    // Fill Chars; an error when it is empty.
    LoadOptions TextOptions() const;
    // The cell width of mIRC text: the number of characters in Fill Chars, 0 when empty.
    int FillCellWidth() const;
    // An undo step to the loaded picture, with the loader's notes in the status line.
    void ShowLoaded(const Loaded& loaded);
    // An undo snapshot, then the picture takes the size and cells, shown on the canvas;
    // the picture has no file from then on.
    void ReplacePicture(int width, int height, const Picture::Cells& cells);
    // Ends a drag with nothing drawn: the cells and the history as before its press.
    void CancelDrag();

    // The colour a swatch or the FG or BG indicator stands for.
    TColor ColourOf(const TShape* shape) const;

    // The cells that the preview of a drag covers on the surface, and its colour.
    ToolPreview m_shown;
    QString m_pictureFile;
    // The snapshots the presses of the drag now on took, by their push numbers.
    std::vector<std::uint64_t> m_dragPushes;
};

extern TfrmMain* frmMain;
