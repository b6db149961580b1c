#pragma once
// The screens of Qt's offscreen platform for a whole test program. The platform reads its screens
// from a configuration file named in its options when the application object is built: a suite
// calls SchermiOffscreen in its main() before that. A run on another platform keeps the machine's
// screens; the suite then finds SchermiCome false and reports itself skipped.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>

namespace vuded {

// Screens at the given places (pixels, the first one the main screen) for the offscreen platform,
// which the tests run on unless QT_QPA_PLATFORM names another.
inline void SchermiOffscreen(const QList<QRect>& schermi) {
  const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
  if (!piattaforma.isEmpty() && piattaforma != "offscreen") return;
  QJsonArray elenco;
  for (qsizetype k = 0; k < schermi.size(); ++k) {
    const QRect& s = schermi[k];
    elenco.append(QJsonObject{{"name", QStringLiteral("schermo%1").arg(k + 1)},
                              {"x", s.x()},
                              {"y", s.y()},
                              {"width", s.width()},
                              {"height", s.height()}});
  }
  // Kept until the program ends: the platform reads it when the application is built.
  static QTemporaryDir cartella;
  if (!cartella.isValid()) return;
  const QString path = cartella.filePath(QStringLiteral("schermi.json"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(QJsonDocument(QJsonObject{{"screens", elenco}}).toJson());
  f.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}

// Whether the screens' available areas are exactly these.
inline bool SchermiCome(const QList<QRect>& schermi) {
  QList<QRect> aree;
  for (const QScreen* s : QGuiApplication::screens()) aree << s->availableGeometry();
  return aree == schermi;
}

}  // namespace vuded
