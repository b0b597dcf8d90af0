#include "app/menu1.h"

#include "app/forms.h"
#include "app/sdimain.h"
#include "platform/inifile.h"
#include "platform/ui.h"

#include <QAction>
#include <QMenu>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace vtl {

Tmenu1::Tmenu1(QWidget* parent) : VtlForm(QStringLiteral("Menu"), parent)
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    start = new QToolButton(this);
    start->setText(QStringLiteral("Start"));
    start->setToolTip(QStringLiteral("Zoek een venster"));
    Label1 = new QLabel(QStringLiteral("Vantrel"), this);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(start);
    lay->addWidget(Label1, 1);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background_);
    pal.setColor(QPalette::WindowText, text_);
    setPalette(pal);
    setAutoFillBackground(true);
    connect(start, &QToolButton::clicked, this, [this] { ui::guarded([this] { startClick(); }); });

    PopupMenu1 = new QMenu(this);
    mo = PopupMenu1->addAction(QStringLiteral("Menubalk onder"));
    mb = PopupMenu1->addAction(QStringLiteral("Menubalk boven"));
    for (QAction* a : {mo, mb})
        a->setCheckable(true);
    mo->setChecked(true);
    connect(mo, &QAction::triggered, this, [this] { ui::guarded([this] { moClick(); }); });
    connect(mb, &QAction::triggered, this, [this] { ui::guarded([this] { mbClick(); }); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
}

namespace {

const QString kSection = QStringLiteral("graphscreens");

IniFile vtlIni()
{
    return IniFile(Tmainform::programFolderPath() + QStringLiteral("vtl.ini"));
}

void savePosition(int pos)
{
    IniFile ini = vtlIni();
    if (!ini.writeInteger(kSection, QStringLiteral("pos"), pos))
        ui::warning(QStringLiteral("De plaats van de menubalk kon niet bewaard worden in %1.")
                        .arg(ini.fileName()));
}

} // namespace

void Tmenu1::FormActivate()
{
    // 1 = top; a missing key or any other value keeps the bar at the bottom.
    const bool top = vtlIni().readInteger(kSection, QStringLiteral("pos"), 0) == 1;
    mb->setChecked(top);
    mo->setChecked(!top);
}

void Tmenu1::moClick()
{
    mo->setChecked(true);
    mb->setChecked(false);
    savePosition(0);
}

void Tmenu1::mbClick()
{
    mb->setChecked(true);
    mo->setChecked(false);
    savePosition(1);
}

void Tmenu1::startClick()
{
    Tmainform* m = forms().mainform;
    if (!m)
        return;
    m->show();
    m->raise();
    m->placeStartMenu();
    m->GroupBox7->setVisible(true);
    m->GroupBox7->raise();
}

} // namespace vtl
