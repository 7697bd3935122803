#include "templates/Vorlagenloeschung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/Prozesskennung.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TryStep.h"
#include "templates/Angebotszuordnung.h"
#include "templates/Serialisierung.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <set>

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Vorlagenloeschung {
namespace {

namespace fs = std::filesystem;

const std::string Marke = ".wird-geloescht";
// The note in a put-aside folder that names the program whose delete it is; never a template's
// name (those end in ".wiv").
const std::string Notiz = ".loeschendes-Programm";

std::string uebersetze(const char* text) { return Funktionen::Uebersetze(text); }

std::error_code letzterFehler() { return {errno, std::generic_category()}; }

bool istVorlagendatei(const std::string& name) { return Stringoperationen::MitEndung(name, ".wiv") == name; }

// "X" of ".X.wird-geloescht" and ".X.wird-geloescht-7"; nothing for any other name.
std::optional<std::string> ohneMarke(const std::string& name)
{
    std::size_t ende = name.size();
    const std::size_t strich = name.find_last_of('-');
    if (strich != std::string::npos && strich + 1 < name.size() &&
        name.find_first_not_of("0123456789", strich + 1) == std::string::npos)
        ende = strich;
    if (name.empty() || name[0] != '.' || ende < Marke.size() + 2 ||
        name.compare(ende - Marke.size(), Marke.size(), Marke) != 0)
        return std::nullopt;
    return name.substr(1, ende - Marke.size() - 1);
}

// Renames von to nach where nothing lies at nach: never over a file that took the name. A file
// system that cannot say so in the rename itself is asked first.
std::error_code umbenennenOhneErsetzen(const fs::path& von, const fs::path& nach)
{
    if (::renameat2(AT_FDCWD, von.c_str(), AT_FDCWD, nach.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return letzterFehler();
    std::error_code ec;
    if (fs::symlink_status(nach, ec).type() != fs::file_type::not_found)
        return ec ? ec : std::make_error_code(std::errc::file_exists);
    fs::rename(von, nach, ec);
    return ec;
}

// The hidden folder of a template put aside goes once it is empty; one that is not stays.
void versteckEntfernen(const fs::path& versteck) { ::rmdir(versteck.c_str()); }

bool frei(const fs::path& pfad)
{
    std::error_code ec;
    return fs::symlink_status(pfad, ec).type() == fs::file_type::not_found;
}

bool istDatei(const fs::path& pfad)
{
    std::error_code ec;
    return fs::symlink_status(pfad, ec).type() == fs::file_type::regular;
}

// Whether the notes' locks fail as on a share without its lock service (tests make it so).
struct Dateisperren {
    bool Fehlen = false;
};

// Locks the whole note fd: the deleting program holds it for writing, a start asks for reading.
// 0, or -1 with the reason in errno.
int sperren(int fd, short art)
{
    if (Programmzustand::Einzeln<Dateisperren>().Fehlen) {
        errno = ENOLCK;
        return -1;
    }
    struct flock sperre {};
    sperre.l_type = art;
    sperre.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &sperre);
}

// A file system that keeps no locks (a share without its lock service) says so.
bool keineSperren(int fehler) { return fehler == EINVAL || fehler == ENOLCK || fehler == EOPNOTSUPP; }

// Whether the open note fd is the file at pfad: a note unlinked meanwhile belongs to a folder
// that has gone, and one made since to another delete.
bool dieselbeDatei(int fd, const fs::path& pfad)
{
    struct stat offen {}, dort {};
    return ::fstat(fd, &offen) == 0 && ::lstat(pfad.c_str(), &dort) == 0 && offen.st_dev == dort.st_dev &&
           offen.st_ino == dort.st_ino;
}

// Writes the note naming this program into the fresh folder ordner and keeps it locked (fd).
// Where the file system keeps no locks the note alone tells whether this program runs.
std::error_code notizSchreiben(const fs::path& ordner, int& fd)
{
    fd = ::open((ordner / Notiz).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return letzterFehler();
    if (sperren(fd, F_WRLCK) != 0 && !keineSperren(errno)) return letzterFehler();
    const std::string text = platform::prozesskennung() + "\n" + platform::prozessNamensraum() + "\n";
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return errno ? letzterFehler() : std::make_error_code(std::errc::io_error);
    return {};
}

// Moves the prepared folder neu to the first free put-aside name beside the template name.
std::optional<fs::path> unterFreiemNamen(const fs::path& neu, const fs::path& ordner, const std::string& name,
                                         std::error_code& fehler)
{
    for (int n = 0; n < Versuche; ++n) {
        const fs::path versteck = ordner / Beiseiteordner(name, n);
        fehler = umbenennenOhneErsetzen(neu, versteck);
        if (!fehler) return versteck;
        // Anything but a name taken (a folder that allows no change, say) refuses at once.
        if (fehler != std::errc::file_exists && fehler != std::errc::directory_not_empty &&
            fehler != std::errc::not_a_directory)
            return std::nullopt;
    }
    fehler = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

// A preview goes with its template, to platz; where a file has taken that place meanwhile, that
// file is the preview of the template of that name, and this one (a picture the program makes of
// its template) goes rather than stand beside a template it does not show.
void vorschauHin(const fs::path& vorschau, const fs::path& platz)
{
    if (!umbenennenOhneErsetzen(vorschau, platz)) return;
    std::error_code egal;
    if (istDatei(vorschau)) fs::remove(vorschau, egal);
}

// The preview of the template vorlage in the put-aside folder; empty where none lies there.
fs::path vorschauIm(const fs::path& vorlage)
{
    const fs::path vorschau = Serialisierung::VorhandeneVorschau(vorlage.string());
    return istDatei(vorschau) ? vorschau : fs::path();
}

// A put-aside template: where it lies, where it belongs and its preview beside it in its folder
// (empty where none lies there); Vermerkt where its folder names the program that made it.
struct Fund {
    fs::path Datei, Ziel, Vorschau;
    bool Vermerkt = false;
};

// A put-aside folder of ordner as the walk finds it: the put-aside folder itself and where its
// templates belong.
struct Versteck {
    fs::path Ordner, Ziel;
};

// Every folder the browser shows below vorlagen (a folder that is a link read like any other, each
// once by where it lies, so a link back up ends; hidden ones left out), and in each what a delete
// put aside: folders (never a link), and hidden template files of the earlier release.
void sammeln(const fs::path& vorlagen, std::vector<Versteck>& verstecke, std::vector<Fund>& lose)
{
    std::set<fs::path> gelesen;
    std::vector<fs::path> offen{vorlagen};
    while (!offen.empty()) {
        const fs::path hier = std::move(offen.back());
        offen.pop_back();
        std::error_code ec;
        const fs::path wo = fs::canonical(hier, ec);
        if (ec || !gelesen.insert(wo).second) continue;
        for (fs::directory_iterator i(hier, ec), ende; !ec && i != ende; i.increment(ec)) {
            std::error_code egal;
            const std::string name = i->path().filename().string();
            if (!name.starts_with('.')) {
                if (i->is_directory(egal)) offen.push_back(i->path());
                continue;
            }
            const std::optional<std::string> vorlage = ohneMarke(name);
            if (!vorlage) continue;
            const fs::file_type art = i->symlink_status(egal).type();
            if (art == fs::file_type::directory) verstecke.push_back({i->path(), hier});
            else if (art == fs::file_type::regular && istVorlagendatei(*vorlage))
                lose.push_back({i->path(), hier / *vorlage, {}, false});
        }
    }
}

// The note of a put-aside folder, opened and locked for reading while the start works there.
class Notizsperre {
public:
    // Ungewiss: the file system keeps no locks and the note names a program that may still run.
    enum class Stand { Keine, Beendet, Laeuft, Ungewiss };
    explicit Notizsperre(const fs::path& versteck) : pfad_(versteck / Notiz) { stand_ = pruefen(); }
    ~Notizsperre()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Notizsperre(const Notizsperre&) = delete;
    Notizsperre& operator=(const Notizsperre&) = delete;
    Stand stand() const { return stand_; }
    // The program the note names, as its note has it (read where the file system keeps no locks).
    const std::string& kennung() const { return kennung_; }
    // The folder is still the one of the ended program: another start has not finished it
    // meanwhile, nor has a delete made a new one under its name.
    bool nochDerselbe() const { return stand_ != Stand::Beendet || dieselbeDatei(fd_, pfad_); }
    // The folder is done: its note goes (the folder goes after it where it is empty).
    void aufgeben()
    {
        if (stand_ == Stand::Beendet && nochDerselbe()) ::unlink(pfad_.c_str());
    }

private:
    // Whether the program the note names may still run: where the file system keeps locks, its
    // lock says so, however it ended; elsewhere the note is asked. A note that cannot be read may
    // be a running program's: its folder is left alone.
    Stand pruefen()
    {
        fd_ = ::open(pfad_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) return errno == ENOENT ? Stand::Keine : Stand::Laeuft;
        if (sperren(fd_, F_RDLCK) == 0) return dieselbeDatei(fd_, pfad_) ? Stand::Beendet : Stand::Laeuft;
        if (!keineSperren(errno)) return Stand::Laeuft;
        std::ifstream ein(pfad_);
        std::string namensraum;
        if (!std::getline(ein, kennung_) || !std::getline(ein, namensraum)) return Stand::Laeuft;
        return platform::prozessMagLaufen(kennung_, namensraum) ? Stand::Ungewiss : Stand::Beendet;
    }

    fs::path pfad_;
    std::string kennung_;
    int fd_ = -1;
    Stand stand_ = Stand::Laeuft;
};

// The templates in the put-aside folder v, each with its preview there.
std::vector<Fund> funde(const Versteck& v, bool vermerkt)
{
    std::vector<Fund> gefunden;
    std::error_code ec;
    for (fs::directory_iterator i(v.Ordner, ec), ende; !ec && i != ende; i.increment(ec)) {
        std::error_code egal;
        const fs::path datei = i->path();
        if (i->symlink_status(egal).type() == fs::file_type::regular && istVorlagendatei(datei.filename().string()))
            gefunden.push_back({datei, v.Ziel / datei.filename(), vorschauIm(datei), vermerkt});
    }
    return gefunden;
}

// A preview left in the folder v without its template (a program ended after the template went
// back, before its preview did) goes back beside it.
void verwaisteVorschauen(const Versteck& v)
{
    std::vector<fs::path> vorschauen;
    std::error_code ec;
    for (fs::directory_iterator i(v.Ordner, ec), ende; !ec && i != ende; i.increment(ec)) {
        std::error_code egal;
        const fs::path datei = i->path();
        if (i->symlink_status(egal).type() == fs::file_type::regular && datei.filename().string() != Notiz &&
            Stringoperationen::MitEndung(datei.filename().string(), ".aco") == datei.filename().string() &&
            frei(platform::resolvePath(fs::path(datei).replace_extension(".wiv").string())))
            vorschauen.push_back(datei);
    }
    for (const fs::path& vorschau : vorschauen) vorschauHin(vorschau, v.Ziel / vorschau.filename());
}

enum class Angebot { Da, Weg, Unbekannt };

// Whether the order database still holds the offer the put-aside template opens with. Only a
// header that names an offer, and a database that answers, tell that it is gone.
Angebot angebotVon(const fs::path& datei)
{
    const auto kopf = Serialisierung::VorlagenKopfLesen(datei.string());
    if (!kopf || kopf->ID_Angebot.value_or(0) <= 0) return Angebot::Unbekannt;
    Angebot angebot = Angebot::Unbekannt;
    TryStep::run([&] {
        const std::string daten = Serialisierung::VorlagenDateiLesen(datei.string());
        angebot = Angebotszuordnung::OeffnetMit(*kopf->ID_Angebot, daten) > 0 ? Angebot::Da : Angebot::Weg;
    });
    return angebot;
}

// The delete is finished: the preview goes, then the template. A template of the earlier release
// left its preview beside its name: that goes where no file has taken the template's name
// meanwhile (the preview of that name is then the other file's). A template that is not there
// any more says no_such_file_or_directory.
std::error_code loeschenBeenden(const Fund& f)
{
    const bool nameFrei = frei(f.Ziel);
    std::error_code ec, egal;
    if (!f.Vorschau.empty()) fs::remove(f.Vorschau, egal);
    if (!fs::remove(f.Datei, ec)) return ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory);
    if (f.Vermerkt || !f.Vorschau.empty() || !nameFrei) return {};
    const std::string vorschau = Serialisierung::VorhandeneVorschau(f.Ziel.string());
    if (istDatei(vorschau)) fs::remove(vorschau, egal);
    return {};
}

// Back beside the file that took its name: "<Name> (wiederhergestellt).wiv", then "… 2)" …, the
// name shortened so that the new one fits. The new name, or nothing with the reason in fehler.
std::optional<fs::path> nebenDieAndere(const Fund& f, std::error_code& fehler)
{
    const std::string stamm = platform::shortenedName(Stringoperationen::OhneDateiendung(f.Ziel.filename().string()));
    for (int n = 1; n < Versuche; ++n) {
        const std::string zusatz = uebersetze("wiederhergestellt") + (n > 1 ? " " + std::to_string(n) : "");
        const fs::path neu = f.Ziel.parent_path() / (stamm + " (" + zusatz + ").wiv");
        fehler = umbenennenOhneErsetzen(f.Datei, neu);
        if (!fehler) return neu;
        if (fehler != std::errc::file_exists) return std::nullopt;
    }
    return std::nullopt;
}

// The delete of a template whose offer is gone is finished; any other template is back, under its
// name where that is free, its preview with it. Each is noted in r by its path below vorlagen. A
// template that another start, running beside this one, has taken meanwhile is that start's to
// tell; nothing is done where nochDerselbe says its folder is no longer the ended program's.
void zurueckholen(const Fund& f, const fs::path& vorlagen, const std::function<bool()>& nochDerselbe,
                  Rueckholung& r)
{
    const std::string name = f.Ziel.lexically_relative(vorlagen).generic_string();
    const Angebot angebot = angebotVon(f.Datei);
    if (!nochDerselbe()) return;
    std::error_code ec;
    if (angebot == Angebot::Weg) {
        ec = loeschenBeenden(f);
        if (!ec) {
            r.Geloescht.push_back(name);
            return;
        }
    } else {
        ec = umbenennenOhneErsetzen(f.Datei, f.Ziel);
        if (!ec) {
            if (!f.Vorschau.empty()) vorschauHin(f.Vorschau, f.Ziel.parent_path() / f.Vorschau.filename());
            r.Zurueck.push_back(name);
            return;
        }
        const auto neu = ec == std::errc::file_exists ? nebenDieAndere(f, ec) : std::nullopt;
        if (neu) {
            if (!f.Vorschau.empty()) vorschauHin(f.Vorschau, Serialisierung::VorschauPfad(neu->string()));
            r.UnterNeuemNamen.push_back({name, neu->lexically_relative(vorlagen).generic_string()});
            return;
        }
    }
    if (frei(f.Datei)) return;
    r.NichtZurueck.push_back({name, f.Datei.string(), platform::errorText(ec)});
}

// The templates of the put-aside folder v, whose note names a program that may still run where no
// lock can tell: named, so that none stays aside without a word.
void ungewissNennen(const Versteck& v, const fs::path& vorlagen, const std::string& kennung, Rueckholung& r)
{
    const auto prozess = platform::prozessangaben(kennung);
    for (const Fund& f : funde(v, true))
        r.Ungewiss.push_back({f.Ziel.lexically_relative(vorlagen).generic_string(),
                              v.Ordner.lexically_relative(vorlagen).generic_string(),
                              prozess ? prozess->Rechner : std::string(), prozess ? prozess->Nummer : 0,
                              prozess ? prozess->Ort : platform::Rechnerort::Anderer});
}

// A put-aside folder: left alone while the program that made it may run; else its templates are
// back or deleted, and the folder goes once it is empty.
void versteckAufloesen(const Versteck& v, const fs::path& vorlagen, Rueckholung& r)
{
    Notizsperre notiz(v.Ordner);
    if (notiz.stand() == Notizsperre::Stand::Ungewiss) return ungewissNennen(v, vorlagen, notiz.kennung(), r);
    if (notiz.stand() == Notizsperre::Stand::Laeuft) return;
    const auto nochDerselbe = [&notiz] { return notiz.nochDerselbe(); };
    for (const Fund& f : funde(v, notiz.stand() == Notizsperre::Stand::Beendet)) zurueckholen(f, vorlagen, nochDerselbe, r);
    if (!notiz.nochDerselbe()) return;
    verwaisteVorschauen(v);
    notiz.aufgeben();
    versteckEntfernen(v.Ordner);
}

// "\"A\", \"B\"": the names in quotes.
std::string liste(const std::vector<std::string>& namen)
{
    std::string text;
    for (const std::string& n : namen) text += (text.empty() ? "\"" : ", \"") + n + "\"";
    return text;
}

// Which computer the program of a note runs on, in the user's words: where it has this computer's
// name, whether it is this one or another one of that name.
std::string rechnerText(const Rueckholung::Ungewisse& u)
{
    const std::string name = "\"" + u.Rechner + "\"";
    switch (u.Ort) {
    case platform::Rechnerort::Dieser: return uebersetze("auf diesem Rechner") + " (" + name + ")";
    case platform::Rechnerort::AndererGleichenNamens:
        return uebersetze("auf einem anderen Rechner, der ebenfalls") + " " + name + " " + uebersetze("heißt");
    case platform::Rechnerort::GleichenNamensAndererStart:
        return uebersetze("auf einem anderen Rechner, der ebenfalls") + " " + name + " " +
               uebersetze("heißt, oder auf diesem vor einem Neustart");
    case platform::Rechnerort::Anderer: break;
    }
    return uebersetze("auf dem Rechner") + " " + name;
}

// What is told of a template left aside by a program that may still run.
std::string ungewissText(const Rueckholung::Ungewisse& u)
{
    const std::string programm = u.Prozess > 0 ? uebersetze("Das Programm, das sie löscht (Prozess") + " " +
                                                     std::to_string(u.Prozess) + " " + rechnerText(u) + "),"
                                               : uebersetze("Das Programm, das sie löscht,");
    return uebersetze("Noch beiseite:") + " \"" + u.Name + "\" " + uebersetze("liegt im versteckten Ordner") + " \"" +
           u.Ordner + "\". " + programm + " " +
           uebersetze("läuft vielleicht noch: Der Ordner erlaubt keine Dateisperre, die das sicher sagt. Läuft es nicht "
                      "mehr, löschen Sie in diesem Ordner die Datei") +
           " \"" + Notiz + "\"; " +
           uebersetze("der nächste Start holt die Vorlage dann mit ihrem Angebot zurück oder beendet ihr Löschen, "
                      "wenn ihr Angebot schon gelöscht ist.");
}

// "3 liegen", "1 liegt": a count with its verb in number.
std::string anzahl(std::size_t n, const char* einzahl, const char* mehrzahl)
{
    return std::to_string(n) + " " + uebersetze(n == 1 ? einzahl : mehrzahl);
}

// The message's first paragraph where it names more than one template: how many each kind of
// line below names, so that a list too long for the screen (which shows this paragraph above the
// whole text) is summed up.
std::string zusammenfassung(const Rueckholung& r)
{
    const std::size_t alle =
        r.Ungewiss.size() + r.NichtZurueck.size() + r.Zurueck.size() + r.UnterNeuemNamen.size() + r.Geloescht.size();
    if (alle < 2) return {};
    std::vector<std::string> teile;
    if (const auto n = r.Ungewiss.size() + r.NichtZurueck.size())
        teile.push_back(anzahl(n, "liegt noch beiseite", "liegen noch beiseite"));
    if (const auto n = r.Zurueck.size() + r.UnterNeuemNamen.size())
        teile.push_back(anzahl(n, "ist wieder da", "sind wieder da"));
    if (const auto n = r.Geloescht.size()) teile.push_back(anzahl(n, "ist gelöscht", "sind gelöscht"));
    std::string text = uebersetze("Vorlagen, die beim Löschen beiseitegelegt wurden:");
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const std::string davor = i == 0 ? " " : i + 1 == teile.size() ? " " + uebersetze("und") + " " : ", ";
        text += davor + teile[i];
    }
    text += ". ";
    text += r.Ungewiss.empty() && r.NichtZurueck.empty()
                ? uebersetze("Die Zeilen darunter nennen jede.")
                : uebersetze("Die Zeilen darunter nennen jede und sagen, was Sie tun können, um sie wiederzubekommen.");
    return text;
}

} // namespace

void DateisperrenFehlen(bool fehlen) { Programmzustand::Einzeln<Dateisperren>().Fehlen = fehlen; }

std::string Beiseiteordner(const std::string& dateiname, int versuch)
{
    return "." + platform::shortenedName(dateiname) + Marke + (versuch > 0 ? "-" + std::to_string(versuch) : "");
}

Beiseite& Beiseite::operator=(Beiseite&& andere) noexcept
{
    if (this == &andere) return *this;
    if (notiz_ >= 0) ::close(notiz_);
    Datei = std::move(andere.Datei);
    Vorschau = std::move(andere.Vorschau);
    notiz_ = std::exchange(andere.notiz_, -1);
    geraet_ = andere.geraet_;
    knoten_ = andere.knoten_;
    andere.Datei.clear();
    andere.Vorschau.clear();
    return *this;
}

Beiseite::~Beiseite()
{
    if (notiz_ >= 0) ::close(notiz_);
}

bool Beiseite::NochDa() const
{
    struct stat st {};
    return ::lstat(Datei.c_str(), &st) == 0 && st.st_dev == geraet_ && st.st_ino == knoten_;
}

void Beiseite::ordnerAufgeben()
{
    const fs::path versteck = Datei.parent_path();
    ::unlink((versteck / Notiz).c_str());
    versteckEntfernen(versteck);
    if (notiz_ >= 0) ::close(notiz_);
    notiz_ = -1;
}

// The folder is made under a temporary name with the note in it and only then given its
// put-aside name, so that no start ever finds this program's folder without its note.
std::optional<Beiseite> Beiseitelegen(const fs::path& pfad, std::error_code& fehler)
{
    const fs::path ordner = pfad.has_parent_path() ? pfad.parent_path() : fs::path(".");
    const std::string name = pfad.filename().string();
    Beiseite b;
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) {
        fehler = letzterFehler();
        return std::nullopt;
    }
    b.geraet_ = st.st_dev;
    b.knoten_ = st.st_ino;
    const fs::path neu = platform::temporaryPath(pfad);
    if (::mkdir(neu.c_str(), 0777) != 0) {
        fehler = letzterFehler();
        return std::nullopt;
    }
    fehler = notizSchreiben(neu, b.notiz_);
    const std::optional<fs::path> versteck = fehler ? std::nullopt : unterFreiemNamen(neu, ordner, name, fehler);
    if (!versteck) {
        ::unlink((neu / Notiz).c_str());
        versteckEntfernen(neu);
        return std::nullopt;
    }
    b.Datei = *versteck / name;
    if (::rename(pfad.c_str(), b.Datei.c_str()) != 0) {
        fehler = letzterFehler();
        b.ordnerAufgeben();
        return std::nullopt;
    }
    // The preview after its template: wherever this is ended, the preview lies with the template
    // or beside its name.
    const fs::path vorschau = Serialisierung::VorhandeneVorschau(pfad.string());
    if (istDatei(vorschau)) {
        b.Vorschau = *versteck / vorschau.filename();
        if (::rename(vorschau.c_str(), b.Vorschau.c_str()) != 0) {
            fehler = letzterFehler();
            b.Vorschau.clear();
            Zuruecklegen(b, pfad);
            return std::nullopt;
        }
    }
    fehler.clear();
    return b;
}

// The template first, then its preview: ended between, the start finds the preview alone and
// brings it after.
bool Zuruecklegen(Beiseite& b, const fs::path& pfad)
{
    const std::error_code ec = umbenennenOhneErsetzen(b.Datei, pfad);
    // A template that stays aside keeps its preview; one taken away meanwhile leaves it nothing
    // to wait for.
    if (ec && !frei(b.Datei)) return false;
    if (!b.Vorschau.empty()) vorschauHin(b.Vorschau, pfad.parent_path() / b.Vorschau.filename());
    b.ordnerAufgeben();
    return !ec;
}

// The preview first, then the template: ended between, the start finds the template alone and
// finishes the delete.
std::error_code Entfernen(Beiseite& b)
{
    std::error_code ec, egal;
    if (!b.Vorschau.empty()) fs::remove(b.Vorschau, egal);
    if (!fs::remove(b.Datei, ec) && !ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
    b.ordnerAufgeben();
    return ec;
}

Rueckholung Aufraeumen()
{
    Rueckholung r;
    if (TALVDeklarationen::ProgrammPfad.empty()) return r;
    const fs::path vorlagen = platform::resolvePath(TALVDeklarationen::ProgrammPfad + uebersetze("Vorlagen"));
    std::vector<Versteck> verstecke;
    std::vector<Fund> lose;
    sammeln(vorlagen, verstecke, lose);
    for (const Fund& f : lose) zurueckholen(f, vorlagen, [] { return true; }, r);
    for (const Versteck& v : verstecke) versteckAufloesen(v, vorlagen, r);
    // Named in the order of their names, not of the walk.
    const auto nachName = [](const auto& a, const auto& b) { return a.Name < b.Name; };
    std::sort(r.Zurueck.begin(), r.Zurueck.end());
    std::sort(r.UnterNeuemNamen.begin(), r.UnterNeuemNamen.end(), nachName);
    std::sort(r.Geloescht.begin(), r.Geloescht.end());
    std::sort(r.NichtZurueck.begin(), r.NichtZurueck.end(), nachName);
    std::sort(r.Ungewiss.begin(), r.Ungewiss.end(), nachName);
    return r;
}

std::string Meldungstext(const Rueckholung& r)
{
    if (r.Leer()) return {};
    std::string text = zusammenfassung(r);
    for (const auto& u : r.Ungewiss) text += (text.empty() ? "" : "\n") + ungewissText(u);
    if (r.Zurueck.empty() && r.UnterNeuemNamen.empty() && r.Geloescht.empty() && r.NichtZurueck.empty()) return text;
    text += (text.empty() ? "" : "\n") + uebersetze("Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig, weil das Programm "
                                  "dabei beendet wurde.");
    if (!r.Zurueck.empty())
        text += "\n" + uebersetze("Wieder da, mit ihrem Angebot:") + " " + liste(r.Zurueck) + ".";
    for (const auto& u : r.UnterNeuemNamen)
        text += "\n" + uebersetze("Wieder da, mit ihrem Angebot, aber unter neuem Namen, weil eine andere Datei ihren "
                                  "Namen trägt:") + " \"" + u.Name + "\" " + uebersetze("heißt jetzt") + " \"" +
                u.NeuerName + "\".";
    if (!r.Geloescht.empty())
        text += "\n" + uebersetze("Gelöscht, weil ihr Angebot schon gelöscht war:") + " " + liste(r.Geloescht) + ".";
    for (const auto& g : r.NichtZurueck)
        text += "\n" + uebersetze("Nicht zurückgeholt:") + " \"" + g.Name + "\". " + g.Grund + " " +
                uebersetze("Sie liegt noch als") + " \"" + g.Ort + "\"; " +
                uebersetze("verschieben Sie sie mit einem Dateimanager zurück, wenn Sie sie brauchen.");
    return text;
}

void BeimStart()
{
    const Rueckholung r = Aufraeumen();
    if (r.Leer()) return;
    Meldung::Zeigen(Meldungstext(r), uebersetze("Vorlagen"),
                    r.NichtZurueck.empty() && r.Ungewiss.empty() ? Meldung::Art::Information : Meldung::Art::Warnung);
}

} // namespace Vorlagenloeschung
