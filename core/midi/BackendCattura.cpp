/*
 * File-backed MIDI output: ApriUscita opens the file, Invia writes each piece completely, and
 * ChiudiUscita closes it. The input side is only a flag.
 */
#include "core/midi/BackendCattura.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>


namespace vuded {

BackendCattura::~BackendCattura() {
  if (fd_ >= 0) close(fd_);
}

int BackendCattura::ApriUscita() {
  if (fd_ >= 0) return kMidiErrAllocato;
  // Appending lets several runs build one capture; a missing file is created with mode 0644.
  fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return fd_ >= 0 ? kMidiOk : kMidiErrGenerico;
}

int BackendCattura::ChiudiUscita() {
  if (fd_ < 0) return kMidiErrHandle;
  const int r = close(fd_);
  fd_ = -1;
  return r == 0 ? kMidiOk : kMidiErrGenerico;
}

int BackendCattura::ApriIngresso() {
  if (ingresso_) return kMidiErrAllocato;
  ingresso_ = true;
  return kMidiOk;
}

int BackendCattura::ChiudiIngresso() {
  if (!ingresso_) return kMidiErrHandle;
  ingresso_ = false;
  return kMidiOk;
}

int BackendCattura::Invia(const std::uint8_t* dati, std::size_t n, bool) {
  if (fd_ < 0) return kMidiErrHandle;
  while (n > 0) {
    // write may accept fewer bytes than asked; the loop advances past them, and an interrupted
    // write is retried.
    const ssize_t w = write(fd_, dati, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return kMidiErrGenerico;
    }
    dati += w;
    n -= static_cast<std::size_t>(w);
  }
  return kMidiOk;
}

}  // namespace vuded
