#include "ui/common/frmmainDialoge.h"

#include "platform/common/Programmzustand.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>

#include <memory>

namespace frmmainDialoge {
namespace {

// The shared file dialog keeps its folder and filter while the program runs; a reset of the
// program's state closes it like the program's end.
std::unique_ptr<QFileDialog>& dateiDialog()
{
    static std::unique_ptr<QFileDialog> d = [] {
        Programmzustand::Anmelden(&Entladen);
        return std::unique_ptr<QFileDialog>{};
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

QFileDialog* CommonDialog1()
{
    if (!dateiDialog()) {
        dateiDialog() = std::make_unique<QFileDialog>();
        qAddPostRoutine(&Entladen);
    }
    return dateiDialog().get();
}

void Entladen() { dateiDialog().reset(); }

} // namespace frmmainDialoge
