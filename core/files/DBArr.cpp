#include "core/files/DBArr.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/CartellaSistema.h"
#include "core/files/FileArr.h"
#include "core/files/ErroriScrittura.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"

namespace vuded {

namespace {

constexpr int kErrFormato = 4;     // "Error reading _"
constexpr int kErrLettura = 25;    // "Reading Error"
constexpr int kErrAssente = 27;    // "File not found"
constexpr int kDomandaDir = 3;     // choose the opened file's folder as the working folder
constexpr int kTestoLettura = 105;  // "Reading "
constexpr const char* kTitoloEditDB = "Edit i5DBArr";
constexpr const char* kEstArr = ".arr";

std::size_t OffEntry(int e) { return kLenEntryDBArr * static_cast<std::size_t>(e - 1); }

bool SlotValido(int e) { return e >= kPrimoIDArr && e <= kMaxDBArr; }

// An empty entry: a zero byte, 23 spaces, a zero ID.
const std::string& EntryVuota() {
  static const std::string v = [] {
    std::string s(kLenEntryDBArr, ' ');
    s[0] = '\0';
    s[24] = '\0';
    s[25] = '\0';
    return s;
  }();
  return v;
}

bool Record(const std::string& rec) { return rec.size() >= kLenRecDBArr; }

std::string TitoloLettura(Messaggi& msg, const std::string& nome) { return msg.Testo(kTestoLettura) + nome; }

bool FineArr(const std::string& n) {
  if (n.size() <= 4) return false;
  const std::string e = n.substr(n.size() - 4);
  return e.size() == 4 && e[0] == '.' && (e[1] | 0x20) == 'a' && (e[2] | 0x20) == 'r' && (e[3] | 0x20) == 'r';
}

// The regular files of dir whose name ends with ".arr" in any case, sorted; false when the folder
// cannot be listed.
bool ElencaFileArr(const std::string& dir, std::vector<std::string>& nomi) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir.empty() ? std::string("/") : dir, ec), fine;
  if (ec) return false;
  for (; it != fine; it.increment(ec)) {
    if (ec) break;
    const std::string n = it->path().filename().string();
    if (!FineArr(n)) continue;
    std::error_code ecTipo;
    if (!it->is_regular_file(ecTipo)) continue;
    nomi.push_back(n);
  }
  std::sort(nomi.begin(), nomi.end());
  return true;
}

