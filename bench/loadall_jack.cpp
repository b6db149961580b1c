// Load All of a user arrangement file over a JACK server at the MIDI wire's pace, measured the way
// the JACK integration test runs: a private jackd (dummy driver), a client standing for the
// instrument, the program's own main window and user arrangement window. The fixture: the 64
// arrangements, 64 KB of user styles, a program file of 64 named programs.
//
// Checks that the client standing for the instrument received every byte the program handed to
// the JACK transport, in order, and ends with 1 at the first difference. Reports the time from the
// click on Load All to the arrival of the last byte against the wire's time (bytes / 3125 s; goal
// at most 1.05 x) and the largest gap between the ticks of a 5 ms timer on the window's thread
// while the send runs (goal: no stall above 16 ms), beside the same gap with the window idle
// afterwards for as long as the send took (what the machine itself adds) and the longest single
// event the window thread handled, in its own CPU time (its work, without what the scheduler adds).
// Each gap is split by the thread's CPU time in it: ticks late while the thread slept are the
// machine's scheduler, not work on the thread. VUDED21_BENCH_GAPS=1 lists every gap above 16 ms
// and each new longest event. Without jackd it says so and ends with 0.
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <fcntl.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "shell/NomiStrumento.h"
#include "shell/Sistema.h"
#include "tests/core/midi_integration/ServerJack.h"
#include "tests/support/FileProva.h"

namespace {

using Orologio = std::chrono::steady_clock;

// The instrument: a physical MIDI playback port (the program connects to it by itself); keeps
// every byte received, in order, and notes when the last one came.
struct Strumento {
  jack_client_t* client = nullptr;
  jack_port_t* in = nullptr;
  std::vector<char> dati = std::vector<char>(std::size_t(1) << 20);  // filled by the process thread
  std::atomic<std::size_t> byte{0};
  std::atomic<bool> troppi{false};      // more bytes came than dati holds
  std::atomic<std::int64_t> ultimo{0};  // ns, steady clock

  bool Apri(const std::string& server) {
    jack_status_t st;
    client = jack_client_open("strumento", jack_options_t(JackNoStartServer | JackServerName), &st, server.c_str());
    if (!client) return false;
    in = jack_port_register(client, "midi_in", JACK_DEFAULT_MIDI_TYPE,
                            JackPortIsInput | JackPortIsPhysical | JackPortIsTerminal, 0);
    jack_set_process_callback(client, &Strumento::Processa, this);
    return in && jack_activate(client) == 0;
  }
  ~Strumento() {
    if (client) jack_client_close(client);
  }
  static int Processa(jack_nframes_t n, void* arg) {
    auto* s = static_cast<Strumento*>(arg);
    void* buf = jack_port_get_buffer(s->in, n);
    const std::uint32_t k = jack_midi_get_event_count(buf);
    if (k == 0) return 0;
    std::size_t nb = s->byte.load(std::memory_order_relaxed);
    for (std::uint32_t i = 0; i < k; ++i) {
      jack_midi_event_t ev;
      if (jack_midi_event_get(&ev, buf, i) != 0) continue;
      if (nb + ev.size > s->dati.size()) {
        s->troppi.store(true);
        break;
      }
      std::copy(ev.buffer, ev.buffer + ev.size, s->dati.begin() + static_cast<long>(nb));
      nb += ev.size;
    }
    s->ultimo.store(std::chrono::duration_cast<std::chrono::nanoseconds>(Orologio::now().time_since_epoch()).count());
    s->byte.store(nb, std::memory_order_release);
    return 0;
  }
};

// The JACK transport of the program, keeping every byte the port hands it, in order (the port's
// sender thread calls Invia).
class TrasportoRegistrato : public vuded::MidiBackend {
 public:
  explicit TrasportoRegistrato(std::unique_ptr<vuded::MidiBackend> dentro) : dentro_(std::move(dentro)) {
    dentro_->ImpostaSuXrun([this] { SegnalaXrun(); });
  }
  int NumUscite() override { return dentro_->NumUscite(); }
  int ApriUscita() override { return dentro_->ApriUscita(); }
  int ChiudiUscita() override { return dentro_->ChiudiUscita(); }
  int CapsIngresso() override { return dentro_->CapsIngresso(); }
  int ApriIngresso() override { return dentro_->ApriIngresso(); }
  int ChiudiIngresso() override { return dentro_->ChiudiIngresso(); }
  int ThruOn() override { return dentro_->ThruOn(); }
  int ThruOff() override { return dentro_->ThruOff(); }
  int AvviaIngresso() override { return dentro_->AvviaIngresso(); }
  int FermaIngresso() override { return dentro_->FermaIngresso(); }
  int Invia(const std::uint8_t* dati, std::size_t n, bool sysex) override {
    {
      std::lock_guard<std::mutex> g(mu_);
      inviati_.append(reinterpret_cast<const char*>(dati), n);
    }
    return dentro_->Invia(dati, n, sysex);
  }
  int FineMessaggio() override { return dentro_->FineMessaggio(); }
  bool Cadenzato() const override { return dentro_->Cadenzato(); }
  std::string Inviati() {
    std::lock_guard<std::mutex> g(mu_);
    return inviati_;
  }

