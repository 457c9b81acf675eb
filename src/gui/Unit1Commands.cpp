// The commands of the main window: menu, buttons, tools, letter keys and dialogs.
#include "Unit1.h"

void TfrmMain::ConnectCommands() {}
void TfrmMain::m_btnNewClick() {}
void TfrmMain::btnResizeClick() {}
void TfrmMain::Button1Click() {}
void TfrmMain::mnuSaveClick() {}
void TfrmMain::mnuLoadClick() {}
void TfrmMain::mnuExportHTMLClick() {}
void TfrmMain::mnuExportBBClick() {}
void TfrmMain::mnuUndoClick() {}
void TfrmMain::mnuRedoClick() {}
void TfrmMain::mnuAboutClick() {}
void TfrmMain::mnuQuitClick() {}
void TfrmMain::RadioButton1Click() {}
void TfrmMain::RadioButton2Click() {}
void TfrmMain::FormKeyPress(QChar& Key) { (void)Key; }
