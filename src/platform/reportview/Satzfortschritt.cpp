#include "platform/reportview/Satzfortschritt.h"

#include "platform/common/Programmzustand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform::reportview {

namespace {

// Takes out a close of the window it watches (its ✕, Alt+F4: the window manager's) that the user
// may not give now: the close is ignored, the window stays.
class Schliesssperre : public QObject {
public:
  Schliesssperre(QObject* fenster, std::function<bool()> erlaubt) : QObject(fenster), m_erlaubt(std::move(erlaubt)) {
    fenster->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* ereignis) override {
    if (ereignis->type() != QEvent::Close || !ereignis->spontaneous() || m_erlaubt())
      return false;
    ereignis->ignore();
    return true;
  }

private:
  std::function<bool()> m_erlaubt;
};

// The delay before the dialog shows and the time it shows before it takes input, for the whole run.
struct Dialogverzoegerung {
  std::chrono::milliseconds dauer = Satzfortschritt::verzoegerungStandard;
  std::chrono::milliseconds bedenkzeit = Satzfortschritt::bedenkzeitStandard;
};

} // namespace

void Satzfortschritt::verzoegerungSetzen(std::chrono::milliseconds verzoegerung) {
  Programmzustand::Einzeln<Dialogverzoegerung>().dauer = verzoegerung;
}

std::chrono::milliseconds Satzfortschritt::verzoegerung() {
  return Programmzustand::Einzeln<Dialogverzoegerung>().dauer;
}

void Satzfortschritt::bedenkzeitSetzen(std::chrono::milliseconds bedenkzeit) {
  Programmzustand::Einzeln<Dialogverzoegerung>().bedenkzeit = bedenkzeit;
}

std::chrono::milliseconds Satzfortschritt::bedenkzeit() {
  return Programmzustand::Einzeln<Dialogverzoegerung>().bedenkzeit;
}

Satzfortschritt::Satzfortschritt(QWidget* parent, const QString& titel, bool ohneDialog,
                                 std::chrono::milliseconds schonGewartet)
    : m_parent(parent), m_titel(titel), m_ohneDialog(ohneDialog), m_schonGewartet(schonGewartet) {
  m_uhr.start();
  if (!m_ohneDialog)
    m_sperre = std::make_unique<platform::Eingabesperre>(
        [this](QObject* objekt, QEvent* ereignis) { return durchlassen(objekt, ereignis); });
}

Satzfortschritt::~Satzfortschritt() {
  // What the user gave since the last answer goes the way of the rest, not to the preview or the
  // message that follows.
  if (m_sperre)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool Satzfortschritt::imDialog(QObject* objekt) const {
  if (!m_dialog)
    return false;
  if (objekt->isWindowType())
    return objekt == static_cast<QObject*>(m_dialog->windowHandle());
  for (const QObject* o = objekt; o; o = o->parent())
    if (o == m_dialog.get())
      return true;
  return false;
}

bool Satzfortschritt::nimmtEingabe() const {
  return m_dialog && m_abbrechbar && m_offen;
}

bool Satzfortschritt::bedacht() const {
  return m_gezeigt.isValid() && m_gezeigt.elapsed() >= bedenkzeit().count();
}

bool Satzfortschritt::durchlassen(QObject* objekt, QEvent* ereignis) const {
  if (!imDialog(objekt) || !nimmtEingabe())
    return false;
  // A key held down since before the dialog showed repeats into it: no answer to it either.
  const auto* taste = dynamic_cast<const QKeyEvent*>(ereignis);
  return !(taste && taste->isAutoRepeat());
}

void Satzfortschritt::fortschritt(const QString& text, int wert, int max) {
  m_text = text;
  m_wert = wert;
  m_max = max;
  if (m_dialog)
    fortschrittZeigen(*m_dialog, m_wasGeschieht, text, wert, max);
}

bool Satzfortschritt::abgebrochen() {
  if (!m_dialog && !m_ohneDialog && m_uhr.elapsed() + m_schonGewartet.count() >= verzoegerung().count()) {
    m_dialog = fortschrittsdialog(m_parent, m_titel, Qt::ApplicationModal);
    if (!m_abbrechbar)
      m_dialog->setCancelButton(nullptr);
    // The window manager's close is the user's answer as a key is: taken only when a key would be,
    // then as Abbrechen. A close given as the dialog appears was meant for what came before, and
    // past the point of no return it would only hide the progress of work that goes on.
    new Schliesssperre(m_dialog.get(), [this] { return nimmtEingabe(); });
    fortschritt(m_text.isEmpty() ? QStringLiteral("Start") : m_text, m_wert, m_max);
    m_dialog->show();
  }
  // The windows are drawn and timers run throughout; input goes to the progress dialog once it
  // shows, elsewhere to nothing: no second command starts while this one waits, and none
  // afterwards that was given meanwhile. The designer's preview takes the typing that ends it.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (m_dialog && !m_gezeigt.isValid() && m_dialog->windowHandle() && m_dialog->windowHandle()->isExposed())
    m_gezeigt.start();
  // The dialog takes input from the answer after one that ended once it had shown long enough:
  // what reaches the window then came since. Measured when the input is handled, a thread held up
  // by other work would hand on late, as if given then, a key typed as the dialog appeared.
  m_offen = m_offen || bedacht();
  return m_abbrechen || (m_abbrechbar && m_dialog && m_dialog->wasCanceled());
}

void Satzfortschritt::ohneAbbrechen(const QString& wasGeschieht) {
  m_abbrechbar = false;
  m_wasGeschieht = wasGeschieht;
  if (m_dialog)
    m_dialog->setCancelButton(nullptr);
}

QProgressDialog* Satzfortschritt::dialog() const { return m_dialog.get(); }

std::unique_ptr<QProgressDialog> fortschrittsdialog(QWidget* parent, const QString& titel, Qt::WindowModality modalitaet) {
  auto dialog = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Abbrechen"), 0, 1, parent);
  // A bar of our own, set directly: the dialog's setValue runs the event loop when the dialog is
  // modal, and a timer or a page's arrival running in it may take this very dialog away.
  dialog->setBar(new QProgressBar(dialog.get()));
  dialog->setWindowTitle(titel);
  dialog->setWindowModality(modalitaet);
  dialog->setMinimumDuration(0);
  dialog->setAutoReset(false);
  dialog->setAutoClose(false);
  return dialog;
}

void fortschrittZeigen(QProgressDialog& dialog, const QString& wasGeschieht, const QString& text, int wert, int max) {
  dialog.setLabelText(QStringLiteral("%1: %2 …").arg(wasGeschieht, text));
  auto* balken = dialog.findChild<QProgressBar*>();
  balken->setRange(0, qMax(1, max));
  balken->setValue(qBound(0, wert, qMax(1, max) - 1));
}

QSize bildschirmgerecht(const QWidget* fenster, QSize wunsch) {
  const QScreen* bildschirm = fenster && fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (!bildschirm)
    return wunsch;
  // Room for the window's frame and title bar, which the size does not include.
  const QSize frei = bildschirm->availableGeometry().size() - QSize(16, 48);
  return wunsch.boundedTo(frei.expandedTo(QSize(320, 240)));
}

} // namespace platform::reportview