 private:
  std::unique_ptr<vuded::MidiBackend> dentro_;
  std::mutex mu_;
  std::string inviati_;
};

// Up to 8 bytes from offset i as hexadecimal text ("-" past the end).
std::string Esadecimali(const std::string& s, std::size_t i) {
  std::string t;
  char b[4];
  for (std::size_t k = i; k < i + 8; ++k) {
    if (k >= s.size()) return t + "-";
    std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(s[k]));
    t += b;
  }
  return t;
}

// The fixture files: 64 arrangements on user style 0, four user styles of 16384 bytes, 64 named
// programs. All bytes below 80h.
std::string FileArr() {
  return vuded::FileArrDaRecord(std::string(28, '\x03'), [](int i) {
    std::string r = vuded::Nome10("Bench " + std::to_string(i)) + std::string(121, '\x05');
    r[10] = '0';
    r[11] = '\0';
    return r;
  });
}

std::string FileSty() {
  std::string f("KORG\x00\x00\x04", 7);
  f.resize(32, '\0');
  f += "Bench St 0Bench St 1Bench St 2Bench St 3";
  for (int k = 0; k < 4; ++k) f += std::string("\x20\x00\x00\x00\x00\x40", 6);
  std::string dati;
  for (int k = 0; k < 4; ++k) {
    std::string s = "Bench St " + std::to_string(k);
    for (int j = 10; j < 16384; ++j) s.push_back(static_cast<char>((j * 11 + k) & 0x7F));
    dati += s;
  }
  return f + dati;
}

std::string FilePcg() {
  std::string f(vuded::kLenFilePcg, '\0');
  f.replace(0, 4, "KORG");
  for (int p = 0; p < 64; ++p) {
    std::string nome = "Prog " + std::to_string(p);
    nome.resize(10, ' ');
    f.replace(static_cast<std::size_t>(88 + 10 * p), 10, nome);
    std::string r = nome;
    for (int j = 10; j < 164; ++j) r.push_back(static_cast<char>((j + p) & 0x7F));
    f.replace(static_cast<std::size_t>(3431 + 164 * p), 164, r);
  }
  return f;
}

// Packed length of n source bytes (7 to 8).
std::size_t Impaccati(std::size_t n) { return 8 * (n / 7) + (n % 7 ? n % 7 + 1 : 0); }

// Times each event the window thread handles (the outermost one of nested handling), in the
// thread's own CPU time: its work, whatever the scheduler adds on a loaded machine.
std::int64_t CpuThreadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Applicazione : QApplication {
  using QApplication::QApplication;
  bool misura = false;
  int profondita = 0;
  std::int64_t lavoroMassimo = 0;  // ns of CPU
  std::int64_t lavoroNominato = 0;  // the same, on the program's own objects (all named)
  bool notify(QObject* o, QEvent* e) override {
    if (!misura) return QApplication::notify(o, e);
    const std::int64_t t0 = CpuThreadNs();
    ++profondita;
    const bool r = QApplication::notify(o, e);
    const std::int64_t t = CpuThreadNs() - t0;
    if (profondita == 1 && o && !o->objectName().isEmpty()) lavoroNominato = std::max(lavoroNominato, t);
    if (--profondita == 0 && t > lavoroMassimo) {
      lavoroMassimo = t;
      if (std::getenv("VUDED21_BENCH_GAPS"))
        std::printf("event %d on %s: %.2f ms of CPU\n", static_cast<int>(e->type()),
                    o ? qPrintable(QString("%1 %2 (in %3)").arg(o->metaObject()->className(), o->objectName(), o->parent() ? o->parent()->metaObject()->className() : "-")) : "-",
                    static_cast<double>(t) / 1e6);
    }
    return r;
  }
};

