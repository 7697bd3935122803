#pragma once
// The commands of the main window's menus and toolbar. The menu tree (HauptMenue) only knows this
// interface; the main window implements it, so each command has one handler whatever runs it.
class HauptfensterBefehle {
public:
    virtual ~HauptfensterBefehle() = default;

    // --- Datei -----------------------------------------------------------------------------
    virtual void Neu() = 0;
    virtual void Oeffnen() = 0;
    virtual void Speichern() = 0;
    virtual void SpeichernUnter() = 0;
    virtual void Beenden() = 0;
};
