// The program's file dialogs driven as a user drives them: names typed into the name field (with
// Enter or the dialog's button), "Zurück", and a kept dialog lent again after the folder it last
// showed became unreadable or was deleted.
#include "platform/reportview/Dateidialog.h"

#include "platform/common/Programmzustand.h"
#include "support/Druckdialog.h"
#include "support/GetippteNamen.h"
#include "support/Kindprozess.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::reportview::Dateidialog;
namespace fs = std::filesystem;

namespace {

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

QFileSystemModel& modell(QFileDialog& d) { return *d.findChild<QFileSystemModel*>(); }

// The dialog's list of files: the list or the details, as the dialog was last left.
QAbstractItemView* liste(QFileDialog& d) {
  auto* details = d.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
  return d.viewMode() == QFileDialog::Detail ? details : d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
}

// The folder the dialog's list shows, as the user sees it.
QString gezeigterOrdner(QFileDialog& d) { return modell(d).filePath(liste(d)->rootIndex()); }

// The names the dialog's list shows.
QStringList gezeigteNamen(QFileDialog& d) {
  QStringList namen;
  QAbstractItemView* l = liste(d);
  for (int i = 0; i < l->model()->rowCount(l->rootIndex()); ++i)
    namen << l->model()->index(i, 0, l->rootIndex()).data().toString();
  return namen;
}

// The line below the list that says a folder asked for is gone; empty while it is hidden.
QString hinweis(QFileDialog& d) {
  auto* zeile = d.findChild<QLabel*>(QStringLiteral("talvOrdnerHinweis"));
  return zeile && zeile->isVisible() ? zeile->text() : QString();
}

// Every read of a folder while it lives: the opens and listings the kernel reports for it (which
// it reports whoever may read it, root too), and the folder model's listings and roots there.
class Lesewache {
public:
  explicit Lesewache(const fs::path& ordner)
      : m_ordner(q(ordner)), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd >= 0)
      ::inotify_add_watch(m_fd, ordner.c_str(), IN_OPEN | IN_ACCESS | IN_ONLYDIR);
    struct stat st {};
    if (::stat(ordner.c_str(), &st) == 0)
      m_inode = st.st_ino;
  }
  ~Lesewache() {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  Lesewache(const Lesewache&) = delete;
  Lesewache& operator=(const Lesewache&) = delete;

  // Follows what the dialog's model does in the folder.
  void modellBeobachten(QFileDialog& d) {
    QObject::connect(&modell(d), &QFileSystemModel::directoryLoaded, &d, [this](const QString& o) { merken("gelistet", o); });
    QObject::connect(&modell(d), &QFileSystemModel::rootPathChanged, &d, [this](const QString& o) { merken("gezeigt", o); });
  }
  // Whether this process (another inotify handle than the guard's own) watches the folder now.
  void wachenPruefen() {
    std::error_code fehler;
    for (const auto& e : fs::directory_iterator("/proc/self/fdinfo", fehler)) {
      if (e.path().filename() == std::to_string(m_fd))
        continue;
      std::ifstream info(e.path());
      for (std::string zeile; std::getline(info, zeile);)
        if (zeile.rfind("inotify wd:", 0) == 0 && zeile.find(" ino:" + QString::number(m_inode, 16).toStdString() + " ") != std::string::npos)
          lesungen << "beobachtet";
    }
  }
  // What was read there, the kernel's reports included.
  QStringList gelesen() {
    alignas(inotify_event) char puffer[4096];
    while (m_fd >= 0 && ::read(m_fd, puffer, sizeof puffer) > 0)
      lesungen << "geöffnet oder gelesen";
    return lesungen;
  }

  QStringList lesungen;

private:
  void merken(const char* was, const QString& ordner) {
    if (QDir::cleanPath(ordner) == m_ordner)
      lesungen << was;
  }
  QString m_ordner;
  int m_fd;
  ino_t m_inode = 0;
};

// Every name the dialog's list showed while it lives: the names below the list's folder at each
// paint of the list.
class GemalteNamen : public QObject {
public:
  explicit GemalteNamen(QFileDialog& d) : m_dialog(d) {
    for (const char* name : {"listView", "treeView"})
      d.findChild<QAbstractItemView*>(QString::fromLatin1(name))->viewport()->installEventFilter(this);
  }
  QStringList namen;

private:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (const QString& name : gezeigteNamen(m_dialog))
        if (!namen.contains(name))
          namen << name;
    return false;
  }
  QFileDialog& m_dialog;
};

