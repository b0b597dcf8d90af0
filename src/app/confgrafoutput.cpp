/*
 * Dialog that creates a new graphic button record in the overview's table, or changes an existing
 * one. The constructor builds a grid of fields and connects each control to a handler through
 * ui::guarded. FormActivate fills defaults and lists, then shows the save button for a new button
 * or the one for a change, following the overview's change box. opslaanClick and pasaanClick
 * validate numbers through readNumbers and write fields of Tgrafoutputs::Table1, then refresh the
 * overview and close. Picture fields hold file names; pictureFile looks for them as given, then in
 * the drawings folder, and preview shows them in Image1 and Image2.
 */
#include "app/confgrafoutput.h"

#include "core/forms.h"
#include "app/graflogic.h"
#include "app/grafoutputs.h"
#include "app/sdimain.h"
#include "platform/a11y.h"
#include "platform/numfield.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "platform/combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vtl {

Tconfgrafoutput::Tconfgrafoutput(QWidget* parent) : VtlForm(QStringLiteral("Configureer grafische component"), parent)
{
    auto* g = new QGridLayout(this);
    int row = 0;
    // Adds a label and an edit in the next grid row and moves row on. row is captured by
    // reference, so widgets placed later at row - 1 land on the row just added.
    auto edit = [&](const char* name, const QString& label, bool enabled = true) {
        auto* l = new QLabel(label, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEnabled(enabled);
        a11y::buddy(l, e);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        ++row;
        return e;
    };
    auto combo = [&](const char* name, const QString& label) {
        auto* l = new QLabel(label, this);
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        makeEditable(c);
        a11y::buddy(l, c);
        g->addWidget(l, row, 0);
        g->addWidget(c, row, 1);
        ++row;
        return c;
    };
    auto btn = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    groep = edit("groep", QStringLiteral("Groep"), false);
    adres = edit("adres", QStringLiteral("Adres"), false);
    naam = edit("naam", QStringLiteral("Naam"), false);
    kamer = edit("kamer", QStringLiteral("Kamer"), false);
    typ = edit("typ", QStringLiteral("Type"), false);
    breedte = edit("breedte", QStringLiteral("Breedte"));
    hoogte = edit("hoogte", QStringLiteral("Hoogte"));
    links = edit("links", QStringLiteral("Positie X"));
    boven = edit("boven", QStringLiteral("Positie Y"));
    // Sizes and places in pixels, as the table keeps them (four digits).
    for (QLineEdit* e : {breedte, hoogte, links, boven})
        numfield::digits(e, 0, 9999);
    afbeelding = edit("afbeelding", QStringLiteral("Symbool bij SET"));
    afbeelding->setText(QStringLiteral("c:\\vtl\\picture\\graf\\lampaan.bmp"));
    zoekimage = btn("zoekimage", QStringLiteral("Zoek"));
    Verwijder = btn("Verwijder", QStringLiteral("Wis"));
    Image1 = new QLabel(this);
    // row - 1 puts the find and clear buttons and the preview beside the picture field that edit
    // just added.
    g->addWidget(zoekimage, row - 1, 2);
    g->addWidget(Verwijder, row - 1, 3);
    g->addWidget(Image1, row - 1, 4);
    afbeelding1 = edit("afbeelding1", QStringLiteral("Symbool bij RESET"));
    afbeelding1->setText(QStringLiteral("c:\\vtl\\picture\\graf\\lampuit.bmp"));
    zoekimage1 = btn("zoekimage1", QStringLiteral("Zoek"));
    verwijder1 = btn("verwijder1", QStringLiteral("Wis"));
    Image2 = new QLabel(this);
    g->addWidget(zoekimage1, row - 1, 2);
    g->addWidget(verwijder1, row - 1, 3);
    g->addWidget(Image2, row - 1, 4);
    // The two rows have the same buttons: each says which symbol it finds or clears.
    zoekimage->setAccessibleName(QStringLiteral("Zoek symbool bij SET"));
    Verwijder->setAccessibleName(QStringLiteral("Wis symbool bij SET"));
    zoekimage1->setAccessibleName(QStringLiteral("Zoek symbool bij RESET"));
    verwijder1->setAccessibleName(QStringLiteral("Wis symbool bij RESET"));
    a11y::name(Image1, QStringLiteral("Voorbeeld bij SET"));
    a11y::name(Image2, QStringLiteral("Voorbeeld bij RESET"));
    fct = combo("fct", QStringLiteral("Functie"));
    fct->setEditText(QStringLiteral("Toggle"));
    val = combo("val", QStringLiteral("Waarde"));
    val->setEditText(QStringLiteral("0"));
    vals = combo("vals", QStringLiteral("Eenheid"));
    vals->setEditText(QStringLiteral("min"));
    labl = edit("labl", QStringLiteral("Tekst"));
    lab = new QCheckBox(QStringLiteral("Label gebruiken?"), this);
    lab->setObjectName(QStringLiteral("lab"));
    // The checkbox takes its own row; the four buttons then share the following one.
    g->addWidget(lab, row++, 1);
    opslaan = btn("opslaan", QStringLiteral("Opslaan"));
    pasaan = btn("pasaan", QStringLiteral("Opslaan"));
    verlaten = btn("verlaten", QStringLiteral("Verlaten"));
    editor = btn("editor", QStringLiteral("Editor"));
    // Both say "Opslaan" (only one shows at a time); a screen reader hears which save it is.
    opslaan->setAccessibleName(QStringLiteral("Opslaan als nieuwe knop"));
    pasaan->setAccessibleName(QStringLiteral("Wijziging van de knop opslaan"));
    g->addWidget(opslaan, row, 0);
    g->addWidget(pasaan, row, 1);
    g->addWidget(verlaten, row, 2);
    g->addWidget(editor, row, 3);

    // Connects a widget signal to a member handler wrapped in ui::guarded. Signal arguments are
    // dropped, so the text handlers read their widgets themselves.
    auto on = [this](auto* sender, auto signal, void (Tconfgrafoutput::*h)()) {
        connect(sender, signal, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(breedte, &QLineEdit::textChanged, &Tconfgrafoutput::breedteChange);
    on(hoogte, &QLineEdit::textChanged, &Tconfgrafoutput::hoogteChange);
    on(zoekimage, &QPushButton::clicked, &Tconfgrafoutput::zoekimageClick);
    on(zoekimage1, &QPushButton::clicked, &Tconfgrafoutput::zoekimage1Click);
    on(Verwijder, &QPushButton::clicked, &Tconfgrafoutput::VerwijderClik);
    on(verwijder1, &QPushButton::clicked, &Tconfgrafoutput::verwijder1Click);
    on(fct, &QComboBox::currentTextChanged, &Tconfgrafoutput::fctChange);
    on(opslaan, &QPushButton::clicked, &Tconfgrafoutput::opslaanClick);
    on(pasaan, &QPushButton::clicked, &Tconfgrafoutput::pasaanClick);
    on(verlaten, &QPushButton::clicked, &Tconfgrafoutput::verlatenClick);
    on(editor, &QPushButton::clicked, &Tconfgrafoutput::editorClick);
}

// The program folder is joined to the name with no separator added. Without a main form the result
// is the relative "picture/graf/" path.
QString Tconfgrafoutput::programPicture(const QString& name) const
{
    Tmainform* m = forms().mainform;
    return (m ? m->programmamap : QString()) + QStringLiteral("picture/graf/") + name;
}

// Returns the name itself when that file exists, else the drawings folder plus "/" plus the name
// when that exists, else an empty text, which preview ignores.
QString Tconfgrafoutput::pictureFile(const QString& name) const
{
    if (fileExists(name))
        return name;
    Tmainform* m = forms().mainform;
    const QString inProject = (m ? m->tekeningenmap : QString()) + QStringLiteral("/") + name;
    return fileExists(inProject) ? inProject : QString();
}

// An empty name or an image that cannot be read leaves the label's current picture as it is.
void Tconfgrafoutput::preview(QLabel* target, const QString& file)
{
    if (file.isEmpty())
        return;
    QImageReader r(resolveCase(file));
    const QImage img = r.read();
    if (!img.isNull())
        target->setPixmap(QPixmap::fromImage(img));
}

// Runs on each activation: centres on the main form, resets the size to 16 and refills the three
// lists. The texts typed into the lists survive, because they are saved before clearing and set
// again afterwards.
void Tconfgrafoutput::FormActivate()
{
    if (Tmainform* m = forms().mainform) {
        const QRect mr = m->geometry();
        move(mr.center() - rect().center());
    }
    // Through textChanged these also run breedteChange and hoogteChange, so the Set preview
    // becomes 16 by 16 pixels.
    breedte->setText(QStringLiteral("16"));
    hoogte->setText(QStringLiteral("16"));
    const QString set = pictureFile(afbeelding->text());
    // When the Set picture is found neither as given nor in the drawings folder, the program's
    // lampuit.bmp is shown instead.
    preview(Image1, set.isEmpty() ? programPicture(QStringLiteral("lampuit.bmp")) : set);
    const QString f = fct->currentText(), v = val->currentText(), u = vals->currentText();
    {
        // Blocked so that clearing and refilling does not run fctChange halfway; it runs once,
        // explicitly, after all three lists are back.
        const QSignalBlocker b(fct);
        fct->clear();
        fct->addItems({QStringLiteral("Reset"), QStringLiteral("Toggle"), QStringLiteral("Set"),
                       QStringLiteral("Analoog"), QStringLiteral("Timer")});
        fct->setEditText(f);
    }
    vals->clear();
    vals->addItems({QStringLiteral("min"), QStringLiteral("sec")});
    vals->setEditText(u);
    val->clear();
    // Values 1 to 254, the range readNumbers requires for a Timer.
    for (int i = 1; i <= 254; ++i)
        val->addItem(QString::number(i));
    val->setEditText(v);
    fctChange();
    // With the overview's change box checked only pasaan, the change save, is offered; otherwise
    // only opslaan, which adds a new button.
    const bool changing = forms().grafoutputs && forms().grafoutputs->change->isChecked();
    pasaan->setVisible(changing);
    opslaan->setVisible(!changing);
}

// Only a whole number from 1 to 999 resizes the preview. "0", "1200" or "abc" leave the width as
// it was.
void Tconfgrafoutput::breedteChange()
{
    bool ok = false;
    const int w = breedte->text().toInt(&ok);
    if (ok && w > 0 && w < 1000)
        Image1->setFixedWidth(w);
}

void Tconfgrafoutput::hoogteChange()
{
    bool ok = false;
    const int h = hoogte->text().toInt(&ok);
    if (ok && h > 0 && h < 1000)
        Image1->setFixedHeight(h);
}

void Tconfgrafoutput::zoekimageClick()
{
    Tmainform* m = forms().mainform;
    ui::FileDialogRequest req;
    req.filter = QStringLiteral("Afbeeldingen|*.bmp;*.jpg");
    req.initialDir = m ? m->tekeningenmap : QString();
    req.fileName = QStringLiteral("*.bmp");
    const QString chosen = ui::fileDialog(req);
    if (chosen.isEmpty())
        return;
    QString norm = chosen;
    // Backslashes become slashes so QFileInfo finds the file name on any platform. The field keeps
    // just the name, while the preview uses the full chosen path.
    norm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    afbeelding->setText(QFileInfo(norm).fileName());
    preview(Image1, pictureFile(norm));
}

void Tconfgrafoutput::zoekimage1Click()
{
    Tmainform* m = forms().mainform;
    ui::FileDialogRequest req;
    req.filter = QStringLiteral("Afbeeldingen|*.bmp;*.jpg");
    req.initialDir = m ? m->tekeningenmap : QString();
    req.fileName = QStringLiteral("*.bmp");
    const QString chosen = ui::fileDialog(req);
    if (chosen.isEmpty())
        return;
    QString norm = chosen;
    norm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    afbeelding1->setText(QFileInfo(norm).fileName());
    preview(Image2, pictureFile(norm));
}

// Resets the Set picture to the program's lampaan.bmp, shown with native separators, and previews
// that file.
void Tconfgrafoutput::VerwijderClik()
{
    afbeelding->setText(toNative(programPicture(QStringLiteral("lampaan.bmp"))));
    preview(Image1, pictureFile(programPicture(QStringLiteral("lampaan.bmp"))));
}

void Tconfgrafoutput::verwijder1Click()
{
    afbeelding1->setText(toNative(programPicture(QStringLiteral("lampuit.bmp"))));
    preview(Image2, pictureFile(programPicture(QStringLiteral("lampuit.bmp"))));
}

// Value and unit only matter for the Timer function, so only then can they be edited.
void Tconfgrafoutput::fctChange()
{
    const bool timer = fct->currentText() == QLatin1String("Timer");
    val->setEnabled(timer);
    vals->setEnabled(timer);
}

// Checks the five texts in order. The first one that is not a whole number within its range shows
// an error naming field and range, and returns false; outputs of earlier checks stay written. For
// example, width "1200" gives "Breedte "1200" is ongeldig: geef een getal van 1 tot 999".
bool Tconfgrafoutput::readNumbers(int* w, int* h, int* x, int* y, int* v)
{
    struct Check {
        QString text;
        int lo, hi;
        QString what;
        int* out;
    };
    const bool timer = fct->currentText() == QLatin1String("Timer");
    int dummy = 0;
    const Check checks[] = {
        {breedte->text(), 1, 999, QStringLiteral("Breedte"), w},
        {hoogte->text(), 1, 999, QStringLiteral("Hoogte"), h},
        {links->text(), -9999, 9999, QStringLiteral("Positie X"), x},
        {boven->text(), -9999, 9999, QStringLiteral("Positie Y"), y},
        {val->currentText(), timer ? 1 : 0, 254, QStringLiteral("Waarde"), timer ? v : &dummy},
    };
    for (const Check& c : checks) {
        bool ok = false;
        const int n = c.text.trimmed().toInt(&ok);
        if (!ok || n < c.lo || n > c.hi) {
            ui::error(QStringLiteral("%1 \"%2\" is ongeldig: geef een getal van %3 tot %4. Er is niets bewaard.")
                          .arg(c.what, c.text.trimmed())
                          .arg(c.lo)
                          .arg(c.hi));
            return false;
        }
        *c.out = n;
    }
    if (!timer) {
        bool ok = false;
        *v = val->currentText().trimmed().toInt(&ok);
    }
    return true;
}

// Validation comes first, so an error leaves the table untouched: the numbers, then group 0 to 15
// and address 0 to 255. The table is opened if needed. A new name comes from graf::newButtonName
// for the room's records and is also shown in the overview's inaam field. One appended record is
// then posted.
void Tconfgrafoutput::opslaanClick()
{
    int w = 0, h = 0, x = 0, y = 0, v = 0;
    if (!readNumbers(&w, &h, &x, &y, &v))
        return;
    bool okg = false, oka = false;
    const int gn = groep->text().trimmed().toInt(&okg), an = adres->text().trimmed().toInt(&oka);
    if (!okg || !oka || gn < 0 || gn > 15 || an < 0 || an > 255) {
        ui::error(QStringLiteral("Groep %1 / adres %2 is geen geldig adres. Er is niets bewaard.")
                      .arg(groep->text(), adres->text()));
        return;
    }
    Tgrafoutputs* ov = forms().grafoutputs;
    TTable* t = ov->Table1;
    if (!t->Active())
        t->Open();
    const QString name =
        graf::newButtonName(graf::roomRecords(t, kamer->text()), groep->text(), adres->text());
    ov->inaam->setText(name);
    t->Append();
    // left and top store the top-left corner while X and Y are entered as the centre. X 100 with
    // width 16 gives left 92; with width 15, integer halving gives 93.
    auto set = [t](const char* f, const QString& s) { t->FieldByName(QLatin1String(f)).setAsString(s); };
    set("groep", QString::number(gn));
    set("adres", QString::number(an));
    set("naam", name);
    set("kamer", kamer->text());
    set("width", QString::number(w));
    set("height", QString::number(h));
    set("left", QString::number(x - w / 2));
    set("top", QString::number(y - h / 2));
    set("type", typ->text());
    set("glyphon", graf::fitPicture(afbeelding->text(), 50));
    set("glyphoff", graf::fitPicture(afbeelding1->text(), 50));
    set("onoff", QStringLiteral("0"));
    set("fct", fct->currentText());
    set("val", QString::number(v));
    set("vals", vals->currentText());
    set("labl", labl->text());
    set("lablz", lab->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    t->Post();
    // The overview is refreshed from its tree before this dialog closes, so the new button shows.
    ov->TreeView1Click();
    Close();
}

// Which fields are written follows the overview's functie and Wijzigpositie1 boxes. A position
// change validates all numbers through readNumbers. A function-only change checks just the value,
// 1 to 254 for a Timer, and stores 0 for a non-number otherwise.
void Tconfgrafoutput::pasaanClick()
{
    int w = 0, h = 0, x = 0, y = 0, v = 0;
    Tgrafoutputs* ov = forms().grafoutputs;
    const bool fn = ov->functie->isChecked();
    const bool pos = ov->Wijzigpositie1->isChecked();
    if (pos && !readNumbers(&w, &h, &x, &y, &v))
        return;
    if (fn && !pos) {
        const bool timer = fct->currentText() == QLatin1String("Timer");
        bool ok = false;
        v = val->currentText().trimmed().toInt(&ok);
        if (timer && (!ok || v < 1 || v > 254)) {
            ui::error(QStringLiteral("Waarde \"%1\" is ongeldig: geef een getal van 1 tot 254. Er is niets bewaard.")
                          .arg(val->currentText()));
            return;
        }
        if (!ok)
            v = 0;
    }
    TTable* t = ov->Table1;
    // The record is found by name and room when it is written: telegrams may have moved the cursor.
    const graf::GrafRec r = graf::findRecord(t, naam->text(), kamer->text());
    // A record number of 0 means the button was not found. Only the warning appears, but the
    // overview is still refreshed and the dialog closed below.
    if (!r.recno) {
        ui::warning(QStringLiteral("De knop %1 bestaat niet meer in %2; er is niets bewaard.").arg(naam->text(), kamer->text()),
                    ui::Ok);
    } else {
        t->setRecNo(r.recno);
        t->Edit();
        auto set = [t](const char* f, const QString& s) { t->FieldByName(QLatin1String(f)).setAsString(s); };
        // Both parts write labl and lablz with the same values, so either box alone also saves the
        // label.
        if (fn) {
            set("fct", fct->currentText());
            set("val", QString::number(v));
            set("vals", vals->currentText());
            set("labl", labl->text());
            set("lablz", lab->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
        if (pos) {
            set("left", QString::number(x - w / 2));
            set("top", QString::number(y - h / 2));
            set("labl", labl->text());
            set("lablz", lab->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            set("width", QString::number(w));
            set("height", QString::number(h));
        }
        t->Post();
    }
    // After a position change the overview leaves position mode: its Wijzigpositie1 box is
    // unchecked and hidden and Aanmaken1 is shown again.
    if (pos) {
        ov->Wijzigpositie1->setChecked(false);
        ov->Wijzigpositie1->setVisible(false);
        ov->Aanmaken1->setVisible(true);
    }
    ov->TreeView1Click();
    Close();
}

void Tconfgrafoutput::verlatenClick()
{
    Close();
}

// Starts imagedit.exe from the program's editor folder; when shell::open fails, the path is shown
// with native separators.
void Tconfgrafoutput::editorClick()
{
    Tmainform* m = forms().mainform;
    const QString exe = (m ? m->programmamap : QString()) + QStringLiteral("editor/imagedit.exe");
    if (!shell::open(exe))
        ui::error(QStringLiteral("Het programma %1 kan niet gestart worden.").arg(toNative(exe)));
}

} // namespace vtl
