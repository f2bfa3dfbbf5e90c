#pragma once

// The cue's tone player, built as a library of its own, hirei-cue, that the program
// opens after its first paint: Qt Multimedia and what it loads (the sound server's
// libraries, the codecs, Qt Network) then stay off the path to that paint.
class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Returns at once; the tone plays on while the caller goes on.
    virtual void play() = 0;
};

// The library's one entry point, by this name: a player on the default audio output,
// with its tone loaded, or nullptr where the desktop has no audio output at all.
using NewCuePlayer = CuePlayer* (*)();
inline constexpr char NewCuePlayerSymbol[] = "hireiNewCuePlayer";
