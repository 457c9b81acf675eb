#pragma once
// The main window: the picture, the canvas view, the colour panel and the commands.

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EditHistory.h"
#include "Shapes.h"
#include "toolkit/Form.h"
#include "toolkit/Types.h"

class QAction;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QString;
class TImage;
class TShape;
class TOpenDialog;
class TSaveDialog;

enum TTool : std::int32_t { tlPixel = 0, tlFloodFill = 1, tlLine = 2, tlRectangle = 3, tlPicker = 4 };

class TfrmMain : public TForm {
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Controls, in creation order.
    TImage* img_Canvas;
    TShape* shpFore;
    TShape* shpBack;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    QLineEdit* m_edtMirc;
    QGroupBox* GroupBox1;
    TShape *Shape1, *Shape2, *Shape3, *Shape4, *Shape5, *Shape6, *Shape7, *Shape8;
    TShape *Shape9, *Shape10, *Shape11, *Shape12, *Shape13, *Shape14, *Shape15, *Shape16;
    QGroupBox* GroupBox2;
    QLabel* Label3;
    QLabel* Label4;
    QCheckBox* chkGrid;
    QLineEdit* m_edtW;
    QLineEdit* m_edtH;
    QPushButton* m_btnNew;
    QPushButton* btnResize;
    QGroupBox* GroupBox3;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QCheckBox* chkMirror;
    QGroupBox* GroupBox4;
    QLabel* Label5;
    QLineEdit* edtFill;
    QRadioButton* chkmIRC;
    QRadioButton* chkHTML;
    QRadioButton* chkBB;

    // Menu and dialogs.
    QMenuBar* Menu;
    QMenu* mnuFile;
    QAction* mnuLoad;
    QAction* mnuSave;
    QAction* mnuImport;
    QAction* mnuImportText;
    QAction* mnuExportHTML;
    QAction* mnuExportBB;
    QAction* mnuQuit;
    QMenu* Edit1;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuPasteText;
    QMenu* mnuHelp;
    QAction* mnuAbout;
    TOpenDialog* FOpenDialog;
    TSaveDialog* FSaveDialog;
    TOpenDialog* FImageDialog;
    TOpenDialog* FTextDialog;

    // Window state.
    std::int32_t m_lastX = 0;
    std::int32_t m_lastY = 0;
    bool m_leftDown = false;
    bool m_rightDown = false;
    TTool m_tool = tlPixel;
    // A Line or Rectangle being dragged: its tool, the button that started it, its two cells,
    // its colour, whether Shift was held at the latest event, and the cells its preview
    // covers on the surface.
    struct ShapeDrag {
        TTool tool;
        TMouseButton button;
        CellPoint start;
        CellPoint end;
        TColor colour;
        bool shift;
        std::vector<CellPoint> shown;
    };
    std::optional<ShapeDrag> m_shape;
    TColor m_foreColor = Palette::Black;
    TColor m_backColor = Palette::White;
    Picture m_picture;
    EditHistory m_history;

    // Start-up and the drawing surface.
    void FormCreate();
    void FormShow();
    void SizeCanvas();
    void ClearCanvas(TColor colour);
    // W and H show the picture's size.
    void ShowPictureSize();
    // After the picture's size changed: W and H, and the canvas's size.
    void ShowSize();
    // After the picture's cells changed: every cell of the area in use, then the grid
    // lines when Grid is checked. New and Open show the cells without the lines; Resize
    // shows them with the lines.
    void ShowCells();
    // Whether a canvas pixel lies on a cell of the picture.
    bool InsidePicture(int X, int Y) const;

