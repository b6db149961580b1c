#pragma once
// What the main window reaches in its child windows by name: the document (the tag), the list
// and the buttons its menu procedures switch, the editor the window follows, and the window's own
// activation. Every child window with a WinImage derives from it beside its QWidget base; the main
// window finds it on the active MDI sub-window's widget.
#include <QListWidget>
#include <QPushButton>

#include "core/files/WinImage.h"

namespace vuded {

class EditorLink;

class FinestraFiglia {
 public:
  virtual ~FinestraFiglia() = default;

  // The window's document (its tag).
  virtual WinImage& Tag() = 0;
  // The window's list of lines (current line = currentRow, selection = item selection, lines =
  // item texts); null for windows without one.
  virtual QListWidget* Lista() { return nullptr; }
  // CommEdit of the arrangement bank and user arrangement windows.
  virtual QPushButton* CommEdit() { return nullptr; }
  // CommAdd of the user arrangement windows (follows the automatic database option).
  virtual QPushButton* CommAdd() { return nullptr; }
  // The arrangement editor this window follows (null for windows that follow none).
  virtual EditorLink* Editor() { return nullptr; }
  // Edit > Cut when the window cuts in a way of its own (the database editor deletes its selected
  // entry): true when it has done so, false for the clipboard's Cut of the selected lines.
  virtual bool Taglia() { return false; }
  // The window has become the active child: what it does itself (the main window has already
  // brought its menus up to date).
  virtual void Form_Activate() {}
};

}  // namespace vuded
