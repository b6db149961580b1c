#include "arrangements/ProgressoDBArr.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "core/messages/Messaggi.h"
#include "shell/DuePassi.h"

namespace vuded {

namespace {
constexpr qint64 kPasso = 100;  // ms between two updates of the status line
constexpr int kRitentaMs = 50;  // a run waits this long for another database run
}  // namespace

bool AttendiDBArr(bool inUso, QObject* finestra, DuePassi& passi) {
  if (!inUso) return false;
  QTimer::singleShot(kRitentaMs, finestra, [&passi] { passi.Scatto(); });
  return true;
}

ProgressoDBArr::ProgressoDBArr(Messaggi& msg, int codice, std::string insert)
    : msg_(msg), codice_(codice), insert_(std::move(insert)) {
  orologio_.start();
}

void ProgressoDBArr::operator()(int fatti, int totale) {
  if (orologio_.elapsed() < kPasso && fatti < totale) return;
  orologio_.restart();
  msg_.MsgBarraStato(codice_, insert_ + " " + std::to_string(fatti) + "/" + std::to_string(totale));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vuded
