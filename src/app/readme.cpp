/*
 * Builds the "Tips & Trics" window: a column of word-wrapped text labels, a button that opens the
 * list of software changes, a checkbox and a close button. The constructor sets the width to
 * eighty average characters or the work area's width, whichever is smaller. It takes the height
 * the wrapped text needs at that width and centres the window on the screen's available area.
 * Closing stores the checkbox choice and the program version under "Tips" in the project's
 * ProjSett.ini when the project folder exists, and closes the window either way.
 */
#include "app/readme.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "platform/a11y.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/screenfit.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

Treadme::Treadme(QWidget* parent) : VtlForm(QStringLiteral("Tips & Trics"), parent)
{
    // An ordinary window with a frame and a close box: the window manager keeps it inside the
    // work area, clear of the task bar.
    auto* lay = new QVBoxLayout(this);
    // Adds one word-wrapped label to the column; a title label is bold and four points larger than
    // the default font.
    auto text = [this, lay](const QString& t, bool title = false) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        if (title) {
            QFont f = l->font();
            f.setBold(true);
            // With a 9-point default font the title becomes 13 points.
            f.setPointSize(f.pointSize() + 4);
            l->setFont(f);
        }
        lay->addWidget(l);
    };
    text(QStringLiteral("Tips & Trics"), true);
    text(QStringLiteral("Het hoofdscherm is aangepast naar modernere normen."));
    text(QStringLiteral("Links onderaan vind je de 'START' knop. Hieronder vind je de gebruikelijke schermen terug."));
    text(QStringLiteral("Naast de bestaande sneltoetsen, zijn er een aantal 'Favoriete' knoppen voorzien waar je snel naar "
                        "een veelgebruikt scherm kan."));
    text(QStringLiteral("Bovenaan staan de basisschermen die je rechtstreeks kan selecteren."));
    text(QStringLiteral("Onderaan vind je de uitgebreidere schermen voor de respectievelijke modules."));
    text(QStringLiteral("Indien je het 'oude' menuscherm nog wil gebruiken, kan dat voorlopig nog door in het "
                        "configuratiescherm het selectievakje'Menu knoppen gebruiken' uit te vinken. Hou er rekening "
                        "mee dat het 'oude' hoofdscherm in de toekomst zal moeten wijken ."));
    text(QStringLiteral("Aanpassingen en vernieuwingen in de software kan je steeds terugvinden in het hoofdscherm onder de knop:"));
    auto* row = new QHBoxLayout;
    Image2 = new QToolButton(this);
    Image2->setText(QStringLiteral("Nieuw"));
    a11y::picture(Image2, QStringLiteral("Overzicht van de vernieuwingen in de software"));
    row->addWidget(Image2);
    row->addWidget(new QLabel(QStringLiteral("Je kan de lijst nu openen door op deze knop te klikken."), this), 1);
    lay->addLayout(row);
    CheckBox1 = new QCheckBox(QStringLiteral("Deze informatie de volgende keer niet meer weergeven."), this);
    lay->addWidget(CheckBox1);
    BitBtn1 = new QToolButton(this);
    BitBtn1->setText(QStringLiteral("Sluiten"));
    BitBtn1->setToolTip(QStringLiteral("Klik hier om het venster Tips_Tricks af te sluiten."));
    lay->addWidget(BitBtn1, 0, Qt::AlignRight);

    // Its whole size before it is shown (the wrapped lines make it taller as it gets narrower):
    // a window manager places it once, inside the work area.
    const int width = std::min(fontMetrics().averageCharWidth() * 80, screenfit::room(this).width());
    // The wrapped labels need more lines as the window narrows, so the height is asked of the
    // layout for this exact width. With an average character width of 7 pixels the window is 560
    // wide, unless the work area is narrower.
    resize(width, lay->totalHeightForWidth(width));
    screenfit::limit(this);
    // In the middle of the screen: clear of the program's menu strip along an edge of the work
    // area, which stays in front.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // The top-left corner lies half the window's size up and to the left of the area's centre.
        // A 560×400 window on an area centred at (960, 520) goes to (680, 320).
        move(area.center() - QPoint(width / 2, height() / 2));
    }

    connect(BitBtn1, &QToolButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(Image2, &QToolButton::clicked, this, [this] { ui::guarded([this] { Image2Click(); }); });
}

void Treadme::BitBtn1Click()
{
    Tmainform* m = forms().mainform;
    // Without a project name, or when its folder is gone, nothing is stored, but the window still
    // closes.
    if (!m->projectnaam.isEmpty() && dirExists(m->projectFolder())) {
        IniFile ps(m->projectFolder() + kSep + QStringLiteral("ProjSett.ini"));
        // The second write is attempted only when the first one succeeded, and a single warning
        // covers a failure of either write.
        const bool ok = ps.writeString(QStringLiteral("Tips"), QStringLiteral("Trics"),
                                       CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                        && ps.writeString(QStringLiteral("Tips"), QStringLiteral("vernr"), m->programmaversie);
        if (!ok)
            ui::warning(QStringLiteral("De keuze kon niet bewaard worden in %1.").arg(ps.fileName()), ui::Ok);
    }
    // Runs after a failed write as well, so the window never stays open because of the ini file.
    Close();
}

void Treadme::Image2Click()
{
    // The trailing separator is added to the program folder before the page's file name is
    // appended.
    shell::open(withTrailingSep(forms().mainform->programmamap) + QStringLiteral("nieuwesoft.htm"), shell::Show::Maximized);
}

} // namespace vtl