struct Dialogo : vuded::DialogoApri {
  std::string path;
  bool Scegli(const vuded::OpzioniApri&, vuded::RisultatoApri& out) override {
    out = {path, 1, false};
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string jackd = vuded::TrovaJackd();
  if (jackd.empty()) {
    std::printf("Load All over JACK: skipped, jackd is not installed\n");
    return 0;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string nome = "vuded21-bench-" + std::to_string(getpid());
  char tmpl[] = "/tmp/vuded21-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  setenv("VUDED21_SYSDIR", dir.c_str(), 1);
  setenv("VUDED21_MIDI_OUT", "jack", 1);
  vuded::ServerJack server;
  if (!server.Avvia(jackd, nome, dir)) {
    std::printf("Load All over JACK: jackd could not be started\n");
    return 1;
  }
  int esito = 1;
  {
    Strumento strumento;
    const auto limite = Orologio::now() + std::chrono::seconds(30);
    while (!strumento.Apri(nome)) {
      if (strumento.client) jack_client_close(strumento.client);
      strumento.client = nullptr;
      if (Orologio::now() > limite) {
        std::printf("Load All over JACK: jackd did not start (see %s)\n", server.PathLog().c_str());
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    Applicazione app(argc, argv);
    vuded::ScriptedPrompts ui;
    auto trasporto = std::make_unique<TrasportoRegistrato>(vuded::CreaBackendMidi());
    TrasportoRegistrato& registro = *trasporto;
    vuded::Sistema sys(ui, std::move(trasporto));
    sys.msg.ImpostaLingua(2);
    sys.nomi = vuded::CostruisciNomiStrumento();
    if (sys.midi.ApriMidiOut() != 0 || !sys.midi.Cadenzato()) {
      std::printf("Load All over JACK: the JACK output did not open\n");
    } else {
      vuded::frmMain main(sys);
      main.show();
      vuded::ScriviFileAtomico(dir + "/song.arr", FileArr());
      vuded::ScriviFileAtomico(dir + "/song.sty", FileSty());
      vuded::ScriviFileAtomico(dir + "/song.pcg", FilePcg());
      sys.config.OptVisualizzaPrograms = true;  // the program file opens beside it
      Dialogo d;
      d.path = dir + "/song.arr";
      vuded::frmMain_mnuOpenArrU_Click(main, d);
      QMdiSubWindow* s = sys.fin.FormArrU[1];
      auto* w = s ? qobject_cast<vuded::frmArrU*>(s->widget()) : nullptr;
      QElapsedTimer attesa;
      attesa.start();
      while ((sys.fin.AutoLoadArrU || !sys.fin.FormPcgU[1]) && attesa.elapsed() < 5000) app.processEvents();
      if (!w || !sys.fin.FormPcgU[1]) {
        std::printf("Load All over JACK: the fixture file did not open\n");
      } else {
        // Arrangement dump, style dump and its ARR PLAY, program dump and the program selection.
        const std::size_t stili = 24 + 4 * 16384;
        const std::size_t attesi = 6 + Impaccati(8384) + 6 + Impaccati(stili) + 7 + 6 + Impaccati(64 * 164) + 8;
        const double filo = static_cast<double>(attesi) / 3125.0;

        QElapsedTimer battito;
        qint64 precedente = -1, massimo = 0;
        // Beside each gap, the CPU time the window's thread had in it: a gap it slept through is a
        // late wake-up (the machine's scheduler), one it ran through is work on the thread.
        std::int64_t cpuPrecedente = 0, cpuMassimo = 0, cpuDelMassimo = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
          const qint64 ora = battito.elapsed();
          const std::int64_t cpu = CpuThreadNs();
          if (precedente >= 0) {
            const qint64 gap = ora - precedente;
            if (gap > massimo) {
              massimo = gap;
              cpuDelMassimo = cpu - cpuPrecedente;
            }
            cpuMassimo = std::max(cpuMassimo, cpu - cpuPrecedente);
            if (gap > 16 && std::getenv("VUDED21_BENCH_GAPS"))
              std::printf("gap of %lld ms ending at %lld ms, the window's thread ran %.2f ms of it\n",
                          static_cast<long long>(gap), static_cast<long long>(ora),
                          static_cast<double>(cpu - cpuPrecedente) / 1e6);
          }
          precedente = ora;
          cpuPrecedente = cpu;
        });
        // The thread sleeps between events as in the program's own loop (processEvents with a time
        // limit ignores WaitForMoreEvents and would spin); the 5 ms ticks wake it. During the send
        // the window thread's own work is measured too: the longest single event handled.
        app.misura = true;
        const auto inizio = Orologio::now();
        battito.start();
        tick.start();
        w->CommLoadAll->click();
        const auto fine = inizio + std::chrono::duration<double>(filo * 2 + 10);
        while (strumento.byte.load() < attesi && Orologio::now() < fine) app.processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 durataInvioMs = battito.elapsed();
        const qint64 massimoInvio = massimo;
        const std::int64_t cpuDelMassimoInvio = cpuDelMassimo, cpuMassimoInvio = cpuMassimo;
        app.misura = false;
        // Anything extra the transport still delivers shows too.
        const auto coda = Orologio::now() + std::chrono::milliseconds(200);
        while (Orologio::now() < coda) app.processEvents(QEventLoop::WaitForMoreEvents);
        // The same timer with the window idle as long again: what the machine itself adds.
        massimo = 0;
        precedente = -1;
        battito.restart();
        while (battito.elapsed() < durataInvioMs) app.processEvents(QEventLoop::WaitForMoreEvents);
        tick.stop();
        const qint64 massimoRiposo = massimo;

        const std::size_t ricevuti = strumento.byte.load(std::memory_order_acquire);
        const std::string arrivati(strumento.dati.begin(), strumento.dati.begin() + static_cast<long>(ricevuti));
        const std::string inviati = registro.Inviati();
        const double durata =
            static_cast<double>(strumento.ultimo.load() -
                                std::chrono::duration_cast<std::chrono::nanoseconds>(inizio.time_since_epoch()).count()) /
            1e9;
        std::printf("Load All over JACK at the wire's pace: %zu of %zu bytes in %.3f s; the wire takes %.3f s: %.4f x "
                    "(goal <= 1.05 x)\n",
                    ricevuti, attesi, durata, filo, durata / filo);
        std::printf("largest gap between 5 ms ticks on the window's thread during the send: %lld ms (goal <= 16 ms); "
                    "with the window idle for as long (%.1f s) after it: %lld ms\n",
                    static_cast<long long>(massimoInvio), static_cast<double>(durataInvioMs) / 1e3,
                    static_cast<long long>(massimoRiposo));
        std::printf("the window's thread ran %.2f ms of that largest gap; the most it ran between two ticks: %.2f ms "
                    "(the rest of a gap the thread was not running: woken late or preempted)\n",
                    static_cast<double>(cpuDelMassimoInvio) / 1e6, static_cast<double>(cpuMassimoInvio) / 1e6);
        std::printf("longest single event handled on the window's thread during the send: %.2f ms of its CPU time\n",
                    static_cast<double>(app.lavoroMassimo) / 1e6);
        std::printf("longest event on the program's own (named) timers and widgets: %.2f ms of its CPU time\n",
                    static_cast<double>(app.lavoroNominato) / 1e6);
        // Every byte handed to the transport reached the instrument, in order, and nothing else.
        std::size_t diversi = 0;
        while (diversi < inviati.size() && diversi < arrivati.size() && inviati[diversi] == arrivati[diversi]) ++diversi;
        const bool uguali = !strumento.troppi.load() && inviati == arrivati;
        if (uguali)
          std::printf("every one of the %zu bytes sent reached the JACK client, in order\n", inviati.size());
        else
          std::printf("FAILED: the JACK client received %zu bytes%s, the program sent %zu; they differ from byte %zu:\n"
                      "  sent     %s\n  received %s\n",
                      arrivati.size(), strumento.troppi.load() ? " (and more it could not keep)" : "", inviati.size(),
                      diversi, Esadecimali(inviati, diversi).c_str(), Esadecimali(arrivati, diversi).c_str());
        const bool caricaAll = inviati.size() == attesi && inviati.rfind("\xF0\x42\x30\x3C\x64", 0) == 0;
        if (!caricaAll)
          std::printf("FAILED: the program sent %zu bytes (%s...), not the %zu of a Load All starting with the "
                      "arrangement dump\n",
                      inviati.size(), Esadecimali(inviati, 0).c_str(), attesi);
        esito = uguali && caricaAll ? 0 : 1;
        // The exit waits for nothing now; the port closes.
        main.close();
      }
    }
  }
  server.Ferma();
  std::filesystem::remove_all(dir);
  return esito;
}
