/*
 * Builds the frameless menu strip: a start button and a hint label in a row, plus a right-click
 * menu of checkable items in four groups: background colour, text colour, active colour and the
 * strip's side. setValue turns a group's choice number into a colour or side and checks the
 * matching item. choose also writes the number to vtl.ini under graphscreens, and FormActivate
 * reads those numbers back over the defaults. zetkleurClick then paints the strip, its label and
 * four group boxes of the main window, and lays the strip across the screen.
 */
#include "app/menu1.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "platform/inifile.h"
#include "platform/ui.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace vtl {

namespace {

IniFile vtlIni()
{
    return IniFile(Tmainform::programFolderPath() + QStringLiteral("vtl.ini"));
}

} // namespace

Tmenu1::Tmenu1(QWidget* parent) : VtlForm(QStringLiteral("Menu"), parent)
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    start = new QToolButton(this);
    start->setText(QStringLiteral("Start"));
    start->setToolTip(QStringLiteral("Zoek een venster"));
    Label1 = new QLabel(QStringLiteral("Hint"), this);
    zetkleur = new QPushButton(QStringLiteral("zetkleur"), this);
    zetkleur->setVisible(false);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(start);
    lay->addWidget(Label1, 1);
    setAutoFillBackground(true);

    PopupMenu1 = new QMenu(this);
    // Qt toggles a checkable action before triggered fires, so clicking the checked item would
    // uncheck it; choose then sets the checks of the whole group again through setValue.
    auto item = [this](const QString& caption, void (Tmenu1::*handler)()) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    ag1 = item(QStringLiteral("Achtergrondkleur menu Zwart"), &Tmenu1::ag1Click);
    ag2 = item(QStringLiteral("Achtergrondkleur menu Blauw"), &Tmenu1::ag2Click);
    ag3 = item(QStringLiteral("Achtergrondkleur menu Wit"), &Tmenu1::ag3Click);
    PopupMenu1->addSeparator();
    te1 = item(QStringLiteral("Tekstkleur menu Zwart"), &Tmenu1::te1Click);
    te2 = item(QStringLiteral("Tekstkleur menu Blauw"), &Tmenu1::te2Click);
    te3 = item(QStringLiteral("Tekstkleur menu Wit"), &Tmenu1::te3Click);
    PopupMenu1->addSeparator();
    ac1 = item(QStringLiteral("Actief kleur menu Zwart"), &Tmenu1::ac1Click);
    ac2 = item(QStringLiteral("Actief kleur menu Wit"), &Tmenu1::ac2Click);
    ac3 = item(QStringLiteral("Actief kleur menu Blauw"), &Tmenu1::ac3Click);
    PopupMenu1->addSeparator();
    mo = item(QStringLiteral("Menubalk onder"), &Tmenu1::moClick);
    mb = item(QStringLiteral("Menubalk boven"), &Tmenu1::mbClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // The defaults, applied at once by zetkleurClick: choice 1 for the background, 3 for text and
    // active colour, and the strip at the bottom.
    setValue(Kind::Ag, 1);
    setValue(Kind::Te, 3);
    setValue(Kind::Ac, 3);
    setValue(Kind::Pos, 0);
    zetkleurClick();

    connect(start, &QToolButton::clicked, this, [this] { ui::guarded([this] { startClick(); }); });
    connect(zetkleur, &QPushButton::clicked, this, [this] { ui::guarded([this] { zetkleurClick(); }); });
}

