// "Hilfe" shows the manual in the desktop's browser; a manual that is missing, or no browser to
// show it, is never a silent click: the message names the manual's file and what to do.
#include "HauptMenueTestumgebung.h"

#include "support/TestSupport.h"

#include <QUrl>

namespace {

using Hilfe = HauptMenueSzene;

TEST_F(Hilfe, OhneHandbuchOderBrowserSagtSieWoDasHandbuchIstUndWasZuTunIst)
{
    testsupport::TempDir ordner;
    TALVDeklarationen::ProgrammPfad = ordner.str();
    const std::string seite = ordner.str() + "Handbuch/index.html";
    struct Fall {
        const char* name;
        bool vorhanden, browser;
        const char* meldung; // "" : none
    };
    const Fall faelle[] = {
        {"fehlt", false, true, "Das Handbuch wurde nicht gefunden:"},
        {"kein Browser", true, false, "kein Programm zum Anzeigen von Webseiten"},
        {"gezeigt", true, true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove_all(ordner / "Handbuch");
        if (f.vorhanden) testsupport::writeFile(ordner / "Handbuch/index.html", "<html></html>");
        meldungen.clear();
        std::vector<QUrl> gezeigt;
        Befehle b;
        b.SeiteZeigen = [&](const QUrl& url) {
            gezeigt.push_back(url);
            return f.browser;
        };
        b.Hilfe();
        EXPECT_EQ(gezeigt.size(), f.vorhanden ? 1u : 0u);
        if (f.vorhanden) { EXPECT_EQ(gezeigt.front().toLocalFile().toStdString(), seite); }
        if (*f.meldung == '\0') {
            EXPECT_TRUE(meldungen.empty()) << meldungen.front();
            continue;
        }
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].find(f.meldung), std::string::npos) << meldungen[0];
        EXPECT_NE(meldungen[0].find(seite), std::string::npos) << "the manual's file is named";
    }
}

} // namespace
