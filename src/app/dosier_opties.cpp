/*
 * Builds the "Dossier Gegevens" window: a group of line edits for the customer, one for the
 * installer, and a box with the data file's path and a log-book button. keys() ties each edit to a
 * section and key of dosgeg.ini in the open project's folder. FormActivate fills the edits from
 * that file, and bewarenClick writes them back; the header also calls it from FormClose. Both walk
 * the same keys() list, so that table alone decides the file's layout. iniPath() decides whether a
 * project is open, and an empty result stops loading and saving.
 */
#include "app/dosier_opties.h"

#include "core/forms.h"
#include "app/sdimain.h"
#include "platform/a11y.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vtl {

// The save and log-file actions run their handlers inside ui::guarded, while closing calls Close
// directly; the "Log file" tool button below is wired to the same handler.
Tdosier_opties::Tdosier_opties(QWidget* parent) : VtlForm(QStringLiteral("Dossier Gegevens"), parent)
{
    auto* bar = new QMenuBar(this);
    QMenu* bestand = bar->addMenu(QStringLiteral("Bestand"));
    Bewaren1 = bestand->addAction(QStringLiteral("Bewaren"));
    Bewaren1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    Logfile1 = bestand->addAction(QStringLiteral("Log file"));
    Logfile1->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    afsluiten = bestand->addAction(QStringLiteral("Afsluiten"));
    connect(Bewaren1, &QAction::triggered, this, [this] { ui::guarded([this] { bewarenClick(); }); });
    connect(Logfile1, &QAction::triggered, this, [this] { ui::guarded([this] { logfileClick(); }); });
    connect(afsluiten, &QAction::triggered, this, [this] { Close(); });

    // The two boxes have the same labels: a screen reader also hears whose data a field holds.
    auto group = [this](const QString& title, const QString& whose, const QStringList& labels,
                        std::initializer_list<QLineEdit**> boxes) {
        // Labels and boxes are paired by position and labels[i++] is not bounds-checked, so each
        // call must pass at least as many labels as boxes: nine and nine for the customer, ten and
        // ten for the installer.
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        int i = 0;
        for (QLineEdit** b : boxes) {
            *b = new QLineEdit(box);
            // The accessible name adds the owner to the label text, so "Naam" in the customer
            // group is read as "Naam klant".
            auto* label = new QLabel(labels[i++], box);
            a11y::buddy(label, *b);
            (*b)->setAccessibleName(QStringLiteral("%1 %2").arg(label->text(), whose));
            form->addRow(label, *b);
        }
        return box;
    };
    QGroupBox* klant = group(QStringLiteral("Klant gegevens"), QStringLiteral("klant"),
                             {QStringLiteral("Naam"), QStringLiteral("Straat"), QStringLiteral("Nr"),
                              QStringLiteral("Postnr"), QStringLiteral("Gemeente"), QStringLiteral("Tel"),
                              QStringLiteral("fax"), QStringLiteral("Gsm"), QStringLiteral("E-mail")},
                             {&naambox, &straatbox, &nrbox, &pcbox, &gemeentebox, &telefoonbox, &faxbox,
                              &gsmbox, &emailbox});
    QGroupBox* inst = group(QStringLiteral("Installateur gegevens"), QStringLiteral("installateur"),
                            {QStringLiteral("Naam"), QStringLiteral("Straat"), QStringLiteral("Nr"),
                             QStringLiteral("Postnr"), QStringLiteral("Gemeente"), QStringLiteral("Tel"),
                             QStringLiteral("Fax"), QStringLiteral("Gsm"), QStringLiteral("E-mail"),
                             QStringLiteral("Contactpers")},
                            {&instnaambox, &inststraatbox, &instnrbox, &instpcbox, &instgemeentebox,
                             &insttelefoonbox, &instfaxbox, &instgsmbox, &instemailbox, &contact});

    // Label1 shows either the ini path or the no-project text set in FormActivate; it is
    // mouse-selectable so the path can be copied, and its stretch of 1 gives it the row's free
    // width.
    auto* locatie = new QGroupBox(QStringLiteral("Dossier Locatie"), this);
    Label1 = new QLabel(locatie);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    logfile = new QToolButton(locatie);
    logfile->setText(QStringLiteral("Log file"));
    connect(logfile, &QToolButton::clicked, this, [this] { ui::guarded([this] { logfileClick(); }); });
    auto* lLay = new QHBoxLayout(locatie);
    lLay->addWidget(Label1, 1);
    lLay->addWidget(logfile);

    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(bar);
    auto* row = new QHBoxLayout;
    row->addWidget(klant);
    row->addWidget(inst);
    lay->addLayout(row);
    lay->addWidget(locatie);
}

