#pragma once
// What the program knows of the instrument on the wire and of the MIDI monitor's logging.
namespace vuded {

struct StatoStrumento {
  int GlobalChannel = 0;    // the instrument's global MIDI channel 0..15 (in every sysex header)
  int ModoStrumento = 0;    // mode last set: 0 ARR PLAY, 1 SONG PLAY, 2 GLOBAL
  bool LogMonitor = false;  // the monitor logs (set when opened from the View menu)
  bool LogNote = false;     // notes are logged too
};

}  // namespace vuded
