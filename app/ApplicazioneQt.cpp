#include "app/ApplicazioneQt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>
#include <QTranslator>

namespace vuded {

namespace {

// The translator installed for Qt's own texts (owned by the application).
QPointer<QTranslator> traduttoreQt;

}  // namespace

void ImpostaNomeApplicazione() {
  // The name, not a separate display name: a display name would be appended by the window system
  // to every window title ("Vuded21 - i5 Plinvar v 2.1  — Vuded21"); the name alone is what a
  // window with an empty title shows.
  QCoreApplication::setApplicationName(QString::fromLatin1(kNomeApplicazione));
}

QIcon IconaProgramma() {
  // Drawn here at the sizes title bars, task bars and window lists ask for, so that no image
  // plugin is needed to read the SVG.
  QSvgRenderer disegno(QStringLiteral(":/icone/vuded21.svg"));
  QIcon icona;
  if (!disegno.isValid()) return icona;
  for (int lato : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap immagine(lato, lato);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    disegno.render(&pittore);
    pittore.end();
    icona.addPixmap(immagine);
  }
  return icona;
}

void ImpostaIconaApplicazione() { QGuiApplication::setWindowIcon(IconaProgramma()); }

bool CaricaTraduzioniQt(int lingua, const QString& dir) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  if (traduttoreQt) {
    QCoreApplication::removeTranslator(traduttoreQt);
    delete traduttoreQt;
  }
  if (lingua != 1) return false;
  auto* t = new QTranslator(app);
  const QString cartella = dir.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : dir;
  if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"), cartella)) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  traduttoreQt = t;
  return true;
}

}  // namespace vuded
