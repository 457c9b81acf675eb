#pragma once
// The main window's controls, menu and status line, made and placed in one place: the
// window wires them to its commands, and the start-up benchmark builds the same window
// with no logic behind it. The tool buttons come from the tool table; the output buttons
// and the export items from the format table; the View menu's colour choices from the
// client palettes.

#include <QString>
#include <array>
#include <vector>

#include "Formats.h"
#include "Palette.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class TImage;
class TShape;

inline constexpr int kCell = 16;  // pixels per cell side

struct TfrmMainControls {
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
    QRadioButton* RadioButton6;  // Select
    QCheckBox* chkMirror;
    QGroupBox* GroupBox4;
    QLabel* Label5;
    QLineEdit* edtFill;
    QRadioButton* chkmIRC;
    QRadioButton* chkHTML;
    QRadioButton* chkBB;
    QPushButton* btnCopy;
    QLabel* lblSize;  // status line: "32 × 32"
    QLabel* lblNote;  // status line: the longest generated line, or a note
    QLabel* lblColours;  // status line, at the right: "Colours as HexChat"

    // Menu.
    QMenuBar* Menu;
    QMenu* mnuFile;
    QAction* mnuLoad;
    QAction* mnuSave;
    QAction* mnuSaveAs;
    QAction* mnuImport;
    QAction* mnuImportText;
    QAction* mnuExportHTML;
    QAction* mnuExportBB;
    QAction* mnuExportPNG;
    QAction* mnuQuit;
    QMenu* Edit1;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuCut;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuDelete;
    QAction* mnuSelectAll;
    QAction* mnuCopyText;
    QAction* mnuCopyImage;
    QAction* mnuPasteText;
    QMenu* mnuImage;
    QAction* mnuFlipHorizontal;
    QAction* mnuFlipVertical;
    QAction* mnuRotateRight;
    QAction* mnuRotateLeft;
    QMenu* mnuView;
    QMenu* mnuColoursAs;
    QMenu* mnuHelp;
    QAction* mnuAbout;

    // The same controls as lists, in the order of their tables.
    std::array<TShape*, Palette::Count> swatches;
    std::vector<QRadioButton*> toolButtons;  // one per row of the tool table
    struct FormatControl {
        const Format* format;
        QRadioButton* button;  // in the Generation group, or null
        QAction* item;         // in the File menu, or null
    };
    std::vector<FormatControl> formatControls;  // rows with a button or an item, in the window's order
    std::vector<QAction*> colourItems;          // View > Colours as: one per client palette, in its table's order
};

// Makes every control of the main window, its menu and its status line, and gives the
// window its title, frame, place, size and font.
void BuildMainControls(QMainWindow& window, TfrmMainControls& controls);

// The title for a window without a file; "[*]" is where Qt shows the unsaved-work mark.
QString MainTitle();
