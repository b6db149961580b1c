#pragma once
// A private JACK server for the JACK test and the Load All benchmark: jackd with the dummy driver
// (48 kHz, periods of 1024 frames) under a name of its own, its output kept in jackd.log in the
// given folder. The process's JACK clients find it by default once it is started.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vuded {

// The jackd on the PATH, or "" when it is not installed.
inline std::string TrovaJackd() {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  std::size_t i = 0;
  while (i <= p.size()) {
    const std::size_t j = std::min(p.find(':', i), p.size());
    const std::string c = p.substr(i, j - i) + "/jackd";
    if (access(c.c_str(), X_OK) == 0) return c;
    i = j + 1;
  }
  return {};
}

class ServerJack {
 public:
  ServerJack() = default;
  ServerJack(const ServerJack&) = delete;
  ServerJack& operator=(const ServerJack&) = delete;
  ~ServerJack() { Ferma(); }

  // Starts jackd (the path) as the server nome. Synchronous mode with a long client timeout (a
  // client scheduled late on a loaded machine delays the cycle instead of losing its events), or
  // asynchronous with a short one (a client late in its cycle then makes the server report a late
  // cycle, an xrun). False when the process could not be made.
  bool Avvia(const std::string& jackd, const std::string& nome, const std::string& dir, bool asincrono = false) {
    dir_ = dir;
    setenv("JACK_DEFAULT_SERVER", nome.c_str(), 1);
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      const int log = open(PathLog().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (log >= 0) {
        dup2(log, 1);
        dup2(log, 2);
      }
      if (asincrono)
        execl(jackd.c_str(), "jackd", "-n", nome.c_str(), "-r", "-t", "100", "-d", "dummy", "-r", "48000", "-p",
              "1024", static_cast<char*>(nullptr));
      else
        execl(jackd.c_str(), "jackd", "-n", nome.c_str(), "-r", "-S", "-t", "5000", "-d", "dummy", "-r", "48000",
              "-p", "1024", static_cast<char*>(nullptr));
      _exit(127);
    }
    return true;
  }

  // True while the server process runs.
  bool Vivo() const {
    int st;
    return pid_ > 0 && waitpid(pid_, &st, WNOHANG) == 0;
  }

  // Ends the server and waits for it.
  void Ferma() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int st;
    waitpid(pid_, &st, 0);
    pid_ = -1;
  }

  std::string PathLog() const { return dir_ + "/jackd.log"; }

  // What the server wrote so far.
  std::string Log() const {
    std::string s;
    if (FILE* f = fopen(PathLog().c_str(), "r")) {
      char b[4096];
      std::size_t n;
      while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
      fclose(f);
    }
    return s;
  }

 private:
  pid_t pid_ = -1;
  std::string dir_;
};

}  // namespace vuded
