#pragma once
// The working offer (the one being worked on, which no template names) goes with its program at
// every end. The end sequence deletes it; an end by SIGTERM, SIGHUP or SIGINT (a logout, kill,
// Strg+C) deletes it too, with every other working offer recorded for the program (the one kept
// aside while a template opens), on the window's thread, which does nothing more after it; and a program
// killed outright (SIGKILL, a crash) leaves it to the next start, which deletes the working offers
// whose program has ended (Arbeitsangebote::Verlassene), unless a template of the program's
// templates folder names one.
namespace Arbeitsangebotsende {

// At the start, once the order database is open and before the new offer: deletes the working
// offers their programs left and the offers their template saves left noted (AbgeloesteLoeschen),
// and installs the deletion of this program's at an end signal.
// Nothing that fails here is shown: a working offer not deleted now is deleted at the next start.
void Einrichten();

// Deletes the working offers programs that have ended left behind, all in one transaction; where
// that fails, each on its own, so one that cannot be deleted stays and the others go. A database
// another program holds is waited for once: every offer then stays for a later start. Where the
// templates folder cannot be read whole (a share away) every one stays too, and the user is told
// why once for each such reason (the registry keeps it), not at every start.
void VerlasseneLoeschen();

// Decides on the offers a template save put in question and left noted (AbgeloesteAngebote)
// when its program has ended: one that no template names goes, one that a template names stays
// and loses its note, and where that cannot be told (a share away) both stay for a later start.
// A database another program holds leaves them too.
void AbgeloesteLoeschen();

} // namespace Arbeitsangebotsende
