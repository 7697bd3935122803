#include "ui/common/frmmainDialoge.h"

#include "platform/common/Programmzustand.h"
#include "ui/common/GeteilterDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>

namespace frmmainDialoge {
namespace {

// The shared file dialog keeps its folder and filter while the program runs; a reset of the
// program's state closes it like the program's end.
GeteilterDialog<QFileDialog>& dateiDialog()
{
    static GeteilterDialog<QFileDialog> d = [] {
        Programmzustand::Anmelden(&Entladen);
        return GeteilterDialog<QFileDialog>{};
    }();
    return d;
}

} // namespace

QIcon& icon()
{
    static QIcon i = [] {
        Programmzustand::Anmelden([] { i = QIcon(); });
        return QIcon();
    }();
    return i;
}

QFileDialog* CommonDialog1(const std::function<QFileDialog*()>& machen)
{
    return &dateiDialog().Instanz([&machen] {
        qAddPostRoutine(&Entladen);
        return machen();
    });
}

void Entladen() { dateiDialog().Entladen(); }

} // namespace frmmainDialoge
