/*
 * Builds NomiStrumento's fixed name tables from literal lists: five program banks of 64 names, 16
 * drum kits and 80 styles. Each name is cut or blank-padded to kLunNome characters. A bank or the
 * kit list becomes one string of names laid end to end, so name k sits at offset k times kLunNome,
 * while each style stays its own padded string. The static_asserts check the list sizes at compile
 * time, so a name added or removed breaks the build instead of shifting every later entry.
 */
#include "shell/NomiStrumento.h"

#include <cstddef>
#include <iterator>

namespace vuded {

namespace {

const char* const kBancoA[] = {
    "Piano", "BritePiano", "HammerPno", "HonkeyTonk", "New Tines", "Digi Piano",
    "Harpsicord", "Clav", "Celesta", "Glocken", "Music Box", "Vibes",
    "Marimba", "Xylophon", "Tubular", "Santur", "Full Organ", "Perc Organ",
    "BX-3 Organ", "ChurchPipe", "Positive", "Musette", "Harmonica", "Tango",
    "ClassicGtr", "A.Guitar", "JazzGuitar", "Clean Gtr", "MuteGuitar", "Over Drive",
    "DistGuitar", "RockMonics", "Jazz Bass", "Deep Bass", "Pick Bass", "Fretless",
    "SlapBass 1", "SlapBass 2", "SynthBass1", "SynthBass2", "Violin", "Viola",
    "Cello", "ContraBass", "TremoloStr", "Pizzicato", "Harp", "Timpani",
    "Marcato", "SlowString", "Analog", "PadString", "PadChoir", "Doo Voice",
    "Voices", "Orch Hit", "Trumpet", "Trombone", "Tuba", "Muted Trpt",
    "FrenchHorn", "Brass", "SynBrass 1", "SynBrass 2",
};
// Becomes ProgramNames[1]; only its position in the list locates a name, so the order must be
// kept.
const char* const kBancoB[] = {
    "SopranoSax", "Alto Sax", "Tenor Sax", "Bari Sax", "Sweet Oboe", "EnglishHrn",
    "BasoonOboe", "Clarinet", "Piccolo", "Flute", "Recorder", "Pan Flute",
    "Bottle", "Shakuhachi", "Whistle", "Ocarina", "SquareWave", "Saw Wave",
    "SynCaliope", "Syn Chiff", "Charang", "AirChorus", "Rezzo4ths", "Bass&Lead",
    "Fantasia", "Warm Pad", "Poly Pad", "Ghost Pad", "BowedGlass", "Metal Pad",
    "Halo Pad", "Sweep", "Ice Rain", "SoundTrack", "Crystal", "Atmosphere",
    "Brightness", "Goblin", "Echo Drop", "Star Theme", "Sitar", "Banjo",
    "Shamisen", "Koto", "Kalimba", "Scotland", "Fiddle", "Shanai",
    "Metal Bell", "Agogo", "SteelDrums", "Woodblock", "Taiko", "Tom",
    "Synth Tom", "Rev Cymbal", "Fret Noise", "NoiseChiff", "Seashore", "Birds",
    "Telephone", "Helicopter", "Stadium!!", "GunShot",
};
// Becomes ProgramNames[2], 64 names like every bank.
const char* const kBancoC[] = {
    "MIDI Piano", "Pad Piano", "Fresh Air", "Piano&Str", "Hard Tines", "DigiPiano2",
    "Whirly", "HousePiano", "60's Organ", "Gospel Org", "HamNCheese", "Perc&Rotor",
    "Akordeon 1", "Akordeon 2", "Hackbrett", "Mando Trem", "L&R A.Gtrs", "ElectricAc",
    "PedalSteel", "Harmonics", "HollowBody", "PickedMute", "Funky Gtr", "Clean Funk",
    "Strummers", "E. Guitar", "L&R E.Gtrs", "Dirty Funk", "DirtyMutes", "DistoMutes",
    "StereoDist", "PowerChord", "WoodBass", "DiscoBass", "Funk Bass", "PickBass 2",
    "Bass/Mute", "Gtr/Bass", "SlapBass 3", "Deep Slap", "StringOct", "Analog Pad",
    "i3 Strings", "AirVoxDb1", "Airways", "The Voices", "BellPad", "SynPad",
    "FluteClar", "Clarn Ens", "PerkySaxes", "Mute Ens.", "BriteBones", "Trumpets!!",
    "Tromb Ens", "Brass Band", "Euro Bass", "House Bass", "Rap Bass", "TubaShort",
    "SynBrass 3", "Comp Thing", "Lead Stab", "Metal Clav",
};
// Becomes ProgramNames[3].
const char* const kBancoD[] = {
    "Piano 8'", "BigBandPno", "SalsaPiano", "Rock Piano", "MIDI Pno2", "MIDI Pno3",
    "FM E.Piano", "Express EP", "Warm EP", "New Tine2", "Maxi Tine", "LylerPiano",
    "Syn Piano", "RussePiano", "EP&Strings", "Cembalo&St", "SmallPipe1", "SmallPipe2",
    "SmallPipe3", "SmallPipe4", "Big Pipe1", "Big Pipe2", "Big Pipe3", "Big Pipe4",
    "JazzOrgan1", "JazzOrgan2", "JazzPerc.", "NoisyOrgan", "Tone Wheel", "Soft Organ",
    "Jim Organ", "Hot Keys", "Toots Fan", "Musette 2", "Musette 3", "Tango Acc",
    "Last Tango", "Fisa 8'", "Trmpt&Acc", "Horn & Acc", "SopranoSx2", "Alto Sax2",
    "Tenor Sax2", "BaritonSx2", "Silver Flt", "SoloClari.", "Pan Flute2", "Whistle2",
    "Big Brass", "Bright Trp", "BrightTrmb", "Mute&Reed", "Miles Trp", "FlugeHorn",
    "Obert Tuba", "GP Brass", "SoloViolin", "ChamberEns", "Solo Str.", "BigStrings",
    "Arco Str.", "Octave Str", "Ana Str 1", "Ana Str 2",
};
// Becomes ProgramNames[4], the last bank in the vector.
const char* const kBancoE[] = {
    "Ooooooooze", "Glassglide", "Choir L+R", "Doolally", "Eternavox", "7th Voice",
    "DigitalAir", "AirlyHorns", "New Banjo", "Hackbrett2", "Zither", "F.Gtr&Str",
    "Mandrn&Str", "Nylon Gtr", "i2 Strings", "Dark Pick", "Warm Funk", "Knop Gtr",
    "Shadows", "Rock Gtr1", "Rock Gtr2", "E.Gtr&Str", "HawaiiGtr1", "HawaiiGtr2",
    "JungleBass", "HouseBass2", "FatSynBass", "Dr.Bass", "SquareBs X", "Sub Bass1",
    "Sub Bass2", "Organ Bass", "PropheZia", "PowerSynth", "Stab Pad", "PhaseSynth",
    "Obiwan", "Mono Lead", "RaveVox", "Analogist", "PnoPad/Vox", "Poppin'Pad",
    "Pan Pad", "GP Pad", "AnalogPad2", "Liquid Pad", "WS+Padding", "Lylesircs",
    "Vibes 2", "VibeMallet", "Ice Bell", "MIDI Bell", "Magic Bell", "PrettyBell",
    "Bell Synth", "Log Drum", "Magic03R/W", "Neutron", "FallinRain", "InTheTrees",
    "Spectrum", "BellShower", "Space Wing", "Sunrise",
};
// Becomes DrumKitNames, 160 bytes. "Dance Kit" and "Orch Kit" each appear twice and keep both
// places, since names are placed by position alone.
const char* const kDrumKit[] = {
    "GM Kit", "Power Kit", "Analog Kit", "Jazz Kit", "Brush Kit", "Perc Kit1",
    "Dance Kit", "Orch Kit", "Dance Kit", "Orch Kit", "Funky Kit", "House Kit",
    "Rave Kit", "GP Kit", "Latin Kit", "Perc Kit2",
};
// StyleNames slot i holds entry i here, padded; "Techno" is the last, at index 79.
const char* const kStili[] = {
    "Open Rock", "Pop Rock", "Hard Rock", "RockShuffl", "Half Time", "Lite Rock",
    "60's Dance", "60's Rock", "New Jack", "Dance Pop", "House", "Rap",
    "70's Disco", "R&B Shuffl", "R & B", "Reggae", "Big Band", "Slow Swing",
    "Blues", "Mid Shuffl", "Pop Shuffl", "Motown", "6/8 Oldies", "Country",
    "4/4 Ballad", "Pop Ballad", "Slow Shuff", "RockBallad", "8 Beat 1", "8 Beat 2",
    "16 Beat 1", "16 Beat 2", "Bossa Nova", "Samba", "Salsa", "Mambo",
    "Fusion", "Latin", "Pop Samba", "Beguine", "Waltz", "Slow Waltz",
    "2/4 March", "Polka", "Cha Cha", "Tango", "Broadway", "Dixieland",
    "User 1", "User 2", "User 3", "User 4", "", "",
    "", "", "8 Beat 3", "6/8 Pop", "NewBaroque", "16 Beat 3",
    "Lite Bossa", "Meneaito", "Gipsy", "Merengue", "Cumbia", "Calypso",
    "Med Swing", "6/8 Swing", "SwingShufl", "LatinBBand", "Foxtrot", "HullyGully",
    "Paso Doble", "Quick Step", "PartyPolka", "Rhumba", "Trad Waltz", "Jazz Waltz",
    "MdnCountry", "Techno",
};

// A bank with 63 or 65 names fails to compile, rather than moving every later name to another
// offset.
static_assert(std::size(kBancoA) == 64 && std::size(kBancoB) == 64 && std::size(kBancoC) == 64 &&
              std::size(kBancoD) == 64 && std::size(kBancoE) == 64);
// The same check for the kits and the styles; the loop below reads kStili by the index of each
// StyleNames slot.
static_assert(std::size(kDrumKit) == 16 && std::size(kStili) == 80);

// A name cut or padded with blanks to 10 characters.
std::string Nome10(const char* s) {
  // Always kLunNome characters whatever the source length: "Over Drive" stays as it is, "Piano"
  // gains five blanks, and a longer name would be cut.
  std::string n(s);
  n.resize(kLunNome, ' ');
  return n;
}

// One string of N fixed-width names, where N comes from the array type, so the length is N times
// 10: 640 bytes for a bank and 160 for the kits.
template <std::size_t N>
std::string Tabella(const char* const (&nomi)[N]) {
  std::string t;
  // Reserved once, since the final length is known in advance.
  t.reserve(N * kLunNome);
  for (const char* n : nomi) t += Nome10(n);
  return t;
}

}  // namespace

// Every table is built fresh on each call and returned by value.
NomiStrumento CostruisciNomiStrumento() {
  NomiStrumento t;
  t.ProgramNames = {Tabella(kBancoA), Tabella(kBancoB), Tabella(kBancoC), Tabella(kBancoD),
                    Tabella(kBancoE)};
  t.DrumKitNames = Tabella(kDrumKit);
  // Unlike the banks, each style slot holds one padded name rather than a slice of a joined
  // string.
  for (std::size_t i = 0; i < t.StyleNames.size(); ++i) t.StyleNames[i] = Nome10(kStili[i]);
  return t;
}

}  // namespace vuded
