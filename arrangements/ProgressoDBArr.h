#pragma once
// Progress of a long database run (the clean-up over every listed file, Add All over a folder of
// hundreds of files): the status line shows how far it is ("Update i5DBArr 120/997") and the
// windows keep painting meanwhile. User input waits until the run ends, so nothing can start a
// second run or close a window under it.
#include <QElapsedTimer>
#include <QObject>
#include <string>

namespace vuded {

class DuePassi;
class Messaggi;

// A window's database run that finds another under way (inUso): its second phase is tried again
// 50 ms later. True when the run must wait.
bool AttendiDBArr(bool inUso, QObject* finestra, DuePassi& passi);

class ProgressoDBArr {
 public:
  // codice and insert: the run's status text (MsgBarraStato), to which the count is added.
  ProgressoDBArr(Messaggi& msg, int codice, std::string insert);
  // Called after each item; shows the count and lets the windows paint about ten times a second.
  void operator()(int fatti, int totale);

 private:
  Messaggi& msg_;
  int codice_;
  std::string insert_;
  QElapsedTimer orologio_;
};

}  // namespace vuded
