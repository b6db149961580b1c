#pragma once
// The style file sent last in this run, as the file it was: its whole path, its length and its
// modification time. The instance file keeps only the file's name (LastStyle, 24 characters) for
// the status line and for the next run; within a run a same-named file of another folder, or the
// same file saved again since it was sent, is a different style file and is sent again.
#include <string>

#include "core/files/WinImage.h"

namespace vuded {

struct UltimoStyInviato {
  std::string path;         // absolute and normalised; "" until a style file was sent in this run
  long long lunghezza = -1;  // bytes
  long long modifica = 0;    // modification time, nanoseconds
  bool operator==(const UltimoStyInviato&) const = default;
};

// The identity of the file at path as it is now (lunghezza -1 when it cannot be read).
UltimoStyInviato IdentitaFileSty(const std::string& path);

// Whether the style side file of img must be sent before its arrangement plays. nomeIstanza is
// the name the instance file holds (LeggiUltimoSty: the last style file sent by any running copy,
// or by an earlier run). A file of another name is sent. Of the same name: before this run has
// sent a style file, the name is all there is to go by and the file is not sent again; once this
// run has sent one (ultimo), it is sent unless it is exactly that file (same whole path, length
// and modification time).
bool StyDaInviare(const UltimoStyInviato& ultimo, const std::string& nomeIstanza, const WinImage& img);

// After the side file of img was sent: the identity to remember.
UltimoStyInviato RegistraStyInviato(const WinImage& img);

}  // namespace vuded