// Clicks the dialog's accept button ("Speichern", "Öffnen").
void annehmenKlicken(QFileDialog& d) {
  auto* knoepfe = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  for (QAbstractButton* k : knoepfe->buttons())
    if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole)
      return k->click();
  ADD_FAILURE() << "no accept button";
}

// The name typed into the dialog's name field and taken with Enter (a second Enter where the first
// only closed the name's completion) or with the accept button.
void nameGeben(QFileDialog& d, const QString& name, bool mitEnter) {
  auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(feld);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&d, testsupport::Wartefrist)); // keys go to the window that has the focus
  testsupport::eintippen(feld, name);
  if (!mitEnter)
    return annehmenKlicken(d);
  const bool liste = feld->completer() && feld->completer()->popup()->isVisible();
  QTest::keyClick(liste ? static_cast<QWidget*>(feld->completer()->popup()) : feld, Qt::Key_Return);
  if (liste && d.isVisible())
    QTest::keyClick(feld, Qt::Key_Return);
}

// The lent dialog shown until its list shows name and its folder is listed to the end, after the
// user did zuerst there; then closed.
void zeigenBis(const Dateidialog& d, const QString& name, const std::function<void(QFileDialog&)>& zuerst = {}) {
  QStringList gelistet;
  const QMetaObject::Connection verbindung =
      QObject::connect(&modell(*d), &QFileSystemModel::directoryLoaded, [&](const QString& ordner) { gelistet << ordner; });
  testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
    if (zuerst)
      zuerst(dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gezeigteNamen(dialog).contains(name) && gelistet.contains(gezeigterOrdner(dialog)); },
                                testsupport::Wartefrist));
    dialog.reject();
  });
  d->exec();
  QObject::disconnect(verbindung);
}

// What Qt remembers of its file dialogs when a kept dialog is first made: in this run, the folder
// where a dialog of its own was left; after a restart, what its settings file holds from the last
// end (that folder, its places and its history).
const char* const Gedaechtnisse[] = {"imLauf", "nachNeustart"};
// The kept dialogs: one named, and the one the windows share, given by its holder.
const char* const Dialogarten[] = {"benannt", "geteilt"};

// The shared dialog's holder, as the windows' one.
QFileDialog* geteilterDialog(const std::function<QFileDialog*()>& machen) {
  static QPointer<QFileDialog> dialog;
  if (!dialog)
    dialog = machen();
  return dialog;
}

// The test files' paths in Qt's settings file.
QString url(const fs::path& p) { return QUrl::fromLocalFile(q(p)).toString(); }

// Of the folders pfade, those in ordner, by name.
QString namenIn(const QStringList& pfade, const fs::path& ordner) {
  QStringList namen;
  for (const QString& pfad : pfade)
    if (const fs::path p(pfad.toStdString()); p.parent_path() == ordner)
      namen << QString::fromStdString(p.filename().string());
  return namen.join(' ');
}

