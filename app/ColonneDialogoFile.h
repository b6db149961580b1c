#pragma once
// The Open and Save As dialogs (Qt's own, not the desktop's): Qt gives their size, type and date
// columns a fixed width that cuts "13....KiB" and "12 Dec...:34:46" in a small dialog, and the
// places list cuts "Computer". Those take the width of what they show, the name takes the rest;
// the dialog itself starts as wide as the screen allows, up to the width its columns want.
#include <QAbstractItemView>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace vuded {

inline void AdattaColonneDialogoFile(QFileDialog& dlg) {
  if (auto* vista = dlg.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* h = vista->header();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < h->count(); ++c) h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
  // The places on the left ("Computer", the home folder) whole too.
  if (auto* posti = dlg.findChild<QAbstractItemView*>(QStringLiteral("sidebar")))
    posti->setMinimumWidth(posti->sizeHintForColumn(0) + 2 * posti->frameWidth() + 8);
  QScreen* schermo = dlg.parentWidget() ? dlg.parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!schermo) return;
  const QRect libero = schermo->availableGeometry();
  const int larghezza = std::min(libero.width() - 40, 900);
  if (dlg.width() < larghezza) dlg.resize(larghezza, std::min(dlg.height(), libero.height() - 60));
}

}  // namespace vuded
