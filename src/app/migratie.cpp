/*
 * Two migration tools for a project's pictures. tekeningenClick collects, over five picture
 * columns in four tables, the records whose stored name still carries a folder, and rewrites them
 * to bare names in one TableTransaction. The copy box shows the thirteen standard pictures of
 * pictures() as checkboxes in the same order. kopieerClick copies the checked ones from the
 * program folder into the folder typed in standtek, which FormActivate fills. Existing pictures in
 * the target are left alone.
 */
#include "app/migratie.h"

#include "addresses/conf_lamp.h"
#include "addresses/proout.h"
#include "app/config.h"
#include "core/forms.h"
#include "core/room.h"
#include "app/grafoutputs.h"
#include "app/sdimain.h"
#include "dbf/table.h"
#include "dbf/transaction.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "touch/toeg_scre_data.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vtl {

// cut is the last position of any of the three separators, or -1 when there is none, so mid(0)
// returns the whole string. Example: "C:\afb\lamp.bmp" cuts at 6 and gives "lamp.bmp";
// "C:lamp.bmp" cuts at the colon; a name ending in a separator gives an empty string.
QString bareFileName(const QString& stored)
{
    qsizetype cut = -1;
    for (QChar sep : {u'\\', u'/', u':'})
        cut = std::max(cut, stored.lastIndexOf(sep));
    return stored.mid(cut + 1);
}

// Walks from First to Eof and posts only the records whose value changes; in tekeningenClick it
// runs inside the transaction, after the records were protected.
int bareFileNames(TTable* table, const QString& field)
{
    const TField f = table->FieldByName(field);
    int changed = 0;
    table->First();
    while (!table->Eof()) {
        const QString value = f.AsString();
        const QString bare = bareFileName(value);
        if (bare != value) {
            f.setAsString(bare);
            table->Post();
            ++changed;
        }
        table->Next();
    }
    return changed;
}

// Entry i belongs to afbeeldingen[i]. The first ten come from picture/afb/ and sit in the general
// box; the last three come from picture/schermen/ and sit in the touchscreen box, split by the i <
// 10 test in the constructor.
const std::array<Tmigratie::Picture, 13>& Tmigratie::pictures()
{
    static const std::array<Picture, 13> list{{
        {"fev.bmp", "picture/afb/"},        {"dimmer.bmp", "picture/afb/"},
        {"leeg.bmp", "picture/afb/"},       {"bewmelder.bmp", "picture/afb/"},
        {"klavier.bmp", "picture/afb/"},    {"klok.bmp", "picture/afb/"},
        {"rolluik.bmp", "picture/afb/"},    {"thermostaat.bmp", "picture/afb/"},
        {"thermo.bmp", "picture/afb/"},     {"geen.bmp", "picture/afb/"},
        {"scherm1.bmp", "picture/schermen/"}, {"klokscherm.bmp", "picture/schermen/"},
        {"standaard25r.bmp", "picture/schermen/"},
    }};
    return list;
}