void Tmenu1::setValue(Kind kind, int value)
{
    // Checks only the item at position index; an index outside the list, such as -1 for value 0,
    // leaves every item of the group unchecked.
    auto check = [](std::initializer_list<QAction*> items, int index) {
        int i = 0;
        for (QAction* a : items)
            a->setChecked(i++ == index);
    };
    // A value other than the listed ones falls to the last branch: black for Ag, white for Te, the
    // (0, 255, 255) colour for Ac; for Pos only 1 puts the strip on top.
    switch (kind) {
    case Kind::Ag:
        background_ = value == 2 ? QColor(0xA6, 0xCA, 0xF0) : value == 3 ? QColor(Qt::white) : QColor(Qt::black);
        check({ag1, ag2, ag3}, value - 1);
        break;
    case Kind::Te:
        text_ = value == 1 ? QColor(Qt::black) : value == 2 ? QColor(0, 0, 255) : QColor(Qt::white);
        check({te1, te2, te3}, value - 1);
        break;
    case Kind::Ac:
        active_ = value == 1 ? QColor(Qt::black) : value == 2 ? QColor(Qt::white) : QColor(0, 255, 255);
        check({ac1, ac2, ac3}, value - 1);
        break;
    case Kind::Pos:
        top_ = value == 1;
        check({mo, mb}, top_ ? 1 : 0);
        break;
    }
}

void Tmenu1::FormActivate()
{
    // Resetting first means a key removed from vtl.ini since the last activation does not leave
    // its old choice in place.
    setValue(Kind::Ag, 1);
    setValue(Kind::Te, 3);
    setValue(Kind::Ac, 3);
    setValue(Kind::Pos, 0);
    const IniFile ini = vtlIni();
    const QString section = QStringLiteral("graphscreens");
    // A missing key or another value keeps the default.
    const int ag = ini.readInteger(section, QStringLiteral("ag"), 0);
    const int te = ini.readInteger(section, QStringLiteral("te"), 0);
    const int ac = ini.readInteger(section, QStringLiteral("ac"), 0);
    const int pos = ini.readInteger(section, QStringLiteral("pos"), 0);
    if (ag >= 1 && ag <= 3)
        setValue(Kind::Ag, ag);
    if (te >= 1 && te <= 3)
        setValue(Kind::Te, te);
    if (ac >= 1 && ac <= 3)
        setValue(Kind::Ac, ac);
    // Only 1 changes anything here, since 0 is already the default set above.
    if (pos == 1)
        setValue(Kind::Pos, 1);
    zetkleurClick();
}

void Tmenu1::choose(Kind kind, int value)
{
    setValue(kind, value);
    // Indexed by int(kind): these keys must stay in the order of Kind.
    static const char* keys[] = {"ag", "te", "ac", "pos"};
    IniFile ini = vtlIni();
    // setValue has already applied the choice; a failed write warns but keeps it for this session,
    // while the next FormActivate brings back whatever the file still holds.
    if (!ini.writeInteger(QStringLiteral("graphscreens"), QLatin1String(keys[int(kind)]), value))
        ui::warning(QStringLiteral("De instelling van de menubalk kon niet bewaard worden in %1.").arg(ini.fileName()),
                    ui::Ok);
    zetkleurClick();
}

void Tmenu1::zetkleurClick()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background_);
    setPalette(pal);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, text_);
    Label1->setPalette(lp);
    // Skipped while forms() has no main window; a null group box among the four is passed over.
    if (Tmainform* m = forms().mainform) {
        for (QGroupBox* g : {m->GroupBox7, m->GroupBox9, m->GroupBox10, m->GroupBox11}) {
            if (!g)
                continue;
            QPalette gp = g->palette();
            gp.setColor(QPalette::Window, background_);
            g->setPalette(gp);
            // Without auto-fill the Window colour set in the palette would not be painted behind
            // the box.
            g->setAutoFillBackground(true);
        }
    }
    // Along the whole width of the screen, at its top or its bottom.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // At least 30 pixels high. Example: an available area of 1920 by 1040 at (0, 0) with h =
        // 30 puts the strip at y = 1039 + 1 - 30 = 1010, covering rows 1010 to 1039.
        const int h = std::max(sizeHint().height(), 30);
        setGeometry(area.left(), top_ ? area.top() : area.bottom() + 1 - h, area.width(), h);
    }
}

void Tmenu1::startClick()
{
    Tmainform* m = forms().mainform;
    if (!m)
        return;
    m->show();
    m->raise();
    // zetkleurClick afterwards recolours the group box just raised and places the strip again.
    m->placeStartMenu();
    m->GroupBox7->setVisible(true);
    m->GroupBox7->raise();
    zetkleurClick();
}

} // namespace vtl
