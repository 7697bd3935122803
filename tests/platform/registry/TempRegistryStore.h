#pragma once
// Points the registry store at a fresh folder for as long as the object lives, by setting
// XDG_CONFIG_HOME; the old setting comes back afterwards.
#include "support/TestSupport.h"

#include <cstdlib>
#include <optional>
#include <string>

class TempRegistryStore {
public:
    TempRegistryStore()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    }
    ~TempRegistryStore()
    {
        if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }
    TempRegistryStore(const TempRegistryStore&) = delete;
    TempRegistryStore& operator=(const TempRegistryStore&) = delete;

    const testsupport::TempDir& dir() const { return dir_; }

private:
    testsupport::TempDir dir_;
    std::optional<std::string> saved_;
};