// Reads the database file for a procedure that reports: the result, with the messages for the
// bad cases already shown (titolo is MsgText). Valido leaves the record in rec.
EsitoDBArr LeggiConMessaggi(const std::string& path, std::string& rec, Messaggi& msg, const std::string& titolo,
                            int codiceAssente) {
  int errore = 0;
  const EsitoDBArr esito = LeggiDBArr(path, rec, &errore);
  switch (esito) {
    case EsitoDBArr::Valido: break;
    case EsitoDBArr::Assente:
      if (codiceAssente) msg.MsgErrore(codiceAssente, titolo, "");
      break;
    case EsitoDBArr::Danneggiato: msg.MsgErrore(kErrFormato, titolo, kNomeFileDB); break;
    // A folder or a pipe in its place: "Error reading i5DBArr", as any path that is not a file.
    case EsitoDBArr::NonFile: msg.MsgErrore(kErrFormato, titolo, kNomeFileDB); break;
    case EsitoDBArr::NonLeggibile: msg.MsgErrore(kErrLettura, titolo, ""); break;
  }
  return esito;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The record

std::string NuovoRecordDBArr(const std::string& dir) {
  std::string rec(kLenRecDBArr, '\0');
  rec.replace(0, kFirmaDBArr.size(), kFirmaDBArr);
  for (int e = 2; e <= kMaxDBArr; ++e) rec.replace(OffEntry(e), kLenEntryDBArr, EntryVuota());
  std::string d = dir.substr(0, std::min(dir.size(), kLenDirDBArr));
  d.resize(kLenDirDBArr, ' ');
  rec.replace(kOffDirDBArr, kLenDirDBArr, d);
  return rec;
}

bool FirmaDBArr(const std::string& rec) { return rec.compare(0, kFirmaDBArr.size(), kFirmaDBArr) == 0; }

namespace {

// The working folder must be a full path that ends where its text ends ("" is the root).
bool DirValidaDBArr(const std::string& rec) {
  const std::string d = DirDBArr(rec);
  return d.find('\0') == std::string::npos && (d.empty() || d[0] == '/');
}

}  // namespace

std::string DirDBArr(const std::string& rec) {
  if (!Record(rec)) return std::string();
  return TrimDestro(rec.substr(kOffDirDBArr, kLenDirDBArr));
}

bool EntryVuotaDBArr(const std::string& rec, int e) {
  if (!SlotValido(e) || !Record(rec)) return true;
  return rec[OffEntry(e)] == '\0';
}

std::string NomeEntryDBArr(const std::string& rec, int e) {
  if (!SlotValido(e) || !Record(rec)) return std::string();
  return TrimDestro(rec.substr(OffEntry(e), kLenNomeDBArr));
}

int IDEntryDBArr(const std::string& rec, int e) {
  if (!SlotValido(e) || !Record(rec)) return 0;
  const std::size_t o = OffEntry(e) + kLenNomeDBArr;
  return static_cast<unsigned char>(rec[o]) + 256 * static_cast<unsigned char>(rec[o + 1]);
}

bool IDValidoDBArr(int id) { return id >= kPrimoIDArr && id <= kMaxDBArr; }

bool NomeValidoDBArr(std::string_view nome) {
  return !nome.empty() && nome != "." && nome != ".." && nome.find('\0') == std::string_view::npos &&
         nome.find('/') == std::string_view::npos;
}

std::string ChiaveDBArr(std::string_view nome) {
  return Maiuscolo(TrimDestro(std::string(nome.substr(0, std::min(nome.size(), kLenNomeDBArr)))));
}

int NumeroEntryDBArr(const std::string& rec) {
  int n = 0;
  for (int e = kPrimoIDArr; e <= kMaxDBArr && !EntryVuotaDBArr(rec, e); ++e) ++n;
  return n;
}

int CercaNomeDBArr(const std::string& rec, std::string_view nome, int& libero) {
  libero = 0;
  const std::string chiave = ChiaveDBArr(nome);
  for (int e = kPrimoIDArr; e <= kMaxDBArr; ++e) {
    if (EntryVuotaDBArr(rec, e)) {
      libero = e;
      return 0;
    }
    if (Maiuscolo(NomeEntryDBArr(rec, e)) == chiave) return e;
  }
  return 0;
}

int CercaIDDBArr(const std::string& rec, int id) {
  if (!IDValidoDBArr(id)) return 0;
  for (int e = kPrimoIDArr; e <= kMaxDBArr; ++e) {
    const int i = IDEntryDBArr(rec, e);
    if (i == 0) return 0;
    if (i == id) return e;
  }
  return 0;
}

int InserisciDBArr(std::string& rec, std::string_view nome) {
  if (!Record(rec)) return 0;
  const std::string chiave = ChiaveDBArr(nome);
  int libero = 0;
  if (CercaNomeDBArr(rec, nome, libero) != 0 || libero == 0) return 0;

  // The lowest ID no listed entry has. The map only mirrors the entries: an ID it marks as given
  // that no entry holds is free (with a free slot, fewer than 997 IDs are in use).
  std::vector<bool> usato(kMaxDBArr + 1, false);
  for (int e = kPrimoIDArr; e < libero; ++e) {
    const int i = IDEntryDBArr(rec, e);
    if (IDValidoDBArr(i)) usato[static_cast<std::size_t>(i)] = true;
  }
  int id = 0;
  for (int d = kPrimoIDArr; d <= kMaxDBArr && id == 0; ++d)
    if (!usato[static_cast<std::size_t>(d)]) id = d;
  if (id == 0) return 0;

  // Its sorted place: after the last entry whose key is smaller.
  const int ultimo = libero - 1;
  int j = ultimo;
  while (j >= kPrimoIDArr && !(Maiuscolo(NomeEntryDBArr(rec, j)) < chiave)) --j;
  const int posto = j + 1;
  if (posto < libero) {
    // Slots posto..libero-1 move up one slot in one block copy.
    const std::size_t da = OffEntry(posto);
    const std::size_t n = OffEntry(libero) - da;
    std::memmove(&rec[da + kLenEntryDBArr], &rec[da], n);
  }
  std::string entry(kLenEntryDBArr, ' ');
  const std::string nomeCampo(nome.substr(0, std::min(nome.size(), kLenNomeDBArr)));
  entry.replace(0, nomeCampo.size(), nomeCampo);
  entry[24] = static_cast<char>(id & 255);
  entry[25] = static_cast<char>(id / 256);
  rec.replace(OffEntry(posto), kLenEntryDBArr, entry);
  rec[kOffMappaDBArr + static_cast<std::size_t>(id)] = '\1';
  return id;
}

void RimuoviEntryDBArr(std::string& rec, int e) {
  if (!SlotValido(e) || !Record(rec)) return;
  const int id = IDEntryDBArr(rec, e);
  if (IDValidoDBArr(id)) rec[kOffMappaDBArr + static_cast<std::size_t>(id)] = '\0';
  // The following entries move down until an empty one has moved; slot 999 ends empty.
  int k = e;
  while (k < kMaxDBArr) {
    std::memmove(&rec[OffEntry(k)], &rec[OffEntry(k + 1)], kLenEntryDBArr);
    ++k;
    if (rec[OffEntry(k - 1)] == '\0') break;
  }
  if (k == kMaxDBArr) rec.replace(OffEntry(kMaxDBArr), kLenEntryDBArr, EntryVuota());
}

std::vector<std::string> RigheDBArr(const std::string& rec) {
  std::vector<std::string> righe{StrNumero(1) + "\ti5ArrA", StrNumero(2) + "\ti5ArrB"};
  for (int e = kPrimoIDArr; e <= kMaxDBArr; ++e) {
    const int id = IDEntryDBArr(rec, e);
    if (id == 0 || EntryVuotaDBArr(rec, e)) break;
    righe.push_back(StrNumero(id) + "\t" + NomeEntryDBArr(rec, e) + kEstArr);
  }
  return righe;
}

std::string ContoDBArr(std::size_t righe) { return StrNumero(static_cast<long>(righe)) + "/999"; }

// ---------------------------------------------------------------------------------------------
// The file

std::string PathDBArr() {
  try {
    return PathSistema(kNomeFileDB);
  } catch (const FileError&) {
    return std::string();
  }
}

EsitoDBArr LeggiDBArr(const std::string& path, std::string& rec, int* errore) {
  if (errore) *errore = 0;
  if (path.empty()) {
    if (errore) *errore = ErrPercorso;
    return EsitoDBArr::NonLeggibile;
  }
  std::error_code ec;
  const auto stato = std::filesystem::status(path, ec);
  if (stato.type() == std::filesystem::file_type::not_found) return EsitoDBArr::Assente;
  if (ec || stato.type() != std::filesystem::file_type::regular) {
    if (errore) *errore = ErrAccessoPercorso;
    return ec ? EsitoDBArr::NonLeggibile : EsitoDBArr::NonFile;
  }
  std::string dati;
  try {
    dati = LeggiFile(path, kLenRecDBArr);
  } catch (const FileError& e) {
    if (e.codice == ErrFileNonTrovato) return EsitoDBArr::Assente;
    if (errore) *errore = e.codice;
    return EsitoDBArr::NonLeggibile;
  }
  if (dati.empty()) {
    try {
      EliminaFile(path);
    } catch (const FileError&) {
    }
    return EsitoDBArr::Assente;
  }
  if (dati.size() < kLenRecDBArr) return EsitoDBArr::Danneggiato;
  rec = std::move(dati);
  return FirmaDBArr(rec) && DirValidaDBArr(rec) ? EsitoDBArr::Valido : EsitoDBArr::Danneggiato;
}

bool ScriviDBArr(const std::string& path, const std::string& rec, Messaggi& msg, const std::string& titolo) {
  if (!Record(rec)) return false;
  // A full disk asks Retry/Cancel; a file or folder that may not be written is a writing error.
  return ConRiprova([&] { ScriviFileAtomico(path, rec.substr(0, kLenRecDBArr)); },
                    [&](int errore) { return ErroreScritturaDisco(msg, titolo, errore); });
}

int VerificaDBArr(StatoFile& f) {
  const std::string path = PathDBArr();
  if (path.empty()) return 1;
  // A folder, a pipe or a device in its place is left alone; the commands report it when used.
  std::error_code ec;
  const auto tipo = std::filesystem::status(path, ec).type();
  if (!ec && tipo != std::filesystem::file_type::regular && tipo != std::filesystem::file_type::not_found)
    return 0;
  const long long n = LunghezzaFile(path);
  if (n <= 0) {
    if (n == 0) {
      try {
        EliminaFile(path);
      } catch (const FileError&) {
      }
    }
    return 1;
  }
  try {
    // The one record: a shorter file leaves the rest zero, a longer one gives its first record.
    f.BufDBArr = LeggiFile(path, kLenRecDBArr);
  } catch (const FileError&) {
    return 1;
  }
  f.BufDBArr.resize(kLenRecDBArr, '\0');
  return 0;
}

int CercaIDArr(const std::string& path, StatoFile& f, bool editDBArrAperto) {
  if (!editDBArrAperto) {
    std::string rec;
    if (LeggiDBArr(PathDBArr(), rec) != EsitoDBArr::Valido) return 0;
    f.BufDBArr = std::move(rec);
  }
  const std::string& rec = f.BufDBArr;
  if (!Record(rec)) return 0;
  if (DirDBArr(rec) != EstraiDir(path)) return 0;
  int libero = 0;
  const int e = CercaNomeDBArr(rec, EstraiNomeFile(path), libero);
  if (e == 0 || !NomeValidoDBArr(NomeEntryDBArr(rec, e))) return 0;
  const int id = IDEntryDBArr(rec, e);
  return IDValidoDBArr(id) ? id : 0;
}

int AddDBArr(StatoFile& f, Messaggi& msg, bool editDBArrAperto, const AgganciDBArr& agganci) {
  msg.st.MsgText = TitoloLettura(msg, kNomeFileDB);
  const std::string titolo = msg.st.MsgText;
  const std::string path = PathDBArr();
  const std::string nome = f.NomeFileArr;
  // Where the file gets no ID the result is 0, whatever f.IDArr keeps from an earlier file.
  if (TrimDestro(nome).empty()) return 0;
  // The name as the field would hold it: "." or ".." ("..arr", "...arr") is never an entry.
  if (!NomeValidoDBArr(ChiaveDBArr(nome))) {
    msg.MsgErrore(kErrNomeDBArr, titolo, "");
    return 0;
  }

  std::string rec;
  const EsitoDBArr esito = LeggiConMessaggi(path, rec, msg, titolo, 0);
  if (esito == EsitoDBArr::Assente) {
    // No database yet: the folder of this file may become its working folder.
    if (msg.AvvisoSiNo(kDomandaDir, kTitoloEditDB) != RispostaSi) return 0;
    rec = NuovoRecordDBArr(f.DirCorrente);
    const int id = InserisciDBArr(rec, nome);
    if (!ScriviDBArr(path, rec, msg, titolo)) return 0;
    f.BufDBArr = rec;
    f.IDArr = id;
    if (agganci.AbilitaMenu) agganci.AbilitaMenu();
    if (editDBArrAperto && agganci.AggiornaEditor) agganci.AggiornaEditor();
    return f.IDArr;
  }
  if (esito == EsitoDBArr::Danneggiato) {
    f.IDArr = 0;
    return 0;
  }
  if (esito != EsitoDBArr::Valido) return 0;

  // Files of another folder are never added.
  if (DirDBArr(rec) != f.DirCorrente) return 0;

  int libero = 0;
  const int trovato = CercaNomeDBArr(rec, nome, libero);
  if (trovato != 0) {
    const int id = IDEntryDBArr(rec, trovato);
    f.IDArr = IDValidoDBArr(id) ? id : 0;
    // The file's record is the one the open editor shows from now on.
    const bool diverso = f.BufDBArr != rec;
    f.BufDBArr = std::move(rec);
    if (diverso && editDBArrAperto && agganci.AggiornaEditor) agganci.AggiornaEditor();
    return f.IDArr;
  }
  const int id = libero != 0 ? InserisciDBArr(rec, nome) : 0;
  if (id == 0) {
    // Full: nothing is written and the file gets no ID.
    msg.MsgErrore(kErrDBArrPieno, titolo, "");
    f.IDArr = 0;
    return 0;
  }
  if (!ScriviDBArr(path, rec, msg, titolo)) return 0;
  f.BufDBArr = std::move(rec);
  f.IDArr = id;
  if (editDBArrAperto && agganci.AggiornaEditor) agganci.AggiornaEditor();
  return f.IDArr;
}

int AggiornaDBArr(StatoFile& f, Messaggi& msg, const AgganciDBArr& agganci) {
  msg.st.MsgText = TitoloLettura(msg, kNomeFileDB);
  const std::string titoloDB = msg.st.MsgText;
  const std::string path = PathDBArr();
  std::string rec;
  if (LeggiConMessaggi(path, rec, msg, titoloDB, kErrAssente) != EsitoDBArr::Valido) return -1;

  const std::string dir = DirDBArr(rec);
  IndiceCartellaArr indice(dir);
  const int totale = NumeroEntryDBArr(rec);
  int rimossi = 0;
  int fatti = 0;
  bool nomiNonValidi = false;
  for (int e = kPrimoIDArr; e <= kMaxDBArr;) {
    if (EntryVuotaDBArr(rec, e)) break;
    const std::string nome = NomeEntryDBArr(rec, e);
    // The file of the entry: dir/nome.arr, read as the loader reads it; when it is missing, the
    // folder is listed (once) for the name with its extension in another case or cut by the
    // name field. A name that could lead out of the folder, or to another file than the one it
    // shows, names no file: its entry goes and nothing is touched.
    std::string file = dir + "/" + nome + kEstArr;
    bool valido = false;
    const bool nomeValido = NomeValidoDBArr(nome);
    if (!nomeValido) nomiNonValidi = true;
    for (bool altro = false; nomeValido;) {
      try {
        const std::string dati = LeggiFile(file, kLenFileArr);
        if (dati.empty())
          EliminaFile(file);
        else
          valido = FileArrValido(dati);
      } catch (const FileError& err) {
        if (err.codice != ErrFileNonTrovato) {
          msg.st.MsgText = TitoloLettura(msg, EstraiNomeFile(file));
          msg.MsgErrore(kErrLettura, msg.st.MsgText, "");
          return -1;
        }
        if (!altro) {
          altro = true;
          const std::string trovato = indice.Path(nome);
          if (trovato != file) {
            file = trovato;
            continue;
          }
        }
      }
      break;
    }
    ++fatti;
    if (agganci.Progresso) agganci.Progresso(fatti, totale);
    if (valido) {
      ++e;
    } else {
      RimuoviEntryDBArr(rec, e);
      ++rimossi;
    }
  }
  msg.st.MsgText = titoloDB;
  if (nomiNonValidi) msg.MsgErrore(kErrNomeDBArr, titoloDB, "");
  if (rimossi > 0 && !ScriviDBArr(path, rec, msg, titoloDB)) return -1;
  f.BufDBArr = std::move(rec);
  if (agganci.AggiornaEditor) agganci.AggiornaEditor();
  return rimossi;
}

int AddTuttiDBArr(StatoFile& f, Messaggi& msg, const std::vector<std::string>& nomi, const AgganciDBArr& agganci) {
  msg.st.MsgText = TitoloLettura(msg, kNomeFileDB);
  const std::string titolo = msg.st.MsgText;
  const std::string path = PathDBArr();
  // The record is read again from the file; a missing or empty file (deleted) stops silently, a
  // damaged or unreadable one with its message.
  std::string rec;
  if (LeggiConMessaggi(path, rec, msg, titolo, 0) != EsitoDBArr::Valido) return -1;
  int aggiunti = 0;
  int fatti = 0;
  bool nomiNonValidi = false;
  for (const std::string& nome : nomi) {
    ++fatti;
    if (agganci.Progresso) agganci.Progresso(fatti, static_cast<int>(nomi.size()));
    if (TrimDestro(nome).empty()) continue;
    // "..arr" and "...arr" would be listed as "." and "..": never an entry.
    if (!NomeValidoDBArr(ChiaveDBArr(nome))) {
      nomiNonValidi = true;
      continue;
    }
    int libero = 0;
    if (CercaNomeDBArr(rec, nome, libero) != 0) continue;
    const int id = libero != 0 ? InserisciDBArr(rec, nome) : 0;
    if (id == 0) {
      msg.MsgErrore(kErrDBArrPieno, titolo, "");
      break;
    }
    ++aggiunti;
  }
  if (nomiNonValidi) msg.MsgErrore(kErrNomeDBArr, titolo, "");
  if (aggiunti > 0 && !ScriviDBArr(path, rec, msg, titolo)) return -1;
  f.BufDBArr = std::move(rec);
  if (agganci.AggiornaEditor) agganci.AggiornaEditor();
  return aggiunti;
}

std::vector<std::string> FileArrNellaCartella(const std::string& dir) {
  std::vector<std::string> file;
  ElencaFileArr(dir, file);
  for (std::string& n : file) n.resize(n.size() - 4);
  return file;
}

IndiceCartellaArr::IndiceCartellaArr(const std::string& dir) : dir_(dir) {}

void IndiceCartellaArr::Elenca() {
  if (letta_) return;
  letta_ = true;
  elencata_ = ElencaFileArr(dir_, file_);
  for (const std::string& n : file_) {
    const std::string base = n.substr(0, n.size() - 4);
    if (base.size() > kLenNomeDBArr) lunghi_.emplace_back(TrimDestro(base.substr(0, kLenNomeDBArr)), n);
  }
  std::sort(lunghi_.begin(), lunghi_.end());
}

std::string IndiceCartellaArr::Path(const std::string& nome) {
  Elenca();
  const std::string esatto = nome + kEstArr;
  const std::string diretto = dir_ + "/" + esatto;
  if (!elencata_) return diretto;
  if (std::binary_search(file_.begin(), file_.end(), esatto)) return diretto;
  // The extension in another case (files copied from the instrument's floppies).
  for (auto it = std::lower_bound(file_.begin(), file_.end(), nome); it != file_.end(); ++it) {
    if (it->compare(0, nome.size(), nome) != 0) break;
    if (it->size() == esatto.size()) return dir_ + "/" + *it;
  }
  // A name the 24-character field has cut.
  auto it = std::lower_bound(lunghi_.begin(), lunghi_.end(), std::make_pair(nome, std::string()));
  if (it != lunghi_.end() && it->first == nome) return dir_ + "/" + it->second;
  return diretto;
}

}  // namespace vuded