// The child of the test below: its kept dialog (art "gedaechtnis/dialogart") made and shown for the
// first time in a run whose Qt remembers the folder Frueher (and, after a restart, the place Ort and
// the history Verlauf), asked for the folder Neu. Says on its output which folder it showed, what
// was read in Frueher, which of those places and history it took, and whether Qt's settings file
// was written when the dialog ended with the program's state.
[[noreturn]] void ersteAnzeigeImKind(const std::string& art) {
  testsupport::TempDir ordner;
  const fs::path neu = ordner / "Neu", frueher = ordner / "Frueher", ort = ordner / "Ort", verlauf = ordner / "Verlauf";
  for (const fs::path& o : {neu, frueher, ort, verlauf})
    testsupport::writeFile(o / "Datei.txt", "x");
  const QString einstellungen = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
  if (art.starts_with("imLauf")) {
    QFileDialog qt; // Qt's own, left in Frueher
    qt.setOption(QFileDialog::DontUseNativeDialog);
    qt.setDirectory(q(frueher));
  } else {
    testsupport::writeFile(einstellungen.toStdString(), ("[FileDialog]\nlastVisited=" + url(frueher) + "\nshortcuts=file:, " + url(ort) +
                                                          "\nhistory=" + url(verlauf) + "\nsidebarWidth=100\nviewMode=Detail\n")
                                                             .toStdString());
  }
  const auto vorher = testsupport::qtDialogeinstellungen();
  const std::string bytesVorher = testsupport::readFile(einstellungen.toStdString());
  Lesewache wache(frueher);
  QWidget fenster;
  fenster.show();
  QString gezeigt, orte, gemerkt;
  {
    const Dateidialog d = art.ends_with("geteilt") ? Dateidialog(&geteilterDialog, &fenster, q(neu))
                                                   : Dateidialog(QStringLiteral("ErsteAnzeige"), &fenster, q(neu));
    wache.modellBeobachten(*d);
    zeigenBis(d, "Datei.txt", [&](QFileDialog& dialog) {
      gezeigt = namenIn({gezeigterOrdner(dialog)}, ordner.path());
      QStringList plaetze;
      for (const QUrl& platz : dialog.sidebarUrls())
        plaetze << platz.toLocalFile();
      orte = namenIn(plaetze, ordner.path());
      gemerkt = namenIn(dialog.history(), ordner.path());
    });
    wache.wachenPruefen();
  }
  delete geteilterDialog([] { return nullptr; });
  ProgrammzustandZuruecksetzen(); // the kept dialogs end as at the program's end
  const bool geschrieben = testsupport::qtDialogeinstellungen() != vorher || testsupport::readFile(einstellungen.toStdString()) != bytesVorher;
  std::printf("ergebnis: gezeigt %s; in Frueher %s; Orte %s; Verlauf %s; Qt-Einstellungen %s\n", qPrintable(gezeigt),
              qPrintable(wache.gelesen().join(", ")), qPrintable(orte), qPrintable(gemerkt), geschrieben ? "geschrieben" : "unberührt");
  std::fflush(stdout);
  std::exit(0);
}

} // namespace

// A kept dialog made for the first time in a run is made in the folder its caller names and reads
// no other before it shows: not the folder Qt remembers for its file dialogs (where one was last
// left in this run, or the one its settings file names after a restart, which a share gone slow
// would hold the window for), neither listed, opened, made the model's root nor watched; Qt's
// places and history from its settings file are not taken, and its settings are not written when
// the dialog ends. Each in a run of its own (Qt's memory of this run cannot be cleared).
TEST(Dateidialog, MadeForTheFirstTimeItReadsOnlyTheFolderItsCallerNames) {
  if (const char* art = std::getenv(testsupport::KindVariable))
    ersteAnzeigeImKind(art);
  for (const char* gedaechtnis : Gedaechtnisse)
    for (const char* dialogart : Dialogarten) {
      const std::string art = std::string(gedaechtnis) + "/" + dialogart;
      SCOPED_TRACE(art);
      testsupport::TempDir tmp;
      testsupport::Kind kind = testsupport::kindStarten(art, tmp.path());
      ASSERT_GT(kind.pid, 0);
      const std::string ergebnis = testsupport::zeileDesKindes(kind, "ergebnis: ");
      EXPECT_TRUE(testsupport::endeteMit(testsupport::endeDesKindes(kind.pid), 0));
      testsupport::beenden(kind);
      EXPECT_EQ(ergebnis, "ergebnis: gezeigt Neu; in Frueher ; Orte ; Verlauf Neu; Qt-Einstellungen unberührt");
    }
}

