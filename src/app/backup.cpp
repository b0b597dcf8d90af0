/*
 * Copies one folder into another, with a folder picker for each field. chooseFolder checks the
 * picked path and offers to create a missing folder. startcopyClick normalises both paths, lets
 * backup::checkFolders reject them, and asks before a missing target. It then runs
 * backup::copyFolder under a modal progress dialog that can cancel. A failed copy is reported with
 * the failing file and reason when copyFolder gives them.
 */
#include "app/backup.h"

#include "app/backup_copy.h"
#include "platform/a11y.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QToolButton>

namespace vtl {

Tbackup::Tbackup(QWidget* parent) : VtlForm(QStringLiteral("Een Reservekopie maken"), parent)
{
    bron = new QLineEdit(QStringLiteral("bron"), this);
    doel = new QLineEdit(QStringLiteral("doel"), this);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setText(QStringLiteral("..."));
    a11y::picture(SpeedButton3, QStringLiteral("Selecteer het bestand  of voeg hiernaast de tekst van de locatie in"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    a11y::picture(SpeedButton1, QStringLiteral("Selecteer het bestand of voeg hiernaast de tekst van de locatie toe."));
    startcopy = new QToolButton(this);
    startcopy->setText(QStringLiteral("Back up maken ( van Bron naar Doel)"));
    startcopy->setToolTip(QStringLiteral("Kopieer van bron naar doelbestand"));

    auto* lay = new QGridLayout(this);
    lay->addWidget(a11y::buddy(new QLabel(QStringLiteral("Bron"), this), bron), 0, 0);
    lay->addWidget(bron, 0, 1);
    lay->addWidget(SpeedButton3, 0, 2);
    lay->addWidget(a11y::buddy(new QLabel(QStringLiteral("Doel"), this), doel), 1, 0);
    lay->addWidget(doel, 1, 1);
    lay->addWidget(SpeedButton1, 1, 2);
    lay->addWidget(startcopy, 2, 0, 1, 3);

    // Each button runs its handler inside ui::guarded.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(startcopy, &QToolButton::clicked, this, [this] { ui::guarded([this] { startcopyClick(); }); });
}

// Both pickers start from bron's text. An empty result means a cancelled dialog, a path that
// exists but is not a folder, a refused creation or a failed mkpath; otherwise the path is
// returned, created if it was missing.
QString Tbackup::chooseFolder()
{
    const QString chosen = ui::backend().folderDialog(QStringLiteral("Selecteer een map"), bron->text());
    if (chosen.isEmpty())
        return {};
    if (!QFileInfo(chosen).isDir()) {
        if (QFileInfo::exists(chosen)) {
            ui::warning(QStringLiteral("\"%1\" is geen map.").arg(chosen), ui::Ok);
            return {};
        }
        if (ui::messageDlg(QStringLiteral("De map \"%1\" bestaat niet.\nWilt u ze aanmaken?").arg(chosen),
                           ui::Kind::Confirmation, ui::Yes | ui::No)
            != ui::Yes)
            return {};
        if (!QDir().mkpath(chosen)) {
            ui::error(QStringLiteral("De map \"%1\" kan niet aangemaakt worden.").arg(chosen));
            return {};
        }
    }
    return chosen;
}

void Tbackup::SpeedButton3Click()
{
    const QString f = chooseFolder();
    if (!f.isEmpty())
        bron->setText(f);
}

void Tbackup::SpeedButton1Click()
{
    const QString f = chooseFolder();
    if (!f.isEmpty())
        doel->setText(f);
}

void Tbackup::startcopyClick()
{
    // Separators are normalised and surrounding spaces trimmed before the paths are checked.
    const QString source = QDir::fromNativeSeparators(bron->text().trimmed());
    const QString target = QDir::fromNativeSeparators(doel->text().trimmed());
    const QString why = backup::checkFolders(source, target);
    if (!why.isEmpty()) {
        ui::warning(why, ui::Ok);
        return;
    }
    // Only asks: a refusal ends without copying, and no folder is created in this method.
    if (!QFileInfo(target).isDir()
        && ui::messageDlg(QStringLiteral("De doelmap \"%1\" bestaat niet.\nWilt u ze aanmaken?").arg(target),
                          ui::Kind::Confirmation, ui::Yes | ui::No)
               != ui::Yes)
        return;

    // The range is 0..1000, in thousandths of the bytes to copy. With a 500 ms minimum duration, a
    // short copy never shows the dialog.
    QProgressDialog dialog(QStringLiteral("Bezig met kopiëren..."), QStringLiteral("Annuleren"), 0, 1000, this);
    dialog.setWindowTitle(windowTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    const backup::Result r = backup::copyFolder(source, target, [&](qint64 done, qint64 total, const QString& file) {
        dialog.setLabelText(QStringLiteral("Bezig met kopiëren van %1").arg(QFileInfo(file).fileName()));
        // Example: 3 of 12 units done gives 3 * 1000 / 12 = 250; a total of 0 gives 0. After
        // Annuleren the callback returns false.
        dialog.setValue(total > 0 ? int(done * 1000 / total) : 0);
        return !dialog.wasCanceled();
    });
    // The dialog closes before any failure message appears.
    dialog.reset();
    if (!r.ok) {
        // The file and reason follow when a file is named; otherwise the reason alone follows, if
        // there is one.
        QString text = QStringLiteral("Copy Failed");
        if (!r.failedFile.isEmpty())
            text += QStringLiteral("\n%1: %2").arg(r.failedFile, r.reason);
        else if (!r.reason.isEmpty())
            text += u'\n' + r.reason;
        ui::showMessage(text);
    }
}

} // namespace vtl