Tmigratie::Tmigratie(QWidget* parent)
    : VtlForm(QStringLiteral("Vantrel Software migratie oplossingen"), parent)
{
    // Both helpers route a click or link activation through ui::guarded to a member handler; the
    // link label reacts to its single anchor by mouse or keyboard, whatever its href.
    auto button = [this](const QString& caption, QWidget* parent, void (Tmigratie::*handler)()) {
        auto* b = new QPushButton(caption, parent);
        connect(b, &QPushButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return b;
    };
    auto link = [this](QWidget* parent, void (Tmigratie::*handler)()) {
        auto* l = new QLabel(QStringLiteral("<a href=\"#\">Wat is dit?</a>"), parent);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(l, &QLabel::linkActivated, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
        return l;
    };

    tekeningen = new QPushButton(QStringLiteral("Tekeningen aan project koppelen"), this);
    connect(tekeningen, &QPushButton::clicked, this, [this] { ui::guarded([this] { tekeningenClick(); }); });
    labeltekening = link(this, &Tmigratie::labeltekeningClick);
    overnemen = button(QStringLiteral("Standaardtekeningen overnemen"), this, &Tmigratie::overnemenClick);
    Label2 = link(this, &Tmigratie::Label2Click);

    kopieerbox = new QGroupBox(QStringLiteral("Standaard tekeningen kopieren naar project directory"), this);
    standtek = new QLineEdit(kopieerbox);
    standbron = new QLineEdit(kopieerbox);
    standbron->setReadOnly(true);
    auto* paths = new QFormLayout;
    paths->addRow(QStringLiteral("Directory waarin standaardtekeningen worden bewaard:"), standtek);
    paths->addRow(QStringLiteral("Directory waaruit standaardtekeningen worden gehaald."), standbron);
    auto* algemeen = new QGroupBox(QStringLiteral("Algemene afbeeldingen"), kopieerbox);
    auto* touch = new QGroupBox(QStringLiteral("Touchscreen"), kopieerbox);
    auto* aLay = new QGridLayout(algemeen);
    auto* tLay = new QVBoxLayout(touch);
    for (size_t i = 0; i < afbeeldingen.size(); ++i) {
        // General boxes fill a two-column grid at row i / 2, column i % 2; for example i = 7 lands
        // at row 3, column 1. Every box starts checked.
        const bool general = i < 10;
        auto* c = new QCheckBox(QLatin1String(pictures()[i].file), general ? algemeen : touch);
        c->setChecked(true);
        afbeeldingen[i] = c;
        // As wide as its caption: a click beside the caption, in the empty rest of the cell,
        // would change nothing.
        if (general)
            aLay->addWidget(c, int(i / 2), int(i % 2), Qt::AlignLeft);
        else
            tLay->addWidget(c, 0, Qt::AlignLeft);
    }
    kopieer = button(QStringLiteral("Kopieer alle geselecteerde bestanden"), kopieerbox, &Tmigratie::kopieerClick);
    Button3 = button(QStringLiteral("Alles deselecteren"), kopieerbox, &Tmigratie::Button3Click);
    Button4 = button(QStringLiteral("Alles selecteren"), kopieerbox, &Tmigratie::Button4Click);
    BitBtn1 = button(QStringLiteral("Sluiten"), kopieerbox, &Tmigratie::BitBtn1Click);
    auto* kLay = new QGridLayout(kopieerbox);
    kLay->addLayout(paths, 0, 0, 1, 4);
    kLay->addWidget(algemeen, 1, 0, 1, 3);
    kLay->addWidget(touch, 1, 3);
    kLay->addWidget(kopieer, 2, 0);
    kLay->addWidget(Button3, 2, 1);
    kLay->addWidget(Button4, 2, 2);
    kLay->addWidget(BitBtn1, 2, 3);
    // Hidden until overnemenClick shows it; BitBtn1Click hides it again and leaves the checkbox
    // states as they are.
    kopieerbox->setVisible(false);
    // The window opens with the room of the copy box: showing it resizes nothing.
    room::keep({kopieerbox});

    auto* lay = new QGridLayout(this);
    lay->addWidget(tekeningen, 0, 0);
    lay->addWidget(labeltekening, 0, 1);
    lay->addWidget(overnemen, 1, 0);
    lay->addWidget(Label2, 1, 1);
    lay->addWidget(kopieerbox, 2, 0, 1, 2);
}

void Tmigratie::FormActivate()
{
    // A backslash is appended to the stored folder; kopieerClick later passes the text through
    // toNative and withTrailingSep before adding file names.
    standtek->setText(forms().Config->projpics->text() + QLatin1Char('\\'));
    standbron->setText(forms().mainform->programmamap);
}

bool Tmigratie::tekeningenClick()
{
    Forms& f = forms();
    Tmainform* m = f.mainform;
    // Opens a table through the main window only when it is not active yet; grafoutputs Table1
    // serves both glyph columns.
    auto opened = [m](TTable* t) {
        if (!t->Active())
            m->tabelopenen(t);
        return t;
    };
    struct Column {
        TTable* table;
        QString field;
    };
    const QList<Column> columns{{opened(f.conf_lamp->Table1), QStringLiteral("Rubriek8")},
                                {opened(f.grafoutputs->Table1), QStringLiteral("glyphon")},
                                {opened(f.grafoutputs->Table1), QStringLiteral("glyphoff")},
                                {opened(f.grafoutputs->Table2), QStringLiteral("tekening")},
                                {opened(f.toeg_scre_data->Table1), QStringLiteral("tekening")}};
    // The records each table will have rewritten, saved at once before the first write.
    QList<TTable*> tables;
    QList<QList<int>> records;
    // First pass, before anything is written: per table, the physical record numbers (deleted ones
    // skipped) whose value has a folder. tables.indexOf gathers both grafoutputs Table1 columns
    // into one list, so k indexes tables and records alike.
    for (const Column& c : columns) {
        const int ix = c.table->FieldByName(c.field).index();
        qsizetype k = tables.indexOf(c.table);
        if (k < 0) {
            tables.append(c.table);
            records.append(QList<int>());
            k = tables.size() - 1;
        }
        for (int r = 1; r <= c.table->PhysicalCount(); ++r) {
            if (c.table->isDeletedRecNo(r))
                continue;
            const QString value = c.table->valueAtRecNo(r, ix);
            if (bareFileName(value) != value)
                records[k].append(r);
        }
    }
    // Only the tables with a name to change take part: a table with none is not written.
    QList<TTable*> written;
    for (qsizetype k = 0; k < tables.size(); ++k) {
        QList<int>& r = records[k];   // a record two of its fields name once
        // Sorting then unique drops repeats. Example: record 4 found through glyphon and glyphoff
        // gives [4, 9, 4], which becomes [4, 4, 9] and then [4, 9].
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        if (!r.isEmpty())
            written.append(tables[k]);
    }
    // Nothing to rewrite: success without a transaction and without touching the grid.
    if (written.isEmpty())
        return true;
    // The grid is hidden for the rewrite; the scope guard shows it again on every way out, the
    // failure return included.
    QTableView* grid = f.proout ? f.proout->DBGrid1 : nullptr;
    if (grid)
        grid->setVisible(false);
    auto showGrid = qScopeGuard([grid] {
        if (grid)
            grid->setVisible(true);
    });
    // Every picture name of every table, or none of them (also after a crash).
    const QString failed = TableTransaction::runAsOne(written, [&](TableTransaction& change) {
        // Each table's records are protected before any bareFileNames call. runAsOne returns a
        // message, which is empty when the change went through.
        for (qsizetype k = 0; k < tables.size(); ++k)
            if (!records[k].isEmpty())
                change.protectRecords(tables[k], records[k]);
        for (const Column& c : columns)
            if (written.contains(c.table))
                bareFileNames(c.table, c.field);
    });
    if (!failed.isEmpty()) {
        ui::warning(failed + QStringLiteral("\nEr werd niets gewijzigd."), ui::Ok);
        return false;
    }
    return true;
}

void Tmigratie::overnemenClick()
{
    kopieerbox->setVisible(true);
}

void Tmigratie::kopieerClick()
{
    // Native separators and a trailing separator, so target + name forms a full path.
    const QString target = withTrailingSep(toNative(standtek->text()));
    const QString program = forms().mainform->programmamap;
    // The project's pictures folder may be a link that a copied project brought along: nothing
    // is copied into a folder elsewhere.
    if (!staysInOwnFolder(target)) {
        ui::warning(QStringLiteral("De map %1 is een koppeling naar een map buiten de projectmap.\n"
                                   "De standaardtekeningen worden er niet naartoe gekopieerd.").arg(target),
                    ui::Ok);
        return;
    }
    // A folder that cannot be made shows up, per picture, as a failed copy.
    QDir().mkpath(target);
    QStringList failed;
    for (size_t i = 0; i < afbeeldingen.size(); ++i) {
        if (!afbeeldingen[i]->isChecked())
            continue;
        const QString name = QLatin1String(pictures()[i].file);
        const QString source = program + QLatin1String(pictures()[i].folder) + name;
        // An existing picture stays as it is; a standard picture that is not there is no error.
        if (fileExists(target + name) || !fileExists(source))
            continue;
        // Each target file is checked as well; one that would land outside counts as failed and
        // the other pictures are still copied.
        if (!staysInOwnFolder(target + name)) {
            failed << name;
            continue;
        }
        // QFile::copy does not overwrite an existing file, which agrees with skipping existing
        // pictures above.
        if (!QFile::copy(resolveCase(source), target + name))
            failed << name;
    }
    // One warning lists every failed name on its own line; nothing is shown when each picture was
    // copied or skipped.
    if (!failed.isEmpty())
        ui::warning(QStringLiteral("Deze standaardtekeningen konden niet gekopieerd worden naar %1:\n%2")
                        .arg(target, failed.join(QLatin1Char('\n'))),
                    ui::Ok);
}

void Tmigratie::Button3Click()
{
    for (QCheckBox* c : afbeeldingen)
        c->setChecked(false);
}

void Tmigratie::Button4Click()
{
    for (QCheckBox* c : afbeeldingen)
        c->setChecked(true);
}

void Tmigratie::BitBtn1Click()
{
    kopieerbox->setVisible(false);
}

void Tmigratie::labeltekeningClick()
{
    // Both help pages are opened from the program folder through shell::open.
    shell::open(withTrailingSep(forms().mainform->programmamap) + QStringLiteral("migratietekeningen.htm"));
}

void Tmigratie::Label2Click()
{
    shell::open(withTrailingSep(forms().mainform->programmamap) + QStringLiteral("standaardtekeningen.htm"));
}

} // namespace vtl