    // Canvas painting.
    void PaintCell(int X, int Y, TColor colour);
    // Sets the cells, and their mirror images when Mirror is checked, that lie in the
    // picture, and shows them; no grid lines.
    void PaintCells(const std::vector<CellPoint>& cells, TColor colour);
    // The cell under a canvas pixel; may lie outside the picture.
    static CellPoint CellAt(int X, int Y);
    // The cells of the dragged Line or Rectangle ending at the cell, Shift as given,
    // mirrored when Mirror is checked.
    std::vector<CellPoint> ShapeCells(CellPoint end, bool shift) const;
    // Draws the dragged shape's preview on the surface, the cells untouched; the cells
    // under the previous preview are shown again first.
    void ShowShapePreview(CellPoint end, bool shift);
    // Puts the dragged shape into the cells and ends the drag.
    void CommitShape(bool shift);
    // Takes the colour of the cell under the pixel as foreground (left or middle button)
    // or background (right), if the pixel lies on the picture.
    void PickCellColour(TMouseButton button, int X, int Y);
    void RepaintCells();
    void DrawGridLines();
    void img_CanvasMouseDown(TMouseButton button, int X, int Y);
    void img_CanvasMouseMove(int X, int Y);
    void img_CanvasClick();
    void img_CanvasMouseUp(TMouseButton button, int X, int Y);
    void chkGridClick();
    // mnuUndo and mnuRedo follow CanUndo and CanRedo.
    void UpdateUndoRedoItems();
    // Every edit starts here, before the picture changes (a stroke, New, Resize, Open, an
    // import): one snapshot for Undo, the Undo and Redo items, the unsaved-work mark.
    void BeforeEdit();
    // Whether the picture has changed since start-up, Open or the last successful Save;
    // shown as the modified mark in the title.
    bool Modified() const { return isWindowModified(); }
    void SetModified(bool modified) { setWindowModified(modified); }
    // With unsaved changes, asks whether to save them before closing. True when the
    // window may close: nothing unsaved, saved now, or discarded.
    bool MayClose();

    // Colour panel.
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
    void mnuSaveClick();
    void mnuLoadClick();
    void mnuExportHTMLClick();
    void mnuExportBBClick();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuAboutClick();
    void mnuQuitClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void FormKeyPress(QChar Key);
    // Generates in the chosen format with the Fill Chars and shows the text in the output
    // field; mIRC text also gets its longest line in the status line. Nothing when no
    // format is chosen. Generate and Copy both run this.
    std::optional<std::string> GenerateOutput();
    void mnuExportPNGClick();

    // ---- Getting the art out and files in (Unit1Share.cpp) ----
    QPushButton* btnCopy;
    QAction* mnuExportPNG;
    QAction* mnuCopyText;
    QAction* mnuCopyImage;
    QLabel* lblSize;  // status line: "32 × 32"
    QLabel* lblNote;  // status line: the longest generated line, or a note

    // Generate, then the text on the clipboard as UTF-8.
    void btnCopyClick();
    // The picture on the clipboard as an image, 16 pixels a cell.
    void mnuCopyImageClick();
    // The status line shows the picture's size.
    void ShowStatusSize();
    // A note in the status line, such as what an import left out; empty clears it.
    void ShowNote(const QString& note);
    // Reads the file into the picture and shows it; the picture is left as it was and the
    // reader's message raised when the file cannot be read. Open, the command line and a
    // drop all come here.
    void OpenFile(const QString& path);
    // The file named on the command line (arguments as the program got them, its own name
    // first), if any: opened, or its message shown over the start picture.
    void OpenStartFile(const QStringList& arguments);

    // Imports (Unit1Import.cpp): an image through the import dialog, mIRC text from a
    // file or the clipboard, the cell width from Fill Chars.
    void mnuImportClick();
    void mnuImportTextClick();
    void mnuPasteTextClick();

protected:
    // A dropped file opens as one step that Undo takes back.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnKeyPress(QChar key) override { FormKeyPress(key); }
    void showEvent(QShowEvent* event) override;
    // Every way of closing comes here: the close button, Quit, Ctrl+Q.
    void closeEvent(QCloseEvent* event) override;

private:
    // Binds the menu items, buttons, grid box and radio buttons to the commands and makes
    // the dialogs (Unit1Commands.cpp). Called at the end of construction.
    void ConnectCommands();
    // The Copy button, the Export PNG and Copy items, the status line (Unit1Share.cpp).
    void CreateShareControls();
    // The import items beside Import Image, their dialogs and their bindings (Unit1Import.cpp).
    void CreateImportCommands();
    // The cell width of mIRC text: the number of characters in Fill Chars; an error when empty.
    int TextCellWidth() const;
    // Reads mIRC text into the picture; source names the text in messages.
    void ImportText(std::string_view bytes, int cellWidth, const QString& source);
    // An undo snapshot, then the picture takes the size and cells, shown on the canvas.
    void ReplacePicture(int width, int height, const Picture::Cells& cells);
};

extern TfrmMain* frmMain;
