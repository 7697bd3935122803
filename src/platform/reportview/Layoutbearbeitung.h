#pragma once
// The designer "Layoutbearbeitung": the layout's source beside a live preview filled by a design
// run, the names to insert, and remarks on unknown names and open sections by line.
#include "platform/report/Berichtsdaten.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace platform::reportview {

class Satzfortschritt;

// The question the designer asks before it closes with unsaved edits, shown over the designer:
// its answer QMessageBox::Save, Discard or Cancel. The program asks its own, translated; empty,
// the designer asks in German.
using Speicherfrage = std::function<int(QWidget* designer)>;

class Layoutbearbeitung : public QDialog {
  Q_OBJECT
public:
  // quelltext: the layout file's text, as layoutDateiLesen gives it (empty for a new file).
  Layoutbearbeitung(const QString& pfad, const QString& quelltext, const platform::report::Berichtsdaten& entwurf,
                    QWidget* parent = nullptr, Speicherfrage speicherfrage = {});

  QPlainTextEdit* quelltext() const { return m_quelle; }
  QListWidget* namen() const { return m_namen; }
  QListWidget* hinweise() const { return m_hinweise; }
  QLabel* vorschau() const { return m_vorschau; }
  // Redraws the preview and the remarks now (they follow the typing with a short delay).
  void aktualisieren();
  // Writes the source to the layout file; shows the message on failure (file unchanged).
  bool speichern();
  // Inserts the placeholder for the name at the cursor.
  void einfuegen(const QString& name);
  // "Schließen", Escape and the close box: with unsaved edits the user is asked first (Speichern,
  // Verwerfen, Abbrechen: the Speicherfrage given), as the main window asks on closing.
  void reject() override;

private:
  // The question where none was given.
  int speicherfrageAufDeutsch();

  QString m_pfad;
  Speicherfrage m_speicherfrage;
  platform::report::Berichtsdaten m_entwurf;
  QStringList m_bekannt;
  QPlainTextEdit* m_quelle = nullptr;
  QListWidget* m_namen = nullptr;
  QListWidget* m_hinweise = nullptr;
  QLabel* m_vorschau = nullptr;
  QTimer m_verzoegerung;
  Satzfortschritt* m_warten = nullptr; // the preview's setting under way
  static constexpr int vorschauBreite = 500;
};

} // namespace platform::reportview
