#pragma once
// What every takeover test needs around it: the registry in a temporary configuration folder and
// the messages recorded instead of shown. Both are put back when the object ends.
#include "core/Meldung.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <string>
#include <vector>

class DatenuebernahmeUmgebung {
public:
    DatenuebernahmeUmgebung()
    {
        if (const char* alt = std::getenv("XDG_CONFIG_HOME")) altesXdg_ = alt;
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        alterHandler_ = Meldung::SetzeHandler([this](const std::string& text, const std::string&, Meldung::Art art) {
            meldungen.push_back(text);
            arten.push_back(art);
        });
    }

    ~DatenuebernahmeUmgebung()
    {
        Meldung::SetzeHandler(alterHandler_);
        if (altesXdg_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", altesXdg_.c_str(), 1);
    }

    DatenuebernahmeUmgebung(const DatenuebernahmeUmgebung&) = delete;
    DatenuebernahmeUmgebung& operator=(const DatenuebernahmeUmgebung&) = delete;

    testsupport::TempDir config;
    std::vector<std::string> meldungen;
    std::vector<Meldung::Art> arten;

private:
    std::string altesXdg_;
    Meldung::Handler alterHandler_;
};
