#include "core/midi/MidiPort.h"
