#pragma once
// A dialog the program keeps for the whole run and its windows share (the open and save dialog,
// the hidden window dialogs) has one owner: its holder. The holder watches the dialog through a
// guarded pointer and frees it through that pointer, so a dialog that went with a window (Qt
// deletes a window's children with it) is noticed and never freed a second time. A window that
// shows a shared dialog borrows it (DialogLeihe): it is the dialog's parent only while the dialog
// is up, so the dialog is modal to it and placed over it, and the window's end never takes it.
#include <QPointer>
#include <QWidget>

template <class D>
class GeteilterDialog {
public:
    // The dialog, made by machen when there is none (yet, or any more).
    template <class Machen>
    D& Instanz(Machen&& machen)
    {
        if (!dialog_) dialog_ = machen();
        return *dialog_;
    }
    // The dialog when it is made; nullptr otherwise.
    D* Geladen() const { return dialog_.data(); }
    // Frees the dialog if it still lives; after that, or when something else freed it, nothing
    // is left to free.
    void Entladen()
    {
        delete dialog_.data();
        dialog_.clear();
    }

private:
    QPointer<D> dialog_;
};

// A shared dialog lent to a window for one showing: the window (its top-level one) is the
// dialog's parent while the loan lasts; afterwards the dialog is without parent again, as it was.
class DialogLeihe {
public:
    DialogLeihe(QWidget& dialog, QWidget* fenster) : dialog_(&dialog)
    {
        if (fenster) dialog.setParent(fenster->window(), dialog.windowFlags());
    }
    ~DialogLeihe()
    {
        // A window that ended during the loan took the dialog with it; the holder notices.
        if (dialog_ && dialog_->parentWidget()) dialog_->setParent(nullptr, dialog_->windowFlags());
    }
    DialogLeihe(const DialogLeihe&) = delete;
    DialogLeihe& operator=(const DialogLeihe&) = delete;

private:
    QPointer<QWidget> dialog_;
};
