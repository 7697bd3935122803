#pragma once
// Holds a flag at a value for the lifetime of a scope and gives it back its previous value
// however the scope ends (an exception included), so that a failing step never leaves a flag
// such as "a position is being inserted" or "the panel is being filled" set.

namespace platform {

class FlaggeSolange {
public:
    explicit FlaggeSolange(bool& flagge, bool wert = true) : flagge_(flagge), alt_(flagge) { flagge_ = wert; }
    ~FlaggeSolange() { flagge_ = alt_; }
    FlaggeSolange(const FlaggeSolange&) = delete;
    FlaggeSolange& operator=(const FlaggeSolange&) = delete;

private:
    bool& flagge_;
    bool alt_;
};

} // namespace platform