// The dialog lent again reads only the folder its caller asks for: the folder it last showed, made
// unreadable meanwhile (chmod 000; as root that stops no read, so every open and listing of it is
// watched too), is neither listed, made the model's root, opened nor watched, whether the name is
// taken with Enter or with "Speichern"; the dialog is modal to the window it is lent to.
TEST(Dateidialog, LentAgainItReadsOnlyTheFolderAskedForNotTheOneItLastShowed) {
  for (const bool mitEnter : {true, false}) {
    SCOPED_TRACE(mitEnter ? "Enter" : "Speichern");
    testsupport::TempDir ordner;
    const fs::path alt = ordner / "Alt", neu = ordner / "Neu";
    testsupport::writeFile(alt / "Alt.txt", "x");
    testsupport::writeFile(neu / "Neu.txt", "x");
    QWidget fenster;
    fenster.show();
    const QString name = QStringLiteral("Leihe-%1").arg(mitEnter);
    {
      // Shown in Alt, where paths into other folders were typed: the name's completion listed
      // those too (the folders the dialog forgets at the next loan are gone through in no order,
      // Alt seldom first).
      const Dateidialog d(name, &fenster);
      d.ordnerZeigen(q(alt));
      zeigenBis(d, "Alt.txt", [&](QFileDialog& dialog) {
        for (int i = 1; i <= 8; ++i) {
          const std::string nebenan = "Nebenan" + std::to_string(i);
          testsupport::writeFile(ordner / nebenan / "x.txt", "x");
          QStringList gelistet;
          const auto verbindung = QObject::connect(&modell(dialog), &QFileSystemModel::directoryLoaded,
                                                   [&](const QString& o) { gelistet << QDir::cleanPath(o); });
          testsupport::eintippen(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QString::fromStdString("../" + nebenan + "/"));
          EXPECT_TRUE(QTest::qWaitFor([&] { return gelistet.contains(q(ordner / nebenan)); }, testsupport::Wartefrist));
          QObject::disconnect(verbindung);
        }
      });
    }
    Lesewache wache(alt);
    fs::permissions(alt, fs::perms::none);
    QString gewaehlt;
    QWidget* elternfenster = nullptr;
    {
      const Dateidialog d(name, &fenster);
      wache.modellBeobachten(*d);
      d->setAcceptMode(QFileDialog::AcceptSave);
      d.ordnerZeigen(q(neu));
      testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
        elternfenster = dialog.parentWidget();
        EXPECT_TRUE(QTest::qWaitFor([&] { return gezeigteNamen(dialog).contains("Neu.txt"); }, testsupport::Wartefrist));
        wache.wachenPruefen();
        nameGeben(dialog, "Angebot", mitEnter);
      });
      if (d->exec() == QDialog::Accepted)
        gewaehlt = d.gewaehlteDatei();
    }
    fs::permissions(alt, fs::perms::owner_all);
    EXPECT_EQ(gewaehlt.toStdString(), (neu / "Angebot").string());
    EXPECT_EQ(elternfenster, &fenster);
    EXPECT_EQ(wache.gelesen().join(", ").toStdString(), "");
  }
}

// Lent again after the folder it last showed was deleted, the dialog does not list that folder's
// files (not in one picture of its list), however it comes there: asked for it, asked for no
// folder (it would show the last one), or "Zurück" into it. It shows the folder above, which is
// there, as it is now, and says in a line below the list that the folder is gone.
TEST(Dateidialog, LentAgainAfterItsFolderWasDeletedItShowsTheFolderAboveAndSaysSo) {
  enum Weg { Verlangt, KeinOrdner, Zurueck };
  for (const Weg weg : {Verlangt, KeinOrdner, Zurueck}) {
    SCOPED_TRACE(weg);
    testsupport::TempDir ordner;
    const fs::path oben = ordner / "Kunden", geloescht = oben / "Meyer", anders = ordner / "Anders";
    testsupport::writeFile(geloescht / "Angebot Meyer.pdf", "x");
    testsupport::writeFile(geloescht / "Zeichnung Meyer.pdf", "x");
    testsupport::writeFile(oben / "Angebot Schulz.pdf", "x");
    testsupport::writeFile(anders / "Anders.pdf", "x");
    QWidget fenster;
    fenster.show();
    const QString name = QStringLiteral("Geloescht-%1").arg(weg);
    {
      // Shown in the folder above, then the user types the folder's name and Enter: it enters it.
      const Dateidialog d(name, &fenster);
      d.ordnerZeigen(q(oben));
      zeigenBis(d, "Angebot Meyer.pdf", [](QFileDialog& dialog) { nameGeben(dialog, "Meyer", true); });
    }
    fs::remove_all(geloescht);
    QString gezeigt, text;
    QStringList namen;
    {
      const Dateidialog d(name, &fenster);
      const GemalteNamen gemalt(*d);
      if (weg == Verlangt)
        d.ordnerZeigen(q(geloescht));
      else if (weg == Zurueck)
        d.ordnerZeigen(q(anders));
      testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
        if (weg == Zurueck) {
          EXPECT_EQ(gezeigterOrdner(dialog).toStdString(), anders.string());
          dialog.findChild<QAbstractButton*>(QStringLiteral("backButton"))->click();
        }
        // Shown anew: the folder deleted is gone from the list too.
        (void)QTest::qWaitFor([&] { return gezeigterOrdner(dialog) == q(oben) && gezeigteNamen(dialog) == QStringList{"Angebot Schulz.pdf"}; },
                              testsupport::Wartefrist);
        gezeigt = gezeigterOrdner(dialog);
        namen = gezeigteNamen(dialog);
        text = hinweis(dialog);
        dialog.reject();
      });
      d->exec();
      EXPECT_FALSE(gemalt.namen.contains("Angebot Meyer.pdf")) << gemalt.namen.join(", ").toStdString();
    }
    EXPECT_EQ(gezeigt.toStdString(), oben.string());
    EXPECT_EQ(namen.join(", ").toStdString(), "Angebot Schulz.pdf");
    EXPECT_EQ(text.toStdString(), QStringLiteral("Den Ordner „%1“ gibt es nicht mehr. Gezeigt wird „%2“; bitte dort oder in einem anderen Ordner wählen.")
                                      .arg(q(geloescht), q(oben))
                                      .toStdString());
  }
}

