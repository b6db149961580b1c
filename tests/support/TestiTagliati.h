#pragma once
// The check that a window shows every text whole: no label, button, check box, option button or
// drop-down list narrower (or a label lower) than what it shows. Each control that cuts its text
// gives one line "window: kind 'text' width < needed", so a suite asserts the list is empty:
//   const QStringList tagliati = TestiTagliati(w, w->windowTitle());
//   QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char('\n'))));
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

namespace vuded {

// How much room a button needs: room for its text alone (inside its frame, or after its
// indicator), or also the least width its style gives it. The style's least width of a push
// button with a text is 80 pixels in Fusion; the arrangement editor's one-letter buttons are
// narrower, and rightly so, so a suite that opens that editor asks for the text alone.
enum class SpazioPulsanti { Testo, TestoEMinimo };

// A button's text as shown: "&&" is one '&', a single '&' marks the shortcut and is not drawn.
inline QString SenzaAcceleratore(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

// The controls of w, as they show now, whose text does not fit; finestra names w in the lines.
inline QStringList TestiTagliatiPagina(QWidget* w, const QString& finestra,
                                       SpazioPulsanti pulsanti = SpazioPulsanti::Testo) {
  QStringList fuori;
  const auto stretto = [&](const char* tipo, const QString& testo, const char* misura, int ha, int serve) {
    if (ha < serve)
      fuori << QStringLiteral("%1: %2 '%3' %4%5 < %6")
                   .arg(finestra, QLatin1String(tipo), testo, QLatin1String(misura))
                   .arg(ha)
                   .arg(serve);
  };

  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(w) || l->text().isEmpty()) continue;
    const QFontMetrics fm = l->fontMetrics();
    if (l->wordWrap()) {
      // Wrapped: every word fits the width, and all the lines fit the height.
      for (const QString& parola : l->text().split(QLatin1Char(' ')))
        stretto("label", l->text(), "", l->width(), fm.horizontalAdvance(parola));
      stretto("label", l->text(), "height ", l->height(), l->heightForWidth(l->width()));
    } else {
      // On one line each: the longest line fits inside the margins and the indent, and a line's
      // height fits.
      int serve = 0;
      for (const QString& riga : l->text().split(QLatin1Char('\n')))
        serve = std::max(serve, fm.horizontalAdvance(riga));
      const QMargins m = l->contentsMargins();
      const int ha = l->width() - m.left() - m.right() - 2 * l->margin() - std::max(0, l->indent());
      stretto("label", l->text(), "", ha, serve);
      stretto("label", l->text(), "height ", l->height(), fm.height());
    }
  }

  // A drop-down list is no narrower than its style makes it, and shows its current entry whole
  // beside its arrow.
  for (QComboBox* c : w->findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(w)) continue;
    const QString nome = c->currentText().isEmpty() ? c->objectName() : c->currentText();
    stretto("list", nome, "least ", c->width(), c->minimumSizeHint().width());
    if (c->currentText().isEmpty()) continue;
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    stretto("list", c->currentText(), "", campo.width(), c->fontMetrics().horizontalAdvance(c->currentText()));
  }

  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(w)) continue;
    if (pulsanti == SpazioPulsanti::TestoEMinimo)
      stretto("button", b->text(), "least ", b->width(), b->minimumSizeHint().width());
    if (b->text().isEmpty()) continue;
    // A push button's text has its frame and margins around it; a check box or option button
    // its indicator before it.
    const int ha = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 20;
    stretto("button", b->text(), "", ha, b->fontMetrics().horizontalAdvance(SenzaAcceleratore(b->text())));
  }
  return fuori;
}

// The same on every page of the window's tab controls too (each named "page n" in the lines).
inline QStringList TestiTagliati(QWidget* w, const QString& finestra,
                                 SpazioPulsanti pulsanti = SpazioPulsanti::Testo) {
  QStringList fuori = TestiTagliatiPagina(w, finestra, pulsanti);
  for (QTabWidget* schede : w->findChildren<QTabWidget*>()) {
    const int prima = schede->currentIndex();
    for (int p = 0; p < schede->count(); ++p) {
      schede->setCurrentIndex(p);
      QTest::qWait(20);
      fuori << TestiTagliatiPagina(w, finestra + QStringLiteral(" page %1").arg(p), pulsanti);
    }
    schede->setCurrentIndex(prima);
  }
  fuori.removeDuplicates();
  return fuori;
}

}  // namespace vuded