// Nine Klant entries and ten Inst entries; installer keys carry an "i" prefix except "contact".
// The pointers are the constructor's boxes, so this is only meaningful after construction.
std::array<Tdosier_opties::Key, 19> Tdosier_opties::keys() const
{
    return {{{"Klant", "naam", naambox},        {"Klant", "straat", straatbox},
             {"Klant", "nr", nrbox},            {"Klant", "pc", pcbox},
             {"Klant", "gemeente", gemeentebox}, {"Klant", "tel", telefoonbox},
             {"Klant", "fax", faxbox},          {"Klant", "gsm", gsmbox},
             {"Klant", "email", emailbox},      {"Inst", "inaam", instnaambox},
             {"Inst", "istraat", inststraatbox}, {"Inst", "inr", instnrbox},
             {"Inst", "ipc", instpcbox},        {"Inst", "igemeente", instgemeentebox},
             {"Inst", "itel", insttelefoonbox}, {"Inst", "ifax", instfaxbox},
             {"Inst", "igsm", instgsmbox},      {"Inst", "iemail", instemailbox},
             {"Inst", "contact", contact}}};
}

// Empty when there is no main form, no project name or no project folder on disk; otherwise the
// folder, kSep and dosgeg.ini.
QString Tdosier_opties::iniPath() const
{
    const Tmainform* m = forms().mainform;
    if (!m || m->projectnaam.isEmpty() || !dirExists(m->projectFolder()))
        return {};
    return m->projectFolder() + kSep + QStringLiteral("dosgeg.ini");
}

void Tdosier_opties::FormActivate()
{
    const QString path = iniPath();
    // Clearing every box keeps a previously opened project's data from being shown when no project
    // is open.
    if (path.isEmpty()) {
        Label1->setText(QStringLiteral("Er is geen project geopend."));
        for (const Key& k : keys())
            k.box->clear();
        return;
    }
    Label1->setText(path);
    const IniFile ini(path);
    for (const Key& k : keys())
        k.box->setText(ini.readString(QLatin1String(k.section), QLatin1String(k.key)));
}

// Because FormClose calls this, closing the window with no project open also shows this warning.
void Tdosier_opties::bewarenClick()
{
    const QString path = iniPath();
    if (path.isEmpty()) {
        ui::warning(QStringLiteral("Er is geen project geopend.\nDe dossiergegevens worden niet bewaard."), ui::Ok);
        return;
    }
    IniFile ini(path);
    for (const Key& k : keys()) {
        // Writing stops at the first failed key: the error names the path, and the keys after it
        // in keys() order are not written.
        if (!ini.writeString(QLatin1String(k.section), QLatin1String(k.key), k.box->text())) {
            ui::error(QStringLiteral("De dossiergegevens konden niet bewaard worden in %1.").arg(path));
            return;
        }
    }
}

void Tdosier_opties::logfileClick()
{
    const Tmainform* m = forms().mainform;
    // The same three conditions iniPath() checks, tested here on the project folder itself because
    // the log book lives there, not in the ini file.
    if (!m || m->projectnaam.isEmpty() || !dirExists(m->projectFolder())) {
        ui::warning(QStringLiteral("Er is geen project geopend: er is geen logboek om te openen."), ui::Ok);
        return;
    }
    // The log book is plain text whatever its extension says: a text editor opens it, with
    // the path as its one argument.
    const QString logboek = resolveCase(m->projectFolder() + kSep + QStringLiteral("logboek.doc"));
    const QString editor = shell::plainTextEditor();
    // Without an editor the warning still shows the log book's path, so it can be opened by hand.
    if (editor.isEmpty()) {
        ui::warning(QStringLiteral("Er is geen teksteditor gevonden om het logboek te openen:\n%1").arg(logboek), ui::Ok);
        return;
    }
    // A failed start names the editor rather than the log book.
    if (!shell::run(editor, {logboek}))
        ui::warning(QStringLiteral("De teksteditor %1 kon niet gestart worden om het logboek te openen.").arg(editor), ui::Ok);
}

} // namespace vtl
