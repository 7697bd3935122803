#pragma once
// The program's state that lives for the whole run, and its one reset. Every place that keeps
// such state (program-wide values, the one instance of a class, an installed environment, a
// cache) registers here how it returns to the state of a program that has set nothing; the
// registration is made where the state is made, so a program holds exactly the resets of the
// state it uses, from every layer. ProgrammzustandZuruecksetzen runs them all: tests start each
// test from it. The two templates below hold such objects and register their resets; a place of
// another shape (a record defined in a source file, a cache behind a lock) registers its own.
#include <functional>
#include <memory>
#include <type_traits>

namespace Programmzustand {

// Registers how one place returns to its fresh state. Called once per place, when the place is
// made; the resets run in the reverse order of registration.
void Anmelden(std::function<void()> zuruecksetzen);

// The one object of type T for the whole run, made at first use. The reset gives it a fresh
// T{} in the same place when T can be assigned (references to it stay good), else makes it anew.
// The type names the place: a place whose type others could use too gets a struct of its own.
template <class T>
T& Einzeln()
{
    static std::unique_ptr<T> objekt = [] {
        Anmelden([] {
            if constexpr (std::is_move_assignable_v<T>)
                *objekt = T{};
            else
                objekt = std::make_unique<T>();
        });
        return std::make_unique<T>();
    }();
    return *objekt;
}

} // namespace Programmzustand

// Every registered place back to its fresh state.
void ProgrammzustandZuruecksetzen();

// A class whose one object can be replaced: code asks T::Aktuell(), the program or a test installs
// a derived object with T::Setzen, and until then (or after Setzen(nullptr) or a reset) a fresh T
// serves, the default with no windows. Used as a base: class X : public Installierbar<X>.
template <class T>
class Installierbar {
public:
    static T& Aktuell() { return *installiert(); }
    // Installs an object; nullptr returns to a fresh default.
    static void Setzen(std::shared_ptr<T> neu) { installiert() = neu ? std::move(neu) : std::make_shared<T>(); }

private:
    static std::shared_ptr<T>& installiert()
    {
        static std::shared_ptr<T> objekt = [] {
            Programmzustand::Anmelden([] { objekt = std::make_shared<T>(); });
            return std::make_shared<T>();
        }();
        return objekt;
    }
};
