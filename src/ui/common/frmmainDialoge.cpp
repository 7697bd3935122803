#include "ui/common/frmmainDialoge.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QIcon>

#include <memory>

namespace frmmainDialoge {
namespace {

std::unique_ptr<QFileDialog>& dateiDialog()
{
    static std::unique_ptr<QFileDialog> d;
    return d;
}

} // namespace

QIcon& icon()
{
    static QIcon i;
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