// A folder that can be read but not entered (its files cannot be looked at) is not shown as an
// empty one: asked for it, by a dialog made now or lent again, the dialog shows the folder above it
// and says so below the list, as for a folder that is gone.
TEST(Dateidialog, AFolderThatCannotBeEnteredShowsTheFolderAboveAndSaysSo) {
  testsupport::TempDir ordner;
  const fs::path oben = ordner / "Kunden", gesperrt = oben / "Meyer";
  testsupport::writeFile(gesperrt / "Angebot Meyer.pdf", "x");
  testsupport::writeFile(oben / "Angebot Schulz.pdf", "x");
  fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  QWidget fenster;
  fenster.show();
  QStringList gesehen;
  testsupport::alsGewoehnlicherBenutzer({ordner.path()}, [&] {
    for (const char* mal : {"made now", "lent again"}) {
      SCOPED_TRACE(mal);
      const Dateidialog d(QStringLiteral("Gesperrt"), &fenster, q(gesperrt));
      testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
        (void)QTest::qWaitFor([&] { return gezeigteNamen(dialog).contains("Angebot Schulz.pdf"); }, testsupport::Wartefrist);
        QStringList namen = gezeigteNamen(dialog);
        namen.sort();
        gesehen << gezeigterOrdner(dialog) + " | " + namen.join(", ") + " | " + hinweis(dialog);
        dialog.reject();
      });
      d->exec();
    }
  });
  fs::permissions(gesperrt, fs::perms::owner_all);
  const QString erwartet = q(oben) + " | Angebot Schulz.pdf, Meyer | " +
                           QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden. Gezeigt wird „%2“; bitte dort oder in einem anderen Ordner wählen.")
                               .arg(q(gesperrt), q(oben));
  EXPECT_EQ(gesehen.join('\n').toStdString(), (erwartet + '\n' + erwartet).toStdString());
}

