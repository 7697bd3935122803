#pragma once
// Small helpers shared by the tests: temporary folders and the fixture folder.
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// How much wider the time and memory bounds of the speed tests are in this build: a sanitized
// debug build runs several times slower and keeps freed memory in quarantine, and a build without
// optimisation runs several times slower too.
#if defined(TALV_SANITIZED) || !defined(NDEBUG)
inline constexpr int Grenzfaktor = 8;
#else
inline constexpr int Grenzfaktor = 1;
#endif

// How long a display test waits for a condition (a window shown, a timer fired, a frame drawn)
// before it fails, in ms: far beyond what it takes on a busy machine, so only a hang reaches it.
inline constexpr int Wartefrist = 10'000 * Grenzfaktor;
// How long a test waits for a tool it runs on a print (pdftotext, pdfimages, pdftoppm), in ms:
// a busy machine may keep such a tool from the processor for many seconds, so this bound only
// catches a tool that hangs; whether it did its work is told by its exit status and output.
inline constexpr int Werkzeugfrist = 30 * Wartefrist;

// A fresh folder below the system's temporary folder, removed when the object ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The folder as text ending in "/", as the program keeps its folders.
    std::string str() const { return path_.string() + "/"; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
private:
    std::filesystem::path path_;
};

// The running test's own folder for the pictures and files it keeps to be looked at, made on first
// use: removed when the test passes (kept with TALV_ABLAGE_BEHALTEN=1, to look at the pictures),
// kept and named in the output when it fails. Two test runs on one machine never meet there. ablage("x.png") is a file in it, ablagePfad() the same as a path.
std::filesystem::path ablagePfad(const std::string& name = "");
QString ablage(const std::string& name);
// Called when a test ends (TestMain.h does): removes the folder of a test that passed.
void ablageSchliessen(bool fehlgeschlagen);

// True in a death test's child: the test program started anew to run one statement, which runs
// the program's start and the test up to that statement and ends with _exit. A folder it makes
// there (a TempDir) is never removed, so the child makes none of its own.
bool todestestKind();

// The source tree (for data/ and tests/fixtures).
std::filesystem::path sourcePath(const std::string& relative = "");

// The program folder this build lays out (its runtime/ folder, or TALV_RUNTIME_DIR), whichever
// build folder it is. A test that needs it asserts that it is there: a missing folder is a
// broken build, never a reason to skip.
std::filesystem::path programmOrdner(const std::string& relative = "");

// tests/fixtures in the source tree.
std::filesystem::path fixturePath(const std::string& relative = "");

// Writes bytes to a file, creating its folder.
void writeFile(const std::filesystem::path& file, const std::string& bytes);
// Reads a whole file as bytes ("" when missing).
std::string readFile(const std::filesystem::path& file);

// The folders and files this process watches: the watches the kernel lists for its inotify handles.
int inotifyWachen();

// Runs f with the file rights of an ordinary user, so that file permissions bind even when the
// tests run as root (as they do in CI): the folders are handed to that user, and f runs with
// that user's file-system identity on this thread. Without root f simply runs.
void alsGewoehnlicherBenutzer(const std::vector<std::filesystem::path>& ordner, const std::function<void()>& f);

// Symbolic links planted at the given names, each pointing at one file (holding inhalt) in a
// folder outside, as someone would plant them to make a save write there. A sound writer leaves that
// file as it was (unberuehrt) and puts a plain file in place of a link at its target.
class Linkfalle {
public:
    explicit Linkfalle(const std::vector<std::filesystem::path>& namen, std::string inhalt = "geheim");
    bool unberuehrt() const;
    const std::filesystem::path& opfer() const { return opfer_; }

private:
    TempDir draussen_;
    std::filesystem::path opfer_;
    std::string inhalt_;
};

// The permission bits of a file (not of what a link at its name points to).
std::filesystem::perms rechte(const std::filesystem::path& file);

// A named pipe (made with the system's mkfifo) in a folder of its own, removed with the object.
// Nobody writes to it: a reader that opens it as a file waits in open() for good.
class Fifo {
public:
    explicit Fifo(const std::string& name = "pipe");
    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }

private:
    TempDir ordner_;
    std::filesystem::path path_;
};

// Makes a Unix domain socket file at path (bound, then closed: the file stays until removed).
void socketDatei(const std::filesystem::path& path);

// Runs f and gives it frist seconds. True when it returned in time. Otherwise the pipes are
// opened for writing and closed again until f has returned, which frees a reader waiting in
// open() or read(), so a test of a reader that hangs fails instead of hanging. f runs on the
// calling thread (windows may be driven in it).
bool endetRechtzeitig(const std::function<void()>& f, const std::vector<std::filesystem::path>& pipes,
                      int frist = 10 * Grenzfaktor);

} // namespace testsupport
