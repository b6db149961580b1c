#pragma once
// A fake MIDI transport for tests. The port owns its backend, so what the fake sees and the
// results it gives live in a RegistroMidi that the test keeps (shared_ptr). The sender thread
// calls Invia and FineMessaggio, so every access goes through the registry's mutex.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/midi/MidiBackend.h"

namespace vuded {

struct RegistroMidi {
  std::mutex mu;
  std::vector<std::string> chiamate;                // calls in order (not FineMessaggio)
  std::vector<std::pair<std::string, bool>> pezzi;  // bytes of each accepted Invia, sysex flag
  std::vector<std::string> messaggi;                // the bytes of each finished message
  std::string inCorso;                              // accepted bytes of the message under way
  std::map<std::string, int> esiti;                 // result per call name (default 0)
  int numUscite = 1;
  bool cadenzato = false;

  int Chiama(const std::string& nome) {
    std::lock_guard<std::mutex> g(mu);
    chiamate.push_back(nome);
    auto it = esiti.find(nome);
    return it == esiti.end() ? kMidiOk : it->second;
  }
  std::vector<std::string> Chiamate() {
    std::lock_guard<std::mutex> g(mu);
    return chiamate;
  }
  void Azzera() {
    std::lock_guard<std::mutex> g(mu);
    chiamate.clear();
  }
  // Every accepted byte, in order.
  std::string Byte() {
    std::lock_guard<std::mutex> g(mu);
    std::string s;
    for (const auto& p : pezzi) s += p.first;
    return s;
  }
  std::vector<std::pair<std::string, bool>> Pezzi() {
    std::lock_guard<std::mutex> g(mu);
    return pezzi;
  }
  std::vector<std::string> Messaggi() {
    std::lock_guard<std::mutex> g(mu);
    return messaggi;
  }
};

class BackendFinto : public MidiBackend {
 public:
  explicit BackendFinto(std::shared_ptr<RegistroMidi> r) : r_(std::move(r)) {}
  int NumUscite() override {
    r_->Chiama("NumUscite");
    return r_->numUscite;
  }
  int ApriUscita() override { return r_->Chiama("ApriUscita"); }
  int ChiudiUscita() override { return r_->Chiama("ChiudiUscita"); }
  int CapsIngresso() override { return r_->Chiama("CapsIngresso"); }
  int ApriIngresso() override { return r_->Chiama("ApriIngresso"); }
  int ChiudiIngresso() override { return r_->Chiama("ChiudiIngresso"); }
  int ThruOn() override { return r_->Chiama("ThruOn"); }
  int ThruOff() override { return r_->Chiama("ThruOff"); }
  int AvviaIngresso() override { return r_->Chiama("AvviaIngresso"); }
  int FermaIngresso() override { return r_->Chiama("FermaIngresso"); }
  int Invia(const std::uint8_t* d, std::size_t n, bool sysex) override {
    const int e = r_->Chiama("Invia");
    if (e != kMidiOk) return e;
    std::lock_guard<std::mutex> g(r_->mu);
    std::string b(reinterpret_cast<const char*>(d), n);
    r_->inCorso += b;
    r_->pezzi.emplace_back(std::move(b), sysex);
    return kMidiOk;
  }
  int FineMessaggio() override {
    std::lock_guard<std::mutex> g(r_->mu);
    r_->messaggi.push_back(std::move(r_->inCorso));
    r_->inCorso.clear();
    return kMidiOk;
  }
  bool Cadenzato() const override { return r_->cadenzato; }
  // The transport reports a late cycle (a JACK xrun), as from its own thread.
  void Xrun() { SegnalaXrun(); }

 private:
  std::shared_ptr<RegistroMidi> r_;
};

}  // namespace vuded