// A name with quotes typed into a dialog that opens a file is the name typed: a file that is
// there (in the dialog's folder, below it, from "~"), with Enter or "Öffnen", never the file the
// part between the quotes names; one that is not there is refused in German and the dialog stays;
// a folder of that name is entered, the dialog staying open there, never taken for the file.
TEST(Dateidialog, AnOpenDialogTakesAQuotedNameAsTyped) {
  testsupport::TempDir ordner, heim;
  for (const fs::path& datei : {ordner / "Gasthof \"Zur Post\".bmp", ordner / "Zur Post.bmp", ordner / "Unter/Gasthof \"Zur Post\".bmp",
                                heim / "Gasthof \"Zur Post\".bmp", ordner / "Kunde \"Meyer\"/Plan.bmp", ordner / "Meyer/Plan.bmp"})
    testsupport::writeFile(datei, "x");
  const QByteArray heimVorher = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(heim.path().string()));
  const struct {
    const char* getippt;
    bool mitEnter;
    QString datei;    // empty: none taken
    QString betreten; // a folder the dialog stays open in; empty: refused with a message
  } faelle[] = {
      {"Gasthof \"Zur Post\".bmp", true, q(ordner / "Gasthof \"Zur Post\".bmp"), {}},
      {"Gasthof \"Zur Post\".bmp", false, q(ordner / "Gasthof \"Zur Post\".bmp"), {}},
      {"Unter/Gasthof \"Zur Post\".bmp", true, q(ordner / "Unter/Gasthof \"Zur Post\".bmp"), {}},
      {"~/Gasthof \"Zur Post\".bmp", false, q(heim / "Gasthof \"Zur Post\".bmp"), {}},
      {"Gasthof \"Zur Linde\".bmp", true, {}, {}},
      {"Kunde \"Meyer\"", true, {}, q(ordner / "Kunde \"Meyer\"")},
      {"Kunde \"Meyer\"", false, {}, q(ordner / "Kunde \"Meyer\"")},
  };
  QWidget fenster;
  fenster.show();
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::string(fall.getippt) + (fall.mitEnter ? ", Enter" : ", Öffnen"));
    QString meldung, gewaehlt, gezeigt, name;
    bool bliebOffen = false;
    const Dateidialog d(QStringLiteral("Oeffnen"), &fenster);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setOption(QFileDialog::ReadOnly, true);
    d->setNameFilters({QStringLiteral("Bitmap (*.bmp)")});
    d.ordnerZeigen(q(ordner.path()));
    testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
      // A message is answered; the dialog left open after it is closed.
      QTimer beantworten;
      QObject::connect(&beantworten, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          meldung = box->text();
          box->accept();
        }
      });
      beantworten.start(10);
      nameGeben(dialog, QString::fromUtf8(fall.getippt), fall.mitEnter);
      if ((bliebOffen = dialog.isVisible())) {
        gezeigt = gezeigterOrdner(dialog);
        name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog.reject();
      }
    });
    if (d->exec() == QDialog::Accepted)
      gewaehlt = d.gewaehlteDatei();
    if (!fall.betreten.isEmpty()) {
      EXPECT_EQ(gewaehlt.toStdString(), "");
      EXPECT_TRUE(bliebOffen);
      EXPECT_EQ(gezeigt.toStdString(), fall.betreten.toStdString());
      EXPECT_EQ(name.toStdString(), "");
      EXPECT_EQ(meldung.toStdString(), "");
    } else if (fall.datei.isEmpty()) {
      EXPECT_TRUE(gewaehlt.isEmpty()) << gewaehlt.toStdString();
      EXPECT_TRUE(bliebOffen);
      EXPECT_EQ(meldung.toStdString(), "Die Datei „Gasthof \"Zur Linde\".bmp“ gibt es nicht.\nBitte den Namen prüfen oder die Datei in der Liste wählen.");
    } else {
      EXPECT_EQ(gewaehlt.toStdString(), fall.datei.toStdString());
      EXPECT_EQ(meldung.toStdString(), "");
    }
  }
  qputenv("HOME", heimVorher);
}

// Shown again, a kept dialog completes a name typed as it did the first time: the completion it
// lets go of when handed back is given back with the loan.
TEST(Dateidialog, ShownAgainItCompletesATypedName) {
  testsupport::TempDir ordner;
  testsupport::writeFile(ordner / "Angebot Meyer.pdf", "x");
  QWidget fenster;
  fenster.show();
  QStringList angeboten;
  for (int mal = 1; mal <= 2; ++mal) {
    SCOPED_TRACE(mal);
    angeboten.clear();
    const Dateidialog d(QStringLiteral("Ergaenzung"), &fenster);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d.ordnerZeigen(q(ordner.path()));
    testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
      auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return gezeigteNamen(dialog).contains("Angebot Meyer.pdf"); }, testsupport::Wartefrist));
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, testsupport::Wartefrist));
      testsupport::eintippen(feld, "Angebot M");
      (void)QTest::qWaitFor([&] { return feld->completer() && feld->completer()->popup()->isVisible(); }, testsupport::Wartefrist);
      if (QCompleter* ergaenzer = feld->completer())
        for (int i = 0; ergaenzer->setCurrentRow(i); ++i)
          angeboten << ergaenzer->currentCompletion();
      if (feld->completer())
        feld->completer()->popup()->hide();
      dialog.reject();
    });
    d->exec();
    EXPECT_EQ(angeboten.join(", ").toStdString(), "Angebot Meyer.pdf");
  }
}
